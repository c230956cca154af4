#include <gmock/gmock.h>

#include "BuildSettings.h"
#include "StartupFixture.h"
#include "engine/base/Plist.h"
#include "engine/base/TextureContainer.h"
#include "engine/media/SpriteFrameCache.h"

using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;
using ::testing::ElementsAreArray;

namespace {

std::vector<std::string> files(const std::vector<AudioEvent>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.file);
    return names;
}

const std::vector<std::string> kEffectOrder(AppDelegate::kEffects.begin(), AppDelegate::kEffects.end());

}  // namespace

TEST_F(StartupTest, LaunchConfiguresTheEngineLoadsTheSaveAndStartsWithTheSplash) {
    launch();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30.0);
    EXPECT_EQ(director()->getWinSize(), engine::Size(768, 1024));
    const auto& key = build_settings::kTextureKey;
    EXPECT_EQ(engine::TextureContainer::key(), (engine::TextureKey{key[0], key[1], key[2], key[3]}));
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("avatar/Avatar0.plist"));
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("avatar/Avatar1.plist"));
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.7f);
    EXPECT_THAT(
        files(audioEvents(Kind::PreloadMusic)),
        ElementsAreArray(std::vector<std::string>(AppDelegate::kMusic.begin(), AppDelegate::kMusic.end())));
    EXPECT_THAT(files(audioEvents(Kind::PreloadEffect)), ElementsAreArray(kEffectOrder));
    // No endpoint is configured in tests, so the request fails at once and the AdMob banner is used.
    EXPECT_TRUE(data()->getIsAdMobBanner());
    EXPECT_GT(data()->getWeaponNum(), 0) << "a new game starts with its weapon";
    EXPECT_TRUE(platform::ImobileKit::getInstance().isRegistered(build_settings::kImobileSpotId));
    m_driver.step();
    EXPECT_EQ(screen(), "SplashScene");
}

TEST_F(StartupTest, LeavingTheScreenStopsTheLoopSavesAndRearmsTheReminder) {
    launch();
    m_driver.advance(0.5);
    audio().clearEvents();
    platform::Clock::set(kNow + 100);
    m_app->enterBackground();

    EXPECT_FALSE(director()->isAnimating());
    const engine::ValueMap saved = engine::Plist::getValueMapFromFile(m_dataDir + "data.plist");
    ASSERT_TRUE(saved.count("_backgroundTime"));
    EXPECT_EQ(saved.at("_backgroundTime").asInt(), kNow + 100) << "the departure is written with the save";
    const auto& pending = platform::DesktopActivity::getInstance().pendingNotifications();
    ASSERT_EQ(pending.count(1), 1u);
    EXPECT_EQ(pending.at(1).text, NativeLauncher::kReturnReminderText);
    EXPECT_EQ(pending.at(1).dueAt, kNow + 100 + 43200);
    ASSERT_FALSE(audio().events().empty());
    EXPECT_EQ(audio().events().front().kind, Kind::PauseMusic);
    EXPECT_THAT(files(audioEvents(Kind::UnloadEffect)), ElementsAreArray(kEffectOrder));
    EXPECT_FALSE(audio().isEffectLoaded("se/click.mp3"));
}

TEST_F(StartupTest, TheMusicPausesAndResumesWithTheScreenEvenWhenSwitchedOff) {
    engine::UserDefault::getInstance().setIntegerForKey("bgmKey", 0);
    launch();
    m_driver.advance(0.5);
    audio().clearEvents();
    m_app->enterBackground();
    m_app->enterForeground();
    EXPECT_EQ(audioEvents(Kind::PauseMusic).size(), 1u);
    EXPECT_EQ(audioEvents(Kind::ResumeMusic).size(), 1u);
}

TEST_F(StartupTest, ReturningReloadsTheSaveWithoutDuplicatingItsLists) {
    launch();
    const int weapons = data()->getWeaponNum();
    const int armors = data()->getArmorNum();
    const auto clears = data()->getDungeonClears().size();
    const auto monsters = data()->getMonsterDataList().size();
    data()->addMoney(500);
    m_app->enterBackground();
    // A change that never reached the files is gone after the return.
    data()->addMoney(700);
    audio().clearEvents();
    m_app->enterForeground();

    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(data()->getMoney(), 500u);
    EXPECT_EQ(data()->getWeaponNum(), weapons);
    EXPECT_EQ(data()->getArmorNum(), armors);
    EXPECT_EQ(data()->getDungeonClears().size(), clears);
    EXPECT_EQ(data()->getMonsterDataList().size(), monsters);
    EXPECT_EQ(audio().events().front().kind, Kind::ResumeMusic);
    EXPECT_THAT(files(audioEvents(Kind::PreloadEffect)), ElementsAreArray(kEffectOrder));
    EXPECT_TRUE(audio().isEffectLoaded("se/click.mp3"));
}

TEST_F(StartupTest, ScriptHooksReachTheActivityAndTheHttpClient) {
    launch();
    engine::ApplicationHooks& hooks = m_app->getHooks();
    ASSERT_TRUE(hooks.activity && hooks.calls && hooks.pending);
    activityCalls();
    EXPECT_TRUE(hooks.activity("updateExpNum"));
    EXPECT_EQ(data()->getItemNum(3), 1) << "the entry point granted its boost item";
    EXPECT_FALSE(hooks.activity("noSuchEntry"));
    NativeLauncher::sendScreen("Probe");
    EXPECT_TRUE(contains(hooks.calls(), "Probe"));
    EXPECT_TRUE(hooks.calls().empty()) << "each query returns only the calls since the last one";
    EXPECT_FALSE(hooks.pending());
}

TEST_F(StartupTest, QuittingFromTheWindowSavesFirst) {
    launch();
    data()->addMoney(1234);
    m_app->quit();
    DataManager::resetInstance();
    DataManager::getInstance()->load();
    EXPECT_EQ(DataManager::getInstance()->getMoney(), 1234u);
}
