#pragma once
#include <cstdint>

// One owned armor; `no` is its row in "data/Armor.plist", attr the attribute id 0 to 3, plus the enhancement
// 0 to 999.
struct GotArmor {
    std::int32_t no = 0;
    std::int32_t attr = 0;
    std::int32_t plus = 0;

    bool operator==(const GotArmor&) const = default;
};
