#include <memory>
#include <optional>
#include <string>

#include "engine/core/KeyCode.h"
#include "engine/media/KeyFocus.h"
#include "game/GameScreens.h"
#include "kit/CloseLayer.h"
#include "kit/ScreenId.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"
#include "tests/game/StartSceneFixture.h"

namespace {

using engine::KeyCode;

// Every screen, opened from the shared save the start_*.qms scripts use, under a desktop player's Escape.
class EscapeGoesBackTest : public StartSceneTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartSceneTest::SetUp());
        // The scripts' seed: the result screen's first box holds the boss's gold, a window with a close
        // button.
        platform::Random::setSource(std::make_shared<platform::SeededRandom>(1));
    }

    void open(ScreenId screen) {
        ASSERT_TRUE(GameScreens::runFirst(screen));
        wait(1.0);
        ASSERT_EQ(m_driver.screenName(), screenName(screen));
    }
    bool exitAsked() const { return find("CloseWindow") != nullptr; }
    bool visible(const char* name) const {
        const engine::Node* node = find(name);
        return node != nullptr && engine::Driver::isVisible(node);
    }
    void escape() {
        m_driver.key(KeyCode::Escape);
        wait(1.0);
    }
};

struct EscapeCase {
    ScreenId screen;
    // Where Escape with no window open leads; nothing: the screen has no way back and asks to quit.
    std::optional<ScreenId> back;
    // A button that opens one of the screen's windows (or the story player), and what it opens.
    const char* opener;
    const char* window;
};

const EscapeCase kCases[] = {
    {ScreenId::Title, std::nullopt, "SettingBtn", "SettingWindow"},
    {ScreenId::Shop, ScreenId::Title, "BuyBtn0", "ItemWindow"},
    {ScreenId::DungeonSelect, ScreenId::Title, "DungeonBtn0", "DungeonWindow"},
    {ScreenId::Library, ScreenId::Title, "MonsterBtn0", "MonsterWindow"},
    {ScreenId::Collection, ScreenId::Debt, "EpisodeBtn3", "TextWindow"},
    {ScreenId::Debt, ScreenId::Title, nullptr, nullptr},
    {ScreenId::Status, ScreenId::Title, "WeaponEnhance", "EnhanceWindow"},
    {ScreenId::Equip, ScreenId::Status, "WeaponBtn0", "EqWindow"},
    {ScreenId::Result, std::nullopt, "TreasureBoxBtn00", "GetItemWindow"},
    {ScreenId::Battle, std::nullopt, "ItemBtn", "ItemWindow"},
};

}  // namespace

TEST_F(EscapeGoesBackTest, WithNoWindowEscapePressesTheWayBackOrAsksToQuitWhereThereIsNone) {
    for (const EscapeCase& c : kCases) {
        SCOPED_TRACE(screenName(c.screen));
        ASSERT_NO_FATAL_FAILURE(open(c.screen));
        escape();
        if (c.back) {
            EXPECT_EQ(m_driver.screenName(), screenName(*c.back));
            EXPECT_FALSE(exitAsked());
            continue;
        }
        EXPECT_EQ(m_driver.screenName(), screenName(c.screen));
        ASSERT_TRUE(exitAsked());
        // Over the question Escape answers "No"; the game goes on where it was.
        escape();
        EXPECT_FALSE(exitAsked());
        EXPECT_FALSE(director()->isEnding());
        EXPECT_EQ(m_driver.screenName(), screenName(c.screen));
    }
}

TEST_F(EscapeGoesBackTest, OverAWindowEscapeClosesItAndTheScreenStays) {
    for (const EscapeCase& c : kCases) {
        if (c.opener == nullptr) continue;
        SCOPED_TRACE(screenName(c.screen));
        ASSERT_NO_FATAL_FAILURE(open(c.screen));
        ASSERT_TRUE(m_driver.tap(c.opener));
        wait(1.5);
        ASSERT_TRUE(visible(c.window)) << c.window;
        escape();
        EXPECT_FALSE(visible(c.window)) << c.window;
        EXPECT_EQ(m_driver.screenName(), screenName(c.screen));
        EXPECT_FALSE(exitAsked());
    }
}

TEST_F(EscapeGoesBackTest, ThePhoneBackKeyStillOnlyAsksAndASecondOneQuits) {
    ASSERT_NO_FATAL_FAILURE(open(ScreenId::Shop));
    m_driver.back();
    EXPECT_TRUE(exitAsked());
    EXPECT_EQ(m_driver.screenName(), "ShopScene");
    m_driver.back();
    EXPECT_TRUE(director()->isEnding());
}
