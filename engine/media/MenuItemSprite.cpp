/*
 * Holds up to three pictures as children and shows one of them by switching visibility. The
 * setters swap a picture through replaceImage, while presses and enabling change flags in
 * MenuItem; both routes end in updateImagesVisibility, which chooses again from the current state.
 */
#include "engine/media/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
    return createAndInit<MenuItemSprite>(normal, selected, disabled, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    if (!MenuItem::init(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    // Without a normal picture the item counts as failed, though the other pictures have been
    // attached by then.
    return normal != nullptr;
}

Node::Description MenuItemSprite::describe() const {
    return m_normal ? Description{m_normal->describe().picture, ""} : Description{};
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // The slots are plain pointers, so the child list is what holds a picture. Removing and adding
    // back the same one could destroy it in between.
    if (slot == image) return;
    if (slot != nullptr) removeChild(slot, true);
    slot = image;
    if (image != nullptr) {
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image);
    // A null normal picture leaves the item at its former size.
    if (image != nullptr) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image);
}

void MenuItemSprite::selected() {
    // The base call comes first because updateImagesVisibility reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    // Disabled goes before pressed: a disabled item that is still selected shows the disabled
    // picture, or the normal one when there is none.
    if (!isEnabled() && m_disabled != nullptr) {
        shown = m_disabled;
    } else if (isEnabled() && isSelected() && m_selectedImage != nullptr) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

}  // namespace engine
