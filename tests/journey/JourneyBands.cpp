#include "tests/journey/JourneyBands.h"

std::vector<JourneyReport::Band> JourneyBands::milestones() {
    // episode: median hour from the design's curve; a single player is held to half to twice of it.
    struct Median {
        const char* name;
        double hours;
    };
    static constexpr Median kMedians[] = {
        {"episode 3", 0.7},  {"episode 4", 1.0},  {"episode 5", 2.0},   {"episode 6", 2.5},
        {"episode 7", 4.7},  {"episode 8", 5.9},  {"episode 9", 9.6},   {"episode 10", 13.1},
        {"episode 11", 23.6}, {"normal debt cleared", 13.1}, {"hard debt cleared", 23.6},
    };
    std::vector<JourneyReport::Band> bands;
    for (const Median& median : kMedians) bands.push_back({median.name, median.hours / 2, median.hours * 2});
    return bands;
}
