/*
 * Opens reward windows for gold, items, new gear and owned gear, and checks their texts, the
 * colour of each compared character, the layout and what ends up stored. A test first arranges
 * what the player already holds, since that decides which window a drop opens and what it is
 * compared with; then it opens the drop and reads labels by node name. Colour strings hold one
 * letter a character: W for white, G for green, R for red. Tests of stored results reset the data
 * manager and load it again before reading.
 */
#include "ResultSceneFixture.h"
#include "kit/EquipCompare.h"
#include "state/BattleFormulas.h"
#include "state/BattleHero.h"
#include "state/Gear.h"

namespace {

class ResultWindowTest : public ResultSceneTest {};

TEST_F(ResultWindowTest, ComparisonTheNewValueAloneIsColouredByHowItCompares) {
    // When plus is set both numbers carry a leading plus sign, which lengthens the text and shifts
    // where the new value starts.
    struct Case {
        int from, to;
        bool plus;
        const char* text;
        engine::Color3B colour;
    };
    const Case cases[] = {
        {10, 50, false, "10 → 50", engine::Color3B::GREEN},
        {45, 42, false, "45 → 42", engine::Color3B::RED},
        {5, 5, true, "+5 → +5", engine::Color3B::WHITE},
        {5, 2, true, "+5 → +2", engine::Color3B::RED},
        {998, 1000, false, "998 → 1000", engine::Color3B::GREEN},
    };
    for (const Case& c : cases) {
        engine::Label* label = EquipCompare::createLabel(c.from, c.to, c.plus);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        // Held as UTF-32 so that size() counts characters, as the label's indices do; in UTF-8 the
        // arrow alone would take three bytes.
        const std::u32string before = U" → ";
        // Index of the new value's first character. For "+5 → +2" it is 1 digit + 1 sign + 3 for
        // the arrow and its spaces = 5, so the second plus sign is coloured too; for "998 → 1000"
        // it is 3 + 3 = 6.
        const int newFrom =
            static_cast<int>(std::to_string(c.from).size() + (c.plus ? 1 : 0) + before.size());
        for (int i = 0; i < label->getStringLength(); ++i) {
            const engine::Color3B expected = i >= newFrom ? c.colour : engine::Color3B::WHITE;
            EXPECT_EQ(label->getCharColor(i), expected) << c.text << " character " << i;
        }
    }
}

TEST_F(ResultWindowTest, GoldShowsTheAmountTheBalanceBeforeAndTheNewBalanceInGreenAndStoresIt) {
    data()->addMoney(5000);
    openAlone(money(1234567));
    EXPECT_EQ(text("WindowTitle"), "お金入手");
    EXPECT_EQ(text("MoneyCaption"), "入手金額：");
    EXPECT_EQ(text("MoneyLabel"), "1,234,567G");
    EXPECT_EQ(text("BalanceCaption"), "入手後所持金：");
    EXPECT_EQ(text("BalanceBeforeLabel"), "5,000G");
    EXPECT_EQ(text("BalanceArrow"), "↓");
    EXPECT_EQ(text("BalanceAfterLabel"), "1,239,567G");
    // "1,239,567G" has ten characters, so separators and unit are green as well. The amount is
    // 5,000 + 1,234,567.
    EXPECT_EQ(colours("BalanceAfterLabel"), std::string(10, 'G'));
    EXPECT_NEAR(find("BalanceArrow")->getWorldBoundingBox().getMidX(),
                find("BalanceBeforeLabel")->getWorldBoundingBox().getMidX(), 0.5);
    // No button has been pressed yet, so the balance found after the load was stored without the
    // player closing the window.
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getMoney(), 1239567u) << "stored while the window is shown";
}

