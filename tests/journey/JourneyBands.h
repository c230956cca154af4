#pragma once
#include <vector>

#include "tests/journey/JourneyReport.h"

// The hours a simulated player reaches each milestone in, as the balance design states them (median of
// seven simulated players, widened to the spread a single seeded player shows).
class JourneyBands {
  public:
    static std::vector<JourneyReport::Band> milestones();
};
