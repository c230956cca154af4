#pragma once
#include <cstdint>
#include <string>

#include "state/Gear.h"

// What a boss's drop pays: gold, items, or a piece of one of the two gear tables.
enum class DropKind { Money, Item, Weapon, Armor };

// One reward of a dungeon run. For money no is the amount in G; otherwise no is the row of the kind's table
// and, for items, plus the number of pieces; attr and plus are the attribute and enhancement of gear.
struct DropList {
    DropKind kind = DropKind::Money;
    std::int32_t no = 0;
    std::int32_t attr = 0;
    std::int32_t plus = 0;

    bool operator==(const DropList&) const = default;

    // The stage files name the kind by its table: "Money", "Item.plist", "Weapon.plist", "Armor.plist".
    // Any other text is logged and read as armor, the one table the files leave unnamed elsewhere.
    static DropKind kindOf(const std::string& className);

    bool isGear() const { return kind == DropKind::Weapon || kind == DropKind::Armor; }
    // Meaningful only for gear.
    GearKind gearKind() const { return kind == DropKind::Weapon ? GearKind::Weapon : GearKind::Armor; }
    // The piece this drop would give, as it drops.
    Gear gear() const { return {gearKind(), no, attr, plus}; }
};
