/*
 * Plays whole battle turns through BattleFlow with queued random values and checks the log lines,
 * the calls to the screen, the battle state and the save on disk. A test sets up a run with
 * start() or startWith(), queues the hero's rolls and then the monster's, and calls battle(); to
 * go on, it calls finishTurn(), which answers as the screen would. RecordingView steers the flow
 * through its two flags and keeps the calls in order. Rolls must be queued in the order they are
 * drawn, since one too few or too many shifts those after it. reloadSave() shows what was written,
 * not what is merely in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "BattleTablesFixture.h"
#include "engine/base/UserDefault.h"
#include "state/BattleFlow.h"
#include "state/BattleFlowView.h"
#include "state/SaveTransaction.h"

namespace {

// Stands in for the battle screen: answers the guard's questions and writes down what it was told.
class RecordingView : public BattleFlowView {
  public:
    // The two kill calls lower this flag, and finishTurn() or the test itself raises it again.
    // While it is down the flow refuses commands with "not monster".
    bool monsterShown = true;
    bool actionRunning = false;
    // Holds short texts in the order the calls came, so one comparison checks both which calls
    // were made and their sequence. Blows go to their own list and do not appear here.
    std::vector<std::string> events;
    std::vector<std::string> shownLines;
    // "hero 3 hit": who was struck, for how much, and how.
    std::vector<std::string> blows;

    bool isMonsterShown() const override { return monsterShown; }
    bool isActionRunning() const override { return actionRunning; }
    void playHeroAction() override { events.push_back("heroAction"); }
    void showEffect(int attr) override { events.push_back("effect " + std::to_string(attr)); }
    void updateMonsterHp() override { events.push_back("monsterHp"); }
    void showBlow(Fighter struck, const BattleFormulas::Attack& blow) override {
        const char* how = blow.blow == BattleFormulas::Blow::Critical ? "critical"
                          : blow.blow == BattleFormulas::Blow::Hit    ? "hit"
                                                                      : "miss";
        blows.push_back(std::string(struck == Fighter::Hero ? "hero " : "monster ") +
                        std::to_string(blow.damage) + " " + how);
    }
    void showHeroLvUp() override { events.push_back("lvUp"); }
    void playEffect(const std::string& file) override { events.push_back("sound " + file); }
    void nextFloor(int floor) override { events.push_back("floor " + std::to_string(floor)); }
    void showBattleLogText(const std::vector<std::string>& lines) override {
        events.push_back("log");
        shownLines = lines;
    }
    void killMonster() override {
        events.push_back("killMonster");
        monsterShown = false;
    }
    void killBossMonster() override {
        events.push_back("killBoss");
        monsterShown = false;
    }
    void showLoseWindow() override { events.push_back("loseWindow"); }

    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

// Level 1, def 5, atk 5, weapon 4, hit 90, rank 0, no attribute: the hero's club deals 3 (spread 15)
// and it deals the hero 2 (spread 15).
MonsterParam monster(int no, int hp, int exp = 5, std::uint64_t money = 25) {
    return MonsterParam{no, 1, hp, hp, 5, 5, 4, 0, 90, 0, exp, money, "m.png", "m"};
}

}  // namespace

class BattleFlowTest : public BattleTablesTest {
  protected:
    void SetUp() override {
        BattleTablesTest::SetUp();
        // The settings object is one instance shared by the whole process, so auto mode turned on
        // by one test would otherwise carry over into the next.
        engine::UserDefault::getInstance().setIntegerForKey(BattleFlow::kAutoKey, 0);
        // During the tutorial a counter-attack cannot be critical, so the tests that expect such a
        // blow need the tutorial behind them.
        finishTutorial();
        // Fresh save: level 1, the club (Atk 10, Hit 100) and the cloth (Def 7): HP 11, atk 5, def 12.
        m_hero.setHeroParam();
    }

    // Needs at least one ordinary monster, because front() on an empty vector is undefined. The
    // first one becomes the current monster, the rest wait in floors, and the boss adds a floor:
    // two ordinary monsters give floorNum 3 with one monster waiting.
    void start(std::vector<MonsterParam> ordinary, MonsterParam boss) {
        FloorPlan plan;
        plan.floorNum = static_cast<int>(ordinary.size()) + 1;
        plan.current = ordinary.front();
        plan.floors.assign(ordinary.begin() + 1, ordinary.end());
        plan.boss = std::move(boss);
        plan.drops = {{DropKind::Money, 70, 0, 0}};
        m_flow.setUp(m_hero, std::move(plan));
    }
    void startWith(MonsterParam current) { start({std::move(current), monster(0, 50)}, monster(2, 90)); }

    static void finishTutorial() {
        while (DataManager::getInstance()->isTutorial()) DataManager::getInstance()->addTutorial();
    }

    // Blows: critical roll, then (not critical) hit roll, then the spread.
    void hits(std::uint32_t spread = 15) { queue({roll(100), roll(1), spread}); }
    // A critical blow skips the hit roll, so it uses two values where hits() uses three.
    void criticalHits(std::uint32_t spread = 15) { queue({roll(1), spread}); }
    // A roll of 100 misses for the monster, whose hit is 90, but not for the club with its 100. A
    // test in which the hero must miss therefore also sets heroHit to 0.
    void misses() { queue({roll(100), roll(100)}); }

    // What the screen does once a turn's lines are in and a killed monster has faded out.
    void finishTurn() {
        // The log is reported first and the new monster second. After a clear there is no further
        // monster to show, so the flag then stays down.
        m_flow.logScrolled();
        if (!m_view.monsterShown && m_flow.getBattleState() != BattleState::Clear) {
            m_view.monsterShown = true;
            m_flow.monsterShown();
        }
    }

    // The save on disk, read back as the next process would.
    static DataManager* reloadSave() {
        // Dropping the instance makes load() start from the disk. Callers should use the pointer
        // returned here, not one fetched before the reset.
        DataManager::resetInstance();
        DataManager::getInstance()->load();
        return DataManager::getInstance();
    }

    // m_flow is built from m_view, and members are built in the order they are declared, so m_view
    // has to stay above it.
    RecordingView m_view;
    BattleFlow m_flow{m_view};
    BattleHero m_hero;
};

TEST_F(BattleFlowTest, KillingBlowDrawsNoCounterAttackAndSavesTheRewards) {
    start({monster(0, 3), monster(1, 40)}, monster(2, 90));
    // Only the hero's three rolls are queued: his 3 points take the last of the monster's 3 HP, so
    // there is no one left to strike back.
    hits();
    m_flow.battle();

    const std::vector<std::string> lines = {"勇者の攻撃:3のダメージをあたえた!", "敵をたおした!!", "経験値+5",
                                            "お金25G手に入れた"};
    EXPECT_EQ(m_flow.logLines(), lines);
    EXPECT_EQ(m_view.shownLines, lines);
    EXPECT_EQ(m_random->valuesLeft(), 0u) << "the dead monster rolled nothing";
    EXPECT_EQ(m_flow.hero().stats().heroHp, 11);
    // The flow moves to the next floor before the log and the killed monster's exit are shown.
    // That is why currentMonster() already names the next monster while the old one is still
    // fading.
    const std::vector<std::string> events = {"heroAction", "effect 0", "monsterHp",
                                             "floor 2",    "log",      "killMonster"};
    EXPECT_EQ(m_view.events, events);
    EXPECT_EQ(m_flow.floor(), 2);
    EXPECT_EQ(m_flow.currentMonster().no, 1) << "the next floor's monster stands, and acts only next turn";
    EXPECT_EQ(m_flow.getBattleState(), BattleState::Busy);

    DataManager* saved = reloadSave();
    EXPECT_EQ(saved->getExp(), 5);
    EXPECT_EQ(saved->getMoney(), 25u);
    // State 2 marks a defeated monster, while one that was merely shown gets 1.
    EXPECT_EQ(saved->getMonsterData(0).state, 2);
    EXPECT_EQ(saved->getMonsterData(0).kill, 1);
}

TEST_F(BattleFlowTest, SurvivingMonsterStrikesBackInTheSameTurn) {
    startWith(monster(0, 100));
    // The first three values belong to the hero and the next three to the counter: 100 - 3 leaves
    // the monster 97, and 11 - 2 leaves the hero 9.
    hits();
    hits();
    m_flow.battle();
    const std::vector<std::string> lines = {"勇者の攻撃:3のダメージをあたえた!",
                                            "敵の攻撃:2のダメージを受けた!"};
    EXPECT_EQ(m_flow.logLines(), lines);
    EXPECT_EQ(m_flow.currentMonster().hp, 97);
    EXPECT_EQ(m_flow.hero().stats().heroHp, 9);
    EXPECT_EQ(m_view.events, (std::vector<std::string>{"heroAction", "effect 0", "monsterHp", "log"}));
    EXPECT_EQ(m_flow.getBattleState(), BattleState::Busy);
    // The turn stays Busy until the screen reports that the log has scrolled, which is what allows
    // the next command.
    m_flow.logScrolled();
    EXPECT_EQ(m_flow.getBattleState(), BattleState::Wait);
}

TEST_F(BattleFlowTest, EachOutcomeWritesItsOwnLine) {
    enum class Outcome { Critical, Hit, Miss };
    struct Case {
        Outcome hero, enemy;
        std::vector<std::string> lines;
        // What the damage numbers are told: the struck one first hit, then the counter.
        std::vector<std::string> blows;
    };
    const Case cases[] = {
        {Outcome::Critical,
         Outcome::Critical,
         {"勇者の全力攻撃:4のダメージをあたえた!", "敵の全力攻撃:3のダメージを受けた!"},
         {"monster 4 critical", "hero 3 critical"}},
        {Outcome::Miss,
         Outcome::Miss,
         {"勇者の攻撃:避けられた", "敵の攻撃:避けた"},
         {"monster 0 miss", "hero 0 miss"}},
        {Outcome::Hit,
         Outcome::Hit,
         {"勇者の攻撃:3のダメージをあたえた!", "敵の攻撃:2のダメージを受けた!"},
         {"monster 3 hit", "hero 2 hit"}},
        {Outcome::Miss,
         Outcome::Critical,
         {"勇者の攻撃:避けられた", "敵の全力攻撃:3のダメージを受けた!"},
         {"monster 0 miss", "hero 3 critical"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front() + " / " + c.lines.back());
        startWith(monster(0, 100));
        m_view.events.clear();
        m_view.blows.clear();
        for (const Outcome outcome : {c.hero, c.enemy}) {
            if (outcome == Outcome::Critical) criticalHits();
            if (outcome == Outcome::Hit) hits();
            if (outcome == Outcome::Miss) misses();
        }
        // Set after startWith(), on the flow's own hero, because the roll of 100 queued by
        // misses() would still hit with the club.
        m_flow.hero().stats().heroHit = c.hero == Outcome::Miss ? 0 : 100;
        m_flow.battle();
        EXPECT_EQ(m_flow.logLines(), c.lines);
        EXPECT_EQ(m_view.blows, c.blows);
        EXPECT_EQ(m_view.count("effect 0"), c.hero == Outcome::Miss ? 0 : 1)
            << "only a landed blow shows the effect";
        // An empty queue shows that the outcomes drew just their own rolls: two for a critical,
        // three for a hit, two for a miss.
        EXPECT_EQ(m_random->valuesLeft(), 0u);
    }
}

TEST_F(BattleFlowTest, LandedBlowForZeroStillShowsTheEffectAndTheLine) {
    MonsterParam water = monster(0, 30);
    water.attr = 2;
    // With this defence and the lowest spread the damage comes to 0, yet the blow landed and is
    // not treated as a miss. The effect shown follows the hero's attribute 1, not the monster's 2.
    water.def = 1000000;
    startWith(water);
    m_flow.hero().stats().heroAtkAttr = 1;
    hits(0);
    misses();
    m_flow.battle();
    EXPECT_EQ(m_flow.logLines().front(), "勇者の攻撃:0のダメージをあたえた!");
    EXPECT_EQ(m_view.count("effect 1"), 1);
    EXPECT_EQ(m_flow.currentMonster().hp, 30);
}

TEST_F(BattleFlowTest, DoubleLevelUpGivesOneLineAfterTheGoldAndOneSound) {
    // The 25 EXP pay for two levels at once and leave 5, so the two steps cost 20 together. The
    // screen is told of each level, but the sound and the log line come once, for the final level.
    start({monster(0, 3, 25), monster(1, 40)}, monster(2, 90));
    hits();
    m_flow.battle();
    const std::vector<std::string> lines = {"勇者の攻撃:3のダメージをあたえた!", "敵をたおした!!",
                                            "経験値+25", "お金25G手に入れた", "レベル3になった!!"};
    EXPECT_EQ(m_flow.logLines(), lines);
    EXPECT_EQ(m_view.count("sound se/level_up.mp3"), 1);
    EXPECT_EQ(m_view.count("lvUp"), 2);
    const auto& hero = m_flow.hero().stats();
    EXPECT_EQ(hero.heroLv, 3);
    EXPECT_EQ(hero.heroMaxHp, 15);
    EXPECT_EQ(hero.heroHp, 11) << "levels do not heal";

    DataManager* saved = reloadSave();
    EXPECT_EQ(saved->getLv(), 3);
    EXPECT_EQ(saved->getExp(), 5);
}

TEST_F(BattleFlowTest, BossAppearsAfterTheLastOrdinaryKillWithTheAlarm) {
    start({monster(0, 3), monster(1, 3)}, monster(2, 3, 7, 40));
    hits();
    m_flow.battle();
    finishTurn();
    EXPECT_EQ(m_flow.getBossBattleState(), BossBattle::Normal);
    EXPECT_EQ(m_view.count("sound se/boss_alarm.wav"), 0);

    hits();
    m_flow.battle();
    EXPECT_EQ(m_flow.floor(), 3) << "the boss floor is the floor count";
    EXPECT_EQ(m_flow.getBossBattleState(), BossBattle::Boss);
    EXPECT_EQ(m_flow.currentMonster().no, 2);
    // The kill has already made the boss the current monster; the alarm is looked for once the
    // screen has reported him shown.
    finishTurn();
    EXPECT_EQ(m_view.count("sound se/boss_alarm.wav"), 1);

    m_view.events.clear();
    hits();
    m_flow.battle();
    EXPECT_EQ(m_flow.getBattleState(), BattleState::Clear);
    EXPECT_EQ(m_view.events.back(), "killBoss");
    EXPECT_EQ(m_view.count("floor 4"), 0);
    m_flow.logScrolled();
    EXPECT_EQ(m_flow.getBattleState(), BattleState::Clear) << "Clear is final";

    // Showing a monster again leaves the battle state as the one reason to refuse. The refused
    // turn must leave the three queued values untouched.
    m_view.monsterShown = true;
    hits();
    m_flow.battle();
    EXPECT_EQ(m_random->valuesLeft(), 3u) << "no command after the clear";
    EXPECT_TRUE(logged("not wait"));

    // The save is read before leaveCleared() is called, so the clear mark and the gold must be on
    // disk by the end of the killing turn.
    DataManager* saved = reloadSave();
    EXPECT_TRUE(saved->isDungeonClear(0, false));
    EXPECT_FALSE(saved->isDungeonClear(0, true));
    EXPECT_EQ(saved->getMoney(), 25u + 25u + 40u);
    EXPECT_EQ(m_flow.leaveCleared().drops, (std::vector<DropList>{{DropKind::Money, 70, 0, 0}}))
        << "the boss's drops go to the result screen";
    EXPECT_FALSE(DungeonManager::getInstance()->getIsLose());
}

// The boss's kill and the dungeon's clear mark used to be two saves: killed between them, the rewards were
// kept and the clear lost. Every turn is now one commit.
TEST_F(BattleFlowTest, EveryTurnIsOneCommitTheBossKillWithItsClearMarkIncluded) {
    int commits = 0;
    // A turn may write several files, but only the commit of the transaction's record is counted.
    // Returning true lets the commit go ahead, which the reload at the end relies on.
    engine::FileUtils::getInstance().setBeforeCommitHook([&commits](const std::string& path) {
        if (path.ends_with(SaveTransaction::kRecordName)) ++commits;
        return true;
    });
    start({monster(0, 3)}, monster(2, 3, 7, 40));
    const struct {
        const char* turn;
        std::function<void()> act;
    } turns[] = {
        {"ordinary kill",
         [this] {
             hits();
             m_flow.battle();
         }},
        {"boss shown", [this] { finishTurn(); }},
        {"boss kill",
         [this] {
             hits();
             m_flow.battle();
         }},
    };
    for (const auto& turn : turns) {
        // Drops what start() or the turn before may have committed, so the figure belongs to this
        // turn alone.
        commits = 0;
        turn.act();
        EXPECT_EQ(commits, 1) << turn.turn;
    }
    // The hook holds a reference to the local counter, while FileUtils lives on after the test, so
    // it must be removed here. For the same reason the loop uses EXPECT: a failed ASSERT would
    // return before this line.
    engine::FileUtils::getInstance().setBeforeCommitHook(nullptr);
    EXPECT_TRUE(reloadSave()->isDungeonClear(0, false));
}

TEST_F(BattleFlowTest, HardModeClearMarksTheHardFlag) {
    // The clear mark is filed under the dungeon and mode held by DungeonManager. Clearing dungeon
    // 1 in hard mode must leave its normal mark unset.
    DungeonManager::getInstance()->setIsHardMode(true);
    DungeonManager::getInstance()->setDungeon(1);
    start({monster(0, 3)}, monster(2, 3));
    hits();
    m_flow.battle();
    finishTurn();
    hits();
    m_flow.battle();
    DataManager* saved = reloadSave();
    EXPECT_TRUE(saved->isDungeonClear(1, true));
    EXPECT_FALSE(saved->isDungeonClear(1, false));
}

TEST_F(BattleFlowTest, CommandsAreIgnoredWhileBusyWithoutMonsterOrDuringAnAnimation) {
    struct Case {
        const char* line;
        BattleState state;
        bool monsterShown;
        bool actionRunning;
    };
    // The second case gives two reasons at once, a lost battle and a running action, and expects
    // "not wait": the battle state takes precedence over the animation.
    const Case cases[] = {{"not wait", BattleState::Busy, true, false},
                          {"not wait", BattleState::Lose, true, true},
                          {"not monster", BattleState::Wait, false, false},
                          {"play action now", BattleState::Wait, true, true}};
    DataManager::getInstance()->addItem(0, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        startWith(monster(0, 100));
        m_flow.setBattleState(c.state);
        m_view.monsterShown = c.monsterShown;
        m_view.actionRunning = c.actionRunning;
        m_view.events.clear();
        m_log.clear();
        hits();
        hits();

        EXPECT_FALSE(m_flow.canCommand());
        m_flow.battle();
        m_flow.battle(0);
        EXPECT_FALSE(m_flow.escape());

        // Four refused commands in a row, one line.
        EXPECT_EQ(m_log, std::vector<std::string>{c.line});
        EXPECT_TRUE(m_view.events.empty());
        EXPECT_EQ(m_flow.getBattleState(), c.state);
        // Both hits() are still queued, six values in all, so no refused command rolled anything.
        // They are drained below, or the next case would start with them in front of its own.
        EXPECT_EQ(m_random->valuesLeft(), 6u);
        EXPECT_EQ(DataManager::getInstance()->getItemNum(0), 3);
        while (m_random->valuesLeft()) m_random->next32();
    }
}

// A held button asks every frame; the log hears once per refusal, again when the reason changes or after a
// command was let through.
TEST_F(BattleFlowTest, ARefusalIsLoggedWhenItStartsNotOnEveryAsk) {
    startWith(monster(0, 100));
    m_view.actionRunning = true;
    for (int frame = 0; frame < 30; ++frame) m_flow.battle();
    EXPECT_EQ(m_log, std::vector<std::string>{"play action now"});

    // The reason changes to "not monster" and back again. Each change is logged, so "play action
    // now" appears a second time although it was written before.
    m_view.monsterShown = false;
    m_flow.battle();
    m_view.monsterShown = true;
    m_flow.battle();
    EXPECT_EQ(m_log, (std::vector<std::string>{"play action now", "not monster", "play action now"}));

    m_view.actionRunning = false;
    // An ask that is allowed ends the refusal even if no command follows it. The same reason is
    // then logged anew, which makes the fourth line.
    EXPECT_TRUE(m_flow.canCommand());
    m_view.actionRunning = true;
    EXPECT_FALSE(m_flow.canCommand());
    EXPECT_EQ(m_log.back(), "play action now");
    EXPECT_EQ(m_log.size(), 4u);
}

TEST_F(BattleFlowTest, HealingThirtyOfHundredWithTheHundredItemHealsSeventy) {
    struct Case {
        int hp, maxHp, item, healed;
    };
    // Item 0 restores up to 100 and is held to the missing HP: 30 of 100 gains 70, while 50 of 300
    // gains the full 100. The counter-attack follows the healing, so the first case ends at 30 +
    // 70 - 2 = 98.
    for (const Case c :
         {Case{30, 100, 0, 70}, Case{50, 300, 0, 100}, Case{50, 300, 2, 250}, Case{5, 11, 1, 6}}) {
        SCOPED_TRACE(testing::Message() << c.hp << "/" << c.maxHp << " item " << c.item);
        DataManager::getInstance()->addItem(c.item, 2);
        startWith(monster(0, 100));
        m_flow.hero().stats().heroHp = c.hp;
        m_flow.hero().stats().heroMaxHp = c.maxHp;
        m_view.events.clear();
        hits();
        m_flow.battle(c.item);
        EXPECT_EQ(m_flow.logLines(),
                  (std::vector<std::string>{"勇者は" + std::to_string(c.healed) + "回復した",
                                            "敵の攻撃:2のダメージを受けた!"}));
        EXPECT_EQ(m_flow.hero().stats().heroHp, c.hp + c.healed - 2);
        EXPECT_EQ(m_view.count("heroAction"), 0) << "an item turn plays no attack";
        EXPECT_EQ(reloadSave()->getItemNum(c.item), 1);
        // Item 0 is used by two cases. Without using up the spare one, the second of them would
        // start with three and end with two instead of one.
        DataManager::getInstance()->useItem(c.item, 1);
    }
}

TEST_F(BattleFlowTest, TutorialSparesTheHeroOnlyTheCounterAttacksCritical) {
    MonsterParam sharp = monster(0, 100);
    sharp.criticalRank = 2;
    for (const bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "after the tutorial");
        // One of the two cases needs a save still in the tutorial, but SetUp() has stepped the
        // live instance past it. So that instance is dropped and the save on disk is loaded
        // instead.
        DataManager::resetInstance();
        DataManager* data = DataManager::getInstance();
        data->load();
        if (!tutorial) finishTutorial();
        data->addItem(0, 1);

        startWith(sharp);
        m_flow.hero().stats().heroHit = 0;
        misses();
        criticalHits();  // for the tutorial's counter-attack: a hit roll of 1, then the spread
        m_flow.battle();
        EXPECT_EQ(m_flow.logLines().back(),
                  tutorial ? "敵の攻撃:2のダメージを受けた!" : "敵の全力攻撃:3のダメージを受けた!");
        EXPECT_EQ(m_random->valuesLeft(), 0u);

        m_flow.logScrolled();
        // The same two values now give a critical in both cases, because the tutorial's mercy
        // covers the counter to an attack but not the monster's blow after an item.
        criticalHits();
        m_flow.battle(0);
        EXPECT_EQ(m_flow.logLines().back(), "敵の全力攻撃:3のダメージを受けた!")
            << "item turns roll as usual";
    }
}

TEST_F(BattleFlowTest, DefeatKeepsWhatWasSavedAndEmptiesTheDrops) {
    MonsterParam brute = monster(1, 100);
    // Strong enough to take all 11 HP in one ordinary hit, while its own 100 HP outlast the hero's
    // 3 points. The hero's HP must then stop at 0 and not go below.
    brute.weapon = 100;
    brute.atk = 100;
    start({monster(0, 3), brute}, monster(2, 90));
    hits();
    m_flow.battle();
    finishTurn();

    hits();
    hits();
    m_flow.battle();
    EXPECT_EQ(m_flow.logLines().back(), "やられてしまった");
    EXPECT_EQ(m_flow.hero().stats().heroHp, 0);
    EXPECT_EQ(m_flow.getBattleState(), BattleState::Lose);
    EXPECT_EQ(m_view.events.back(), "loseWindow");
    // Scrolling the log turns Busy into Wait, but it must not bring a lost battle back to life.
    m_flow.logScrolled();
    EXPECT_EQ(m_flow.getBattleState(), BattleState::Lose);

    m_flow.leaveLost();
    EXPECT_TRUE(DungeonManager::getInstance()->getIsLose());
    DataManager* saved = reloadSave();
    EXPECT_EQ(saved->getExp(), 5);
    EXPECT_EQ(saved->getMoney(), 25u);
    EXPECT_EQ(saved->getMonsterData(0).kill, 1);
}

TEST_F(BattleFlowTest, EscapeSavesAndKeepsTheGains) {
    start({monster(0, 3), monster(1, 40)}, monster(2, 90));
    hits();
    m_flow.battle();
    finishTurn();
    m_view.events.clear();

    EXPECT_TRUE(m_flow.escape());
    EXPECT_EQ(m_view.events, (std::vector<std::string>{"sound se/escape.mp3"}));
    // Escaping raises the same flag as a defeat, although the gold already won stays in the save.
    EXPECT_TRUE(DungeonManager::getInstance()->getIsLose());
    EXPECT_TRUE(std::filesystem::exists(m_saveDir / "data.plist"));
    EXPECT_EQ(reloadSave()->getMoney(), 25u);
}

TEST_F(BattleFlowTest, AutoModeFightsFloorAfterFloorWhileHeldAndStopsWhenReleased) {
    engine::UserDefault::getInstance().setIntegerForKey(BattleFlow::kAutoKey, 1);
    // No EXP, so no level-up changes the count of blows.
    start({monster(0, 3, 0), monster(1, 3, 0), monster(0, 3, 0)}, monster(2, 6, 0));
    // Rolls not queued come out as 1: the hero's blows hit for 2, the counters are criticals for 1.
    m_random->setFallback(0);

    int turns = 0;
    // The limit of 20 turns ends the test if the run gets stuck and does not reach Clear.
    while (turns < 20 && m_flow.getBattleState() != BattleState::Clear) {
        // A roll of 100 keeps the hero's blow from being critical, and the fallback supplies the
        // rest, giving 2 damage. A monster with 3 HP thus takes two turns and the boss with 6
        // takes three, nine turns in all.
        queue({roll(100)});  // the hero's critical roll
        const int before = m_view.count("heroAction");
        m_flow.update(true);
        ASSERT_EQ(m_view.count("heroAction"), before + 1) << "held in Wait: a turn starts";
        m_flow.update(true);
        EXPECT_EQ(m_view.count("heroAction"), before + 1) << "the next frame of the same turn starts nothing";
        ++turns;
        finishTurn();
        while (m_random->valuesLeft()) m_random->next32();
    }
    EXPECT_EQ(m_flow.getBattleState(), BattleState::Clear);
    EXPECT_EQ(m_flow.floor(), 4);
    EXPECT_EQ(turns, 2 + 2 + 2 + 3);
    // A monster strikes back only when it survives the blow: once for each of the three ordinary
    // ones and twice for the boss, at 1 HP each.
    EXPECT_EQ(m_flow.hero().stats().heroHp, 11 - 5);

    start({monster(0, 100)}, monster(2, 6));
    m_flow.update(true);
    m_flow.logScrolled();
    const int afterRelease = m_view.count("heroAction");
    for (int frame = 0; frame < 10; ++frame) m_flow.update(false);
    EXPECT_EQ(m_view.count("heroAction"), afterRelease) << "released: the last turn was the final one";
}

TEST_F(BattleFlowTest, HoldingWithAutoOffStartsNothing) {
    startWith(monster(0, 100));
    // SetUp() left the auto setting at 0, so holding the button alone must not start a turn.
    m_flow.update(true);
    EXPECT_TRUE(m_view.events.empty());
    EXPECT_EQ(m_flow.getBattleState(), BattleState::Wait);
}

TEST_F(BattleFlowTest, AutoIsOfferedOnlyInAClearedDungeon) {
    auto& settings = engine::UserDefault::getInstance();
    settings.setIntegerForKey(BattleFlow::kAutoKey, 1);
    EXPECT_FALSE(m_flow.offerAuto());
    EXPECT_EQ(settings.getIntegerForKey(BattleFlow::kAutoKey, 0), 0);

    DataManager::getInstance()->setDungeonClear(0, false);
    // The refused offer above wrote 0 into the setting. It is turned on again to show that an
    // accepted offer leaves the player's choice alone.
    settings.setIntegerForKey(BattleFlow::kAutoKey, 1);
    EXPECT_TRUE(m_flow.offerAuto());
    EXPECT_EQ(settings.getIntegerForKey(BattleFlow::kAutoKey, 0), 1);
    DungeonManager::getInstance()->setIsHardMode(true);
    EXPECT_FALSE(m_flow.offerAuto()) << "cleared in normal mode only";
}

TEST_F(BattleFlowTest, ShowingAMonsterMarksItSeenButNeverUnmarksADefeat) {
    DataManager* data = DataManager::getInstance();
    data->setMonsterDataState(0, 2);
    startWith(monster(0, 100));
    m_flow.monsterShown();
    // Monster 1 has no mark yet and becomes seen, while monster 0 was already defeated and must
    // keep its higher state.
    start({monster(1, 100)}, monster(2, 90));
    m_flow.monsterShown();
    DataManager* saved = reloadSave();
    EXPECT_EQ(saved->getMonsterData(0).state, 2);
    EXPECT_EQ(saved->getMonsterData(1).state, 1);
}

TEST_F(BattleFlowTest, SetUpComposesTheRunFromTheSave) {
    queue({roll(50), roll(50), roll(50), roll(50), roll(50)});
    m_flow.setUp();
    EXPECT_EQ(m_flow.floor(), 1);
    EXPECT_EQ(m_flow.getBattleState(), BattleState::Wait);
    EXPECT_EQ(m_flow.getBossBattleState(), BossBattle::Normal);
    EXPECT_EQ(m_flow.floorsLeft(), 3u);
    EXPECT_EQ(m_flow.hero().stats().heroMaxHp, 11);
    // The five floors are the monster now standing, the three still waiting and the boss.
    EXPECT_EQ(DungeonManager::getInstance()->getFloor(), 5);
    EXPECT_EQ(m_flow.leaveCleared().drops.size(), 4u);
}
