/*
 * Plays whole journeys through playOne() under a short hour limit and checks that the seed decides
 * the traits and the outcome, and that a journey begins and ends where expected.
 */
#include <gtest/gtest.h>

#include "tools/sim/JourneySimulation.h"

namespace {

JourneySimulation::Options shortJourneys() {
    JourneySimulation::Options options;
    options.assetDir = std::string(QUILLMOOR_BINARY_DIR) + "/assets";
    options.players = 2;
    options.journey.hoursLimit = 0.75;
    return options;
}

TEST(JourneySimulationTest, TheSameSeedPlaysTheSameJourneyAndAnotherSeedAnotherOne) {
    JourneySimulation simulation(shortJourneys());
    const JourneyRecord first = simulation.playOne(11);
    // Both journeys come from one simulation object, so this also shows that the first leaves
    // nothing behind that changes the second.
    const JourneyRecord again = simulation.playOne(11);
    const JourneyRecord other = simulation.playOne(12);
    // Two empty journeys would match without proving anything.
    ASSERT_FALSE(first.runs.empty());
    ASSERT_EQ(first.runs.size(), again.runs.size());
    EXPECT_EQ(first.samples.back().money, again.samples.back().money);
    EXPECT_EQ(first.samples.back().level, again.samples.back().level);
    EXPECT_EQ(first.traits, again.traits);
    EXPECT_NE(first.traits, other.traits);
}

TEST(JourneySimulationTest, AJourneyStartsWithTheTutorialsRepaymentAndStopsAtItsHourLimit) {
    JourneySimulation simulation(shortJourneys());
    const JourneyRecord journey = simulation.playOne(3);
    EXPECT_EQ(journey.runs.front().dungeon, 0);
    // A NaN would fail this comparison as well, so no separate check is needed.
    EXPECT_LT(journey.firstRepaymentHours, 0.1);
    EXPECT_FALSE(std::isnan(journey.episodeHours[1])) << "10,000 G repaid unlocks the second episode";
    EXPECT_GE(journey.hoursPlayed, 0.75);
    EXPECT_LT(journey.hoursPlayed, 0.85) << "the last run may end a little after the limit";
    EXPECT_GT(journey.samples.back().level, 1);
}

}  // namespace
