#include "battle/BattleUi.h"

#include "engine/media/Label.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Sprite.h"

engine::Label* BattleUi::label(const std::string& text, float size, int outline) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    if (label != nullptr && outline > 0) label->enableOutline(engine::Color4B::BLACK, outline);
    return label;
}

engine::MenuItemSprite* BattleUi::button(const std::string& picture,
                                         const engine::MenuItem::Callback& callback) {
    return engine::MenuItemImage::createWithPressedLook(picture, callback);
}

engine::MenuItemSprite* BattleUi::flatButton(const std::string& picture,
                                             const engine::MenuItem::Callback& callback) {
    engine::Sprite* pressed = engine::Sprite::create(picture);
    pressed->setColor(engine::MenuItemImage::kPressedTint);
    return engine::MenuItemSprite::create(engine::Sprite::create(picture), pressed, callback);
}

void BattleUi::disable(engine::MenuItem* item) {
    if (item == nullptr) return;
    item->setColor(engine::MenuItemImage::kPressedTint);
    item->setEnabled(false);
}
