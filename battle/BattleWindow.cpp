/*
 * Builds a window as a modal layer on the screen, with a content node below it that carries the
 * frame, the texts and the menu, and returns a record of pointers to them. Whether a window is
 * open is read from the screen's children by one tag, so there is no flag to keep in step. The add
 * methods, grow and the size getters all work through content, so they need a record returned by
 * open whose layer has not been removed.
 */
#include "battle/BattleWindow.h"

#include "battle/BattleUi.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/ModalLayer.h"

namespace {
// The close button sits this far inside the frame's corner, clear of its rounded rim.
constexpr float kCloseInset = 14.0f;
}  // namespace

BattleWindow BattleWindow::open(engine::Node* screen, const engine::Size& size, const engine::Vec2& centre) {
    BattleWindow window;
    window.layer = ModalLayer::create();
    // The same number is z-order and tag: the first puts the window above children of lower order,
    // the second is how close and isOpen find it.
    screen->addChild(window.layer, kTag, kTag);

    window.content = engine::Node::create();
    window.content->setName("WindowContent");
    window.content->setContentSize(size);
    window.content->setPosition(centre);
    window.layer->addChild(window.content);

    window.frame = ModalLayer::createWindowFrame(size);
    window.frame->setName("WindowFrame");
    window.frame->setPosition(size.width / 2, size.height / 2);
    // Order 0 keeps the frame behind the title and separators at 1 and the menu at 2.
    window.content->addChild(window.frame, 0);

    window.menu = engine::Menu::create();
    // With the menu at zero, an item's position is directly a content coordinate, which
    // addCloseButton relies on.
    window.menu->setPosition(engine::Vec2::ZERO);
    window.content->addChild(window.menu, 2);
    return window;
}

BattleWindow BattleWindow::openUsual(engine::Node* screen, float heightShare) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // A visible area of 640 by 1136 at origin zero and a share of 0.4 give a frame of 512 by 454.4
    // centred on (320, 698).
    return open(screen, engine::Size(visible.width * kWidthShare, visible.height * heightShare),
                engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2 + kAboveCentre));
}

void BattleWindow::close(engine::Node* screen) {
    // Without an open window this does nothing. After a removal, the pointers in a BattleWindow
    // record still held by a caller must no longer be used.
    if (engine::Node* layer = screen->getChildByTag(kTag)) layer->removeFromParent();
}

bool BattleWindow::isOpen(const engine::Node* screen) {
    return screen->getChildByTag(kTag) != nullptr;
}

// Heights count upwards from the content's bottom edge, so a title 28 points below the upper rim
// needs a top of height() - 28.
engine::Label* BattleWindow::addTitle(const std::string& text, float size, float top) const {
    engine::Label* title = BattleUi::label(text, size);
    title->setName("WindowTitle");
    title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    title->setPosition(width() / 2, top);
    content->addChild(title, 1);
    return title;
}

engine::Sprite* BattleWindow::addSeparator(float y) const {
    engine::Sprite* line = engine::Sprite::create("Battle/w_line.png");
    line->setPosition(width() / 2, y);
    content->addChild(line, 1);
    return line;
}

engine::MenuItem* BattleWindow::addCloseButton(engine::Node* screen) const {
    // The callback captures the screen and not this record, which may be gone by the time of the
    // press. Closing comes last because it removes the layer that holds this very button.
    engine::MenuItem* button = BattleUi::button("x_btn.png", [screen](engine::Ref*) {
        AudioManager::getInstance()->clickSe();
        close(screen);
    });
    button->setName("CloseBtn");
    button->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    button->setPosition(width() - kCloseInset, height() - kCloseInset);
    menu->addChild(button);
    return button;
}

void BattleWindow::grow() const {
    // At scale zero nothing is visible until the action runs. The content size is independent of
    // the scale, so width() and height() give full values during the growth.
    content->setScale(0.0f);
    content->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
}

float BattleWindow::width() const {
    return content->getContentSize().width;
}
float BattleWindow::height() const {
    return content->getContentSize().height;
}
