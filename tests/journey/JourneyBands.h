#pragma once
#include <optional>
#include <vector>

#include "tests/journey/JourneyReport.h"

// The milestone hours the balance design holds a player of the shared policy to (its bands), in the form
// the journey report compares with.
class JourneyBands {
  public:
    // The hard debt's band starts from the hour the normal debt was cleared, when it was.
    static std::vector<JourneyReport::Band> milestones(std::optional<double> normalClearedHours);
};
