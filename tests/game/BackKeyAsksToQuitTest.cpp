#include <cstdint>
#include <string>

#include "game/GameScreens.h"
#include "kit/CloseLayer.h"
#include "kit/ScreenId.h"
#include "state/DataManager.h"
#include "tests/game/StartSceneFixture.h"

namespace {

// On every screen without a window of its own open, the phone's back key asks whether to quit (the exit
// confirmation on the screen, above everything), and a second one saves and ends the application.
class BackKeyAsksToQuitTest : public StartSceneTest, public ::testing::WithParamInterface<ScreenId> {};

TEST_P(BackKeyAsksToQuitTest, TheFirstPressAsksAndTheSecondSavesAndEnds) {
    const std::string name = screenName(GetParam());
    ASSERT_TRUE(GameScreens::runFirst(GetParam()));
    wait(1.0);
    ASSERT_EQ(screen(), name);
    m_driver.back();
    engine::Node* layer = mainLayer();
    ASSERT_NE(layer, nullptr);
    const engine::Node* question = layer->getChildByTag(CloseLayer::kTag);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getLocalZOrder(), CloseLayer::kTag);
    EXPECT_EQ(screen(), name) << "the player stays until they answer";
    EXPECT_FALSE(director()->isEnding());

    // Whatever the state holds by then is what the second press saves.
    const std::uint64_t money = data()->getMoney() + 7;
    data()->addMoney(7);
    m_driver.back();
    EXPECT_TRUE(director()->isEnding());
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getMoney(), money) << "saved before ending";
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyAsksToQuitTest,
                         ::testing::Values(ScreenId::DungeonSelect, ScreenId::Battle, ScreenId::Library,
                                           ScreenId::Equip, ScreenId::Shop, ScreenId::Status, ScreenId::Debt,
                                           ScreenId::Collection),
                         [](const auto& caseInfo) { return std::string(screenName(caseInfo.param)); });

}  // namespace
