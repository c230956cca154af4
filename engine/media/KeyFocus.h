#pragma once
#include <vector>

#include "engine/core/InputFilter.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Vec2.h"

namespace engine {

class Node;
class ScrollView;

// Keyboard and game-controller play over any screen, with no code in the screens: the arrows and Tab
// move a focus among the buttons a finger could press now (enabled, shown, in front of every modal
// layer), Enter or Space press the focused one (held while the key is), and a key a button names as
// its shortcut presses it while it can be reached. The mouse wheel scrolls the list under the pointer.
// Keys it does not use go on to the listeners (the back key, the story player's Enter). The state of
// each scene lives in that scene's FocusMarker.
class KeyFocus : public InputFilter {
  public:
    // Becomes the director's input filter (again after a new dispatcher; once is enough otherwise).
    static void install();
    static KeyFocus& getInstance();

    // The buttons a finger could press now, in draw order: MenuItems with something to see in an
    // enabled menu and widget Buttons, enabled and shown, inside the visible area or a list, and not
    // behind the front-most modal layer.
    static std::vector<Node*> reachableButtons();
    // Whether node is drawn in front of the front-most modal layer or inside it (any node while no
    // modal layer is up): a layer's own key listener answers only then.
    static bool isInFront(const Node* node);
    // The front-most button a finger could press now at a design point (the mouse's hover), or nullptr.
    static Node* buttonAt(const Vec2& point);
    // The focused button while the focus is shown, else nullptr.
    static Node* shownFocus();

    bool keyPressed(KeyCode code) override;
    bool keyReleased(KeyCode code) override;
    void touchBegan() override;
    void wheel(const Vec2& point, float notches) override;

    // Design points one wheel notch scrolls.
    static constexpr float kWheelStep = 60.0f;

  private:
    void move(KeyCode code);
    bool press(KeyCode code);
    bool release(KeyCode code);
    static Node* next(const std::vector<Node*>& buttons, const Node* from, KeyCode code);
    static void bringIntoView(Node* button);
    static ScrollView* scrollViewAt(const Vec2& point);
};

}  // namespace engine
