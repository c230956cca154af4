#pragma once
#include <cstdint>
#include <string>

// One reward of a dungeon run. kind is "Money", "Item.plist", "Weapon.plist", or (any other text) the armor
// table's file name. For money no is the amount in G; otherwise no is the row and, for items, plus the
// number of pieces; attr and plus are the attribute and enhancement of equipment.
struct DropList {
    std::string kind;
    std::int32_t no = 0;
    std::int32_t attr = 0;
    std::int32_t plus = 0;

    bool operator==(const DropList&) const = default;
};
