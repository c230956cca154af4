#pragma once
#include <functional>

#include "engine/core/KeyCode.h"
#include "engine/core/Node.h"

namespace engine {

// Something a Menu can press: it is selected while a finger is on it and activated when the finger
// lifts inside it. Its colour and opacity pass down to its pictures, so tinting an item tints them.
class MenuItem : public Node {
  public:
    // Use create(); public only so that engine::createAndInit can build it.
    MenuItem() = default;

    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);
    using Node::init;
    virtual bool init(const Callback& callback);
    const char* className() const override { return "MenuItem"; }

    // Runs the callback when enabled; the menu calls it on touch-up inside the item.
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const override { return m_enabled; }
    void setCallback(const Callback& callback) { m_callback = callback; }

    // The item's rectangle in its parent's space, for hit tests.
    Rect rect() const;
    // A desktop key that presses the item while it can be reached (held as long as the key is), even
    // with no key focus shown: the battle's Space on its attack button. None by default.
    void setKeyShortcut(KeyCode code) { m_shortcut = code; }
    KeyCode getKeyShortcut() const { return m_shortcut; }

    // What the item is to a keyboard player, beyond an ordinary button.
    enum class FocusRole {
        Usual,
        // One of the screen's real choices although it shows nothing itself (a touch area over a
        // picture drawn beside it): it takes the focus like any visible button.
        Choice,
        // The answer a window expects: the first navigation key shows the focus here, and Enter or
        // Space press it while no focus is shown.
        Default,
        // The screen's way back: the desktop's Escape presses it when no window is open.
        Back,
        // Pressed by key only once the player moved the focus onto it: the first navigation key
        // never lands here, and it never answers Enter or Space unfocused (the story's skip).
        Deliberate,
    };
    void setFocusRole(FocusRole role) { m_focusRole = role; }
    FocusRole getFocusRole() const { return m_focusRole; }

  private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
    KeyCode m_shortcut = KeyCode::None;
    FocusRole m_focusRole = FocusRole::Usual;
};

}  // namespace engine
