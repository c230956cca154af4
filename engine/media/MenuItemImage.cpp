/*
 * Builds picture buttons from picture names: the names become Sprites, which MenuItemSprite::init
 * takes over as children and switches between. The pressed look is put on after creation, because
 * it restyles a child that must already exist and centres it by the item's content size.
 */
#include "engine/media/MenuItemImage.h"

#include "engine/media/Sprite.h"

namespace engine {

const Color3B MenuItemImage::kPressedTint = Color3B::GRAY;

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
    return createAndInit<MenuItemImage>(normal, selected, disabled, callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const Callback& callback) {
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::createWithPressedLook(const std::string& picture, const Callback& callback) {
    // Passing the name twice makes two separate sprites, so the tint and scale below change only
    // the selected one.
    MenuItemImage* item = create(picture, picture, "", callback);
    if (item != nullptr) item->applyPressedLook(item->getSelectedImage());
    return item;
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         const Callback& callback) {
    // Unlike the other two, the normal name is not tested for being empty; if this sprite comes
    // back null, the base init returns false.
    Node* normalImage = Sprite::create(normal);
    Node* selectedImage = selected.empty() ? nullptr : Sprite::create(selected);
    Node* disabledImage = disabled.empty() ? nullptr : Sprite::create(disabled);
    return MenuItemSprite::init(normalImage, selectedImage, disabledImage, callback);
}

void MenuItemImage::applyPressedLook(Node* image) const {
    if (image == nullptr) return;
    image->setColor(kPressedTint);
    image->setScale(kPressedScale);
    // Replaces the bottom-left placement that replaceImage gave the picture. For a 100 by 40 item
    // the picture is centred on (50, 20) and drawn 95 by 38, so it shrinks evenly from all sides.
    image->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    image->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

}  // namespace engine
