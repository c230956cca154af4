#pragma once
#include "engine/core/Color4B.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {

// What the key focus knows about one scene, kept in the scene itself (a child in front of everything,
// named kName) so that it goes with the scene: the focused button, the button a key holds down, and
// whether the focus is shown. While shown it draws a frame around the focused button; it draws nothing
// until a navigation key is used, so a mouse player's screens look as they always did.
class FocusMarker : public Node {
  public:
    static constexpr const char* kName = "KeyFocus";
    static constexpr int kZOrder = 1 << 30;
    static constexpr float kThickness = 4.0f;
    static constexpr float kMargin = 3.0f;
    static constexpr Color4B kColor{255, 214, 0, 255};
    // The light wash over the button under the mouse.
    static constexpr Color4B kHoverColor{255, 255, 255, 44};

    // Use of(); public only so that engine::createAndInit can build it.
    FocusMarker() = default;
    static FocusMarker* create();
    const char* className() const override { return "FocusMarker"; }

    // The running scene's marker, made on first use; nullptr without a running scene.
    static FocusMarker* of(bool make);

    Node* focused() const;
    void setFocused(Node* node) { m_focused = node; }
    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }
    Node* held() const { return m_held.get(); }
    KeyCode heldBy() const { return m_heldBy; }
    void hold(Node* node, KeyCode key);
    void letGo();
    // The button under the mouse, washed lightly while it can be pressed; nullptr for none.
    void setHovered(Node* node) { m_hovered = node; }
    Node* hovered() const { return m_hovered.get(); }

    void draw(DrawContext& context, const AffineTransform& world, const DrawState& state) override;

  private:
    RefPtr<Node> m_focused;
    RefPtr<Node> m_held;
    RefPtr<Node> m_hovered;
    KeyCode m_heldBy = KeyCode::None;
    bool m_shown = false;
};

}  // namespace engine
