/*
 * Gives each test of the status and equipment screens a known world to run in. SetUp clears the
 * engine and game singletons, points file access at a directory of the test's own, writes small
 * tables there and only then loads the game data from them. A test next adjusts the saved state
 * with the own helpers, calls start with a scene, and drives it by node name through m_driver,
 * which it also uses to read texts back. Log lines arrive in m_log through a sink that TearDown
 * removes again.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/base/TextureContainer.h"
#include "engine/base/UserDefault.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/Driver.h"
#include "engine/media/Image.h"
#include "engine/media/Label.h"
#include "engine/media/Renderer.h"
#include "engine/media/SpriteFrameCache.h"
#include "platform/ActivityBridge.h"
#include "platform/Clock.h"
#include "platform/DesktopActivity.h"
#include "shell/AudioManager.h"
#include "shell/NativeLauncher.h"
#include "shell/OrvoAdManager.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"
#include "state/EquipManager.h"

// The status and equipment screens as a player meets them: the generated pictures and atlases, small
// tables written by the test (so every number on screen is known), a fresh save directory, fresh
// singletons, the desktop activity recording its calls and the log captured. Frames are exactly 1/30 s.
class StatusScreenTest : public ::testing::Test {
  public:
    // Used for both the offscreen renderer and the design resolution, so one design unit is one
    // pixel in a screenshot.
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1024;
    static constexpr std::int32_t kNow = 1800000000;
    // Must match the number of names in weaponFiles, just as kArmorRows must match armorFiles; a
    // count larger than the list would leave null file names at its end.
    static constexpr int kWeaponRows = 16;
    static constexpr int kArmorRows = 4;

  protected:
    // The order matters: paths before anything that reads files, the texture key before the
    // atlases, tables before load. A failed ASSERT here makes googletest skip the test body, yet
    // TearDown still runs.
    void SetUp() override {
        director()->reset();
        director()->setAnimationInterval(1.0 / 30.0);
        director()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::NoBorder);
        m_renderer = engine::Renderer::createOffscreen(kWidth, kHeight);
        ASSERT_NE(m_renderer, nullptr);

        // Suite and test name together form the directory, so two tests never share saves or
        // tables, and what a test wrote stays on disk until that same test runs again.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = std::filesystem::path(QUILLMOOR_BINARY_DIR) / "town-screen-tests" /
                 (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "save");
        std::filesystem::create_directories(m_root / "tables" / "data");
        auto& files = engine::FileUtils::getInstance();
        // The test's own tables directory is listed first, ahead of the generated assets in the
        // build tree and the hand-written ones in the source tree.
        files.setSearchPaths({(m_root / "tables").string() + "/",
                              std::string(QUILLMOOR_BINARY_DIR) + "/assets/",
                              std::string(QUILLMOOR_SOURCE_DIR) + "/assets/"});
        files.setWritablePath((m_root / "save").string() + "/");
        files.setBeforeCommitHook(nullptr);
        // Comes after setWritablePath, so that the values are read again with the new, empty save
        // directory in place.
        engine::UserDefault::getInstance().reload();
        platform::Clock::set(kNow);

        // Atlas textures are encoded with a key, so it has to be set before the loop below loads
        // any frames.
        const auto& key = build_settings::kTextureKey;
        engine::TextureContainer::setKey(key[0], key[1], key[2], key[3]);
        auto& frames = engine::SpriteFrameCache::getInstance();
        // The frame cache is not cleared between tests; the check keeps a later test in the same
        // process from loading both atlases again.
        for (const char* atlas : {"avatar/Avatar0.plist", "avatar/Avatar1.plist"}) {
            if (!frames.isSpriteFramesWithFileLoaded(atlas)) frames.addSpriteFramesWithFile(atlas);
        }

        DataManager::resetInstance();
        DungeonManager::resetInstance();
        EquipManager::resetInstance();
        // A static setting, cleared by its own call next to the instance reset.
        EquipManager::setVisibleAreaSource(nullptr);
        AudioManager::resetInstance();
        OrvoAdManager::resetInstance();
        NativeLauncher::resetState();
        engine::AudioEngine::getInstance().reset();
        platform::ActivityBridge::getInstance().reset();
        platform::DesktopActivity::getInstance().reset();
        platform::DesktopActivity::getInstance().install();
        platform::DesktopActivity::getInstance().recordUrlsOnly();
        // The sink receives this as a bare pointer, which is valid only while the fixture lives;
        // TearDown has to unset it.
        engine::setLogSink(&StatusScreenTest::capture, this);

        writeTables();
        // Reads the tables written just above. The loop after it advances the tutorial until
        // isTutorial turns false, so tests start with the tutorial finished.
        DataManager::getInstance()->load();
        while (data()->isTutorial()) data()->addTutorial();
    }

    // The sink goes first, so nothing logged during the clean-up reaches this fixture. The
    // director and the autorelease pool let go of their objects while the renderer still exists,
    // and the clock returns to system time for whatever runs next.
    void TearDown() override {
        engine::setLogSink(nullptr, nullptr);
        director()->reset();
        engine::AutoreleasePool::getInstance().clear();
        platform::Clock::useSystem();
        m_renderer.reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static DataManager* data() { return DataManager::getInstance(); }

    // --- tables ---
    // The hero: BaseHp 500, BaseAtk 50, BaseDef 50 (level 1: HP 21, attack 6, defence 6).
    // Weapon row r: Atk 10 + 5r, Hit 100 - r, named "武器r"; row 2 is the weak one (Atk 4). Armor row r:
    // Def 3 + 2r, named "防具r". Items: the materials are "武器強化石" (5) and "防具強化石" (6).
    void writeTables() {
        using engine::Value;
        using engine::ValueMap;
        using engine::ValueVector;
        writeTable("Hero.plist",
                   Value(ValueMap{{"BaseHp", Value(500)}, {"BaseAtk", Value(50)}, {"BaseDef", Value(50)}}));
        // The position is the weapon number. The screen adds a suffix to the name: row 1,
        // sword_01, is shown as sword_01_0.png.
        static const char* const weaponFiles[kWeaponRows] = {
            "stick_00",  "sword_01", "dagger_02", "axe_03",   "sword_04", "rapier_05",
            "hammer_06", "spear_07", "dagger_08", "axe_09",   "sword_10", "katana_11",
            "club_12",   "spear_13", "katana_14", "hammer_15"};
        ValueVector weapons;
        for (int r = 0; r < kWeaponRows; ++r) {
            weapons.emplace_back(ValueMap{{"Atk", Value(weaponAtk(r))},
                                          {"CriticalRank", Value(0)},
                                          {"Descript", Value("試験用の武器。")},
                                          {"FileName", Value(weaponFiles[r])},
                                          {"Hit", Value(100 - r)},
                                          {"Name", Value("武器" + std::to_string(r))}});
        }
        writeTable("Weapon.plist", Value(weapons));
        static const char* const armorFiles[kArmorRows] = {"cloth_00", "cloak_01", "leather_02", "scale_03"};
        ValueVector armors;
        for (int r = 0; r < kArmorRows; ++r) {
            armors.emplace_back(ValueMap{{"Def", Value(armorDef(r))},
                                         {"Descript", Value("試験用の防具。")},
                                         {"FileName", Value(armorFiles[r])},
                                         {"Name", Value("防具" + std::to_string(r))}});
        }
        writeTable("Armor.plist", Value(armors));
        ValueVector items;
        // The position is the item number that tests pass to addItem and getItemNum, so a new name
        // may only be appended; inserting one would move the two stones away from 5 and 6.
        for (const char* name :
             {"やくそう", "上やくそう", "秘伝の霊薬", "経験値の書", "招き小判", "武器強化石", "防具強化石"}) {
            items.emplace_back(ValueMap{{"Buy", Value(10)},
                                        {"Descript", Value("")},
                                        {"FileName", Value("i.png")},
                                        {"Name", Value(name)}});
        }
        writeTable("Item.plist", Value(items));
        // Three explicit values, then 1000 until there are 202 entries. The 10 at index 1 is what
        // level 1 needs: with 4 points gained the screen shows 6 to go.
        ValueVector exp{Value(0), Value(10), Value(20)};
        while (exp.size() < 202) exp.emplace_back(1000);
        writeTable("Exp.plist", Value(exp));
    }
    // Gives 10, 15, 4, 25, 30 and so on. Without the exception row 2 would be 20; with it, a
    // higher row number does not always mean a stronger weapon.
    static int weaponAtk(int row) { return row == 2 ? 4 : 10 + 5 * row; }
    static int armorDef(int row) { return 3 + 2 * row; }

    // A failed ASSERT returns from this helper only, so the remaining tables are still written,
    // but the test counts as failed.
    void writeTable(const std::string& name, const engine::Value& root) {
        ASSERT_TRUE(engine::Plist::writeFile(root, (m_root / "tables" / "data" / name).string()));
    }

    // --- the saved state ---
    static void ownWeapon(int no, int attr = 0, int plus = 0) {
        if (data()->isNewWeapon(no))
            data()->addNewWeapon(no, attr, plus);
        else
            data()->changeWeapon(no, attr, plus);
    }
    // The armor counterpart of ownWeapon, with the same two branches.
    static void ownArmor(int no, int attr = 0, int plus = 0) {
        if (data()->isNewArmor(no))
            data()->addNewArmor(no, attr, plus);
        else
            data()->changeArmor(no, attr, plus);
    }

    // --- the screen ---
    void start(engine::Scene* scene) {
        director()->runWithScene(scene);
        m_driver.step();
    }
    engine::Node* find(const std::string& name) const { return m_driver.find(name); }
    // Looks the node up with findAny, whereas find and tap go through the driver's find.
    std::string text(const std::string& name) const { return engine::Driver::text(m_driver.findAny(name)); }
    // Uses EXPECT because googletest allows ASSERT only in functions returning void; the message
    // names the node that was missing.
    bool tap(const std::string& name) {
        engine::Node* node = m_driver.find(name);
        EXPECT_NE(node, nullptr) << name << " is not on screen";
        return m_driver.tap(node);
    }
    void wait(double seconds) { m_driver.advance(seconds); }
    std::string screen() const { return m_driver.screenName(); }

    // File names in the order the engine recorded them, so back() is the latest effect and front()
    // the first since SetUp.
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (const auto& event : engine::AudioEngine::getInstance().playedEffects())
            files.push_back(event.file);
        return files;
    }
    // Compares whole lines; a fragment of a logged line does not match.
    bool logged(const std::string& line) const {
        for (const auto& l : m_log)
            if (l == line) return true;
        return false;
    }

    // Writes what the player sees now to /tmp for a person to look at.
    void keepScreenshot(const std::string& name) {
        engine::Scene* scene = director()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        const engine::RgbaImage shot = m_renderer->screenshot(*scene);
        ASSERT_TRUE(engine::Image::saveFile(shot, "/tmp/quillmoor-town-" + name + ".png"));
    }

    std::unique_ptr<engine::Renderer> m_renderer;
    std::filesystem::path m_root;
    engine::Driver m_driver;
    // Lines logged since SetUp installed the sink, oldest first.
    std::vector<std::string> m_log;

  private:
    // Static because the sink is a plain function plus a pointer, which is cast back to the
    // fixture here. The line is copied into a string, since a string_view does not own its text.
    static void capture(std::string_view line, void* self) {
        static_cast<StatusScreenTest*>(self)->m_log.emplace_back(line);
    }
};