TEST_F(ResultWindowTest, ItemCountsAreCappedAndComparedAsTheyWillBeStored) {
    struct Case {
        int id, held, dropped;
        const char* comparison;
        const char* colours;
        int stored;
    };
    // Item 0 stops at 99 and item 5 at 9999. Holding 98 and gaining 3 reads "98 → 99", not 101; at
    // 99 nothing is gained, so the new number stays white like an equal comparison.
    const Case cases[] = {
        {0, 98, 3, "98 → 99", "WWWWWGG", 99},
        {0, 99, 3, "99 → 99", "WWWWWWW", 99},
        {5, 9998, 3, "9998 → 9999", "WWWWWWWGGGG", 9999},
        {3, 0, 2, "0 → 2", "WWWWG", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comparison);
        freshSave();
        finishTutorial();
        // Uses up whatever the fresh save already holds of this item, so the following addItem
        // leaves exactly the case's held count.
        data()->useItem(c.id, data()->getItemNum(c.id));
        data()->addItem(c.id, c.held);
        const DropList drop = item(c.id, c.dropped);
        openAlone(drop);
        // The amount found is shown uncapped: the first case says 3 although only one of them
        // fits.
        EXPECT_EQ(text("ItemNumLabel"), "入手数：" + std::to_string(c.dropped));
        EXPECT_EQ(text("ItemCaption"), "入手後所持数：");
        EXPECT_EQ(text("ItemCompareLabel"), c.comparison);
        EXPECT_EQ(colours("ItemCompareLabel"), c.colours);
        // Three bytes are one Japanese character in UTF-8, so this compares the first character of
        // the description with that of the title.
        EXPECT_EQ(text("DescriptLabel").substr(0, 3), std::string(text("WindowTitle")).substr(0, 3));
        EXPECT_EQ(data()->getItemNum(c.id), c.stored);
    }
}

TEST_F(ResultWindowTest, ANewWeaponIsOwnedAsSoonAsItsWindowShowsAndComparesWithTheEquippedOne) {
    // Atk 40, and +27 adds a ninth of itself.
    const DropList drop = weapon(1, 1, 27);
    openAlone(drop);
    EXPECT_EQ(text("WindowTitle"), "鋼の剣");
    EXPECT_EQ(text("PlusLabel"), "プラス値：+27");
    EXPECT_EQ(text("PowerLabel"), "攻撃力：43");
    EXPECT_EQ(text("HitLabel"), "命中率：90%");
    EXPECT_EQ(text("AttrLabel"), "属性：火");
    EXPECT_EQ(text("EquipCaption"), "装備後：");
    // The left figure belongs to the equipped weapon 0, the right one to the drop: 40 + 27 / 9 =
    // 43.
    EXPECT_EQ(text("EquipCompareLabel"), "10 → 43");
    EXPECT_EQ(colours("EquipCompareLabel"), "WWWWWGG");
    EXPECT_EQ(text("DescriptLabel"), "鋼の剣の説明");
    EXPECT_NE(find("WindowContent/AttrIcon"), nullptr) << "the fire overlay";

    DataManager::resetInstance();
    data()->load();
    EXPECT_FALSE(data()->isNewWeapon(1)) << "owned and saved before any button";
    EXPECT_EQ(data()->getWeapon(1), (Gear{GearKind::Weapon, 1, 1, 27}));
    // Storing a new weapon does not equip it; weapon 0 stays in hand until EquipBtn is tapped.
    EXPECT_EQ(data()->getWeapon(), 0);

    tap("EquipBtn");
    EXPECT_EQ(effectCount("se/select.mp3"), 1);
    EXPECT_FALSE(windowOpen());
    // A second reload, because the first one only proved ownership: the choice to equip has to
    // reach the save as well.
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getWeapon(), 1);
}

TEST_F(ResultWindowTest, ClosingANewArmorsWindowKeepsTheEquippedArmor) {
    const DropList drop = armor(1, 0, 0);
    openAlone(drop);
    EXPECT_EQ(text("WindowTitle"), "革の鎧");
    EXPECT_EQ(text("PowerLabel"), "防御力：12");
    EXPECT_EQ(m_driver.findAny("HitLabel"), nullptr);
    // Armor 0 is still worn and gives 3. The window compares with it, and closing must leave it
    // on.
    EXPECT_EQ(text("EquipCompareLabel"), "3 → 12");
    EXPECT_EQ(find("WindowContent/AttrIcon"), nullptr) << "no overlay without an attribute";
    tap("CloseBtn");
    EXPECT_FALSE(windowOpen());
    EXPECT_FALSE(data()->isNewArmor(1));
    EXPECT_EQ(data()->getArmor(), 0);
}

