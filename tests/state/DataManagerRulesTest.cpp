/*
 * Pins the rules DataManager applies to its numbers in memory: caps, floors, time limits and what
 * happens to ids outside the valid range. Many tests run a table of cases, resetting the instance
 * for each one, feeding it through the setters and reading the result through the getters. Tests
 * on gear, dungeons and monsters call load() first, since their records come from there, while
 * levels, gold, debts and items work on a fresh instance. A few save and restart to show which
 * results last and which are lost.
 */
#include "StateFixture.h"

using engine::Value;
using engine::ValueMap;

TEST_F(StateTest, LevelCapAndSurplusCarryOver) {
    data()->load();
    // The fixture's experience table asks 10 x level to leave a level.
    struct Case {
        std::int32_t lv;
        std::int32_t gained;
        std::int32_t lvAfter;
        std::int32_t expAfter;
    };
    // Leaving level 10 costs 10 x 10 = 100, so 250 leaves 150. That would also pay the 110 for
    // level 11, yet the level rises by just one. Leaving 199 costs 1990, and 5000 keeps its
    // surplus of 3010 even though 200 is the last level.
    const Case cases[] = {
        {10, 250, 11, 150},                                             // surplus carries, one level per call
        {10, 100, 11, 0},                                               // exactly enough
        {10, 99, 10, 99},                                               // not enough: nothing changes
        {199, 1990, 200, 0}, {199, 5000, 200, 3010}, {200, 0, 200, 0},  // at the cap nothing is gained
    };
    for (const auto& c : cases) {
        DataManager::resetInstance();
        // The level goes in before the experience, because what is needed depends on it and
        // experience added at the cap is dropped.
        data()->setLv(c.lv);
        data()->addExp(c.gained);
        data()->lvUp();
        EXPECT_EQ(data()->getLv(), c.lvAfter) << c.lv << " + " << c.gained;
        EXPECT_EQ(data()->getExp(), c.expAfter) << c.lv << " + " << c.gained;
    }
}

TEST_F(StateTest, AtTheCapExperienceStopsAndTheTableIsStillRead) {
    data()->setLv(199);
    data()->addExp(1990);
    EXPECT_TRUE(data()->isLvUp());
    // Zero missing means the level is due, although the level itself changes only when lvUp() is
    // called.
    EXPECT_EQ(data()->getNextDiffExp(), 0);
    data()->lvUp();
    EXPECT_TRUE(data()->isMaxLv());
    EXPECT_FALSE(data()->isLvUp());
    // At level 200 the gain is dropped from the total as well, which stays at 1990.
    data()->addExp(500);
    EXPECT_EQ(data()->getExp(), 0);
    EXPECT_EQ(data()->getTotalExp(), 1990);
    EXPECT_EQ(data()->getNextDiffExp(), 0);
    EXPECT_EQ(data()->getNextExp(), 2000) << "entry 200 of the table";
    // The setter clamps too, so the cap cannot be passed by setting a level directly.
    data()->setLv(250);
    EXPECT_EQ(data()->getLv(), 200);
}

TEST_F(StateTest, NextDiffExpCountsDownAndGoesNegativeWhenALevelIsDue) {
    data()->setLv(5);
    // Level 5 asks for 50. With 60 gained the difference is 50 - 60 = -10, so it must be a signed
    // value, and a level counts as due at zero or below.
    EXPECT_EQ(data()->getNextDiffExp(), 50);
    data()->addExp(60);
    EXPECT_EQ(data()->getNextDiffExp(), -10);
    EXPECT_TRUE(data()->isLvUp());
}

