/*
 * Checks how JourneyPolicy turns a snapshot of a player or battle into choices: dungeon, battle
 * turn, repayment, purchases, gear, enhancement and boosts. The tests start from small hand-built
 * snapshots and, for most choices, the fixed traits of steady(), so an expected number can be
 * worked out from the inputs. Dungeon choice is table-driven through DungeonChoiceTest, while the
 * other rules have tests of their own. Traits are also written to text and read back, and
 * PlayerSnapshot::noteRun is checked for the run history that dungeon choice reads. Tests that
 * draw random numbers install a process-wide source and must remove it before they end.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "platform/Random.h"
#include "platform/ScriptedRandom.h"
#include "platform/SeededRandom.h"
#include "state/EnhancementPrice.h"
#include "tools/sim/policy/JourneyPolicy.h"

namespace {

// Entries are derived as clears plus defeats, so a record built here has no runs that ended any
// other way. The default rate of 0.0 stands for a dungeon whose gold rate is unknown.
PlayerSnapshot::DungeonRecord record(std::int32_t no, bool hard, std::int32_t clears, std::int32_t defeats,
                                     std::int32_t runsSinceDefeat, double goldPerSecond = 0.0) {
    PlayerSnapshot::DungeonRecord entry;
    entry.no = no;
    entry.hard = hard;
    entry.entries = clears + defeats;
    entry.clears = clears;
    entry.defeats = defeats;
    entry.runsSinceDefeat = runsSinceDefeat;
    entry.goldPerSecond = goldPerSecond;
    return entry;
}

// The prices are shared by several tests: herb 1 at 80 G is the one bought in the purchase test,
// and the enhancement test counts 100 G a stone. Change a price here and those sums must change
// too.
PlayerSnapshot shopper(std::uint64_t money) {
    PlayerSnapshot player;
    player.money = money;
    player.debtLeft = 99990000;
    player.maxHp = 500;
    player.prices = {30, 80, 800, 1000, 1000, 100, 100};
    player.dungeonCount = 15;
    return player;
}

// Expected values below are worked out from these numbers: a patience of 3 allows a retry at three
// runs since a defeat, and a stock of 10 with 4 herbs held buys 6. clearsBeforeNext is not set
// here and keeps its default.
JourneyPolicy::Traits steady() {
    JourneyPolicy::Traits traits;
    traits.patience = 3;
    traits.repayShare = 0.5;
    traits.enhanceShare = 0.5;
    traits.herbStock = 10;
    traits.healMargin = 1.5;
    traits.videoWillingness = 1.0;
    traits.townEvery = 4;
    return traits;
}

struct DungeonCase {
    // Serves both as the failure message and as the source of the CTest name, so two cases must
    // still differ once spaces and punctuation are dropped.
    const char* what;
    // Counts the dungeons on offer in the mode being played. Dungeon numbers start at 0, so 3
    // listed means 0 to 2.
    std::int32_t listed;
    bool normalDebtCleared;
    std::vector<PlayerSnapshot::DungeonRecord> seen;
    DungeonChoice expected;
};

// "a new game enters the first dungeon" -> "ANewGameEntersTheFirstDungeon": a case's name in CTest.
std::string camelCaseName(const char* sentence) {
    std::string name;
    bool capital = true;
    for (const char* c = sentence; *c; ++c) {
        // The casts matter because the cctype functions are undefined for negative char values.
        // Other characters are dropped since GoogleTest accepts only letters, digits and
        // underscores in a parameter name.
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            capital = true;
            continue;
        }
        name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        capital = false;
    }
    return name;
}

class DungeonChoiceTest : public testing::TestWithParam<DungeonCase> {};

TEST_P(DungeonChoiceTest, ChoosesAsAPlayerWould) {
    const DungeonCase& c = GetParam();
    PlayerSnapshot player = shopper(0);
    // Once the normal debt is cleared, all 15 normal dungeons are listed and the case's count
    // applies to hard mode. Before that one hard dungeon is still listed, so a normal-mode case
    // also shows that the listing alone does not draw the player there.
    player.listedNormal = c.normalDebtCleared ? 15 : c.listed;
    player.listedHard = c.normalDebtCleared ? c.listed : 1;
    player.normalDebtCleared = c.normalDebtCleared;
    player.dungeons = c.seen;
    const DungeonChoice choice = JourneyPolicy(steady()).dungeon(player);
    EXPECT_EQ(choice.dungeon, c.expected.dungeon) << c.what;
    EXPECT_EQ(choice.hard, c.expected.hard) << c.what;
}

// A runsSinceDefeat of 99 means the defeat no longer matters. In the farming case dungeon 2 was
// lost one run ago, short of the patience of 3, so the 9.0 rate of dungeon 0 beats the 5.0 of
// dungeon 1; with three runs since the defeat, dungeon 2 is chosen again.
INSTANTIATE_TEST_SUITE_P(
    Cases, DungeonChoiceTest,
    testing::Values(DungeonCase{"a new game enters the first dungeon", 1, false, {}, {0, false}},
                    DungeonCase{"a newly listed dungeon is tried",
                                3,
                                false,
                                {record(0, false, 4, 0, 99), record(1, false, 2, 0, 99)},
                                {2, false}},
                    DungeonCase{"a fresh defeat sends the player farming where gold came fastest",
                                3,
                                false,
                                {record(0, false, 4, 0, 99, 9.0), record(1, false, 2, 0, 99, 5.0),
                                 record(2, false, 0, 1, 1)},
                                {0, false}},
                    DungeonCase{
                        "after enough farming the newest dungeon is tried again",
                        3,
                        false,
                        {record(0, false, 4, 0, 99), record(1, false, 2, 0, 99), record(2, false, 0, 1, 3)},
                        {2, false}},
                    DungeonCase{"with every dungeon cleared the deepest is farmed while rates are unknown",
                                15,
                                false,
                                {record(13, false, 1, 0, 99), record(14, false, 1, 0, 99)},
                                {14, false}},
                    DungeonCase{"the repaid normal debt moves the player to hard mode",
                                1,
                                true,
                                {record(14, false, 5, 0, 99)},
                                {0, true}},
                    DungeonCase{"a hard wall with nothing hard cleared goes back to the normal dungeons",
                                1,
                                true,
                                {record(14, false, 5, 0, 99), record(0, true, 0, 1, 0)},
                                {14, false}}),
    [](const testing::TestParamInfo<DungeonCase>& test) { return camelCaseName(test.param.what); });

// The steps share one battle and change it as they go, so each expectation depends on the values
// left by the earlier ones.
TEST(JourneyPolicyTest, HealsWithTheSmallestHerbThatCoversTheLossAndFleesWithoutOne) {
    const JourneyPolicy policy(steady());
    BattleSnapshot battle;
    battle.heroMaxHp = 900;
    battle.heroHp = 800;
    battle.hardestBlow = 150;
    battle.monsterHp = battle.monsterMaxHp = 1000;
    battle.herbs = {5, 5, 5};
    EXPECT_EQ(policy.turn(battle).kind, TurnChoice::Kind::Attack);

    // A blow of 150 times the healMargin of 1.5 is 225: 200 HP lies below that and calls for a
    // herb, while 800 did not.
    battle.heroHp = 200;
    const TurnChoice heal = policy.turn(battle);
    ASSERT_EQ(heal.kind, TurnChoice::Kind::Item);
    EXPECT_EQ(heal.item, 2) << "700 HP missing: only the 1000 HP herb covers it";

    battle.herbs = {5, 0, 0};
    EXPECT_EQ(policy.turn(battle).kind, TurnChoice::Kind::Attack) << "200 HP outlasts a 150 blow: fight on";
    battle.heroHp = 140;
    EXPECT_EQ(policy.turn(battle).kind, TurnChoice::Kind::Flee)
        << "a 100 HP herb does not outlast a 150 blow";

    // HP is still 140 against a blow of 150, so this shows that finishing a weak monster, 400 of
    // 1000 HP, comes before fleeing.
    battle.monsterHp = 400;
    EXPECT_EQ(policy.turn(battle).kind, TurnChoice::Kind::Attack)
        << "a monster below half its HP is finished";
}

TEST(JourneyPolicyTest, AHeroAtFullHpIsOfferedNoHerbHoweverHardTheMonsterHits) {
    const JourneyPolicy policy(steady());
    BattleSnapshot battle;
    // The margin alone would ask for healing here, as 700 times 1.5 is 1050 and more than 900 HP.
    // Full HP has to overrule it, and one missing point below is enough to bring the herb back.
    battle.heroMaxHp = battle.heroHp = 900;
    battle.hardestBlow = 700;
    battle.monsterHp = battle.monsterMaxHp = 1000;
    battle.herbs = {5, 5, 5};
    EXPECT_EQ(policy.turn(battle).kind, TurnChoice::Kind::Attack)
        << "the item window disables every herb at full HP; a turn spent on it would never come";
    battle.heroHp = 899;
    EXPECT_EQ(policy.turn(battle).kind, TurnChoice::Kind::Item);
}

TEST(JourneyPolicyTest, TraitsWrittenDownReadBackAndAMissingOrBrokenOneReadsAsNone) {
    JourneyPolicy::Traits traits = steady();
    // Six decimals must survive the round trip exactly, because the traits are compared with ==.
    traits.healMargin = 1.884764;
    traits.clearsBeforeNext = 5;
    const std::string text = JourneyPolicy::traitsText(traits);
    const std::optional<JourneyPolicy::Traits> back = JourneyPolicy::traitsFromText(text + "\n");
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, traits);

    // Cutting at the last space removes a whole name=value pair, which relies on the text
    // separating traits by spaces and not ending in one.
    EXPECT_FALSE(JourneyPolicy::traitsFromText(text.substr(0, text.rfind(' '))).has_value())
        << "the last trait left out";
    std::string broken = text;
    // The 9 is the length of "patience=", so the digit right after it becomes a letter.
    broken.replace(broken.find("patience=") + 9, 1, "x");
    EXPECT_FALSE(JourneyPolicy::traitsFromText(broken).has_value());
    EXPECT_FALSE(JourneyPolicy::traitsFromText("").has_value());
}

TEST(JourneyPolicyTest, APlayerRemembersMostlyTheLatestRunsOfADungeon) {
    std::vector<PlayerSnapshot::DungeonRecord> records;
    PlayerSnapshot::noteRun(records, 2, false, true, 1000, 100);
    PlayerSnapshot::noteRun(records, 3, false, false, 500, 50);
    PlayerSnapshot::noteRun(records, 2, false, true, 4000, 100);
    // Runs are matched by dungeon, so the second run of dungeon 2 updates its record in place and
    // records keep the order of first visits. The assertion also guards the indexing below.
    ASSERT_EQ(records.size(), 2u);
    const PlayerSnapshot::DungeonRecord& two = records[0];
    EXPECT_EQ(two.entries, 2);
    EXPECT_EQ(two.clears, 2);
    // The runs earned 1000 / 100 = 10 and 4000 / 100 = 40 gold a second; the old rate weighs 0.7
    // and the new one 0.3, giving 19.
    EXPECT_DOUBLE_EQ(two.goldPerSecond, 0.7 * 10.0 + 0.3 * 40.0);
    EXPECT_EQ(two.runsSinceDefeat, 1 << 20) << "never lost there";
    const PlayerSnapshot::DungeonRecord& three = records[1];
    EXPECT_EQ(three.defeats, 1);
    // The run counted here took place in dungeon 2, so farming elsewhere also brings a lost
    // dungeon closer to its retry.
    EXPECT_EQ(three.runsSinceDefeat, 1) << "one run since the defeat";
}

TEST(JourneyPolicyTest, RepaysWholeStepsTheScreenAcceptsAndClearsTheLastOfTheDebt) {
    const JourneyPolicy policy(steady());
    PlayerSnapshot player = shopper(1234567);
    const std::uint64_t amount = policy.repayment(player);
    EXPECT_GT(amount, 0u);
    EXPECT_EQ(amount % JourneyPolicy::kRepaymentStep, 0u);
    EXPECT_LE(amount, player.money);

    // Half the money is about 617283, far more than this debt, so the debt itself limits the
    // payment.
    player.debtLeft = 30000;
    EXPECT_EQ(policy.repayment(player), 30000u);
    player.debtLeft = 0;
    EXPECT_EQ(policy.repayment(player), 0u);

    // Half the money is 450 billion and the debt 900 million; the largest single repayment is
    // below both and decides the amount.
    PlayerSnapshot rich = shopper(900000000000ULL);
    rich.debtLeft = 900000000;
    EXPECT_EQ(policy.repayment(rich), JourneyPolicy::kLargestRepayment);
}

TEST(JourneyPolicyTest, EnhancementStaysInsideItsShareAndBuysTheStonesItUses) {
    const JourneyPolicy policy(steady());
    PlayerSnapshot player = shopper(100000);
    player.items[EnhancementPrice::kWeaponMaterial] = 3;
    const EnhancePlan plan = policy.enhancement(player);
    ASSERT_FALSE(plan.empty());

    std::int64_t spent = 0;
    std::int32_t weaponStones = 0;
    // The plan's cost is added up again step by step from plus 0, which holds because shopper()
    // leaves the gear without enhancement.
    for (int plus = 0; plus < plan.weaponSteps; ++plus) {
        spent += EnhancementPrice::money(plus, EnhancementPrice::kWeaponDivisor);
        weaponStones += EnhancementPrice::materials(plus, EnhancementPrice::kWeaponDivisor);
    }
    std::int32_t armorStones = 0;
    for (int plus = 0; plus < plan.armorSteps; ++plus) {
        spent += EnhancementPrice::money(plus, EnhancementPrice::kArmorDivisor);
        armorStones += EnhancementPrice::materials(plus, EnhancementPrice::kArmorDivisor);
    }
    // The three stones already held are used first and only the shortage is bought; the armor has
    // none in stock.
    EXPECT_EQ(plan.weaponStonesToBuy, weaponStones - 3);
    EXPECT_EQ(plan.armorStonesToBuy, armorStones);
    spent += (plan.weaponStonesToBuy + plan.armorStonesToBuy) * 100;
    // Half of 100000 is the 50000 limit, and it covers the stones bought as well as the
    // enhancement fees.
    EXPECT_LE(spent, 50000);
    EXPECT_GT(spent, 45000) << "the share is used up to the last step that fits";
}

TEST(JourneyPolicyTest, BuysTheHerbThatFitsTheHeroUpToTheStockItLikes) {
    const JourneyPolicy policy(steady());
    PlayerSnapshot player = shopper(100000);
    player.maxHp = 900;
    player.items[1] = 4;
    const std::vector<Purchase> bought = policy.purchases(player);
    ASSERT_EQ(bought.size(), 1u);
    // Four of herb 1 are held against a stock of 10, so six are bought for 480 G.
    EXPECT_EQ(bought[0], (Purchase{1, 6}));

    player.money = 100;
    EXPECT_TRUE(policy.purchases(player).empty()) << "30 % of 100 G buys no 80 G herb";
}

TEST(JourneyPolicyTest, WearsTheStrongestOwnedGear) {
    PlayerSnapshot player = shopper(0);
    player.weapon = {0, 0, 0, 10};
    player.armor = {0, 0, 0, 10};
    // The expected weapon leads in the last number, 30 against 25, although another has 90 in the
    // third. The armor list likewise shows that a higher gear number does not win by itself.
    player.ownedWeapons = {{0, 0, 0, 10}, {3, 1, 0, 30}, {2, 0, 90, 25}};
    player.ownedArmors = {{0, 0, 0, 10}, {1, 0, 0, 8}};
    const EquipChoice choice = JourneyPolicy(steady()).equipment(player);
    EXPECT_EQ(choice.weapon, 3);
    EXPECT_EQ(choice.armor, 0);
}

TEST(JourneyPolicyTest, BoostVideosFollowTheRollAndAHeldBoostIsUsed) {
    auto scripted = std::make_shared<platform::ScriptedRandom>();
    // The values are used up in the order pushed, so this test depends on the EXP video being
    // decided before the gold one.
    scripted->pushValue(0);            // below any willingness: watches the EXP video
    scripted->pushValue(0xFFFFFFFFu);  // above it: skips the gold video
    platform::Random::setSource(scripted);
    JourneyPolicy::Traits traits = steady();
    traits.videoWillingness = 0.5;
    PlayerSnapshot player = shopper(0);
    player.expVideoReady = player.moneyVideoReady = true;
    const BoostChoice choice = JourneyPolicy(traits).boosts(player);
    // The source is global, so it is removed before the checks and later tests do not draw from
    // this script.
    platform::Random::setSource(nullptr);
    EXPECT_TRUE(choice.watchExpVideo);
    EXPECT_TRUE(choice.useExp);
    EXPECT_FALSE(choice.watchMoneyVideo);
    EXPECT_FALSE(choice.useMoney);
}

TEST(JourneyPolicyTest, TheSameSeedDrawsTheSamePlayer) {
    platform::Random::setSource(std::make_shared<platform::SeededRandom>(7));
    const JourneyPolicy::Traits first = JourneyPolicy::drawTraits();
    // Drawn without reseeding, so it must differ from the first: drawing a player moves the source
    // on. Setting seed 7 again then has to replay the first player.
    const JourneyPolicy::Traits other = JourneyPolicy::drawTraits();
    platform::Random::setSource(std::make_shared<platform::SeededRandom>(7));
    const JourneyPolicy::Traits again = JourneyPolicy::drawTraits();
    platform::Random::setSource(nullptr);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

}  // namespace
