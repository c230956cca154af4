/*
 * Starts the tutorial at its last step and walks it from the title to the debt screen and back,
 * then opens the debt screen again to see that the lesson and its gift of money do not repeat.
 */
#include "engine/media/MenuItem.h"
#include "shell/TitleScene.h"
#include "tests/town/DebtSceneFixture.h"

namespace {

// The title and the debt screen together, as the program routes them.
using TutorialDebtStepTest = TownScreenTest;

}  // namespace

TEST_F(TutorialDebtStepTest, TheTitlesLastTutorialStepLeadsThroughTheDebtScreenBackToAFreeTitle) {
    startTutorialAt(3);
    show(TitleScene::createScene());
    tap("OkBtn");
    m_driver.step();
    ASSERT_NE(m_driver.findAny("Arrow"), nullptr);
    tap("DebtBtn");
    m_driver.step();
    ASSERT_EQ(screen(), "DebtScene");
    tap("TutorialOkBtn");
    // The fourth column counts units of 10,000 G, so one touch repays 10,000 G and leaves
    // 99,990,000 G of the 100,000,000 G debt.
    tap("UpBtn4");
    tap("OkBtn");
    skipStory();
    ASSERT_EQ(screen(), "TitleScene");
    EXPECT_EQ(find("TutorialWindow"), nullptr) << "the tutorial is over";
    for (const char* name : {"GameBtn", "DictionaryBtn", "DebtBtn", "EqBtn", "ShopBtn"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    tap("DebtBtn");
    m_driver.step();
    ASSERT_EQ(screen(), "DebtScene");
    EXPECT_EQ(find("TutorialWindow"), nullptr);
    EXPECT_EQ(text("MoneyLabel"), "所持金：0G") << "the savings are given once";
    EXPECT_EQ(text("DebtLabel"), "借金残り:99,990,000G");
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:40,000G");
}
