/*
 * Stateless helpers for menu items and windows; the pressed and the disabled look take their gray
 * from the same constant and so stay alike.
 */
#include "battle/BattleUi.h"

#include "engine/core/Director.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Sprite.h"

engine::MenuItemSprite* BattleUi::flatButton(const std::string& picture,
                                             const engine::MenuItem::Callback& callback) {
    // The pressed look needs a sprite of its own, since tinting a shared one would gray the normal
    // look too.
    engine::Sprite* pressed = engine::Sprite::create(picture);
    pressed->setColor(engine::MenuItemImage::kPressedTint);
    return engine::MenuItemSprite::create(engine::Sprite::create(picture), pressed, callback);
}

void BattleUi::disable(engine::MenuItem* item) {
    if (item == nullptr) return;
    item->setColor(engine::MenuItemImage::kPressedTint);
    // The tint alone changes only the look; this call is what stops the presses.
    item->setEnabled(false);
}

GameWindow BattleUi::openCentred(engine::Node* screen, float heightShare, float widthShare,
                                 const char* menuName) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // The visible area need not begin at zero, so its origin is added to the centre.
    const engine::Vec2 origin = director->getVisibleOrigin();
    return GameWindow::openOnLayer(
        screen, engine::Size(visible.width * widthShare, visible.height * heightShare),
        engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2), menuName);
}
