/*
 * Measures whether the battle screen can be read: it finds nodes by name and checks their boxes,
 * font sizes, colours and opacity. Tables and stages are rewritten before startBattle(), and taps
 * come after wait(kReady), once the first monster has faded in. Scripted rolls make the damage
 * known, so a popped number can be compared with an exact text. Damage numbers and log lines
 * remove themselves, so a pointer from findAll() serves only until its node has played out. The
 * layout test needs no scene and calls layoutFor() directly.
 */
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "battle/BattleDamageNumber.h"
#include "battle/BattleMonsterPanel.h"
#include "battle/BattleProgressPanel.h"

namespace {
// Long enough for the first monster's fade-in.
constexpr double kReady = 0.7;

// Gives nullptr both for a node that was not found and for one that is no Label, so one check on
// the result covers the two cases.
engine::Label* label(engine::Node* node) {
    return dynamic_cast<engine::Label*>(node);
}

}  // namespace

// Every floor count a stage may hold, up to 40: nodes apart and inside the chart, big enough to see, and
// the marker on its own node, larger than it, and leaving most of the nodes beside it in sight.
TEST_F(BattleSceneTest, TheFloorChartKeepsEveryFloorAndTheMarkerReadableUpTo40Floors) {
    for (const int floors : {2, 5, 19, 40}) {
        SCOPED_TRACE(floors);
        // The stage is rewritten before each startBattle(), so every pass builds a new chart with
        // its own floor count.
        writeStage(floors, {{0, 1}}, {2, 4});
        startBattle();
        const engine::Rect chart = find("ProgressBG")->getBoundingBox();
        std::vector<engine::Rect> nodes;
        for (int floor = 1; floor <= floors; ++floor) {
            engine::Node* node = find("Node" + std::to_string(floor));
            ASSERT_NE(node, nullptr) << floor;
            nodes.push_back(node->getBoundingBox());
        }
        EXPECT_EQ(find("Node" + std::to_string(floors + 1)), nullptr);
        EXPECT_NEAR(nodes.front().getMinX(), chart.getMinX() + 15, 1e-3);
        EXPECT_NEAR(nodes.back().getMaxX(), chart.getMaxX() - 15, 1e-3);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_GE(nodes[i].size.width, 12.0f) << "node " << i + 1 << " is still a node, not a speck";
            EXPECT_FLOAT_EQ(nodes[i].getMidY(), chart.getMidY());
            if (i > 0) {
                // The gap aimed at is 4 points; 3.9 leaves room for float rounding.
                EXPECT_GE(nodes[i].getMinX() - nodes[i - 1].getMaxX(), 3.9f) << "nodes " << i << "/" << i + 1;
            }
        }

        // With 5 floors the marker is tried on 1, 2, 4 and 5, which covers both ends and the
        // middle.
        for (const int floor : {1, floors / 2, floors - 1, floors}) {
            // A one-floor chart would give 0 for floors / 2 and floors - 1, and floor 0 would
            // index before the first node below.
            if (floor < 1) continue;
            // Called directly, so the marker can be put on a floor without fighting up to it.
            battle()->nextFloor(floor);
            const engine::Node* marker = find("CurrentFloor");
            const engine::Rect own = nodes[static_cast<std::size_t>(floor - 1)];
            EXPECT_EQ(marker->getPosition(), own.center()) << "marker on floor " << floor;
            const engine::Rect mark = marker->getBoundingBox();
            // A 36-point node asks for a marker of 50, because 1.9 times its width would be 68.4.
            // A node of 12.85 points asks for about 24.4, so the marker may shrink with a crowded
            // chart but stays nearly twice its node.
            EXPECT_GE(mark.size.width, std::min(50.0f, 1.9f * own.size.width)) << "the marker stands out";
            if (floor > 1) {
                const engine::Rect before = nodes[static_cast<std::size_t>(floor - 2)];
                // The marker may cover less than the last quarter of the node before it. The check
                // for the node after it mirrors this with the first quarter.
                EXPECT_LT(before.getMaxX() - before.size.width / 4, mark.getMinX());
            }
            if (floor < floors) {
                const engine::Rect after = nodes[static_cast<std::size_t>(floor)];
                EXPECT_GT(after.getMinX() + after.size.width / 4, mark.getMaxX());
            }
        }
        keepScreenshot("chart-" + std::to_string(floors));
    }
}

