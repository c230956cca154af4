/*
 * Tests the state around a battle: the run kept by DungeonManager, the kinds and names of drops,
 * entry into a dungeon, and the equipment list's names and scroll size. Entering copies the boosts
 * into the run and saves the dungeon and mode, so the run no longer follows the clock and a later
 * session can return to the same place. Singletons hold this state, which is why some tests reset
 * them to prove that a value came from the save.
 */
#include <filesystem>

#include "StateFixture.h"
#include "state/RunSetup.h"

TEST_F(StateTest, RunContextStartsEmpty) {
    const DungeonManager* run = DungeonManager::getInstance();
    EXPECT_EQ(run->getDungeon(), 0);
    EXPECT_EQ(run->getFloor(), 0);
    EXPECT_FALSE(run->getIsExpBoost());
    EXPECT_FALSE(run->getIsMoneyBoost());
    EXPECT_FALSE(run->getIsHardMode());
    EXPECT_FALSE(run->getIsLose());
    EXPECT_EQ(run->getModeName(), "NORMAL");
}

TEST_F(StateTest, ADropsKindIsReadOnceFromTheTableItNames) {
    std::vector<std::string> lines;
    // The sink keeps the address of the local lines vector, so it must be removed before the test
    // returns.
    engine::setLogSink([](std::string_view line,
                          void* sink) { static_cast<std::vector<std::string>*>(sink)->emplace_back(line); },
                       &lines);
    const struct {
        const char* className;
        DropKind kind;
        bool logged;
    } cases[] = {
        {"Money", DropKind::Money, false},         {"Item.plist", DropKind::Item, false},
        {"Weapon.plist", DropKind::Weapon, false}, {"Armor.plist", DropKind::Armor, false},
        {"Sword.plist", DropKind::Armor, true},    {"", DropKind::Armor, true},
        {"money", DropKind::Armor, true},
    };
    for (const auto& c : cases) {
        // Names match exactly, including case: "money", an empty name and an unknown table fall
        // back to Armor and log one line.
        lines.clear();
        EXPECT_EQ(DropList::kindOf(c.className), c.kind) << c.className;
        EXPECT_EQ(lines.size(), c.logged ? 1u : 0u) << c.className;
    }
    engine::setLogSink(nullptr, nullptr);
    EXPECT_TRUE((DropList{DropKind::Weapon, 2, 1, 3}.gear() == Gear{GearKind::Weapon, 2, 1, 3}));
    EXPECT_TRUE((DropList{DropKind::Armor, 4, 0, 9}.gear() == Gear{GearKind::Armor, 4, 0, 9}));
    EXPECT_FALSE((DropList{DropKind::Item, 4, 0, 9}.isGear()));
}

