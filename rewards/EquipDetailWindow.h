#pragma once
#include <functional>
#include <string>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "kit/GameWindow.h"

namespace engine {
class Node;
}

// The equipment detail window of one weapon or armor: name, icon, plus value, power, hit chance
// (weapons), attribute, "装備後：" with the equipped piece's power against this one's, the description, an
// equip button and a close button, all in screen coordinates on the window's modal layer ("EqWindow").
// Powers read as the battle counts them. The window never removes itself, the buttons' actions decide.
class EquipDetailWindow {
  public:
    struct Piece {
        bool weapon = true;
        int no = 0;
        int attr = 0;
        int plus = 0;
    };
    // equip runs after "se/select.mp3", close after the click sound.
    struct Actions {
        std::function<void()> equip;
        std::function<void()> close;
    };

    // Opens the window on screen with its frame of size centred on centre (screen coordinates). Reads the
    // row of "data/Weapon.plist" or "data/Armor.plist" and the equipped piece.
    static GameWindow open(engine::Node* screen, const engine::Size& size, const engine::Vec2& centre,
                           const Piece& piece, const Actions& actions);

    // The piece's share of the hero's attack ("Atk" of its row) or defence ("Def") as the battle counts it,
    // the plus value adding a ninth of itself.
    static int power(const Piece& piece);
    // The equipped weapon or armor as a piece (its own attribute and plus value).
    static Piece equipped(bool weapon);
};