// Nodes are 36 points wide on a line of 670 with gaps of at least 4. Fifteen floors need 15 * 36 +
// 14 * 4 = 596 and keep full size. Nineteen would need 756, so the nodes share 670 - 18 * 4 = 598
// of their full 684. Forty share 670 - 39 * 4 = 514 of 1440, about 12.85 points each.
TEST(BattleProgressLayout, FewFloorsKeepTheNodesFullSizeAndManyShrinkThemTogether) {
    struct Case {
        int floors;
        float scale;
    };
    for (const Case c :
         {Case{1, 1.0f}, Case{5, 1.0f}, Case{15, 1.0f}, Case{19, 598.0f / 684}, Case{40, 514.0f / 1440}}) {
        SCOPED_TRACE(c.floors);
        const auto layout = BattleProgressPanel::layoutFor(c.floors, 670, 36);
        EXPECT_NEAR(layout.nodeScale, c.scale, 1e-4);
        // From the first node's left edge to the last one's right edge the chart fills the line:
        // for 5 floors 4 * 158.5 + 36 = 670. A single floor has no pitch to check.
        if (c.floors > 1) {
            EXPECT_NEAR(layout.pitch * (c.floors - 1) + 36 * layout.nodeScale, 670, 1e-2);
        }
    }
}

TEST_F(BattleSceneTest, TheHpNumbersAreLargeOutlinedAndCentredOnTheirBars) {
    startBattle();
    wait(kReady);
    for (const char* side : {"Hero", "Monster"}) {
        SCOPED_TRACE(side);
        engine::Label* hp = label(find(std::string(side) + "HpLabel"));
        ASSERT_NE(hp, nullptr);
        EXPECT_GE(hp->getFontSize(), 20.0f);
        EXPECT_GE(hp->getOutlineSize(), 3);
        // World boxes are compared, so the check holds whatever parents the label and the bar
        // have.
        const engine::Rect bar = find(std::string(side) + "HpBar")->getWorldBoundingBox();
        EXPECT_NEAR(hp->getWorldBoundingBox().getMidX(), bar.getMidX(), 1.0f);
        EXPECT_NEAR(hp->getWorldBoundingBox().getMidY(), bar.getMidY(), 1.0f);
    }
}

TEST_F(BattleSceneTest, TheMonstersNameStandsAfterItsLevelOverTheGauge) {
    startBattle();
    wait(kReady);
    EXPECT_EQ(text("MonsterNameLabel"), "スライム");
    const engine::Rect lv = find("MonsterLvLabel")->getWorldBoundingBox();
    const engine::Rect name = find("MonsterNameLabel")->getWorldBoundingBox();
    const engine::Rect frame = find("MonsterHpFrame")->getWorldBoundingBox();
    EXPECT_GT(name.getMinX(), lv.getMaxX());
    EXPECT_LE(name.getMaxX(), frame.getMaxX() + 0.5f);
    // Y grows upward, so the name's lower edge is held against the gauge's upper edge, with half a
    // point of tolerance.
    EXPECT_GE(name.getMinY(), frame.getMaxY() - 0.5f) << "above the gauge";
}

TEST_F(BattleSceneTest, ALongMonsterNameShrinksToStayOverItsGauge) {
    // The standard stage names monsters 0 and 2 only, so three rows are enough here. The long name
    // must be in row 0, the monster of the first floor.
    writeTable("Monster.plist",
               engine::Value(engine::ValueVector{
                   monster("とてもながいなまえのおおきなスライム", "slime.png", 5, 1, 20, 1, 0, 100, 30),
                   monster("ツノウサギ", "horn_rabbit.png", 5, 1, 16, 1, 3, 100, 27),
                   monster("ビッグスライム", "big_slime.png", 139, 1, 24, 1, 0, 100, 90)}));
    startBattle();
    wait(kReady);
    const engine::Rect name = find("MonsterNameLabel")->getWorldBoundingBox();
    EXPECT_LE(name.getMaxX(), find("MonsterHpFrame")->getWorldBoundingBox().getMaxX() + 0.5f);
}

