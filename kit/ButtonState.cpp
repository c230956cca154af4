/*
 * Sets colour and response together on a menu item or a whole menu; other nodes only change
 * colour, and null is ignored.
 */
#include "kit/ButtonState.h"

#include "engine/media/Menu.h"
#include "engine/media/MenuItem.h"
#include "engine/media/MenuItemImage.h"

void ButtonState::setUsable(engine::Node* node, bool usable) {
    if (node == nullptr) return;
    node->setColor(usable ? engine::Color3B::WHITE : engine::MenuItemImage::kPressedTint);
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) item->setEnabled(usable);
    if (auto* menu = dynamic_cast<engine::Menu*>(node)) menu->setEnabled(usable);
}
