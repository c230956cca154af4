#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "state/DropList.h"
#include "state/MonsterParam.h"

// Everything one run fights, decided once when the battle is set up and discarded with it.
struct FloorPlan {
    std::int32_t floorNum = 0;
    // The ordinary floors still to come after `current`, consumed from the front.
    std::deque<MonsterParam> floors;
    MonsterParam boss;
    MonsterParam current;
    // The chosen boss's rewards, in the order of its "Drop" array.
    std::vector<DropList> drops;
};
