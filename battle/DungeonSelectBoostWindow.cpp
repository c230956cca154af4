/*
 * Builds the window that offers one boost, and updates it after the boost's video. show stacks the
 * parts from the title downward, each measured from the lower edge of the one above, while the
 * buttons are measured from the window's bottom. What differs between the boosts comes from the
 * DungeonSelectBoost record, including the member pointers called on DataManager. refresh gets no
 * pointers from show: it finds the nodes again by name, so names and parents must agree in both.
 */
#include "battle/DungeonSelectBoostWindow.h"

#include <string>

#include "battle/BattleUi.h"
#include "battle/DungeonSelectBoost.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/GameWindow.h"
#include "kit/ModalLayer.h"
#include "phone/NativeLauncher.h"
#include "state/DataManager.h"
#include "state/ItemManager.h"

namespace {
constexpr float kTitleTop = 30.0f;
constexpr float kLineBelowTitle = 14.0f;
constexpr float kBorderBelowLine = 12.0f;
constexpr float kNumBelowBorder = 8.0f;
constexpr float kDescriptBelowNum = 14.0f;
// Takes 40 points off either side of the centred description.
constexpr float kDescriptNarrower = 80.0f;
constexpr float kButtonsAboveBottom = 30.0f;

void addPicture(const GameWindow& window, int item, float top) {
    engine::Sprite* border = engine::Sprite::create("EquipIcon/weapon_icon.png");
    border->setName("Border");
    border->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    border->setPosition(window.centreX(), top);
    window.layer->addChild(border, 1);
    engine::Sprite* picture = engine::Sprite::create(ItemManager::getItemFileName(item));
    picture->setName("ItemPicture");
    const engine::Size frame = border->getContentSize();
    // As a child of the border the picture uses the border's own coordinates, which start at its
    // lower left corner, so half the frame is its middle.
    picture->setPosition(frame.width / 2, frame.height / 2);
    border->addChild(picture);
}

}  // namespace

void DungeonSelectBoostWindow::refresh(engine::Node* window, int count, bool running) {
    // A missing window is accepted, and so is a missing part: each lookup below is checked before
    // use.
    if (window == nullptr) return;
    if (auto* label = dynamic_cast<engine::Label*>(window->getChildByName("NumLabel")))
        label->setString("所持数:" + std::to_string(count));
    if (engine::Node* menu = window->getChildByName(kMenuName)) {
        if (auto* ok = dynamic_cast<engine::MenuItem*>(menu->getChildByName("OkBtn"))) {
            // The menu sits at the origin of the window, as every window of the game places it.
            const engine::Director* director = engine::Director::getInstance();
            ok->setPositionX(director->getVisibleOrigin().x + director->getVisibleSize().width / 2);
            // Pressing the use button of a running boost would throw its minutes away and spend an item.
            if (!running) {
                // Undoes the gray, inert look that show gives the button when the stock is empty.
                // This goes by running alone; count only feeds the label.
                ok->setEnabled(true);
                ok->setColor(engine::Color3B::WHITE);
            }
        }
    }
    if (engine::Node* movieMenu = window->getChildByName("MovieMenu")) movieMenu->setVisible(false);
}

void DungeonSelectBoostWindow::show(engine::Node* screen, const DungeonSelectBoost& boost,
                                    const std::function<void()>& use) {
    DataManager* data = DataManager::getInstance();
    // The menu gets the name under which refresh later looks for the use button.
    const GameWindow window = BattleUi::openCentred(screen, kHeightShare, GameWindow::kWidthShare, kMenuName);
    window.layer->setName(kLayerName);

    engine::Label* title =
        window.addLabel(ItemManager::getItemName(boost.item), 32, window.top() - kTitleTop, "WindowTitle");
    const float lineY = title->getBoundingBox().getMinY() - kLineBelowTitle;
    window.addSeparator(lineY);
    addPicture(window, boost.item, lineY - kBorderBelowLine);
    const float borderBottom = window.layer->getChildByName("Border")->getBoundingBox().getMinY();
    engine::Label* num = window.addLabel("所持数:" + std::to_string(data->getItemNum(boost.item)), 28,
                                         borderBottom - kNumBelowBorder, "NumLabel");
    engine::Label* descript =
        window.addLabel(boost.descript, 26, num->getBoundingBox().getMinY() - kDescriptBelowNum, "Descript");
    descript->setDimensions(window.box.size.width - kDescriptNarrower, 0.0f);
    descript->setHorizontalAlignment(engine::TextHAlignment::Center);

    // The use button plays its own click, after the boost music has started.
    engine::MenuItemSprite* ok = engine::MenuItemImage::createWithPressedLook("DungeonSelect/use_btn.png",
                                                                              [screen, use](engine::Ref*) {
                                                                                  use();
                                                                                  // Closing comes last, as it removes the layer that
                                                                                  // holds this very button.
                                                                                  GameWindow::close(screen);
                                                                              });
    ok->setName("OkBtn");
    window.menu->addChild(ok);
    ok->setPositionY(window.bottom() + kButtonsAboveBottom + ok->getContentSize().height / 2);
    // The record's member pointer lets one line serve either boost. A stock of exactly one still
    // leaves the button usable.
    if ((data->*boost.isRunning)() || data->getItemNum(boost.item) < 1) BattleUi::disable(ok);

    // The cool-down is asked only when a video is ready, since && stops at the first false.
    const bool offerVideo = NativeLauncher::isBoostVideoReady() && (data->*boost.isAdAllowed)();
    if (offerVideo) {
        const char* placement = boost.placement;
        engine::MenuItemSprite* movie =
            engine::MenuItemImage::createWithPressedLook("Result/ad_btn.png", [placement](engine::Ref*) {
                AudioManager::getInstance()->clickSe();
                NativeLauncher::playBoostVideo(placement);
            });
        movie->setName("MovieBtn");
        movie->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        movie->setPosition(window.centreX() - kButtonGap, ok->getPositionY());
        // A menu of its own lets refresh hide the video button without touching the use button's
        // menu.
        engine::Menu* movieMenu = engine::Menu::create(movie);
        movieMenu->setName("MovieMenu");
        movieMenu->setPosition(engine::Vec2::ZERO);
        window.layer->addChild(movieMenu, 2);
        // This button is placed by its centre, the video button by its right edge. At 200 wide its
        // centre lies 107 right of the middle, so its left edge is 7 away and the gap between the
        // two is 14.
        ok->setPositionX(window.centreX() + kButtonGap + ok->getContentSize().width / 2);
    } else {
        ok->setPositionX(window.centreX());
    }
    window.addCloseButton(screen);
}
