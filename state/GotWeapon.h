#pragma once
#include <cstdint>

// One owned weapon; `no` is its row in "data/Weapon.plist", attr the attribute id 0 to 3, plus the
// enhancement 0 to 999.
struct GotWeapon {
    std::int32_t no = 0;
    std::int32_t attr = 0;
    std::int32_t plus = 0;

    bool operator==(const GotWeapon&) const = default;
};