TEST_F(BattleSceneTest, EachBlowPopsANumberFromWhoeverWasStruck) {
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    // Both numbers exist as soon as the tap is handled, the hero's blow first; the counter's is
    // merely hidden until its turn. Neither pointer may be used after the last wait of this test,
    // when the nodes are gone.
    std::vector<engine::Label*> numbers;
    for (engine::Node* node : m_driver.findAll("DamageNumber")) numbers.push_back(label(node));
    ASSERT_EQ(numbers.size(), 2u) << "the hero's blow and the counter-attack";
    engine::Label* onMonster = numbers[0];
    engine::Label* onHero = numbers[1];
    EXPECT_EQ(engine::Driver::text(onMonster), "3");
    EXPECT_EQ(onMonster->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(engine::Driver::text(onHero), "1");
    EXPECT_EQ(onHero->getColor(),
              BattleDamageNumber::colorFor(BattleDamageNumber::Fighter::Hero, BattleFormulas::Blow::Hit));
    // The comparison with colorFor() would pass for any colour it returns, so these bounds pin it
    // to red.
    EXPECT_GT(onHero->getColor().r, 200);
    EXPECT_LT(onHero->getColor().g, 100) << "red on the hero";
    EXPECT_TRUE(onMonster->isVisible());
    EXPECT_FALSE(onHero->isVisible()) << "the counter's number waits for the hero's own";

    wait(0.5);
    EXPECT_TRUE(onHero->isVisible());
    auto* panel = dynamic_cast<BattleMonsterPanel*>(find("MonsterLayer"));
    ASSERT_NE(panel, nullptr);
    const engine::Rect body = panel->bodyBox();
    // The body's own middle height is put in for y, so this checks only that the number stands
    // over the body horizontally.
    EXPECT_TRUE(body.containsPoint(engine::Vec2(onMonster->getPositionX(), body.getMidY())));
    const engine::Rect hero = find("Hero")->getBoundingBox();
    EXPECT_GT(onHero->getPositionX(), hero.getMinX());
    EXPECT_LT(onHero->getPositionX(), hero.getMaxX());
    look("damage-numbers");

    wait(2.0);
    EXPECT_TRUE(m_driver.findAll("DamageNumber").empty()) << "the numbers remove themselves";
}

TEST_F(BattleSceneTest, ACriticalPopsLargerAndYellowAndAMissSaysSo) {
    startBattle();
    wait(kReady);
    // Queued after startBattle(), so that the rolls choosing the floors' monsters cannot use them
    // up. The 0 makes the blow critical; the 50 equals the fallback that later rolls get.
    queue({0, 50});
    tap("BattleBtn");
    std::vector<engine::Node*> numbers = m_driver.findAll("DamageNumber");
    ASSERT_EQ(numbers.size(), 2u);
    engine::Label* critical = label(numbers[0]);
    EXPECT_EQ(critical->getColor(), engine::Color3B(255, 222, 40));
    EXPECT_GT(critical->getFontSize(), BattleDamageNumber::kFontSize);
    wait(0.5);
    look("damage-critical");

    // Lets the first turn's numbers disappear, so that the next findAll() returns just the two of
    // the second turn.
    wait(2.0);
    // The live stats are changed, not the weapon: with a hit chance of 0 even the plain roll of 50
    // misses.
    battle()->flow().hero().stats().heroHit = 0;
    tap("BattleBtn");
    numbers = m_driver.findAll("DamageNumber");
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(engine::Driver::text(numbers[0]), "ミス");
}

TEST_F(BattleSceneTest, TheHitSparkleIsOnTheMonstersBodyNotAboveIt) {
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    // Looked up right after the tap, because the effect removes itself when it has played out.
    engine::Node* effect = find("MonsterLayer/HitEffect");
    ASSERT_NE(effect, nullptr);
    auto* panel = dynamic_cast<BattleMonsterPanel*>(find("MonsterLayer"));
    const engine::Rect body = panel->bodyBox();
    const engine::Rect picture = panel->sprite()->getBoundingBox();
    EXPECT_TRUE(body.containsPoint(effect->getPosition()));
    // Shows that the body box is really tighter than the picture; with equal boxes a sparkle above
    // the slime would pass the check before this one.
    EXPECT_LT(body.size.height, picture.size.height) << "the slime fills only the bottom of its picture";
}

TEST_F(BattleSceneTest, TheItemWindowLeavesTheLevelAndNameTextsInSight) {
    startBattle();
    wait(kReady);
    tap("ItemBtn");
    engine::Node* frame = find("ItemWindow/WindowFrame");
    ASSERT_NE(frame, nullptr);
    // The window has to fit between two limits: its lower edge above the four texts, its upper
    // edge below the floor chart.
    const float windowBottom = frame->getWorldBoundingBox().getMinY();
    for (const char* text : {"HeroLvLabel", "NextLvLabel", "MonsterLvLabel", "MonsterNameLabel"})
        EXPECT_GT(windowBottom, find(text)->getWorldBoundingBox().getMaxY()) << text;
    const engine::Rect chart = find("ProgressBG")->getWorldBoundingBox();
    EXPECT_LT(frame->getWorldBoundingBox().getMaxY(), chart.getMinY()) << "and under the floor chart";
    look("item-window");
}

TEST_F(BattleSceneTest, ThePreviousTurnsLinesFadeAsTheyScrollOutOfTheLog) {
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    // The 0.6 s attack animation has to end first, or the second tap would be refused and nothing
    // would scroll.
    wait(kReady);
    const std::vector<engine::Node*> first = m_driver.findAll("LogLabel");
    ASSERT_EQ(first.size(), 2u);
    tap("BattleBtn");
    // Half of the 0.3 s scroll. The old lines are still there to be measured; after the next wait
    // they have removed themselves, and the labels found then are the new turn's.
    wait(0.15);
    for (engine::Node* line : first) EXPECT_LT(line->getOpacity(), 200) << "half-way out and half faded";
    look("log-scrolling");
    wait(0.3);
    const std::vector<engine::Node*> now = m_driver.findAll("LogLabel");
    ASSERT_EQ(now.size(), 2u);
    for (engine::Node* line : now) EXPECT_EQ(line->getOpacity(), 255);
}