TEST_F(StateTest, GoldCapsWhileTheTotalDoesNot) {
    struct Case {
        std::uint64_t held;
        std::uint64_t added;
        std::uint64_t money;
    };
    // Held gold stops at 999,999,999,999: adding 999 lands on it exactly and 998 stays one short.
    // The largest 64-bit number is added to zero so that the uncapped total still fits its type.
    const Case cases[] = {
        {999999999000ULL, 5000, 999999999999ULL},
        {999999999000ULL, 999, 999999999999ULL},
        {999999999000ULL, 998, 999999999998ULL},
        {0, 18446744073709551615ULL, 999999999999ULL},
        {10, 20, 30},
    };
    for (const auto& c : cases) {
        DataManager::resetInstance();
        data()->addMoney(c.held);
        data()->addMoney(c.added);
        EXPECT_EQ(data()->getMoney(), c.money) << c.held << " + " << c.added;
        EXPECT_EQ(data()->getTotalMoney(), c.held + c.added) << c.held << " + " << c.added;
    }
}

TEST_F(StateTest, SpendingNeverGoesBelowZero) {
    struct Case {
        std::uint64_t held;
        std::uint64_t spent;
        std::uint64_t left;
    };
    // The amounts are unsigned, so 5 - 10 without a check would wrap round to an enormous fortune
    // instead of ending at 0.
    for (const Case& c : {Case{5, 10, 0}, Case{10, 10, 0}, Case{10, 3, 7}}) {
        DataManager::resetInstance();
        data()->addMoney(c.held);
        data()->useMoney(c.spent);
        EXPECT_EQ(data()->getMoney(), c.left);
        EXPECT_EQ(data()->getTotalMoney(), c.held) << "spending is not taken off the total";
    }
}

TEST_F(StateTest, Debts) {
    struct Case {
        std::uint64_t normalRepaid;
        std::uint64_t hardRepaid;
        std::uint64_t normalLeft;
        std::uint64_t hardLeft;
        bool normalClear;
    };
    // The debts are 100,000,000 and 1,000,000,000. With one coin left the debt is not clear, and
    // it is at exactly zero. Paying 120,000,000 leaves 0, not a wrapped number, while the repaid
    // sum keeps the full amount.
    const Case cases[] = {
        {0, 0, 100000000ULL, 1000000000ULL, false}, {10000, 10000, 99990000ULL, 999990000ULL, false},
        {99999999ULL, 999999999ULL, 1, 1, false},   {100000000ULL, 1000000000ULL, 0, 0, true},
        {120000000ULL, 1500000000ULL, 0, 0, true},
    };
    for (const auto& c : cases) {
        DataManager::resetInstance();
        data()->addRepaymentNormal(c.normalRepaid);
        data()->addRepaymentHard(c.hardRepaid);
        EXPECT_EQ(data()->getRemainingDebtNormal(), c.normalLeft) << c.normalRepaid;
        EXPECT_EQ(data()->getRemainingDebtHard(), c.hardLeft) << c.hardRepaid;
        EXPECT_EQ(data()->isNormalDebtClear(), c.normalClear) << c.normalRepaid;
        EXPECT_EQ(data()->getRepaymentDebtNormal(), c.normalRepaid) << "repayments are not capped";
    }
}

TEST_F(StateTest, NextStoryAmountReadsTheFileOfTheFirstLockedEpisode) {
    // Fixture episode NN unlocks at NN x 10,000 G.
    struct Case {
        std::vector<int> unlocked;
        std::uint64_t next;
    };
    // Flags count from 0 and episodes from 1. With 0 to 3 unlocked, index 4 is the first locked
    // one, so episode 5 gives 50,000. In {0, 1, 3} the gap at index 2 decides, giving 30,000,
    // although three episodes are open. With none locked the amount is 0.
    const Case cases[] = {
        {{}, 10000},
        {{0, 1, 2, 3}, 50000},
        {{0, 1, 3}, 30000},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 110000},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
    };
    for (const auto& c : cases) {
        DataManager::resetInstance();
        for (int i : c.unlocked) data()->setStory(i);
        EXPECT_EQ(data()->getNextStoryDebt(), c.next) << c.unlocked.size() << " unlocked";
        EXPECT_EQ(data()->getStoryNum(), static_cast<int>(c.unlocked.size()));
    }
}

TEST_F(StateTest, AStoryFileWithoutAReadableAmountIsLoggedNotThrown) {
    overrideTable("story/scenario01.plist", Value(ValueMap{{"unlock_money", Value("lots")}}));
    // Zero is also the answer when every episode is unlocked, so the log line naming the file is
    // what tells the two apart.
    EXPECT_EQ(data()->getNextStoryDebt(), 0u);
    EXPECT_TRUE(logged("story/scenario01.plist"));
}

