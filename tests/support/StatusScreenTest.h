#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/Label.h"
#include "state/EquipManager.h"
#include "tests/support/ScreenTestBase.h"

// The status and equipment screens as a player meets them: the generated pictures and atlases, small
// tables written by the test (so every number on screen is known), a fresh save directory, fresh
// singletons, the desktop activity recording its calls and the log captured. Frames are exactly 1/30 s.
class StatusScreenTest : public ScreenTestBase {
  public:
    static constexpr int kWeaponRows = 16;
    static constexpr int kArmorRows = 4;

  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(prepareTableScreen("town-screen-tests", suiteAndTestName()));
        m_screenshotStem = "/tmp/quillmoor-town-";
        loadAvatarAtlases();

        resetSingletons();
        EquipManager::resetInstance();
        EquipManager::setVisibleAreaSource(nullptr);
        recordActivity();
        captureLog();

        writeTables();
        DataManager::getInstance()->load();
        finishTutorial();
    }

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
        for (const char* name :
             {"やくそう", "上やくそう", "秘伝の霊薬", "経験値の書", "招き小判", "武器強化石", "防具強化石"}) {
            items.emplace_back(ValueMap{{"Buy", Value(10)},
                                        {"Descript", Value("")},
                                        {"FileName", Value("i.png")},
                                        {"Name", Value(name)}});
        }
        writeTable("Item.plist", Value(items));
        ValueVector exp{Value(0), Value(10), Value(20)};
        while (exp.size() < 202) exp.emplace_back(1000);
        writeTable("Exp.plist", Value(exp));
    }
    static int weaponAtk(int row) { return row == 2 ? 4 : 10 + 5 * row; }
    static int armorDef(int row) { return 3 + 2 * row; }

    // --- the saved state ---
    static void ownWeapon(int no, int attr = 0, int plus = 0) {
        if (data()->isNewWeapon(no))
            data()->addNewGear({GearKind::Weapon, no, attr, plus});
        else
            data()->changeWeapon(no, attr, plus);
    }
    static void ownArmor(int no, int attr = 0, int plus = 0) {
        if (data()->isNewArmor(no))
            data()->addNewGear({GearKind::Armor, no, attr, plus});
        else
            data()->changeArmor(no, attr, plus);
    }

    // --- the screen ---
    void start(engine::Scene* scene) { show(scene); }
    // Whether this very line was logged (not a part of one).
    bool logged(const std::string& line) const { return loggedExactly(line) > 0; }
};
