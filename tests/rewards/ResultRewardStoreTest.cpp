#include <sys/stat.h>

#include <functional>
#include <string>

#include "ResultSceneFixture.h"
#include "state/Gear.h"

namespace {

// A reward used to be stored by its window (or only by the swap/keep answer), so an exit or a kill
// during the box's flip or over an unanswered window lost it. These read the save files as the next
// launch would.
class ResultStoreTest : public ResultSceneTest {
  protected:
    // The saved state as a new process reads it.
    static void reload() {
        DataManager::resetInstance();
        data()->load();
    }
    // Which file version the save directory holds: a save that rewrites the file changes it.
    std::string versionOf(const std::string& file) const {
        struct stat info {};
        if (stat((m_root / "save" / file).c_str(), &info) != 0) return "missing";
        return std::to_string(info.st_ino) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
               std::to_string(info.st_mtim.tv_nsec);
    }
    std::string savedVersion() const { return versionOf("data.plist") + " " + versionOf("equip.plist"); }
};

struct StoreCase {
    const char* what;
    DropList drop;
    // The saved state before the visit.
    std::function<void()> before;
    // Whether the state read back holds the reward.
    std::function<bool()> stored;
};

std::vector<StoreCase> storeCases() {
    return {
        {"gold", ResultSceneTest::money(1234), [] { DataManager::getInstance()->addMoney(5000); },
         [] { return DataManager::getInstance()->getMoney() == 6234u; }},
        {"items", ResultSceneTest::item(0, 3), [] { DataManager::getInstance()->addItem(0, 10); },
         [] { return DataManager::getInstance()->getItemNum(0) == 13; }},
        {"a new weapon", ResultSceneTest::weapon(1, 2, 7), [] {},
         [] {
             return DataManager::getInstance()->getWeapon(1) == Gear{GearKind::Weapon, 1, 2, 7};
         }},
        {"a new armor", ResultSceneTest::armor(1, 3, 4), [] {},
         [] {
             return DataManager::getInstance()->getArmor(1) == Gear{GearKind::Armor, 1, 3, 4};
         }},
        {"an owned weapon, kept", ResultSceneTest::weapon(1, 3, 4),
         [] {
             DataManager::getInstance()->addNewGear({GearKind::Weapon, 1, 1, 2});
         },
         [] {
             return DataManager::getInstance()->getWeapon(1) == Gear{GearKind::Weapon, 1, 1, 7};
         }},
        {"an owned armor, kept", ResultSceneTest::armor(1, 0, 9),
         [] {
             DataManager::getInstance()->addNewGear({GearKind::Armor, 1, 2, 20});
         },
         [] {
             return DataManager::getInstance()->getArmor(1) == Gear{GearKind::Armor, 1, 2, 30};
         }},
    };
}

TEST_F(ResultStoreTest, EveryRewardIsOnDiskTheMomentItsBoxIsChosen) {
    for (const StoreCase& c : storeCases()) {
        SCOPED_TRACE(c.what);
        freshSave();
        finishTutorial();
        c.before();
        data()->save();
        startWith(c.drop);
        tap(boxButton(boxOf(c.drop)));
        EXPECT_EQ(text("KeyNumLabel"), "×0");
        EXPECT_FALSE(windowOpen()) << "the box is still turning";
        // Killed now: nothing else gets the chance to save.
        reload();
        EXPECT_TRUE(c.stored());
    }
}

TEST_F(ResultStoreTest, QuittingDuringTheFlipStillHasTheGoldStored) {
    data()->addMoney(5000);
    startWith(money(1234));
    tap(boxButton(boxOf(money(1234))));
    wait(0.2);
    ASSERT_FALSE(windowOpen());
    m_driver.back();
    m_driver.back();
    ASSERT_TRUE(director()->isEnding()) << "the exit confirmation's second back key ends the game";
    reload();
    EXPECT_EQ(data()->getMoney(), 6234u);
}

// Unanswered, the swap question leaves the owned copy kept: its attribute stays and its plus value grows
// by the drop's and one, which is never weaker than the swap would be.
TEST_F(ResultStoreTest, BackTwiceOverTheOwnedEquipmentWindowLeavesItKept) {
    for (const bool isWeapon : {true, false}) {
        SCOPED_TRACE(isWeapon ? "weapon" : "armor");
        freshSave();
        finishTutorial();
        if (isWeapon)
            data()->addNewGear({GearKind::Weapon, 1, 2, 5});
        else
            data()->addNewGear({GearKind::Armor, 1, 2, 5});
        data()->save();
        const DropList drop = isWeapon ? weapon(1, 3, 40) : armor(1, 3, 40);
        openAlone(drop);
        ASSERT_NE(find("ChangeBtn"), nullptr);
        m_driver.back();
        m_driver.back();
        ASSERT_TRUE(director()->isEnding());
        reload();
        const int attr = isWeapon ? data()->getWeapon(1).attr : data()->getArmor(1).attr;
        const int plus = isWeapon ? data()->getWeapon(1).plus : data()->getArmor(1).plus;
        EXPECT_EQ(attr, 2);
        EXPECT_EQ(plus, 46);
    }
}

TEST_F(ResultStoreTest, TheWindowsOnlyShowWhatTheBoxStored) {
    for (const StoreCase& c : storeCases()) {
        SCOPED_TRACE(c.what);
        freshSave();
        finishTutorial();
        c.before();
        startWith(c.drop);
        tap(boxButton(boxOf(c.drop)));
        const std::string chosen = savedVersion();
        wait(kOpenSeconds);
        ASSERT_TRUE(windowOpen());
        EXPECT_EQ(savedVersion(), chosen) << "showing the window saved again";
        tap(find("CloseBtn") ? "CloseBtn" : "NotChangeBtn");
        EXPECT_FALSE(windowOpen());
        EXPECT_EQ(savedVersion(), chosen) << "closing (or keeping) has nothing more to store";
        reload();
        EXPECT_TRUE(c.stored());
    }
}

TEST_F(ResultStoreTest, SwappingReplacesTheStoredKeepWithOneMoreSave) {
    data()->addNewGear({GearKind::Armor, 1, 2, 20});
    openAlone(armor(1, 0, 9));
    const std::string chosen = savedVersion();
    tap("ChangeBtn");
    EXPECT_NE(savedVersion(), chosen);
    reload();
    EXPECT_EQ(data()->getArmor(1), (Gear{GearKind::Armor, 1, 0, 9}));
}

}  // namespace
