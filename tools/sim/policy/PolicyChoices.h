#pragma once
#include <cstdint>
#include <vector>

// The answers JourneyPolicy gives, each as a player would carry it out on the screens.
struct DungeonChoice {
    std::int32_t dungeon = 0;
    // Set the selection's mode toggle to hard first.
    bool hard = false;
};

struct Purchase {
    int item = 0;
    std::int32_t count = 0;

    bool operator==(const Purchase&) const = default;
};

// Enhancement steps on the status screen, after buying the stones they need in the shop.
struct EnhancePlan {
    std::int32_t weaponSteps = 0;
    std::int32_t armorSteps = 0;
    std::int32_t weaponStonesToBuy = 0;
    std::int32_t armorStonesToBuy = 0;

    bool empty() const { return weaponSteps == 0 && armorSteps == 0; }
};

struct EquipChoice {
    std::int32_t weapon = 0;
    std::int32_t armor = 0;
};

// On the dungeon selection: watch a boost video (it gives one boost item), then use a held boost item.
struct BoostChoice {
    bool watchExpVideo = false;
    bool watchMoneyVideo = false;
    bool useExp = false;
    bool useMoney = false;
};

// One turn of a battle.
struct TurnChoice {
    enum class Kind { Attack, Item, Flee };
    Kind kind = Kind::Attack;
    // The herb to use for Kind::Item (0 to 2).
    int item = -1;
};
