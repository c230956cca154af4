/*
 * Turns the design's hour limits into named bands with a lowest and a highest hour.
 */
#include "tests/journey/JourneyBands.h"

#include "tools/sim/policy/DesignBands.h"

std::vector<JourneyReport::Band> JourneyBands::milestones(std::optional<double> normalClearedHours) {
    std::vector<JourneyReport::Band> bands = {
        {"first repayment", 0.0, design_bands::kFirstRepaymentHoursMax},
        {"normal debt cleared", design_bands::kNormalDebtHoursMin, design_bands::kNormalDebtHoursMax},
    };
    // Without a clearing hour only two bands are returned. If the normal debt was cleared at hour
    // 40, both hard limits are shifted by 40.
    if (normalClearedHours) {
        bands.push_back({"hard debt cleared", *normalClearedHours + design_bands::kHardJourneyHoursMin,
                         *normalClearedHours + design_bands::kHardJourneyHoursMax});
    }
    return bands;
}
