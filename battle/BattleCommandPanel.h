#pragma once
#include <functional>

#include "engine/core/Node.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemToggle;
}  // namespace engine

// The command panel along the bottom: its background, the escape, item and attack buttons ("EscBtn",
// "ItemBtn", "BattleBtn") and the auto toggle ("AutoToggle") with its caption. It only reports presses;
// what they do is the screen's. Laid out in the parent's space from the visible area given to create().
class BattleCommandPanel : public engine::Node {
  public:
    struct Commands {
        std::function<void()> escape;
        std::function<void()> item;
        std::function<void()> attack;
        // After the toggle flipped; the argument is the value it now shows (0 or 1).
        std::function<void(int)> autoChanged;
    };

    static BattleCommandPanel* create(const engine::Vec2& origin, const engine::Size& visible,
                                      Commands commands, int autoValue, bool offerAuto);
    using Node::init;
    bool init(const engine::Vec2& origin, const engine::Size& visible, Commands commands, int autoValue,
              bool offerAuto);
    const char* className() const override { return "BattleCommandPanel"; }

    // The attack button is pressed and not yet released (auto mode reads it every frame).
    bool isAttackHeld() const;
    engine::MenuItem* attackButton() const { return m_attack; }
    engine::MenuItem* itemButton() const { return m_item; }
    // The top edge of the auto toggle in the parent's space, hidden or not (the log frame sits on it).
    float autoToggleTop() const;
    // The tutorial's lesson allows only the attack: escape and item turn gray and inert.
    void lockForTutorial();

  private:
    void addButtons(const engine::Vec2& origin, const engine::Size& visible);
    void addAutoToggle(int autoValue, bool offerAuto);

    Commands m_commands;
    engine::Menu* m_menu = nullptr;
    engine::MenuItem* m_escape = nullptr;
    engine::MenuItem* m_item = nullptr;
    engine::MenuItem* m_attack = nullptr;
    engine::MenuItemToggle* m_autoToggle = nullptr;
    engine::Node* m_autoCaption = nullptr;
};
