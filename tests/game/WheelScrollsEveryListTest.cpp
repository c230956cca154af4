/*
 * Opens five screens in turn from one shared save and turns the mouse wheel over the list on each.
 * A list longer than its window has to move by the wheel step and stop at its ends, and a list
 * that fits has to stay where it is. The table of cases also pins which lists overflow with that
 * save.
 */
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/media/KeyFocus.h"
#include "engine/media/ScrollView.h"
#include "game/GameScreens.h"
#include "kit/ScreenId.h"
#include "tests/support/ScreenTestBase.h"

namespace {

// Every screen with a list, opened from the shared save the start_*.qms scripts use, under the wheel.
class WheelScrollsEveryListTest : public ScreenTestBase {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeTempDataDir("quillmoor-wheel-"));
        std::filesystem::create_directories(m_root / "save");
        const std::filesystem::path shared =
            std::filesystem::path(QUILLMOOR_SOURCE_DIR) / "tests" / "scripts" / "start_scene.save";
        for (const auto& file : std::filesystem::directory_iterator(shared))
            std::filesystem::copy_file(file.path(), m_root / "save" / file.path().filename());
        // The save is copied before the file layer is pointed at it, and loading comes last, once
        // the directory is set and the singletons are reset.
        useFiles({builtAssets(), sourceAssets()}, (m_root / "save").string() + "/");
        captureLog();
        fixClock();
        useTextureKey();
        resetDirector();
        resetSingletons();
        recordActivity();
        loadAvatarAtlases();
        data()->load();
    }
};

struct ListCase {
    ScreenId screen;
    const char* list;
    // Whether the shared save gives it more rows than its window shows (a list that fits does not
    // scroll at all).
    bool overflows;
};

}  // namespace

TEST_F(WheelScrollsEveryListTest, TheWheelOverEachListScrollsItWithinItsEnds) {
    const ListCase cases[] = {
        {ScreenId::Shop, "ShopList", true},
        {ScreenId::Library, "LibraryList", true},
        {ScreenId::DungeonSelect, "DungeonList", false},
        {ScreenId::Collection, "EpisodeScroll", false},
        {ScreenId::Equip, "EquipScrollView", false},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(screenName(c.screen));
        ASSERT_TRUE(GameScreens::runFirst(c.screen));
        wait(1.0);
        auto* list = dynamic_cast<engine::ScrollView*>(find(c.list));
        ASSERT_NE(list, nullptr);
        const float top = list->getInnerContainerPosition().y;
        const float bottom = 0.0f;
        // Half a unit of tolerance keeps a rounding difference in the two heights from counting as
        // overflow.
        const bool overflows = list->getDirection() != engine::ScrollView::Direction::NONE &&
                               list->getInnerContainerSize().height > list->getContentSize().height + 0.5f;
        EXPECT_EQ(overflows, c.overflows);

        m_driver.wheel(engine::Driver::centreOf(list), -2);
        // Scrolling down raises the inner container's y from its negative top position towards 0.
        // If two wheel steps are more than the distance left, the position has to stop at 0.
        const float expected = overflows ? std::min(bottom, top + 2 * engine::KeyFocus::kWheelStep) : top;
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, expected) << "two notches towards the player";
        // A thousand notches the other way is meant to overshoot, so landing exactly on the
        // starting position shows the clamp at the top.
        m_driver.wheel(engine::Driver::centreOf(list), 1000);
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top) << "back at the top, and no further";
    }
}
