/*
 * Runs the real start-up through the application delegate and follows it into the background, back
 * again and out through quitting. One group of tests checks what launching sets up and what
 * leaving and returning do to the loop, the sounds, the reminder and the save. The other makes
 * saving fail or damages a file, then checks the notice, the files on disk and the data in memory
 * against each other. To see what really reached the disk, the tests reset the data singleton and
 * load again. Faults are set up before the call that should meet them and lifted before the save
 * that should succeed.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "BuildSettings.h"
#include "StartupFixture.h"
#include "engine/base/Plist.h"
#include "engine/base/TextureContainer.h"
#include "engine/media/CurlLibrary.h"
#include "engine/media/SpriteFrameCache.h"
#include "kit/SaveFailureNotice.h"

using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;
using ::testing::ElementsAreArray;

namespace {

// Keeps the order and the duplicates of the events, so a comparison also catches a sound loaded
// twice or out of turn.
std::vector<std::string> files(const std::vector<AudioEvent>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.file);
    return names;
}

const std::vector<std::string> kEffectOrder(AppDelegate::kEffects.begin(), AppDelegate::kEffects.end());

// Reads the raw bytes, so two results compare a file exactly. A file that cannot be opened gives
// an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The notices on the scene itself (they sit above the screen and its windows).
int noticesOn(const engine::Scene* scene) {
    int count = 0;
    // Only direct children of the scene are counted; each matching tag adds one.
    for (const engine::Node* child : scene->getChildren())
        count += child->getTag() == SaveFailureNotice::kTag;
    return count;
}

}  // namespace

TEST_F(StartupTest, LaunchConfiguresTheEngineLoadsTheSaveAndStartsWithTheSplash) {
    launch();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30.0);
    EXPECT_EQ(director()->getWinSize(), engine::Size(768, 1024));
    const auto& key = build_settings::kTextureKey;
    EXPECT_EQ(engine::TextureContainer::key(), (engine::TextureKey{key[0], key[1], key[2], key[3]}));
    // The hero's atlases wait for his first frame: the splash does not decode them.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // Both checks must come before the frame lookup below, since asking for a single frame by name
    // loads both atlases.
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("avatar/Avatar0.plist"));
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("avatar/Avatar1.plist"));
    EXPECT_NE(frames.getSpriteFrameByName("axe_03_0.png"), nullptr);
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("avatar/Avatar0.plist"));
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("avatar/Avatar1.plist"));
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.7f);
    EXPECT_THAT(
        files(audioEvents(Kind::PreloadMusic)),
        ElementsAreArray(std::vector<std::string>(AppDelegate::kMusic.begin(), AppDelegate::kMusic.end())));
    EXPECT_THAT(files(audioEvents(Kind::PreloadEffect)), ElementsAreArray(kEffectOrder));
    // No endpoint is configured in tests, so the request fails at once and the AdMob banner is used.
    EXPECT_TRUE(data()->getIsAdMobBanner());
    EXPECT_FALSE(engine::CurlLibrary::isLoaded()) << "no request was made, so libcurl is not loaded";
    EXPECT_GT(data()->gear().count(GearKind::Weapon), 0) << "a new game starts with its weapon";
    EXPECT_TRUE(platform::ImobileKit::getInstance().isRegistered(build_settings::kImobileSpotId));
    m_driver.step();
    EXPECT_EQ(screen(), "SplashScene");
}

TEST_F(StartupTest, LeavingTheScreenStopsTheLoopSavesAndRearmsTheReminder) {
    launch();
    m_driver.advance(0.5);
    audio().clearEvents();
    // Moving the clock just before leaving ties both the saved time and the reminder to this
    // moment: kNow + 100 is saved, and the reminder falls due 43200 seconds, twelve hours, after
    // it.
    platform::Clock::set(kNow + 100);
    m_app->enterBackground();

    EXPECT_FALSE(director()->isAnimating());
    // Reads the file itself and not the data singleton, so the value is known to have been
    // written.
    const engine::ValueMap saved = engine::Plist::getValueMapFromFile(m_dataDir + "data.plist");
    ASSERT_TRUE(saved.count("_backgroundTime"));
    EXPECT_EQ(saved.at("_backgroundTime").asInt(), kNow + 100) << "the departure is written with the save";
    const auto& pending = platform::DesktopActivity::getInstance().pendingNotifications();
    // Checked with an assertion that stops the test, since at(1) below would throw without the
    // entry.
    ASSERT_EQ(pending.count(1), 1u);
    EXPECT_EQ(pending.at(1).text, NativeLauncher::kReturnReminderText);
    EXPECT_EQ(pending.at(1).dueAt, kNow + 100 + 43200);
    ASSERT_FALSE(audio().events().empty());
    // The music pauses before any effect is unloaded, so the pause has to be the first event since
    // the clearing.
    EXPECT_EQ(audio().events().front().kind, Kind::PauseMusic);
    EXPECT_THAT(files(audioEvents(Kind::UnloadEffect)), ElementsAreArray(kEffectOrder));
    EXPECT_FALSE(audio().isEffectLoaded("se/click.mp3"));
}

TEST_F(StartupTest, TheMusicPausesAndResumesWithTheScreenEvenWhenSwitchedOff) {
    // Set before launching, so the music setting is already off when the application starts.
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
    // The counts are taken before the round trip; a reload that appended to the lists instead of
    // replacing them would make them larger afterwards.
    const int weapons = data()->gear().count(GearKind::Weapon);
    const int armors = data()->gear().count(GearKind::Armor);
    const auto clears = data()->getDungeonClears().size();
    const auto monsters = data()->getMonsterDataList().size();
    // The 500 is saved on entering the background, while the 700 added later stays in memory only.
    // Returning reloads the file, so the money ends at 500 and not at 1200.
    data()->addMoney(500);
    m_app->enterBackground();
    // A change that never reached the files is gone after the return.
    data()->addMoney(700);
    audio().clearEvents();
    m_app->enterForeground();

    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(data()->getMoney(), 500u);
    EXPECT_EQ(data()->gear().count(GearKind::Weapon), weapons);
    EXPECT_EQ(data()->gear().count(GearKind::Armor), armors);
    EXPECT_EQ(data()->getDungeonClears().size(), clears);
    EXPECT_EQ(data()->getMonsterDataList().size(), monsters);
    // Resuming comes first here, ahead of the effects being loaded again.
    EXPECT_EQ(audio().events().front().kind, Kind::ResumeMusic);
    EXPECT_THAT(files(audioEvents(Kind::PreloadEffect)), ElementsAreArray(kEffectOrder));
    EXPECT_TRUE(audio().isEffectLoaded("se/click.mp3"));
}

TEST_F(StartupTest, ScriptHooksReachTheActivityAndTheHttpClient) {
    launch();
    engine::ApplicationHooks& hooks = m_app->getHooks();
    ASSERT_TRUE(hooks.activity && hooks.calls && hooks.pending);
    // Takes the calls recorded during the launch, so they do not mix with those made below.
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
    // Without this reset the amount would be read from memory and would prove nothing about the
    // save.
    DataManager::resetInstance();
    DataManager::getInstance()->load();
    EXPECT_EQ(DataManager::getInstance()->getMoney(), 1234u);
}

TEST_F(StartupTest, AFailedSaveShowsTheNoticeOnceKeepsTheOldSaveAndTheNextSaveTriesAgain) {
    // A finished tutorial keeps the prologue off the title, so the notice is the only thing that
    // opens there.
    saveWithTutorialAt(DataManager::kTutorialDone);
    launch();
    m_driver.advance(10.0);
    ASSERT_EQ(screen(), "TitleScene");
    EXPECT_EQ(noticesOn(m_driver.scene()), 0) << "a writable directory gives no notice";
    // Taken after reaching the title and before the first failing save, so the later comparison
    // covers just the failed attempts.
    const std::string before = fileText(m_dataDir + "data.plist");

    // The hook runs before a written file takes its place; returning false makes the save fail and
    // leaves the old file there.
    engine::FileUtils::getInstance().setBeforeCommitHook([](const std::string&) { return false; });
    data()->addMoney(2500);
    EXPECT_FALSE(data()->save());
    m_driver.step();
    EXPECT_FALSE(data()->save()) << "the disk is still full";
    m_driver.step();
    EXPECT_EQ(noticesOn(m_driver.scene()), 1) << "one window, however many saves fail";
    EXPECT_EQ(text(SaveFailureNotice::kTextName), SaveFailureNotice::kSaveFailedText);
    EXPECT_EQ(fileText(m_dataDir + "data.plist"), before) << "the old save stays whole";
    keepScreenshot("save-failure-over-title");

    ASSERT_TRUE(tap(SaveFailureNotice::kOkName));
    EXPECT_EQ(noticesOn(m_driver.scene()), 0);
    EXPECT_EQ(screen(), "TitleScene");
    engine::FileUtils::getInstance().setBeforeCommitHook(nullptr);
    EXPECT_TRUE(data()->save()) << "the state stayed in memory for the next save";
    m_driver.step();
    EXPECT_EQ(noticesOn(m_driver.scene()), 0);
    // The expected amount is taken from memory and then compared with a fresh load, which shows
    // that the 2500 added during the failure was written by the retry.
    const std::uint64_t money = data()->getMoney();
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getMoney(), money);
}

TEST_F(StartupTest, ADataDirectoryThatCannotBeWrittenIsNamedBeforeAnyPlay) {
    // A file where the directory should be: it cannot be created, whoever runs the tests.
    const std::string blocker = m_root.string() + "/blocker";
    std::ofstream(blocker) << "not a directory";
    const std::string directory = blocker + "/save";
    // Replaces the directory chosen in the set-up. It must happen before the launch, which is when
    // the directory is found to be unusable.
    useFiles({builtAssets()}, directory + "/");
    launch();
    m_driver.step();
    ASSERT_EQ(screen(), "SplashScene");
    ASSERT_EQ(noticesOn(m_driver.scene()), 1) << "over the splash, before the first screen of play";
    EXPECT_NE(text(SaveFailureNotice::kTextName).find(directory), std::string::npos)
        << text(SaveFailureNotice::kTextName);
    EXPECT_NE(text(SaveFailureNotice::kTextName).find("保存されません"), std::string::npos);
    EXPECT_TRUE(logged(directory));
    keepScreenshot("save-directory-over-splash");

    // A new game opens the prologue on the title, whose save fails as well: still the one notice.
    m_driver.advance(10.0);
    ASSERT_EQ(screen(), "TitleScene");
    EXPECT_EQ(noticesOn(m_driver.scene()), 1) << "it waits for the player through the screen changes";
    EXPECT_NE(text(SaveFailureNotice::kTextName).find(directory), std::string::npos);
    ASSERT_TRUE(tap(SaveFailureNotice::kOkName));
    EXPECT_EQ(noticesOn(m_driver.scene()), 0);
    EXPECT_NE(find("SkipBtn"), nullptr) << "the game goes on, without saving";
}

// Start-up used to mend a damaged save file by file, mixing two saves, and say nothing.
TEST_F(StartupTest, ADamagedSaveIsRestoredWholeFromThePreviousOneAndThePlayerIsToldOnce) {
    data()->load();
    while (data()->getTutorial() < DataManager::kTutorialDone) data()->addTutorial();
    data()->addMoney(1000);
    data()->addItem(5, 3);
    // First of two saves, which differ in three values: this one holds money 1000, three of item 5
    // and weapon plus 0; the next holds 988, two and plus 1.
    ASSERT_TRUE(data()->save());
    data()->useMoney(12);
    data()->useItem(5, 1);
    data()->enhanceWeapon(0, 1);
    ASSERT_TRUE(data()->save());
    DataManager::resetInstance();
    // Empties one file of the newer save. Mending that file alone would give 988 money with plus
    // 0, so the checks below ask for all three values of the older save.
    std::ofstream(m_dataDir + "equip.plist", std::ios::trunc).flush();

    launch();
    m_driver.step();
    ASSERT_EQ(noticesOn(m_driver.scene()), 1);
    EXPECT_EQ(text(SaveFailureNotice::kTextName), SaveFailureNotice::kPreviousSaveText);
    EXPECT_EQ(data()->getMoney(), 1000u) << "the money of the save whose plus is loaded";
    EXPECT_EQ(data()->getWeapon(0).plus, 0);
    EXPECT_EQ(data()->getItemNum(5), 3);
    keepScreenshot("save-recovered-over-splash");
    ASSERT_TRUE(tap(SaveFailureNotice::kOkName));
    m_driver.advance(10.0);
    ASSERT_EQ(screen(), "TitleScene");
    EXPECT_EQ(noticesOn(m_driver.scene()), 0) << "said once";
}

// With the disk full, an enhancement, the background and the foreground used to reload the old money over
// the new plus: the enhancement was free, and the next save kept it.
TEST_F(StartupTest, AFailedSaveThenTheBackgroundKeepsMemoryAndTheForegroundSavesItAgain) {
    saveWithTutorialAt(DataManager::kTutorialDone);
    launch();
    m_driver.advance(10.0);
    ASSERT_EQ(screen(), "TitleScene");
    data()->addMoney(1000);
    data()->addItem(5, 3);
    ASSERT_TRUE(data()->save());

    engine::FileUtils::getInstance().setBeforeCommitHook([](const std::string&) { return false; });
    // Memory now holds 988 money, two of item 5 and plus 4, while the disk still has 1000, three
    // and the old plus.
    data()->useMoney(12);
    data()->useItem(5, 1);
    data()->enhanceWeapon(0, 4);
    EXPECT_FALSE(data()->save());
    m_app->applicationDidEnterBackground();
    // Lifted between the two calls: the save on leaving fails, and the one on returning succeeds.
    // A reload on return would bring the 1000 back.
    engine::FileUtils::getInstance().setBeforeCommitHook(nullptr);
    m_app->applicationWillEnterForeground();
    EXPECT_EQ(data()->getWeapon(0).plus, 4);
    EXPECT_EQ(data()->getMoney(), 988u) << "spent once";
    EXPECT_EQ(data()->getItemNum(5), 2);
    EXPECT_FALSE(data()->didLastSaveFail()) << "saved again on return";

    // The checks above read memory; this load repeats them against the disk.
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getWeapon(0).plus, 4);
    EXPECT_EQ(data()->getMoney(), 988u);
}