TEST_F(StateTest, StoryFlagsOutsideTheElevenAreIgnored) {
    // The valid flags are 0 to 10; these are the nearest numbers on either side. They must neither
    // count as stories nor write outside the flags.
    data()->setStory(11);
    data()->setStory(-1);
    EXPECT_EQ(data()->getStoryNum(), 0);
    EXPECT_FALSE(data()->isStory(11));
    EXPECT_EQ(data()->getStory(-1), 0);
}

TEST_F(StateTest, ItemCountsAreCappedByKind) {
    struct Case {
        int id;
        std::int32_t held;
        std::int32_t added;
        std::int32_t count;
    };
    // Items 5 and 6 stop at 9999, the other ids tried here at 99. 100 + 2147483647 does not fit 32
    // bits, so the cap has to be applied without first forming that sum in 32 bits.
    const Case cases[] = {
        {0, 97, 5, 99},
        {3, 97, 5, 99},
        {4, 0, 99, 99},
        {2, 98, 1, 99},
        {5, 9990, 20, 9999},
        {6, 9990, 9, 9999},
        {5, 100, 2147483647, 9999},
        {6, 0, 10000, 9999},
    };
    for (const auto& c : cases) {
        DataManager::resetInstance();
        data()->addItem(c.id, c.held);
        data()->addItem(c.id, c.added);
        EXPECT_EQ(data()->getItemNum(c.id), c.count) << "item " << c.id << ": " << c.held << " + " << c.added;
    }
}

TEST_F(StateTest, UsingItemsFloorsAtZeroAndStrangeIdsCountZero) {
    data()->addItem(1, 3);
    data()->useItem(1, 5);
    EXPECT_EQ(data()->getItemNum(1), 0);
    EXPECT_FALSE(data()->isUseItem(1));
    data()->addItem(2, 1);
    EXPECT_TRUE(data()->isUseItem(2));
    // -1 and 7 lie just outside the valid ids 0 to 6. Adding to them is ignored, so the count
    // stays 0 and there is nothing to use.
    for (int id : {-1, 7, 100}) {
        data()->addItem(id, 5);
        data()->useItem(id, 1);
        EXPECT_EQ(data()->getItemNum(id), 0) << id;
        EXPECT_FALSE(data()->isUseItem(id));
    }
}

TEST_F(StateTest, EnhancementStopsAtPlus999) {
    data()->load();
    data()->addNewGear({GearKind::Weapon, 1, 0, 990});
    data()->addNewGear({GearKind::Armor, 1, 0, 0});
    // 990 + 15 would be 1005 and is held at 999.
    data()->enhanceWeapon(1, 15);
    EXPECT_EQ(data()->getWeapon(1).plus, 999);
    EXPECT_TRUE(data()->isMaxWeaponEnhance(1));
    EXPECT_FALSE(data()->isMaxWeaponEnhance(0));
    EXPECT_FALSE(data()->isMaxWeaponEnhance(2)) << "not owned";
    data()->enhanceArmor(1, 998);
    EXPECT_FALSE(data()->isMaxArmorEnhance(1));
    // 998 plus the largest 32-bit number would overflow if it were added before the limit is
    // applied.
    data()->enhanceArmor(1, 2147483647);
    EXPECT_EQ(data()->getArmor(1).plus, 999);
    EXPECT_TRUE(data()->isMaxArmorEnhance(1));
    data()->save();
    restart();
    EXPECT_EQ(data()->getWeapon(1).plus, 999) << "the cap is what is saved";
}