TEST_F(ResultWindowTest, AnOwnedWeaponComparesTheOwnedCopyWithTheDrop) {
    data()->addNewGear({GearKind::Weapon, 1, 2, 45});
    // Same plus value as the owned copy, so the comparison is level and stays white, while the
    // attribute differs. Power is 40 + 45 / 9 = 45.
    const DropList same = weapon(1, 0, 45);
    openAlone(same);
    EXPECT_EQ(text("WindowTitle"), "鋼の剣");
    EXPECT_EQ(text("PlusLabel"), "プラス値：+45");
    EXPECT_EQ(text("PowerLabel"), "攻撃力：45");
    EXPECT_EQ(text("AttrLabel"), "属性：無");
    EXPECT_EQ(text("SwapCaption"), "現在の武器と入れ替えた場合");
    EXPECT_EQ(text("SwapPlusLabel"), "+45 → +45");
    EXPECT_EQ(colours("SwapPlusLabel"), "WWWWWWWWW");
    EXPECT_EQ(text("SwapAttrLabel"), "属性：水 → 無");
    // A changed attribute is neither better nor worse, so all eight characters stay white.
    EXPECT_EQ(colours("SwapAttrLabel"), std::string(8, 'W'));
    EXPECT_EQ(m_driver.findAny("CloseBtn"), nullptr) << "one of the two choices must be taken";
    EXPECT_EQ(text("QuestionLabel"),
              "新しい武器と現在所持している武器の能力を入れ替えますか？\n入れ替えない場合は、プラス値が加算さ"
              "れます。");

    // Opening the window above already stored the keep, which raised the owned plus to 45 + 45 + 1
    // = 91. This puts it back to 45 for the next comparison.
    data()->changeWeapon(1, 2, 45);
    // 18 / 9 = 2 makes the drop 42 against the owned 45, so both the plus value and the power turn
    // red from the new number on.
    const DropList lower = weapon(1, 0, 18);
    openAlone(lower);
    EXPECT_EQ(text("SwapPlusLabel"), "+45 → +18");
    EXPECT_EQ(colours("SwapPlusLabel"), "WWWWWWRRR");
    EXPECT_EQ(text("SwapPowerLabel"), "45 → 42");
    EXPECT_EQ(colours("SwapPowerLabel"), "WWWWWRR");
}

// The windows used to add the whole plus value: a +999 sword read "1039 → 980" against an axe +900, as if
// the axe were weaker, while the battle counts the sword 151 and the axe 180.
TEST_F(ResultWindowTest, APlus999SwordComparesAsTheBattleCountsIt) {
    data()->addNewGear({GearKind::Weapon, 1, 0, 999});
    data()->setWeapon(1);
    BattleHero hero;
    hero.setHeroParam();
    // 40 + 999 / 9 = 40 + 111 = 151. The battle's own figure is asserted first, so the window is
    // measured against it and not just against a constant.
    ASSERT_EQ(hero.stats().heroWeapon, 151);

    // The axe's 80 and 900 / 9 = 100 make 180, ahead of the sword despite the smaller plus value.
    const DropList axe = weapon(2, 0, 900);
    openAlone(axe);
    EXPECT_EQ(text("PowerLabel"), "攻撃力：180");
    EXPECT_EQ(text("EquipCompareLabel"), "151 → 180");
    EXPECT_EQ(colours("EquipCompareLabel"), "WWWWWWGGG");
    tap("EquipBtn");
    // The hero's figures were worked out before the axe was equipped, so they have to be computed
    // again.
    hero.setHeroParam();
    EXPECT_EQ(hero.stats().heroWeapon, 180) << "the battle fights with the figure the window showed";

    // With the sword out of hand, the 151 in the swap comparison can only come from the owned
    // copy: a drop of owned gear is compared with that copy, not with what is equipped.
    data()->setWeapon(0);
    const DropList plainSword = weapon(1, 0, 0);
    openAlone(plainSword);
    EXPECT_EQ(text("PowerLabel"), "攻撃力：40");
    EXPECT_EQ(text("SwapPowerLabel"), "151 → 40");
    EXPECT_EQ(text("SwapPlusLabel"), "+999 → +0");
}

