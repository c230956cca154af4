/*
 * Plays the equipment list as a user would: it taps and drags, then reads back texts, colours,
 * positions, sounds, the log and the stored choice. Each test first sets up the owned and equipped
 * pieces, then opens the list, since the screen is built from that state. Tapping a piece opens a
 * window that compares it with the equipped one, and the window's equip button makes the change.
 * The weapon and armor lists are the same scene, told apart by the mode held in EquipManager.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/media/Driver.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/ScrollView.h"
#include "engine/media/Sprite.h"
#include "kit/EquipCompare.h"
#include "kit/RewardIcon.h"
#include "rewards/EquipScene.h"
#include "state/BattleFormulas.h"
#include "state/BattleHero.h"
#include "state/EquipManager.h"
#include "tests/support/StatusScreenTest.h"

namespace {

class EquipSceneTest : public StatusScreenTest {
  protected:
    EquipScene* openList(int mode) {
        // createScene takes no argument, so the mode has to be in EquipManager beforehand: 0 lists
        // weapons, 1 lists armor.
        EquipManager::getInstance()->setMode(mode);
        start(EquipScene::createScene());
        return equipScene();
    }
    // Looks the layer up among the running scene's children on every call, so it follows a scene
    // change. The result is null when no scene runs or another screen is showing.
    EquipScene* equipScene() const {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<EquipScene*>(child)) return layer;
        return nullptr;
    }
    engine::Vec2 centreOf(const std::string& name) const {
        engine::Node* node = m_driver.findAny(name);
        // A fatal assertion cannot be used in a function that returns a value, so a missing node
        // is recorded as a failure and the zero point returned, which lets the test carry on
        // without a crash.
        EXPECT_NE(node, nullptr) << name;
        return node != nullptr ? engine::Driver::centreOf(node) : engine::Vec2::ZERO;
    }
    // The marker sits on the icon of that row.
    void expectMarkerOn(const std::string& icon) const {
        EXPECT_EQ(centreOf(EquipScene::kMarkerName), centreOf(icon));
    }
    static void ownWeapons(int count) {
        // Starts at 1 because weapon 0 is owned from the outset; count includes it, so
        // ownWeapons(4) adds 1, 2 and 3.
        for (int no = 1; no < count; ++no) ownWeapon(no);
    }
};

TEST_F(EquipSceneTest, FourWeaponsFillARowAndStartTheNextAtTheLeft) {
    ownWeapons(4);
    data()->setWeapon(2);
    openList(0);
    EXPECT_EQ(screen(), "EquipScene");
    EXPECT_EQ(text("Title"), "武器選択");
    const engine::Vec2 a = centreOf("WeaponIcon00");
    const engine::Vec2 b = centreOf("WeaponIcon01");
    const engine::Vec2 c = centreOf("WeaponIcon02");
    const engine::Vec2 d = centreOf("WeaponIcon03");
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(b.y, c.y);
    // Three columns 190 apart with the middle one on the screen's centre line; the fourth weapon
    // wraps to the first column, one row of 190 lower.
    EXPECT_FLOAT_EQ(b.x, kWidth / 2.0f);
    EXPECT_FLOAT_EQ(b.x - a.x, 190.0f);
    EXPECT_FLOAT_EQ(c.x - b.x, 190.0f);
    EXPECT_FLOAT_EQ(d.x, a.x);
    EXPECT_FLOAT_EQ(a.y - d.y, 190.0f);
    // The list begins 20 under the header.
    EXPECT_FLOAT_EQ(find("Header")->getBoundingBox().getMinY() - 20 - 85, a.y);
    EXPECT_EQ(m_driver.findAll(EquipScene::kMarkerName).size(), 1u);
    expectMarkerOn("WeaponIcon02");
    // A short list fills the area and does not scroll.
    EXPECT_EQ(EquipManager::getInstance()->getDirection(), EquipManager::kDirectionNone);
    EXPECT_EQ(equipScene()->getScrollView()->getDirection(), engine::ScrollView::Direction::NONE);
    keepScreenshot("equip-weapons");
}

TEST_F(EquipSceneTest, ABetterWeaponComparesInGreenAndEquippingItMovesTheMarkerAndSaves) {
    ownWeapons(4);
    // Atk 25, and +18 adds a ninth of itself.
    ownWeapon(3, 1, 18);
    data()->setWeapon(1);
    openList(0);
    tap("WeaponBtn3");
    ASSERT_NE(find("EqWindowFrame"), nullptr);
    EXPECT_EQ(text("EquipName"), "武器3");
    EXPECT_EQ(text("PlusLine"), "プラス値：+18");
    EXPECT_EQ(text("PowerLine"), "攻撃力：27");
    EXPECT_EQ(text("HitLine"), "命中率：97%");
    EXPECT_EQ(text("AttrLine"), "属性：火");
    EXPECT_EQ(text("AfterLine"), "装備後：");
    // The equipped weapon's 15 stands left, the tapped one's 25 + 18 / 9 = 27 right.
    EXPECT_EQ(text("CompareValue"), "15 → 27");
    const auto colours = engine::Driver::characterColors(find("CompareValue"));
    // Seven characters: "15", a space, the arrow, a space, "27". The first five stay white, and
    // the last two carry the verdict's colour.
    ASSERT_EQ(colours.size(), 7u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(colours[i], engine::Color3B::WHITE) << i;
    EXPECT_EQ(colours[5], engine::Color3B::GREEN);
    EXPECT_EQ(colours[6], engine::Color3B::GREEN);
    ASSERT_NE(find("AttrIcon"), nullptr);
    keepScreenshot("equip-window");

    tap("EquipBtn");
    EXPECT_EQ(find("EqWindowFrame"), nullptr);
    EXPECT_EQ(effects().back(), "se/select.mp3");
    EXPECT_EQ(data()->getWeapon(), 3);
    expectMarkerOn("WeaponIcon03");

    // The next visit reads the saved choice; the equipped weapon now compares with itself, in white.
    DataManager::resetInstance();
    // Loading into a new instance proves the choice was written out; the old one would still hold
    // 3 in memory without any save.
    data()->load();
    EXPECT_EQ(data()->getWeapon(), 3);
    openList(0);
    expectMarkerOn("WeaponIcon03");
    tap("WeaponBtn3");
    EXPECT_EQ(text("CompareValue"), "27 → 27");
    for (const auto& colour : engine::Driver::characterColors(find("CompareValue")))
        EXPECT_EQ(colour, engine::Color3B::WHITE);
}

TEST_F(EquipSceneTest, AWorseWeaponComparesInRed) {
    ownWeapons(3);
    data()->setWeapon(1);
    openList(0);
    tap("WeaponBtn2");
    EXPECT_EQ(text("CompareValue"), "15 → 4");
    EXPECT_EQ(engine::Driver::characterColors(find("CompareValue")).back(), engine::Color3B::RED);
    // Weapon 2 was given no attribute, so neither the list nor the window shows an attribute icon.
    EXPECT_EQ(find("AttrIcon"), nullptr);
}

// The window used to add the whole plus value (a +999 weapon read 999 stronger than it fights); it
// now shows the share the battle gives the hero.
TEST_F(EquipSceneTest, APlus999PieceComparesAsTheBattleCountsIt) {
    ownWeapons(4);
    ownWeapon(3, 0, 999);
    data()->setWeapon(3);
    ownArmor(3, 0, 999);
    data()->setArmor(3);
    BattleHero hero;
    // Reads the equipped pieces, so it has to follow setWeapon and setArmor. The battle's own
    // figures then serve as the expected values for the window.
    hero.setHeroParam();
    const int weaponPower = hero.stats().heroWeapon;
    // A ninth of the plus value counts: 999 / 9 = 111.
    ASSERT_EQ(weaponPower, weaponAtk(3) + 111);
    // The armor's figure is what the battle puts into the hero's defence.
    const int armorPower = armorDef(3) + 111;
    ASSERT_EQ(BattleFormulas::calcDef(50, 1, armorPower), hero.stats().heroDef);

    openList(0);
    tap("WeaponBtn3");
    EXPECT_EQ(text("PlusLine"), "プラス値：+999");
    EXPECT_EQ(text("PowerLine"), "攻撃力：" + std::to_string(weaponPower));
    EXPECT_EQ(text("CompareValue"), EquipCompare::text(weaponPower, weaponPower, false));
    tap("CloseBtn");
    tap("WeaponBtn1");
    // The equipped power goes first and the tapped piece's second. Weapon 1 has no plus value, so
    // its plain attack is what stands against the 111 bonus.
    EXPECT_EQ(text("CompareValue"), EquipCompare::text(weaponPower, weaponAtk(1), false));
    EXPECT_EQ(engine::Driver::characterColors(find("CompareValue")).back(), engine::Color3B::RED);

    openList(1);
    // Buttons are numbered by place among the owned pieces, icons by the piece's own row. With
    // armor 0 and 3 owned, button 1 belongs to icon 03.
    tap("ArmorBtn1");  // the second owned armor, row 3
    EXPECT_EQ(text("PowerLine"), "防御力：" + std::to_string(armorPower));
    tap("CloseBtn");
    tap("ArmorBtn0");
    EXPECT_EQ(text("CompareValue"), EquipCompare::text(armorPower, armorDef(0), false));
}

TEST_F(EquipSceneTest, TheEquippedWeaponsEquipButtonIsGreyedAndDoesNothing) {
    ownWeapons(2);
    openList(0);
    tap("WeaponBtn0");
    ASSERT_NE(find("EquipBtn"), nullptr);
    EXPECT_EQ(engine::Driver::tint(find("EquipBtn")), engine::MenuItemImage::kPressedTint);
    // Emptied so that a "save" entry found below can come only from the tap on the greyed button.
    m_log.clear();
    tap("EquipBtn");
    EXPECT_NE(find("EqWindowFrame"), nullptr) << "the window stays for the close button";
    EXPECT_EQ(data()->getWeapon(), 0);
    EXPECT_FALSE(logged("save"));
    expectMarkerOn("WeaponIcon00");
    tap("CloseBtn");
    tap("WeaponBtn1");
    EXPECT_EQ(engine::Driver::tint(find("EquipBtn")), engine::Color3B::WHITE)
        << "another weapon can be equipped";
}

TEST_F(EquipSceneTest, EveryIconWithAPlusValueShowsItInItsCorner) {
    ownWeapons(2);
    ownWeapon(3, 0, 18);
    openList(0);
    EXPECT_EQ(find("WeaponPlus00"), nullptr) << "no mark for +0";
    ASSERT_NE(find("WeaponPlus03"), nullptr);
    EXPECT_EQ(text("WeaponPlus03"), "+18");
    // The picture may differ in size from its frame, so the icon's area is the frame's size laid
    // around the picture's centre.
    const engine::Rect picture = find("WeaponIcon03")->getBoundingBox();
    const engine::Size frame = engine::Sprite::create(RewardIcon::kFrame)->getContentSize();
    const engine::Rect icon(picture.getMidX() - frame.width / 2, picture.getMidY() - frame.height / 2,
                            frame.width, frame.height);
    const engine::Rect mark = find("WeaponPlus03")->getBoundingBox();
    // Both boxes are upright, so two opposite corners inside the icon put the whole mark inside.
    // The next two checks place it at the lower right, as y grows upwards.
    EXPECT_TRUE(icon.containsPoint(mark.origin) &&
                icon.containsPoint(engine::Vec2(mark.getMaxX(), mark.getMaxY())));
    EXPECT_GT(mark.getMidX(), icon.getMidX());
    EXPECT_LT(mark.getMidY(), icon.getMidY());
}

TEST_F(EquipSceneTest, TheCloseButtonClosesWithoutEquipping) {
    ownWeapons(2);
    openList(0);
    tap("WeaponBtn1");
    tap("CloseBtn");
    EXPECT_EQ(find("EqWindowFrame"), nullptr);
    EXPECT_EQ(effects().back(), "se/click.mp3");
    EXPECT_EQ(data()->getWeapon(), 0);
}

TEST_F(EquipSceneTest, TheArmorListComparesDefenceAndHasNoHitLine) {
    // Def 5, and +9 adds one.
    ownArmor(1, 3, 9);
    ownArmor(3);
    data()->setArmor(3);
    openList(1);
    EXPECT_EQ(text("Title"), "防具選択");
    expectMarkerOn("ArmorIcon03");
    // No window is open yet, so this icon belongs to the list: armor 1 has an attribute.
    EXPECT_NE(m_driver.findAny("AttrIcon"), nullptr);
    tap("ArmorBtn1");
    EXPECT_EQ(text("PowerLine"), "防御力：6");
    EXPECT_EQ(find("HitLine"), nullptr);
    EXPECT_EQ(text("AttrLine"), "属性：木");
    // Armor 3 defends with 9, armor 1 with 5 + 9 / 9 = 6, hence the red.
    EXPECT_EQ(text("CompareValue"), "9 → 6");
    EXPECT_EQ(engine::Driver::characterColors(find("CompareValue")).back(), engine::Color3B::RED);
    tap("EquipBtn");
    EXPECT_EQ(data()->getArmor(), 1);
    expectMarkerOn("ArmorIcon01");
}

struct DragCase {
    float distance;
    bool opens;
};

TEST_F(EquipSceneTest, ADragOfFivePointsIsNotATap) {
    ownWeapons(kWeaponRows);
    // The limit itself counts as a drag: 5.0 opens nothing, while 4.9 still opens the window.
    const DragCase cases[] = {{5.0f, false}, {4.9f, true}, {0.0f, true}, {30.0f, false}};
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.distance);
        // Opening the list anew for each case drops the window and the scroll offset left by the
        // one before.
        EquipScene* scene = openList(0);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getScrollView()->getDirection(), engine::ScrollView::Direction::VERTICAL);
        const float before = scene->getScrollView()->getInnerContainerPosition().y;
        const engine::Vec2 from = centreOf("WeaponBtn4");
        m_driver.drag(from, from + engine::Vec2(0, c.distance), 1.0 / 30.0);
        // The list follows the finger by the full distance even when the movement is short enough
        // to count as a tap.
        EXPECT_NEAR(scene->getScrollView()->getInnerContainerPosition().y - before, c.distance, 0.001);
        EXPECT_EQ(find("EqWindowFrame") != nullptr, c.opens);
        if (c.opens) {
            EXPECT_EQ(text("EquipName"), "武器4");
        }
    }
}

TEST_F(EquipSceneTest, ALongListScrollsToItsLastRow) {
    ownWeapons(kWeaponRows);
    EquipScene* scene = openList(0);
    EXPECT_EQ(EquipManager::getInstance()->getDirection(), EquipManager::kDirectionVertical);
    // Weapon 15 falls in the sixth row of three, as 15 / 3 = 5 counting from zero, so the content
    // is 6 * 190 + 20 = 1160 high.
    EXPECT_FLOAT_EQ(scene->getScrollView()->getInnerContainerSize().height, 6 * 190.0f + 20);
    m_driver.drag(engine::Vec2(384, 300), engine::Vec2(384, 900), 0.5);
    // Lets the list come to rest after the drag, so that the tap meets the button where it was
    // found.
    wait(2);
    tap("WeaponBtn15");
    EXPECT_EQ(text("EquipName"), "武器15");
    keepScreenshot("equip-scrolled");
}

TEST_F(EquipSceneTest, TheHeaderStripTakesItsTouchesAway) {
    ownWeapons(kWeaponRows);
    openList(0);
    // A point 20 below the top edge lies in the header, whose handler logs the touch; no weapon
    // window may open from it.
    m_driver.tapAt(engine::Vec2(384, kHeight - 20));
    EXPECT_TRUE(logged("スクロール制御"));
    EXPECT_EQ(find("EqWindowFrame"), nullptr);
}

TEST_F(EquipSceneTest, TheReturnButtonLeadsBackToTheStatusScreen) {
    openList(1);
    tap("ReturnBtn");
    // The change of scene needs some frames to run before the new screen can be read.
    wait(0.1);
    EXPECT_EQ(screen(), "StatusScene");
    EXPECT_EQ(effects().back(), "se/click.mp3");
}

}  // namespace
