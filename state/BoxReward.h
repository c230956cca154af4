#pragma once
#include <cstdint>

#include "state/DropList.h"

// What one treasure box gives. grant() applies the reward to the saved state in memory at the moment the
// box is chosen, so that the one save the screen makes right after holds it whatever comes next (a quit
// during the flip, the app sent to the background, a kill over the window). The reward window then only
// shows this record: the figures before and after the reward, read when it was granted.
//
// A weapon or armor already owned is granted as kept: the owned copy keeps its attribute and its plus value
// grows by the drop's plus value and 1. Kept is never weaker than swapped (its plus value is at least the
// drop's plus value and 1, or the cap) and changes nothing the player chose, so an exit that never answers
// the swap question leaves it; the swap button then gives the copy the drop's values instead.
class BoxReward {
  public:
    enum class Kind { Money, Item, NewGear, OwnedGear };

    // Applies entry to DataManager without saving and returns what was granted.
    static BoxReward grant(const DropList& entry);

    // An owned piece granted as kept takes the drop's attribute and plus value instead; anything else is
    // left alone. Does not save.
    void swapForDrop() const;

    // The gold a money entry gives (a negative amount gives none).
    std::uint64_t amount() const;

    Kind kind = Kind::Money;
    DropList entry;
    // Gold held before and after a money reward.
    std::uint64_t moneyBefore = 0;
    std::uint64_t moneyAfter = 0;
    // Pieces held before and after an item reward (after the stock limit).
    std::int32_t itemsBefore = 0;
    std::int32_t itemsAfter = 0;
    // The owned copy as it was before an owned piece's reward.
    Gear owned;

  private:
    void grantMoney();
    void grantItem();
    void grantGear();
};
