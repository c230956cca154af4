/*
 * Opens five screens that hold a list, one after another in one test, and turns the wheel over the
 * centre of each list. The table says which lists overflow: those must move by two wheel steps or
 * stop at their end, and the others must stay put. A long turn back must then leave each list
 * where it began.
 */
#include <algorithm>
#include <string>

#include "engine/media/KeyFocus.h"
#include "engine/media/ScrollView.h"
#include "game/GameScreens.h"
#include "kit/ScreenId.h"
#include "tests/game/StartSceneFixture.h"

namespace {

// Every screen with a list, opened from the shared save, under the wheel.
class WheelScrollsEveryListTest : public StartSceneTest {};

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
        // Half a unit of slack keeps a rounding difference in height from counting as overflow.
        const bool overflows = list->getDirection() != engine::ScrollView::Direction::NONE &&
                               list->getInnerContainerSize().height > list->getContentSize().height + 0.5f;
        EXPECT_EQ(overflows, c.overflows);

        m_driver.wheel(engine::Driver::centreOf(list), -2);
        // The container's y rises towards 0 as the list scrolls down: from -50 with a step of 40,
        // two notches would give 30, held to 0.
        const float expected = overflows ? std::min(bottom, top + 2 * engine::KeyFocus::kWheelStep) : top;
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, expected) << "two notches towards the player";
        m_driver.wheel(engine::Driver::centreOf(list), 1000);
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top) << "back at the top, and no further";
    }
}
