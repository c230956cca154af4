/*
 * Opens a window over the screen and fills it with one button per item, each with a stock badge
 * and a name. Stock, usability and the HP condition are read once while building, so the window
 * shows the state at opening. A press closes the window first and then passes the item's id to
 * use, which leaves applying the item to the caller.
 */
#include "battle/BattleItemWindow.h"

#include <cstdio>
#include <string>

#include "battle/BattleUi.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/Sprite.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/ModalLayer.h"
#include "state/DataManager.h"
#include "state/ItemManager.h"

namespace {
constexpr float kTitleTop = 28.0f;
constexpr float kSeparatorBelowTitle = 8.0f;
constexpr float kButtonSpacing = 180.0f;
constexpr float kButtonCentreAboveBottom = 128.0f;
constexpr float kNameGap = 4.0f;

std::string pictureOf(int item) {
    char name[32];
    // Item 2 gives "Battle/item02.png", which fits the buffer easily.
    std::snprintf(name, sizeof name, "Battle/item%02d.png", item);
    return name;
}

void addBadge(engine::Node* button, std::int32_t count) {
    engine::Sprite* badge = engine::Sprite::create("Battle/count_bg.png");
    badge->setName("ItemCountBadge");
    // Placed at the button's top-left corner. As a child of the button, the badge moves with it.
    badge->setPosition(0.0f, button->getContentSize().height);
    button->addChild(badge, 5);
    engine::Label* number = GameLabel::create(std::to_string(count), 13);
    number->setName("ItemCount");
    number->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addChild(number);
}

}  // namespace

void BattleItemWindow::show(engine::Node* screen, bool heroHpFull, float bottom,
                            const std::function<void(int)>& use) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size(visible.width * GameWindow::kWidthShare, visible.height * kHeightShare);
    // open takes the centre, so half the height is added to bottom: with 800 visible, the window
    // is 224 high, and a bottom of 200 puts the centre at 312.
    const GameWindow window =
        GameWindow::open(screen, size, engine::Vec2(origin.x + visible.width / 2, bottom + size.height / 2));
    window.layer->setName("ItemWindow");
    const engine::Label* title = window.addTitle("アイテム", 32, window.height() - kTitleTop);
    // Measured from the title's lower edge, so the title has to be added first.
    window.addSeparator(title->getBoundingBox().getMinY() - kSeparatorBelowTitle);

    DataManager* data = DataManager::getInstance();
    for (int item = 0; item < kItems; ++item) {
        // The captures are by value because the press comes after show has returned, when its
        // parameters are gone. The screen pointer must still be valid then.
        engine::MenuItemSprite* button =
            BattleUi::flatButton(pictureOf(item), [screen, use, item](engine::Ref*) {
                // Closed before the turn: a fatal counter-attack opens the defeat window in its place.
                GameWindow::close(screen);
                use(item);
            });
        button->setName("Item" + std::to_string(item) + "Btn");
        // Items 0, 1 and 2 land at -180, 0 and +180 from the middle. The fixed 1 centres the row
        // only for three items.
        button->setPosition(window.width() / 2 + (item - 1) * kButtonSpacing, kButtonCentreAboveBottom);
        window.menu->addChild(button);
        addBadge(button, data->getItemNum(item));
        // Full HP disables the whole row, whatever the stock.
        if (!data->isUseItem(item) || heroHpFull) BattleUi::disable(button);

        engine::Label* name = GameLabel::create(ItemManager::getItemName(item), 18);
        name->setName("ItemName");
        name->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        // The name is a child of window.content and the button of window.menu, so reusing the
        // button's coordinates relies on both having the same origin.
        name->setPosition(button->getPositionX(), button->getBoundingBox().getMinY() - kNameGap);
        window.content->addChild(name, 1);
    }
    window.addCloseButton(screen);
}
