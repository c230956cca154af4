/*
 * Tests the smaller pieces of the saved state directly, with no files: item counts, debts and
 * episodes, boost times, and the reading of single loaded values. Most checks sit on a limit or
 * one step beyond it, where clamping, unsigned subtraction or a comparison could go wrong. The
 * boost test sets the shared clock by hand and has to hand it back at the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/base/Value.h"
#include "platform/Clock.h"
#include "state/BoostTimes.h"
#include "state/ItemStock.h"
#include "state/LoadedRange.h"
#include "state/StoryProgress.h"

// The parts of the saved state on their own, without files or the DataManager around them.

TEST(ItemStock, EachKindIsHeldBetweenZeroAndItsLimitAndOtherIdsAreIgnored) {
    ItemStock items;
    items.add(0, 120);
    items.add(5, 12000);
    items.add(1, 3);
    // 3 - 5 would be -2; the count stops at zero.
    items.use(1, 5);
    items.add(7, 4);
    items.add(-1, 4);
    EXPECT_EQ(items.count(0), 99) << "a recovery item stops at 99";
    EXPECT_EQ(items.count(5), 9999) << "a material stops at 9999";
    EXPECT_EQ(items.count(1), 0) << "using more than is held leaves none";
    EXPECT_EQ(items.count(7), 0);
    EXPECT_EQ(items.count(-1), 0);
    items.add(6, std::numeric_limits<std::int32_t>::max());
    // The first call already reaches 9999, and adding the largest 32-bit number to that would
    // overflow if the sum were made in 32 bits before it is limited.
    items.add(6, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(items.count(6), 9999) << "no overflow on the way to the limit";
}

TEST(StoryProgress, TheDebtOfEachModeIsRepaidOnItsOwnAndNeverOwedBelowZero) {
    StoryProgress story;
    // One short of the whole debt, so exactly 1 is still owed in this mode and the other mode's
    // debt is untouched.
    story.repay(StoryProgress::kNormalDebt - 1, false);
    EXPECT_FALSE(story.isNormalDebtClear());
    EXPECT_EQ(story.remaining(false), 1u);
    EXPECT_EQ(story.remaining(true), StoryProgress::kHardDebt);
    // Repays 4 more than is owed. The amounts are unsigned, so a plain subtraction would give a
    // huge debt.
    story.repay(5, false);
    EXPECT_TRUE(story.isNormalDebtClear());
    EXPECT_EQ(story.remaining(false), 0u) << "overpaid is nothing owed, not a wrapped amount";
    story.repay(StoryProgress::kHardDebt, true);
    EXPECT_EQ(story.repaid(true), StoryProgress::kHardDebt);
    EXPECT_EQ(story.remaining(true), 0u);
}

TEST(StoryProgress, EpisodesOutsideTheElevenAreNeitherMarkedNorCounted) {
    StoryProgress story;
    // 11 and -1 lie outside 0 to 10 and the second 3 marks an episode already seen, which leaves
    // 0, 3 and 10.
    for (int index : {0, 3, 10, 11, -1, 3}) story.setStory(index);
    EXPECT_EQ(story.seenCount(), 3);
    EXPECT_TRUE(story.isStory(10));
    EXPECT_EQ(story.story(11), 0);
    EXPECT_EQ(story.story(-1), 0);
    EXPECT_FALSE(story.isEndingSeen());
    story.setEndingSeen();
    EXPECT_TRUE(story.isEndingSeen());
}

TEST(BoostTimes, ABoostRunsFiveMinutesItsVideoComesBackAfterFifteenAndTheReturnAdAfterFive) {
    // Near the end of 32-bit time, where a sum in 32 bits would wrap.
    const std::int32_t start = std::numeric_limits<std::int32_t>::max() - 2000;
    platform::Clock::set(start);
    BoostTimes times;
    // Three separate times are taken at the same second: one boost started, the other one's video
    // watched, and the game left.
    times.start(BoostTimes::Boost::Exp);
    times.watchVideo(BoostTimes::Boost::Money);
    times.leave();
    EXPECT_EQ(times.started(BoostTimes::Boost::Exp), start);
    EXPECT_FALSE(times.isRunning(BoostTimes::Boost::Money)) << "never started";

    platform::Clock::set(start + BoostTimes::kBoostSeconds);
    EXPECT_TRUE(times.isRunning(BoostTimes::Boost::Exp)) << "still running at its last second";
    EXPECT_TRUE(times.isReturnAdDue());
    // The end is inclusive: a boost runs while the time passed is at most kBoostSeconds and is
    // over one second later.
    platform::Clock::set(start + BoostTimes::kBoostSeconds + 1);
    EXPECT_FALSE(times.isRunning(BoostTimes::Boost::Exp));

    // A cool-down of exactly its full length is not yet enough; the video is due from the next
    // second.
    platform::Clock::set(start + BoostTimes::kBoostAdCoolDownSeconds);
    EXPECT_FALSE(times.isVideoDue(BoostTimes::Boost::Money));
    EXPECT_TRUE(times.isVideoDue(BoostTimes::Boost::Exp)) << "never watched";
    platform::Clock::set(start + BoostTimes::kBoostAdCoolDownSeconds + 1);
    EXPECT_TRUE(times.isVideoDue(BoostTimes::Boost::Money));

    // Turning the clock back gives false after the earlier true, so the answer comes from the
    // current time and is not remembered.
    platform::Clock::set(start + BoostTimes::kGoodAdAbsenceSeconds - 1);
    EXPECT_FALSE(times.isReturnAdDue());
    // The clock is shared by the whole process, so a fixed time left here would reach later tests.
    platform::Clock::useSystem();
}

TEST(LoadedRange, AnAmountIsDecimalTextOrAnOlderSavesIntegerAndNothingElse) {
    using engine::Value;
    // Text must be digits alone, with no sign, space or point, and fit in 64 bits: the largest
    // such number passes and the one after it is refused. An integer passes unless negative, and a
    // real number never does.
    const struct {
        Value value;
        std::optional<std::uint64_t> amount;
    } cases[] = {
        {Value("123"), 123u},
        {Value("0"), 0u},
        {Value("18446744073709551615"), std::numeric_limits<std::uint64_t>::max()},
        {Value("18446744073709551616"), std::nullopt},
        {Value("-1"), std::nullopt},
        {Value("+1"), std::nullopt},
        {Value(" 1"), std::nullopt},
        {Value("1.5"), std::nullopt},
        {Value(""), std::nullopt},
        {Value(4500), 4500u},
        {Value(-3), std::nullopt},
        {Value(2.5), std::nullopt},
        {Value(engine::ValueMap{}), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadedRange::amountOf(c.value), c.amount) << c.value.asString();
}

TEST(LoadedRange, ARecordsNumberIsHeldToItsRangeCountedAndDamageWhenItIsNoInteger) {
    using engine::Value;
    // One object collects the findings of all the calls below, so held stays at 1 after 1200 is
    // brought down to 999.
    LoadFindings findings{"equip.plist"};
    const engine::ValueMap record{{"_Plus", Value(1200)}, {"_Attr", Value("2")}, {"_No", Value(4)}};
    EXPECT_EQ(LoadedRange::heldOf(record, "_No", "element 0", 0, 10, findings), 4);
    EXPECT_EQ(findings.held, 0);
    EXPECT_EQ(LoadedRange::heldOf(record, "_Plus", "element 0", 0, 999, findings), 999);
    EXPECT_EQ(findings.held, 1);
    EXPECT_FALSE(findings.damaged);
    EXPECT_EQ(LoadedRange::heldOf(record, "_Type", "element 0", 0, 3, findings), 0)
        << "absent: an older record";
    EXPECT_FALSE(findings.damaged);
    // 2 would be within 0 to 3, but a record's number must be stored as an integer. The result
    // falls back to 0 and the file is marked as damaged.
    EXPECT_EQ(LoadedRange::heldOf(record, "_Attr", "element 0", 0, 3, findings), 0);
    EXPECT_TRUE(findings.damaged) << "a number written as text is damage, not a value to hold";
}