// An enhancement used to commit "equip.plist" by itself before the screen's save: a kill in between kept
// the upgrade without the price. Rules now change memory only, and the one save commits them.
TEST_F(StateTest, OwnedEquipmentChangesWaitForTheScreensSave) {
    data()->load();
    // Puts the two starting pieces on disk, which is the state the file is compared with before
    // the second save.
    data()->save();
    EXPECT_TRUE(data()->isNewWeapon(2));
    data()->addNewGear({GearKind::Weapon, 2, 1, 4});
    EXPECT_FALSE(data()->isNewWeapon(2));
    EXPECT_TRUE(data()->isNewArmor(1));
    data()->addNewGear({GearKind::Armor, 1, 3, 0});
    // Replaces attribute and plus of the owned piece in place: weapon 2 goes from 1 and 4 to 3 and
    // 9, with no second record added.
    data()->changeWeapon(2, 3, 9);
    data()->changeArmor(1, 2, 5);
    data()->enhanceWeapon(0, 7);
    EXPECT_TRUE(logged("add weapon"));
    EXPECT_TRUE(logged("add armor"));
    // Memory holds four pieces by now, while the file still has the two starting ones.
    EXPECT_EQ(readSaveVector("equip.plist").size(), 2u) << "nothing committed before save()";
    data()->save();
    restart();
    EXPECT_EQ(data()->getWeapon(0).plus, 7);
    EXPECT_EQ(data()->getWeapon(2), (Gear{GearKind::Weapon, 2, 3, 9}));
    EXPECT_EQ(data()->getArmor(1), (Gear{GearKind::Armor, 1, 2, 5}));
    EXPECT_EQ(data()->getWeapon(1), (Gear{GearKind::Weapon, 0, 0, 0})) << "not owned: a zero record";
}

TEST_F(StateTest, BoostAndVideoBoundaries) {
    struct Case {
        std::int32_t elapsed;
        bool boostActive;
        bool videoOffered;
        bool goodAd;
    };
    // The three limits differ in kind. A boost still runs at 300 seconds and ends at 301, the good
    // ad is ready at 300 already, and the boost videos return only after 900 seconds, at 901. At
    // exactly 300 a boost and the good ad therefore overlap.
    const Case cases[] = {
        {0, true, false, false},   {299, true, false, false}, {300, true, false, true},
        {301, false, false, true}, {900, false, false, true}, {901, false, true, true},
    };
    for (const auto& c : cases) {
        DataManager::resetInstance();
        // The previous case left the clock moved forward, so it is set back before the stamps are
        // taken.
        platform::Clock::set(kNow);
        data()->setExpBoostTime();
        data()->setMoneyBoostTime();
        data()->setExpBoostAdTime();
        data()->setMoneyBoostAdTime();
        data()->setGoodAdTime();
        platform::Clock::set(kNow + c.elapsed);
        EXPECT_EQ(data()->isExpBoost(), c.boostActive) << "t + " << c.elapsed;
        EXPECT_EQ(data()->isMoneyBoost(), c.boostActive) << "t + " << c.elapsed;
        EXPECT_EQ(data()->isExpBoostAd(), c.videoOffered) << "t + " << c.elapsed;
        EXPECT_EQ(data()->isMoneyBoostAd(), c.videoOffered) << "t + " << c.elapsed;
        EXPECT_EQ(data()->isGoodAd(), c.goodAd) << "t + " << c.elapsed;
    }
}

TEST_F(StateTest, ANewPlayerHasNoBoostAndTheVideosOnOffer) {
    // No time has been stamped yet; an unset time must read as long past and not as just now.
    EXPECT_FALSE(data()->isExpBoost());
    EXPECT_TRUE(data()->isExpBoostAd());
    EXPECT_TRUE(data()->isMoneyBoostAd());
}

TEST_F(StateTest, TimesNearThe32BitLimitCompareWithoutOverflow) {
    // An end time of stamp + 300 would pass the 32-bit limit here. The rule has to compare the
    // time elapsed, which is only 100 seconds.
    platform::Clock::set(2147483647 - 100);
    data()->setExpBoostTime();
    platform::Clock::set(2147483647);
    EXPECT_TRUE(data()->isExpBoost());
    platform::Clock::set(2147483647 - 100);
    data()->setExpBoostAdTime();
    platform::Clock::set(2147483647);
    EXPECT_FALSE(data()->isExpBoostAd()) << "only 100 s have passed";
}