TEST_F(StateTest, DropDisplayNames) {
    struct Case {
        DropKind kind;
        int a, b;
        const char* text;
    };
    // The meaning of a and b depends on the kind: money uses a as the amount and ignores b, an
    // item uses b as the count, and gear shows b as its plus, even when it is 0.
    const Case cases[] = {
        {DropKind::Money, 500, 0, "お金500G"},  {DropKind::Money, 500, 7, "お金500G"},
        {DropKind::Item, 3, 2, "経験の書 2個"}, {DropKind::Weapon, 1, 12, "銅の剣+12"},
        {DropKind::Armor, 1, 0, "革の鎧+0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DungeonManager::getInstance()->getDropItemDisplayName(c.kind, c.a, c.b), c.text) << c.text;
}

TEST_F(StateTest, ModeName) {
    DungeonManager::getInstance()->setIsHardMode(true);
    EXPECT_EQ(DungeonManager::getInstance()->getModeName(), "HARD");
}

TEST_F(StateTest, BoostCapturedOnEntryLastsTheWholeRun) {
    data()->setExpBoostTime();
    platform::Clock::set(kNow + 290);  // 10 s before it ends
    auto* run = DungeonManager::getInstance();
    RunSetup::enterDungeon(2);
    platform::Clock::set(kNow + 1000);
    EXPECT_FALSE(data()->isExpBoost());
    EXPECT_TRUE(run->getIsExpBoost());
    EXPECT_FALSE(run->getIsMoneyBoost());
}

TEST_F(StateTest, EnteringADungeonSavesItAsThePreviousOneInTheRunsMode) {
    auto* run = DungeonManager::getInstance();
    run->setIsHardMode(true);
    RunSetup::enterDungeon(2);
    EXPECT_EQ(run->getDungeon(), 2);
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getPrevDungeon(), 2) << "saved before the battle starts";
    EXPECT_TRUE(data()->isPrevHardMode());

    // Dropping the run clears its hard mode, so the mode checked below must come from the saved
    // data.
    DungeonManager::resetInstance();
    RunSetup::enterPreviousDungeon();
    EXPECT_EQ(DungeonManager::getInstance()->getDungeon(), 2);
    EXPECT_TRUE(DungeonManager::getInstance()->getIsHardMode()) << "the previous dungeon in its own mode";
}

TEST_F(StateTest, EquipmentNameFollowsTheMode) {
    auto* equip = EquipManager::getInstance();
    EXPECT_EQ(equip->getMode(), 0);
    EXPECT_EQ(equip->getEquipName(), "武器選択");
    for (int mode : {1, 2, -1}) {
        equip->setMode(mode);
        EXPECT_EQ(equip->getEquipName(), "防具選択") << mode;
    }
}

TEST_F(StateTest, ScrollViewSizeFromOwnedCountAndVisibleArea) {
    struct Case {
        int mode;
        int weapons;
        int armor;
        float visibleHeight;
        float originY;
        float size;
        int direction;
    };
    // A row holds three pieces and the content is 190 per row plus 20: 7 weapons need 3 rows, 590.
    // The area is visible height plus origin minus 190, so 779 leaves 589 and scrolls, while 780
    // leaves 590 and fits. The larger of content and area is the size.
    const Case cases[] = {
        {0, 7, 1, 779, 0, 590, 1},  // three rows do not fit: the list scrolls
        {0, 7, 1, 780, 0, 590, 0},  // exactly fits: no scrolling, fills the area
        {0, 7, 1, 1024, 0, 834, 0},  {0, 7, 1, 700, 80, 590, 0},  // the origin counts toward the area
        {1, 1, 4, 500, 0, 400, 1},                                // four armor: two rows
        {0, 4, 1, 500, 0, 400, 1},                                // the same as four weapons
        {1, 7, 3, 400, 0, 210, 0},                                // armor mode counts armor, not weapons
        {0, 12, 1, 1024, 0, 834, 0},                              // 4 rows = 780 <= 834
        {0, 13, 1, 1024, 0, 970, 1},
    };
    for (const auto& c : cases) {
        // Save and backup are both removed so that load starts without the gear of the previous
        // case.
        std::filesystem::remove(savePath("equip.plist"));
        std::filesystem::remove(savePath("equip.plist.bak"));
        DataManager::resetInstance();
        data()->load();
        // Starts at 1 because a fresh load already owns one piece of each kind.
        for (int i = 1; i < c.weapons; ++i) data()->addNewGear({GearKind::Weapon, i, 0, 0});
        for (int i = 1; i < c.armor; ++i) data()->addNewGear({GearKind::Armor, i, 0, 0});
        EquipManager::setVisibleAreaSource([&c] {
            return EquipManager::VisibleArea{c.visibleHeight, c.originY};
        });
        auto* equip = EquipManager::getInstance();
        equip->setMode(c.mode);
        // 7 is neither expected result, so the check shows that getScrollViewSize itself sets the
        // direction; it must therefore be called before getDirection.
        equip->setDirection(7);
        EXPECT_EQ(equip->getScrollViewSize(), c.size)
            << c.weapons << "/" << c.armor << " at " << c.visibleHeight;
        EXPECT_EQ(equip->getDirection(), c.direction)
            << c.weapons << "/" << c.armor << " at " << c.visibleHeight;
    }
}

TEST_F(StateTest, ScrollViewSizeDefaultsToTheDesignArea) {
    data()->load();
    // One row needs 210, less than the area, so the default height of 1024 decides the size.
    EXPECT_EQ(EquipManager::getInstance()->getScrollViewSize(), 1024.0f - 190.0f);
}
