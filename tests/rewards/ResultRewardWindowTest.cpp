#include "ResultSceneFixture.h"
#include "kit/EquipCompare.h"
#include "state/GotWeapon.h"

namespace {

class ResultWindowTest : public ResultSceneTest {};

TEST_F(ResultWindowTest, ComparisonTheNewValueAloneIsColouredByHowItCompares) {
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
        const std::u32string before = U" → ";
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
    startResult({money(1234567), money(1), money(2)});
    openBoxOf(money(1234567));
    EXPECT_EQ(text("WindowTitle"), "お金入手");
    EXPECT_EQ(text("MoneyCaption"), "入手金額：");
    EXPECT_EQ(text("MoneyLabel"), "1,234,567G");
    EXPECT_EQ(text("BalanceCaption"), "入手後所持金：");
    EXPECT_EQ(text("BalanceBeforeLabel"), "5,000G");
    EXPECT_EQ(text("BalanceArrow"), "↓");
    EXPECT_EQ(text("BalanceAfterLabel"), "1,239,567G");
    EXPECT_EQ(colours("BalanceAfterLabel"), std::string(10, 'G'));
    EXPECT_NEAR(find("BalanceArrow")->getWorldBoundingBox().getMidX(),
                find("BalanceBeforeLabel")->getWorldBoundingBox().getMidX(), 0.5);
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
        data()->useItem(c.id, data()->getItemNum(c.id));
        data()->addItem(c.id, c.held);
        const DropList drop = item(c.id, c.dropped);
        startResult({drop, money(1), money(2)});
        openBoxOf(drop);
        EXPECT_EQ(text("ItemNumLabel"), "入手数：" + std::to_string(c.dropped));
        EXPECT_EQ(text("ItemCaption"), "入手後所持数：");
        EXPECT_EQ(text("ItemCompareLabel"), c.comparison);
        EXPECT_EQ(colours("ItemCompareLabel"), c.colours);
        EXPECT_EQ(text("DescriptLabel").substr(0, 3), std::string(text("WindowTitle")).substr(0, 3));
        EXPECT_EQ(data()->getItemNum(c.id), c.stored);
    }
}

TEST_F(ResultWindowTest, ANewWeaponIsOwnedAsSoonAsItsWindowShowsAndComparesWithTheEquippedOne) {
    const DropList drop = weapon(1, 1, 3);
    startResult({drop, money(1), money(2)});
    openBoxOf(drop);
    EXPECT_EQ(text("WindowTitle"), "鋼の剣");
    EXPECT_EQ(text("PlusLabel"), "プラス値：+3");
    EXPECT_EQ(text("PowerLabel"), "攻撃力：43");
    EXPECT_EQ(text("HitLabel"), "命中率：90%");
    EXPECT_EQ(text("AttrLabel"), "属性：火");
    EXPECT_EQ(text("EquipCaption"), "装備後：");
    EXPECT_EQ(text("EquipCompareLabel"), "10 → 43");
    EXPECT_EQ(colours("EquipCompareLabel"), "WWWWWGG");
    EXPECT_EQ(text("DescriptLabel"), "鋼の剣の説明");
    EXPECT_NE(find("WindowContent/AttrIcon"), nullptr) << "the fire overlay";

    DataManager::resetInstance();
    data()->load();
    EXPECT_FALSE(data()->isNewWeapon(1)) << "owned and saved before any button";
    EXPECT_EQ(data()->getWeapon(1), (GotWeapon{1, 1, 3}));
    EXPECT_EQ(data()->getWeapon(), 0);

    tap("EquipBtn");
    EXPECT_EQ(effectCount("se/select.mp3"), 1);
    EXPECT_FALSE(windowOpen());
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getWeapon(), 1);
}