TEST_F(StateTest, ReviewIsAskedOncePerInstallation) {
    data()->load();
    // Asking changes the answer: the first call returns true and sets the flag, so a second call
    // for the same decision gets false.
    EXPECT_TRUE(data()->isReview());
    EXPECT_FALSE(data()->isReview());
    data()->save();
    restart();
    EXPECT_FALSE(data()->isReview()) << "the flag was saved with the first answer";
    EXPECT_EQ(data()->getReview(), 1);
}

TEST_F(StateTest, TutorialRunsFromStepZeroToFour) {
    // Steps 0 to 3 belong to the tutorial, and the fourth addTutorial() ends it.
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(data()->getTutorial(), step);
        EXPECT_TRUE(data()->isTutorial());
        data()->addTutorial();
    }
    EXPECT_EQ(data()->getTutorial(), 4);
    EXPECT_FALSE(data()->isTutorial());
}

TEST_F(StateTest, MonsterRecordsAndIdsPastTheEnd) {
    data()->load();
    data()->setMonsterDataState(2, 1);
    // The later state replaces the earlier one, while kills add up, which gives number 2, state 2
    // and 2 kills.
    data()->setMonsterDataState(2, 2);
    data()->addMonsterKill(2);
    data()->addMonsterKill(2);
    EXPECT_EQ(data()->getMonsterData(2), (MonsterData{2, 2, 2}));
    const auto before = data()->getMonsterDataList();
    // The table has four monsters, so 4 is the first number past the end. Reading such a number
    // gives a default record and adds none to the list.
    for (std::int32_t no : {-1, 4, 1000}) {
        data()->setMonsterDataState(no, 2);
        data()->addMonsterKill(no);
        EXPECT_EQ(data()->getMonsterData(no), MonsterData{}) << no;
        EXPECT_TRUE(logged("MonsterData.plist has no record for monster " + std::to_string(no))) << no;
    }
    EXPECT_EQ(data()->getMonsterDataList(), before);
}

TEST_F(StateTest, DungeonClearsByMode) {
    data()->load();
    data()->setDungeonClear(0, false);
    data()->setDungeonClear(1, false);
    data()->setDungeonClear(1, true);
    data()->setDungeonClear(7, true);  // no such dungeon: nothing happens
    EXPECT_TRUE(data()->isDungeonClear(1, true));
    EXPECT_FALSE(data()->isDungeonClear(0, true));
    EXPECT_FALSE(data()->isDungeonClear(7, true));
    // Normal and hard are counted apart: dungeons 0 and 1 are cleared in normal mode, and only
    // dungeon 1 in hard mode.
    EXPECT_EQ(data()->getDungeonClearNum(false), 2);
    EXPECT_EQ(data()->getDungeonClearNum(true), 1);
    EXPECT_FALSE(data()->isNormalAllClear());
    // The third normal clear completes the table of three; hard clears are not needed for it.
    data()->setDungeonClear(2, false);
    EXPECT_TRUE(data()->isNormalAllClear());
}

TEST_F(StateTest, PreviousDungeonRemembersItsMode) {
    // Nothing is loaded here, so the number is stored without being checked against the dungeon
    // list.
    data()->setPrevDungeon(4, true);
    EXPECT_EQ(data()->getPrevDungeon(), 4);
    EXPECT_TRUE(data()->isPrevHardMode());
    data()->setPrevDungeon(1, false);
    EXPECT_FALSE(data()->isPrevHardMode());
}

TEST_F(StateTest, UnsavedCountersStartAtZero) {
    EXPECT_EQ(data()->getAdNum(), 0);
    EXPECT_EQ(data()->getLoseAdNum(), 0);
    EXPECT_FALSE(data()->getIsAdMobBanner());
    // Nonzero values are saved on purpose: reading 0 and false after the restart shows that these
    // fields are not part of the save.
    data()->setAdNum(3);
    data()->setIsAdMobBanner(true);
    data()->save();
    restart();
    EXPECT_EQ(data()->getAdNum(), 0);
    EXPECT_FALSE(data()->getIsAdMobBanner());
}
