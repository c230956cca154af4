/*
 * Builds a window as a small tree of nodes under a screen and hands back a record pointing into
 * it. Each factory begins with start(), which adds the modal layer, then chooses the content node
 * and has addFrameAndMenu() hang the frame and the menu on it. The factories differ in which node
 * is the content and in whether box is measured from the frame's corner or in screen space; the
 * add functions place by box and so work in both. The tag on the screen is the shared state:
 * close() and isOpen() find the window by it, without the record.
 */
#include "kit/GameWindow.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/ScaleTo.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/GameLabel.h"
#include "kit/ModalLayer.h"

// Content, frame and menu are still null in the record returned here; a factory must set content
// before it calls addFrameAndMenu(), which adds to it. An earlier window is not removed, so a
// caller that may have one open calls close() first.
GameWindow GameWindow::start(engine::Node* screen, const engine::Rect& box) {
    GameWindow window;
    window.layer = ModalLayer::create();
    screen->addChild(window.layer, kTag, kTag);
    window.box = box;
    return window;
}

engine::Rect GameWindow::boxAround(const engine::Vec2& centre, const engine::Size& size) {
    return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

void GameWindow::addFrameAndMenu(const engine::Size& size, const engine::Vec2& frameCentre,
                                 const char* menuName) {
    frame = ModalLayer::createWindowFrame(size);
    frame->setName("WindowFrame");
    frame->setPosition(frameCentre);
    content->addChild(frame, 0);

    menu = engine::Menu::create();
    menu->setName(menuName);
    // With the menu at the content's origin, button positions are in the same space as box and the
    // labels.
    menu->setPosition(engine::Vec2::ZERO);
    content->addChild(menu, 2);
}

GameWindow GameWindow::open(engine::Node* screen, const engine::Size& size, const engine::Vec2& centre) {
    // The box starts at 0, 0 because the nodes live in the content's own space: a 400 x 300 window
    // has its frame centred at 200, 150 wherever it stands on the screen.
    GameWindow window = start(screen, engine::Rect(0, 0, size.width, size.height));
    window.content = engine::Node::create();
    window.content->setName("WindowContent");
    window.content->setContentSize(size);
    window.content->setPosition(centre);
    window.layer->addChild(window.content);
    window.addFrameAndMenu(size, engine::Vec2(size.width / 2, size.height / 2), kMenuName);
    return window;
}

GameWindow GameWindow::openUsual(engine::Node* screen, float heightShare) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    return open(screen, engine::Size(visible.width * kWidthShare, visible.height * heightShare),
                engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2 + kAboveCentre));
}

GameWindow GameWindow::openOnLayer(engine::Node* screen, const engine::Size& size, const engine::Vec2& centre,
                                   const char* menuName) {
    GameWindow window = start(screen, boxAround(centre, size));
    // The layer doubles as the content, so box and all positions are in screen space and scaling
    // the content would scale the darkening too.
    window.content = window.layer;
    window.addFrameAndMenu(size, centre, menuName);
    return window;
}

GameWindow GameWindow::openOnScreenLayer(engine::Node* screen, const engine::Size& size,
                                         const engine::Vec2& centre, const char* menuName) {
    GameWindow window = start(screen, boxAround(centre, size));
    window.content = engine::Layer::create();
    window.content->setName("WindowContent");
    window.layer->addChild(window.content);
    window.addFrameAndMenu(size, centre, menuName);
    return window;
}

void GameWindow::close(engine::Node* screen) {
    if (engine::Node* open = screen->getChildByTag(kTag)) open->removeFromParent();
}

bool GameWindow::isOpen(const engine::Node* screen) {
    return screen->getChildByTag(kTag) != nullptr;
}

engine::Label* GameWindow::addLabel(const std::string& text, float size, float labelTop,
                                    const std::string& name) const {
    engine::Label* label = GameLabel::create(text, size);
    // A longer text than the frame holds (a translation) shrinks a step, then wraps, inside its rim.
    label->setMaxWidth(width() - 2 * kTextInset);
    label->setName(name);
    // Anchored by its top edge, so a text that wraps grows downwards from labelTop.
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    label->setPosition(centreX(), labelTop);
    content->addChild(label, 1);
    return label;
}

engine::Label* GameWindow::addTitle(const std::string& text, float size, float titleTop) const {
    return addLabel(text, size, titleTop, "WindowTitle");
}

engine::Sprite* GameWindow::addSeparator(float y) const {
    engine::Sprite* line = engine::Sprite::create("Battle/w_line.png");
    line->setName("WindowLine");
    line->setPosition(centreX(), y);
    content->addChild(line, 1);
    return line;
}

engine::MenuItemSprite* GameWindow::addButton(const std::string& picture, const std::string& name,
                                              const std::function<void()>& press) const {
    engine::MenuItemSprite* button =
        engine::MenuItemImage::createWithPressedLook(picture, [press](engine::Ref*) {
            // The sound comes first because press may take the window down, as the close button's
            // does.
            AudioManager::getInstance()->clickSe();
            press();
        });
    button->setName(name);
    menu->addChild(button);
    return button;
}

engine::MenuItemSprite* GameWindow::addCloseButton(engine::Node* screen) const {
    // Captures the screen and not this record, which may be gone by the time the button is
    // pressed.
    engine::MenuItemSprite* button = addButton("x_btn.png", "CloseBtn", [screen] { close(screen); });
    button->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    button->setPosition(box.getMaxX() - kCloseInset, box.getMaxY() - kCloseInset);
    return button;
}

// Starts from the top edge and takes the lowest visible edge, so a window with nothing but its
// frame returns its top. Hidden nodes and hidden buttons do not count.
float GameWindow::contentBottom() const {
    float bottom = box.getMaxY();
    for (const engine::Node* node : content->getChildren()) {
        if (node == frame || !node->isVisible()) continue;
        // A menu spans the screen; its buttons are what it holds.
        if (dynamic_cast<const engine::Menu*>(node) != nullptr) {
            for (const engine::Node* item : node->getChildren())
                if (item->isVisible()) bottom = std::min(bottom, item->getBoundingBox().getMinY());
            continue;
        }
        bottom = std::min(bottom, node->getBoundingBox().getMinY());
    }
    return bottom;
}

// The top is read before box is replaced. For a box from y 200 to 800 and a bottom of 350, the new
// height is 450 and the frame's centre moves to y 575; the other nodes stay where they are.
void GameWindow::setFrameBottom(float bottom) {
    const float top = box.getMaxY();
    box = engine::Rect(box.getMinX(), bottom, box.size.width, top - bottom);
    frame->setContentSize(box.size);
    frame->setPosition(box.getMidX(), box.getMidY());
}

void GameWindow::grow() const {
    // Set at once, so the window is not drawn at full size before the action's first step.
    content->setScale(0.0f);
    content->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
}