TEST_F(ResultWindowTest, ClosingANewArmorsWindowKeepsTheEquippedArmor) {
    const DropList drop = armor(1, 0, 0);
    startResult({drop, money(1), money(2)});
    openBoxOf(drop);
    EXPECT_EQ(text("WindowTitle"), "革の鎧");
    EXPECT_EQ(text("PowerLabel"), "防御力：12");
    EXPECT_EQ(m_driver.findAny("HitLabel"), nullptr);
    EXPECT_EQ(text("EquipCompareLabel"), "3 → 12");
    EXPECT_EQ(find("WindowContent/AttrIcon"), nullptr) << "no overlay without an attribute";
    tap("CloseBtn");
    EXPECT_FALSE(windowOpen());
    EXPECT_FALSE(data()->isNewArmor(1));
    EXPECT_EQ(data()->getArmor(), 0);
}

TEST_F(ResultWindowTest, AnOwnedWeaponComparesTheOwnedCopyWithTheDrop) {
    data()->addNewWeapon(1, 2, 5);
    const DropList same = weapon(1, 0, 5);
    startResult({same, money(1), money(2)});
    openBoxOf(same);
    EXPECT_EQ(text("WindowTitle"), "鋼の剣");
    EXPECT_EQ(text("PlusLabel"), "プラス値：+5");
    EXPECT_EQ(text("PowerLabel"), "攻撃力：45");
    EXPECT_EQ(text("AttrLabel"), "属性：無");
    EXPECT_EQ(text("SwapCaption"), "現在の武器と入替えた場合");
    EXPECT_EQ(text("SwapPlusLabel"), "+5 → +5");
    EXPECT_EQ(colours("SwapPlusLabel"), "WWWWWWW");
    EXPECT_EQ(text("SwapAttrLabel"), "属性：水 → 無");
    EXPECT_EQ(colours("SwapAttrLabel"), std::string(8, 'W'));
    EXPECT_EQ(m_driver.findAny("CloseBtn"), nullptr) << "one of the two choices must be taken";
    EXPECT_EQ(
        text("QuestionLabel"),
        "新しい武器と現在所持している武器の能力を入替えますか？\n入替えない場合は、プラス値が加算されます。");

    const DropList lower = weapon(1, 0, 2);
    startResult({lower, money(1), money(2)});
    openBoxOf(lower);
    EXPECT_EQ(text("SwapPlusLabel"), "+5 → +2");
    EXPECT_EQ(colours("SwapPlusLabel"), "WWWWWRR");
    EXPECT_EQ(text("SwapPowerLabel"), "45 → 42");
    EXPECT_EQ(colours("SwapPowerLabel"), "WWWWWRR");
    EXPECT_EQ(data()->getWeapon(1), (GotWeapon{1, 2, 5})) << "nothing is stored before the choice";
}

TEST_F(ResultWindowTest, SwapTakesTheDropsValuesAndKeepAddsItsPlusValueAndOne) {
    struct Case {
        const char* button;
        bool isWeapon;
        int ownedAttr, ownedPlus;
        int dropAttr, dropPlus;
        int attr, plus;
    };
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
        if (c.isWeapon)
            data()->addNewWeapon(1, c.ownedAttr, c.ownedPlus);
        else
            data()->addNewArmor(1, c.ownedAttr, c.ownedPlus);
        startResult({drop, money(1), money(2)});
        openBoxOf(drop);
        if (!c.isWeapon) {
            EXPECT_EQ(text("SwapCaption"), "現在の防具と入替えた場合");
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
    EXPECT_EQ(ResultScene::getDropItemFileName(money(5)), "ItemIcon/gold.png");
    EXPECT_EQ(ResultScene::getDropItemFileName(item(5, 1)), "ItemIcon/weapon_stone.png");
    EXPECT_EQ(ResultScene::getDropItemFileName(weapon(2, 0, 0)), "EquipIcon/axe_03.png");
    EXPECT_EQ(ResultScene::getDropItemFileName(armor(1, 0, 0)), "EquipIcon/leather_02.png");
}

}  // namespace
