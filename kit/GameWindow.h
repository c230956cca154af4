#pragma once
#include <functional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "kit/SharedTags.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class ModalLayer;

// One open window of a screen: the nine-slice window frame on its own ModalLayer (tag and z-order 205 of
// the screen), the frame at z 0, the window's nodes at z 1 and its menu at z 2 of the node that holds
// them. A window is built either in its own space (open: a content node the size of the frame, origin at
// its bottom-left corner, which grow() can scale) or in screen space (openOnLayer: everything directly on
// the modal layer, for windows whose nodes other code finds and moves in screen coordinates). Closing
// removes the modal layer. Nodes are owned by the layer; this record only points at them while the
// window is open.
class GameWindow {
  public:
    static constexpr int kTag = SharedTags::kWindow;
    static constexpr float kWidthShare = 0.8f;
    static constexpr float kAboveCentre = 130.0f;
    static constexpr float kGrowSeconds = 0.4f;
    // The close button sits this far inside the frame's corner, clear of its rounded rim.
    static constexpr float kCloseInset = 14.0f;
    // Text keeps this far inside the frame's sides, clear of its rim and the close button.
    static constexpr float kTextInset = 70.0f;
    static constexpr const char* kMenuName = "WindowMenu";

    // A frame of size centred on centre (screen space), its nodes in the frame's own space.
    static GameWindow open(engine::Node* screen, const engine::Size& size, const engine::Vec2& centre);
    // The usual window: 80 % of the visible width, heightShare of its height, 130 points above the centre.
    static GameWindow openUsual(engine::Node* screen, float heightShare);
    // A frame of size centred on centre, its nodes and its menu (named menuName) directly on the modal
    // layer, in screen space.
    static GameWindow openOnLayer(engine::Node* screen, const engine::Size& size, const engine::Vec2& centre,
                                  const char* menuName = kMenuName);
    // A frame of size centred on centre, its nodes and its menu (named menuName) on a full-screen content
    // layer in screen space, which grow() scales about the screen's centre rather than the frame's.
    static GameWindow openOnScreenLayer(engine::Node* screen, const engine::Size& size,
                                        const engine::Vec2& centre, const char* menuName = kMenuName);
    // Removes the open window's modal layer, if any.
    static void close(engine::Node* screen);
    static bool isOpen(const engine::Node* screen);

    // Centred text with its top edge at top, named name.
    engine::Label* addLabel(const std::string& text, float size, float top, const std::string& name) const;
    // The same, named "WindowTitle".
    engine::Label* addTitle(const std::string& text, float size, float top) const;
    // The separator line "Battle/w_line.png" centred at y, named "WindowLine".
    engine::Sprite* addSeparator(float y) const;
    // A button of the window's menu, pressed look gray at 0.95, that plays the click sound before press.
    engine::MenuItemSprite* addButton(const std::string& picture, const std::string& name,
                                      const std::function<void()>& press) const;
    // "CloseBtn" at the frame's top-right corner: the click sound, then the window closes.
    engine::MenuItemSprite* addCloseButton(engine::Node* screen) const;
    // Makes the window grow from nothing to full size over kGrowSeconds (windows in their own space only).
    void grow() const;
    // The lowest edge of the window's nodes and buttons, the frame left out (in the nodes' space).
    float contentBottom() const;
    // Moves the frame's bottom edge to bottom and keeps its top, so the window is as tall as what it holds
    // (windows whose nodes are laid out from the top: in screen space).
    void setFrameBottom(float bottom);

    // The frame's box in the space of the window's nodes.
    float width() const { return box.size.width; }
    float height() const { return box.size.height; }
    float centreX() const { return box.getMidX(); }
    float top() const { return box.getMaxY(); }
    float bottom() const { return box.getMinY(); }

    ModalLayer* layer = nullptr;
    // What holds the frame, the nodes and the menu: the content node, or the layer itself in screen space.
    engine::Node* content = nullptr;
    engine::Scale9Sprite* frame = nullptr;
    engine::Menu* menu = nullptr;
    engine::Rect box;

  private:
    static GameWindow start(engine::Node* screen, const engine::Rect& box);
    static engine::Rect boxAround(const engine::Vec2& centre, const engine::Size& size);
    void addFrameAndMenu(const engine::Size& size, const engine::Vec2& frameCentre, const char* menuName);
};
