#pragma once
#include <vector>

#include "state/DropList.h"

// What a cleared run hands on to the result screen: the boss's rewards, in the order of its "Drop" array.
struct RunResult {
    std::vector<DropList> drops;
};
