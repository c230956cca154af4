#pragma once
#include <cstdint>

// The two kinds of gear the hero wears, each with its own table ("data/Weapon.plist", "data/Armor.plist").
enum class GearKind { Weapon, Armor };

// One piece of gear: its row in its kind's table, its attribute and its plus value.
struct Gear {
    GearKind kind = GearKind::Weapon;
    std::int32_t no = 0;
    std::int32_t attr = 0;
    std::int32_t plus = 0;

    bool operator==(const Gear&) const = default;

    bool isWeapon() const { return kind == GearKind::Weapon; }
    // The piece's share of the hero's attack ("Atk" of its row) or defence ("Def") as the battle counts
    // it, the plus value adding a ninth of itself.
    int power() const;

    // The piece of that kind the hero wears, with its owned attribute and plus value.
    static Gear worn(GearKind kind);
    static const char* tableOf(GearKind kind);
};
