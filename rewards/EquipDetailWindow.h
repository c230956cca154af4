#pragma once
#include <functional>
#include <string>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "kit/GameWindow.h"
#include "state/Gear.h"

namespace engine {
class Node;
}

// The equipment detail window of one weapon or armor: name, icon, plus value, power, hit chance
// (weapons), attribute, "装備後：" with the equipped piece's power against this one's, the description, an
// equip button and a close button, all in screen coordinates on the window's modal layer ("EqWindow").
// Powers read as the battle counts them. The window never removes itself, the buttons' actions decide.
class EquipDetailWindow {
  public:
    // equip runs after "se/select.mp3", close after the click sound.
    struct Actions {
        std::function<void()> equip;
        std::function<void()> close;
    };

    // Opens the window on screen with its frame of size centred on centre (screen coordinates). Reads the
    // row of "data/Weapon.plist" or "data/Armor.plist" and the equipped piece.
    static GameWindow open(engine::Node* screen, const engine::Size& size, const engine::Vec2& centre,
                           const Gear& piece, const Actions& actions);
};