TEST_F(ResultWindowTest, APlus999ArmorComparesAsTheBattleCountsIt) {
    data()->addNewGear({GearKind::Armor, 1, 0, 999});
    data()->setArmor(1);
    BattleHero hero;
    hero.setHeroParam();
    const BattleHero::Equipment worn = BattleHero::readEquipment();
    // Def 12 and a ninth of 999 go into the hero's defence.
    ASSERT_EQ(BattleFormulas::calcDef(worn.baseDef, data()->getLv(), 123), hero.stats().heroDef);

    const DropList plain = armor(1, 0, 0);
    openAlone(plain);
    EXPECT_EQ(text("PowerLabel"), "防御力：12");
    EXPECT_EQ(text("SwapPowerLabel"), "123 → 12");
    EXPECT_EQ(colours("SwapPowerLabel"), "WWWWWWRR");
}

TEST_F(ResultWindowTest, SwapTakesTheDropsValuesAndKeepAddsItsPlusValueAndOne) {
    struct Case {
        const char* button;
        bool isWeapon;
        int ownedAttr, ownedPlus;
        int dropAttr, dropPlus;
        int attr, plus;
    };
    // Swapping takes the drop's attribute and plus unchanged. Keeping leaves the attribute and
    // adds the drop's plus and one: 2 + 4 + 1 = 7 and 9 + 1 + 1 = 11, while 998 + 4 + 1 = 1003 is
    // held at 999.
    const Case cases[] = {
        {"ChangeBtn", true, 1, 2, 3, 4, 3, 4},        {"NotChangeBtn", true, 1, 2, 3, 4, 1, 7},
        {"NotChangeBtn", true, 0, 998, 2, 4, 0, 999}, {"ChangeBtn", false, 2, 9, 0, 1, 0, 1},
        {"NotChangeBtn", false, 2, 9, 0, 1, 2, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.isWeapon ? " weapon" : " armor"));
        freshSave();
        finishTutorial();
        const DropList drop =
            c.isWeapon ? weapon(1, c.dropAttr, c.dropPlus) : armor(1, c.dropAttr, c.dropPlus);
        // The copy must be owned before the window opens, or the drop would count as new and
        // neither choice button would be there.
        if (c.isWeapon)
            data()->addNewGear({GearKind::Weapon, 1, c.ownedAttr, c.ownedPlus});
        else
            data()->addNewGear({GearKind::Armor, 1, c.ownedAttr, c.ownedPlus});
        openAlone(drop);
        if (!c.isWeapon) {
            EXPECT_EQ(text("SwapCaption"), "現在の防具と入れ替えた場合");
        }
        tap(c.button);
        EXPECT_FALSE(windowOpen());
        DataManager::resetInstance();
        data()->load();
        const int attr = c.isWeapon ? data()->getWeapon(1).attr : data()->getArmor(1).attr;
        const int plus = c.isWeapon ? data()->getWeapon(1).plus : data()->getArmor(1).plus;
        EXPECT_EQ(attr, c.attr);
        EXPECT_EQ(plus, c.plus);
    }
}

