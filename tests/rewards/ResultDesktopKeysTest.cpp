/*
 * Drives the result screen with desktop key presses and checks what Escape, Tab, the arrows and
 * Enter do with no window open, over a plain reward window and over the swap question. The tests
 * set up their state through the shared fixture, send keys through the driver, then read the
 * scene, the key focus or the director. Where a key must have stored something, the data manager
 * is reset and loaded again, so the answer comes from the save and not from memory.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ResultSceneFixture.h"
#include "engine/core/KeyCode.h"
#include "engine/media/KeyFocus.h"
#include "kit/CloseLayer.h"

namespace {

using engine::KeyCode;

// The result screen's reward windows under a desktop player's Escape and keyboard.
class ResultDesktopKeysTest : public ResultSceneTest {
  protected:
    void SetUp() override {
        ResultSceneTest::SetUp();
        finishTutorial();
        data()->save();
    }
    bool exitAsked() const { return result()->getChildByTag(CloseLayer::kTag) != nullptr; }
    static std::vector<std::string> reachableNames() {
        std::vector<std::string> names;
        for (const engine::Node* button : engine::KeyFocus::reachableButtons())
            names.push_back(button->getName());
        // Sorted so that a test can state which buttons are reachable without depending on the
        // order they are returned in.
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(ResultDesktopKeysTest, EscapeClosesARewardWindowAsItsCloseButtonWould) {
    openAlone(money(500));
    ASSERT_TRUE(windowOpen());
    const std::size_t clicksBefore = effectCount("se/click.mp3");
    m_driver.key(KeyCode::Escape);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(effectCount("se/click.mp3"), static_cast<int>(clicksBefore) + 1) << "the close button's click";
    EXPECT_FALSE(exitAsked()) << "closing the window is all the key does";
}

TEST_F(ResultDesktopKeysTest, EscapeLeavesTheSwapQuestionWaitingForItsAnswer) {
    // Owning armor 1 beforehand is what makes a drop of armor 1 ask the swap question; otherwise
    // it would open as new gear.
    data()->addNewGear({GearKind::Armor, 1, 2, 20});
    openAlone(armor(1, 0, 9));
    ASSERT_NE(find("ChangeBtn"), nullptr);
    m_driver.key(KeyCode::Escape);
    m_driver.key(KeyCode::Escape);
    EXPECT_TRUE(windowOpen());
    EXPECT_FALSE(exitAsked());
    EXPECT_FALSE(director()->isEnding());

    // The phone's back key is unchanged: it asks to quit over any window.
    m_driver.back();
    EXPECT_TRUE(exitAsked());
}

// The result screen has no way back (its two buttons go on), so Escape is the phone's back key; over the
// question it answers "No", and only "Yes" (or the phone's second back key) saves and quits.
TEST_F(ResultDesktopKeysTest, WithNoWindowEscapeAsksToQuitAndOnlyYesSavesAndQuits) {
    startWith(money(7));
    // Added after SetUp's save, so that save cannot account for the balance read back at the end.
    data()->addMoney(1234);
    m_driver.key(KeyCode::Escape);
    ASSERT_TRUE(exitAsked());
    m_driver.key(KeyCode::Escape);
    m_driver.step();
    EXPECT_FALSE(exitAsked());
    EXPECT_FALSE(director()->isEnding());

    m_driver.key(KeyCode::Escape);
    ASSERT_TRUE(exitAsked());
    m_driver.key(KeyCode::Enter);
    m_driver.step();
    EXPECT_FALSE(exitAsked()) << "Enter keeps the game: the focus starts on No";
    EXPECT_FALSE(director()->isEnding());

    m_driver.key(KeyCode::Escape);
    m_driver.key(KeyCode::LeftArrow);
    EXPECT_EQ(engine::KeyFocus::shownFocus()->getName(), "NoBtn") << "the first key shows where it starts";
    m_driver.key(KeyCode::LeftArrow);
    EXPECT_EQ(engine::KeyFocus::shownFocus()->getName(), "YesBtn");
    m_driver.key(KeyCode::Enter);
    EXPECT_TRUE(director()->isEnding());
    // Taken from memory before the reset, to be compared with what the load finds.
    const std::uint64_t money = data()->getMoney();
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getMoney(), money) << "saved before quitting";
}

TEST_F(ResultDesktopKeysTest, TheKeyFocusStaysOnTheSwapQuestionAndEnterAnswersIt) {
    data()->addNewGear({GearKind::Armor, 1, 2, 20});
    openAlone(armor(1, 0, 9));
    EXPECT_EQ(reachableNames(), (std::vector<std::string>{"ChangeBtn", "NotChangeBtn"}))
        << "nothing behind the window";
    std::vector<std::string> visited;
    // Four presses over two buttons make two full rounds, which shows that Tab wraps. They end on
    // NotChangeBtn, so the Enter below keeps the owned copy.
    for (int i = 0; i < 4; ++i) {
        m_driver.key(KeyCode::Tab);
        visited.push_back(engine::KeyFocus::shownFocus()->getName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"ChangeBtn", "NotChangeBtn", "ChangeBtn", "NotChangeBtn"}));
    m_driver.key(KeyCode::Enter);
    EXPECT_FALSE(windowOpen());
    DataManager::resetInstance();
    data()->load();
    // Owned +20 and dropped +9 give 20 + 9 + 1 = 30.
    EXPECT_EQ(data()->getArmor(1).plus, 30) << "kept: the owned copy grew by the drop's plus and one";
}
