/*
 * Opens a framed modal window on a screen and fills it with centred texts, separators and buttons.
 * open() hangs a layer on the screen under a fixed tag and returns a record of pointers, through
 * which the add functions place further nodes. The frame lies at the back, texts and lines above
 * it, and the menu on top. close() and isOpen() go by the tag alone and need no record, but a
 * record must not be used once its layer is gone.
 */
#include "battle/DungeonSelectWindow.h"

#include "battle/BattleUi.h"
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

// With a visible area of 640 by 960 at the origin, shares of 0.8 and 0.45 give a box of 512 by
// 432, from (64, 264) to (576, 696). The box is kept because later nodes are placed from its
// edges.
DungeonSelectWindow DungeonSelectWindow::open(engine::Node* screen, float heightShare, const char* menuName,
                                              float widthShare) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size(visible.width * widthShare, visible.height * heightShare);
    const engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);

    DungeonSelectWindow window;
    window.box = engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    window.layer = ModalLayer::create();
    screen->addChild(window.layer, kTag, kTag);

    window.frame = ModalLayer::createWindowFrame(size);
    window.frame->setName("WindowFrame");
    window.frame->setPosition(centre);
    window.layer->addChild(window.frame, 0);

    window.menu = engine::Menu::create();
    window.menu->setName(menuName);
    window.menu->setPosition(engine::Vec2::ZERO);
    window.layer->addChild(window.menu, 2);
    return window;
}

// Does nothing when no window is open, so it can be called without asking isOpen() first.
void DungeonSelectWindow::close(engine::Node* screen) {
    if (engine::Node* layer = screen->getChildByTag(kTag)) layer->removeFromParent();
}

bool DungeonSelectWindow::isOpen(const engine::Node* screen) {
    return screen->getChildByTag(kTag) != nullptr;
}

engine::Label* DungeonSelectWindow::addLabel(const std::string& text, float size, float top,
                                             const std::string& name) const {
    engine::Label* label = BattleUi::label(text, size);
    label->setName(name);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    label->setPosition(centreX(), top);
    layer->addChild(label, 1);
    return label;
}

engine::Sprite* DungeonSelectWindow::addSeparator(float y) const {
    engine::Sprite* line = engine::Sprite::create("Battle/w_line.png");
    line->setName("WindowLine");
    line->setPosition(centreX(), y);
    layer->addChild(line, 1);
    return line;
}

engine::MenuItemSprite* DungeonSelectWindow::addButton(const std::string& picture, const std::string& name,
                                                       const std::function<void()>& press) const {
    // press is copied into the handler, as the caller's function object may be gone by the time of
    // a tap. The sound comes first because press may close the window. Callers set the position
    // themselves.
    engine::MenuItemSprite* button = BattleUi::button(picture, [press](engine::Ref*) {
        AudioManager::getInstance()->clickSe();
        press();
    });
    button->setName(name);
    menu->addChild(button);
    return button;
}

void DungeonSelectWindow::addCloseButton(engine::Node* screen) const {
    // Captures the screen, not this record, which is usually a local variable that has ended
    // before the tap.
    engine::MenuItemSprite* button = addButton("x_btn.png", "CloseBtn", [screen] { close(screen); });
    button->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    button->setPosition(box.getMaxX() - kCloseInset, box.getMaxY() - kCloseInset);
}
