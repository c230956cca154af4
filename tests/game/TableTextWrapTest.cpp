/*
 * Opens the library, shop, equipment and memories screens on the shared save and looks for labels
 * whose line breaks fall inside a phrase. Where a screen shows one row at a time, the test walks
 * the table itself, building the window or story layer for a row, reading its labels and removing
 * it before the next. The breaks gather in one list that is checked after the last row, so a
 * single failure names every bad text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "StartSceneFixture.h"
#include "battle/LibraryScene.h"
#include "engine/media/Label.h"
#include "game/GameScreens.h"
#include "kit/GameWindow.h"
#include "rewards/EquipDetailWindow.h"
#include "state/DataTable.h"
#include "state/Gear.h"
#include "tests/support/PhraseBreaks.h"
#include "town/ScenarioLayer.h"

namespace {

// The texts the tables fill the screens with, wrapped where those screens wrap them: no line may part a
// word (the tour sees one row of each table; these see every row).
class TableTextWrapTest : public StartSceneTest {
  protected:
    void open(ScreenId screen) {
        ASSERT_TRUE(GameScreens::runFirst(screen));
        wait(1.0);
        ASSERT_EQ(m_driver.screenName(), screenName(screen));
    }
    // Every visible label under node that parts a word, as "<label>: <text with ／ where it broke>".
    static void collectSplits(engine::Node* node, std::vector<std::string>& splits) {
        // A hidden node ends the walk for its whole subtree, and null is accepted, so callers can
        // pass a lookup's result straight in.
        if (node == nullptr || !node->isVisible()) return;
        if (const auto* label = dynamic_cast<const engine::Label*>(node))
            for (const std::string& split : splitsInsidePhrases(*label))
                splits.push_back(node->getName() + ": " + split);
        for (engine::Node* child : node->getChildren()) collectSplits(child, splits);
    }
};

TEST_F(TableTextWrapTest, EveryMonsterPageWrapsAtPhraseEnds) {
    open(ScreenId::Library);
    auto* library = dynamic_cast<LibraryScene*>(mainLayer());
    ASSERT_NE(library, nullptr);
    const int monsters = DataTable::rowCount("data/Monster.plist");
    // With an empty or badly shortened table the loop below would find no splits and pass.
    ASSERT_GT(monsters, 80);
    std::vector<std::string> splits;
    for (int index = 0; index < monsters; ++index) {
        library->showMonsterWindow(index, 1);
        collectSplits(library->getChildByTag(GameWindow::kTag), splits);
        // The lookup above goes by the same tag for every window, so this one has to go before the
        // next row opens its own.
        GameWindow::close(library);
    }
    EXPECT_THAT(splits, ::testing::IsEmpty());
}

TEST_F(TableTextWrapTest, EveryShopRowWrapsAtPhraseEnds) {
    open(ScreenId::Shop);
    std::vector<std::string> splits;
    collectSplits(m_driver.scene(), splits);
    EXPECT_THAT(splits, ::testing::IsEmpty());
}

TEST_F(TableTextWrapTest, EveryWeaponAndArmorDetailWrapsAtPhraseEnds) {
    open(ScreenId::Equip);
    engine::Node* screen = mainLayer();
    // Half of the 1024-point height gives a window 512 high; the width matters most here, since it
    // decides where the text wraps.
    const engine::Size size(768 * GameWindow::kWidthShare, 1024 * 0.5f);
    const engine::Vec2 centre(384, 512 + GameWindow::kAboveCentre);
    std::vector<std::string> splits;
    for (const auto& [kind, table] :
         {std::pair{GearKind::Weapon, "data/Weapon.plist"}, std::pair{GearKind::Armor, "data/Armor.plist"}}) {
        for (int no = 0; no < DataTable::rowCount(table); ++no) {
            // The test only reads labels and taps nothing, so both callbacks are empty.
            EquipDetailWindow::open(screen, size, centre, {kind, no, 0, 0}, {[] {}, [] {}});
            collectSplits(screen->getChildByTag(GameWindow::kTag), splits);
            GameWindow::close(screen);
        }
    }
    EXPECT_THAT(splits, ::testing::IsEmpty());
}

// The story's lines as the player reads them, every episode at the story window's width.
TEST_F(TableTextWrapTest, EveryStoryLineWrapsAtPhraseEnds) {
    open(ScreenId::Collection);
    std::vector<std::string> splits;
    int shown = 0;
    for (int episode = 1; episode <= ScenarioLayer::kEpisodeCount; ++episode) {
        SCOPED_TRACE(episode);
        char file[32];
        // Episodes count from 1 and are padded to two digits: episode 3 reads
        // story/scenario03.plist.
        std::snprintf(file, sizeof file, "story/scenario%02d.plist", episode);
        const engine::ValueMap story = DataTable::dictionary(file);
        ASSERT_TRUE(story.count("story"));
        const std::size_t lineCount = story.at("story").asValueVector().size();
        ScenarioLayer* layer = ScenarioLayer::create();
        ASSERT_NE(layer, nullptr);
        layer->setScenario(episode);
        mainLayer()->addChild(layer, ScenarioLayer::kTag, ScenarioLayer::kTag);
        for (std::size_t line = 0; line < lineCount; ++line) {
            // Called once per entry of the episode's list, with the labels read after each call.
            layer->showScenario();
            engine::Node* words = layer->getChildByName("WordsLabel");
            shown += words != nullptr ? 1 : 0;
            collectSplits(words, splits);
        }
        layer->removeFromParent();
    }
    // A missing WordsLabel adds no split, so the empty list alone would not prove that any line
    // was read.
    EXPECT_GT(shown, 100) << "the lines were shown";
    EXPECT_THAT(splits, ::testing::IsEmpty());
}

}  // namespace
