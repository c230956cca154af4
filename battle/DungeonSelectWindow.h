#pragma once
#include <functional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class ModalLayer;

// One open window of the dungeon selection: the window frame on its own modal layer (tag and z-order 205
// of the screen). Everything sits directly on the layer in screen coordinates, with the menu at the
// origin, because the rewarded-video refresh finds "NumLabel", "Menu"/"OkBtn" and "MovieMenu" on
// whatever window is open and centres "OkBtn" on the screen. Only the boost window names its menu
// "Menu", so a late reward leaves any other window alone. Nodes are owned by the layer; this record only
// points at them.
class DungeonSelectWindow {
  public:
    static constexpr int kTag = 205;
    static constexpr float kWidthShare = 0.8f;
    static constexpr float kInset = 30.0f;

    static constexpr const char* kBoostMenu = "Menu";
    static constexpr const char* kPlainMenu = "WindowMenu";

    // A frame of heightShare of the visible height and widthShare of its width, centred on the screen.
    static DungeonSelectWindow open(engine::Node* screen, float heightShare,
                                    const char* menuName = kPlainMenu, float widthShare = kWidthShare);
    static void close(engine::Node* screen);
    static bool isOpen(const engine::Node* screen);

    // Centred text with its top edge at top.
    engine::Label* addLabel(const std::string& text, float size, float top, const std::string& name) const;
    // The separator line centred at y.
    engine::Sprite* addSeparator(float y) const;
    // A button of the window's menu that plays the click sound before press.
    engine::MenuItemSprite* addButton(const std::string& picture, const std::string& name,
                                      const std::function<void()>& press) const;
    // The close button at the frame's top-right corner.
    void addCloseButton(engine::Node* screen) const;

    float centreX() const { return box.getMidX(); }
    float top() const { return box.getMaxY(); }
    float bottom() const { return box.getMinY(); }

    ModalLayer* layer = nullptr;
    engine::Scale9Sprite* frame = nullptr;
    engine::Menu* menu = nullptr;
    engine::Rect box;
};