TEST_F(ResultWindowTest, TheRewardImagePathFollowsTheKind) {
    // The gear file numbers in these cases are one above the index: weapon 2 ends in 03 and armor
    // 1 in 02.
    EXPECT_EQ(ResultScene::getDropItemFileName(money(5)), "ItemIcon/gold.png");
    EXPECT_EQ(ResultScene::getDropItemFileName(item(5, 1)), "ItemIcon/weapon_stone.png");
    EXPECT_EQ(ResultScene::getDropItemFileName(weapon(2, 0, 0)), "EquipIcon/axe_03.png");
    EXPECT_EQ(ResultScene::getDropItemFileName(armor(1, 0, 0)), "EquipIcon/leather_02.png");
}

}  // namespace

// What a glance needs around a reward window: the screen's prompt whole above it, the video offer and the
// footer either clear of its edge or covered whole, and a short value on its caption's line.
TEST_F(ResultWindowTest, EveryRewardWindowLeavesThePromptWholeAndCutsNoButton) {
    struct Case {
        const char* kind;
        DropList drop;
        const char* caption;
        const char* value;
    };
    const Case cases[] = {
        {"gold", money(5000), "BalanceCaption", "BalanceBeforeLabel"},
        {"item", item(1, 3), "ItemCaption", "ItemCompareLabel"},
        {"new weapon", weapon(2, 1, 5), "EquipCaption", "EquipCompareLabel"},
        {"owned weapon", weapon(1, 0, 9), "SwapPowerCaption", "SwapPowerLabel"},
    };
    // Makes the last case an owned weapon, while weapon 2 is still new when its turn comes. The
    // save is not renewed between cases; only the director is reset.
    data()->addNewGear({GearKind::Weapon, 1, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        resetDirector();
        openAlone(c.drop);
        ASSERT_TRUE(windowOpen());
        const engine::Rect frame = find("WindowFrame")->getWorldBoundingBox();
        EXPECT_LE(frame.getMaxY(), find("PromptLabel")->getWorldBoundingBox().getMinY());
        for (const char* name : {"MovieBtn", "MovieLabel", "TitleBtn", "DungeonBtn"}) {
            const engine::Node* node = m_driver.findAny(name);
            ASSERT_NE(node, nullptr) << name;
            const engine::Rect box = node->getWorldBoundingBox();
            // Only heights are compared. With a frame from 200 to 600, a button at 150 to 190 is
            // clear and one at 250 to 290 is covered, but one at 180 to 220 crosses the edge and
            // fails.
            const bool clear = box.getMaxY() <= frame.getMinY() || box.getMinY() >= frame.getMaxY();
            const bool covered = box.getMinY() >= frame.getMinY() && box.getMaxY() <= frame.getMaxY();
            EXPECT_TRUE(clear || covered) << name << " is cut by the window's edge";
        }
        EXPECT_NEAR(find(c.caption)->getWorldBoundingBox().getMidY(),
                    find(c.value)->getWorldBoundingBox().getMidY(), 1)
            << c.value << " stands on its caption's line";
        // The value has to begin where its caption ends, with one point of overlap allowed, so a
        // shared line cannot mean text printed over text.
        EXPECT_GT(find(c.value)->getWorldBoundingBox().getMinX(),
                  find(c.caption)->getWorldBoundingBox().getMaxX() - 1);
    }
}

// The most a purse can hold still reads on one line, inside the frame.
TEST_F(ResultWindowTest, TheLargestBalanceStaysOnItsCaptionsLineInsideTheFrame) {
    // The purse is filled before the drop, so the balance before it is the longest amount the
    // label has to fit.
    data()->addMoney(DataManager::kMaxMoney);
    openAlone(money(5000));
    EXPECT_EQ(text("BalanceBeforeLabel"), "999,999,999,999G");
    EXPECT_NEAR(find("BalanceBeforeLabel")->getWorldBoundingBox().getMidY(),
                find("BalanceCaption")->getWorldBoundingBox().getMidY(), 1);
    // Keeps at least 20 points free between the amount and the frame's right edge.
    EXPECT_LE(find("BalanceBeforeLabel")->getWorldBoundingBox().getMaxX(),
              find("WindowFrame")->getWorldBoundingBox().getMaxX() - 20);
}
