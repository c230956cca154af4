#pragma once
#include <cstdint>

// Encyclopedia state of one monster (`no` is its row in "data/Monster.plist"):
// state 0 never met, 1 seen, 2 defeated; kill counts the defeats.
struct MonsterData {
    std::int32_t no = 0;
    std::int32_t state = 0;
    std::int32_t kill = 0;

    bool operator==(const MonsterData&) const = default;
};
