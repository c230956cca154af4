/*
 * Plays the status and equipment screen: the hero's figures, the item counts, the enhancement
 * window and the ways to other screens. A test fills the data, starts the scene, taps nodes by
 * name and compares labels, colours, sounds and data afterwards. Enhancing is checked from both
 * ends, as the price taken from the purse and stones and as the plus value gained, and the shown
 * attack and defence are held against those of a BattleHero. The data singleton outlives a scene,
 * so loops over several cases have to empty or reset it themselves before the next pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/media/Driver.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "kit/ComfortSettings.h"
#include "state/BattleFormulas.h"
#include "state/BattleHero.h"
#include "state/EquipManager.h"
#include "state/ItemManager.h"
#include "tests/support/PhraseBreaks.h"
#include "tests/support/StatusScreenTest.h"
#include "town/StatusScene.h"

namespace {

using StatusSceneTest = StatusScreenTest;

// Gives weapon and armor different attributes and plus values, so a label that read the wrong
// piece would show.
TEST_F(StatusSceneTest, ShowsTheHeroTheEquipmentTheMoneyAndEveryItem) {
    data()->setLv(1);
    data()->addExp(4);
    ownWeapon(1, 1, 3);
    data()->setWeapon(1);
    ownArmor(2, 2, 0);
    data()->setArmor(2);
    data()->addMoney(1234567);
    // Each item gets its own count, 1 to 7, so swapped lines cannot go unnoticed.
    for (int item = 0; item < 7; ++item) data()->addItem(item, item + 1);
    start(StatusScene::createScene());

    EXPECT_EQ(screen(), "StatusScene");
    EXPECT_EQ(text("Title"), "ステータス・装備");
    EXPECT_EQ(text("LvLabel"), "レベル：1");
    EXPECT_EQ(text("NextLvLabel"), "NextLv：6");
    EXPECT_EQ(text("HpLabel"), "HP：21");
    // The first number is the hero's own attack and the second the weapon's share; the defence
    // line is built the same way.
    EXPECT_EQ(text("AtkLabel"), "攻撃力：6 + 15");
    EXPECT_EQ(text("AtkAttrLabel"), "攻撃属性：火");
    EXPECT_EQ(text("DefLabel"), "防御力：6 + 7");
    EXPECT_EQ(text("DefAttrLabel"), "防御属性：水");
    EXPECT_EQ(text("HitLabel"), "命中率：99%");
    EXPECT_EQ(text("MoneyLabel"), "所持金：1,234,567G");
    EXPECT_EQ(text("Item0"), "やくそう：1/99");
    EXPECT_EQ(text("Item4"), "招き小判：5/99");
    EXPECT_EQ(text("Item5"), "武器強化石：6/9999");
    EXPECT_EQ(text("Item6"), "防具強化石：7/9999");
    EXPECT_EQ(text("WeaponName"), "武器1");
    EXPECT_EQ(text("ArmorName"), "防具2");
    ASSERT_NE(find("WeaponAttr"), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(find("WeaponAttr"))->getPictureName(), "avatar/f_icon.png");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(find("ArmorSprite"))->getPictureName(), "leather_02_0.png");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(find("WeaponSprite"))->getPictureName(), "sword_01_0.png");
    EXPECT_EQ(engine::AudioEngine::getInstance().currentMusic(), "bgm/title.mp3");
    keepScreenshot("status");
}

// The rows are 0 and 1, then 2, then 3 and 4, then 5 and 6. Left edges are compared for the
// columns and centres for the rows; y grows upwards, so an earlier row has the larger y.
TEST_F(StatusSceneTest, ItemLinesStandInTwoColumnsOneKindOfItemPerRow) {
    start(StatusScene::createScene());
    auto centre = [this](int item) { return engine::Driver::centreOf(find("Item" + std::to_string(item))); };
    auto left = [this](int item) { return find("Item" + std::to_string(item))->getBoundingBox().getMinX(); };
    EXPECT_FLOAT_EQ(left(0), left(2));
    EXPECT_FLOAT_EQ(left(0), left(5));
    EXPECT_FLOAT_EQ(left(1), left(4));
    EXPECT_GT(left(1), left(0) + 200);
    EXPECT_FLOAT_EQ(centre(0).y, centre(1).y);
    EXPECT_FLOAT_EQ(centre(3).y, centre(4).y);
    EXPECT_FLOAT_EQ(centre(5).y, centre(6).y);
    EXPECT_GT(centre(1).y, centre(2).y);
    EXPECT_GT(centre(2).y, centre(3).y);
    EXPECT_GT(centre(4).y, centre(5).y);
}

// The fresh save's weapon has no attribute, so nothing needs to be set up.
TEST_F(StatusSceneTest, AnAttributelessWeaponShowsNoIconOnItsPanelOrInItsWindow) {
    start(StatusScene::createScene());
    EXPECT_EQ(find("WeaponAttr"), nullptr);
    tap("WeaponEnhance");
    // Makes sure the window is open; without it the missing icon in the next check would prove
    // nothing.
    ASSERT_NE(find("Waku"), nullptr);
    EXPECT_EQ(find("AttrIcon"), nullptr);
}

TEST_F(StatusSceneTest, WeaponAtPlusZeroEnhancesOnceForTwelveGoldAndOneStone) {
    data()->addMoney(100);
    data()->addItem(5, 3);
    start(StatusScene::createScene());
    tap("WeaponEnhance");
    EXPECT_EQ(text("PlusValue"), "+0 → +1");
    EXPECT_EQ(text("AtkValue"), "10");
    // The first step leaves the attack at 10, so the window says how many enhancements are needed
    // for the next point: nine from +0, and eight once one has been bought.
    EXPECT_EQ(text("StepsToRise"), "あと9回で攻撃力+1");
    EXPECT_EQ(text("EnhanceMoney"), "強化料金：12G");
    EXPECT_EQ(text("EnhanceItemNum"), "必要素材：武器強化石×1");
    // Only the value after the arrow is green.
    const auto colours = engine::Driver::characterColors(find("PlusValue"));
    // The seven characters are +, 0, blank, arrow, blank, + and 1. Indices 0 to 4 stay white and
    // the last two, the new value, are green.
    ASSERT_EQ(colours.size(), 7u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(colours[i], engine::Color3B::WHITE) << i;
    EXPECT_EQ(colours[5], engine::Color3B::GREEN);
    EXPECT_EQ(colours[6], engine::Color3B::GREEN);
    keepScreenshot("status-enhance");

    tap("EnhanceBtn");
    EXPECT_EQ(data()->getWeapon(0).plus, 1);
    // 100 - 12 leaves 88. The window then offers the next step at its own price, 23 G, without
    // being reopened.
    EXPECT_EQ(data()->getMoney(), 88u);
    EXPECT_EQ(data()->getItemNum(5), 2);
    EXPECT_EQ(text("PlusValue"), "+1 → +2");
    EXPECT_EQ(text("AtkValue"), "10");
    EXPECT_EQ(text("StepsToRise"), "あと8回で攻撃力+1");
    EXPECT_EQ(text("EnhanceMoney"), "強化料金：23G");
    EXPECT_EQ(engine::Driver::characterColors(find("PlusValue")).back(), engine::Color3B::GREEN);
    // The screen beneath follows at once.
    EXPECT_EQ(text("AtkLabel"), "攻撃力：6 + 10");
    EXPECT_EQ(text("Item5"), "武器強化石：2/9999");
    EXPECT_EQ(text("MoneyLabel"), "所持金：88G");
    EXPECT_EQ(effects().back(), "se/register_click.mp3");

    // And it is saved.
    DataManager::resetInstance();
    // Reads the save into a new instance, so the checks below see what was written and not what
    // was still in memory.
    data()->load();
    EXPECT_EQ(data()->getWeapon(0).plus, 1);
    EXPECT_EQ(data()->getMoney(), 88u);
    EXPECT_EQ(data()->getItemNum(5), 2);
}

// An equipped piece that is not owned used to cost 12 G and a stone a tap and change nothing.
TEST_F(StatusSceneTest, EnhancingAPieceThatIsNotOwnedChargesNothing) {
    // Equips weapon 2 and then armor 1 without owning them. Money and stones suffice for a step,
    // so a refusal for lack of them cannot hide a charge.
    for (const bool weapon : {true, false}) {
        data()->addMoney(100);
        data()->addItem(5, 3);
        data()->addItem(6, 3);
        if (weapon)
            data()->setWeapon(2);
        else
            data()->setArmor(1);
        start(StatusScene::createScene());
        tap(weapon ? "WeaponEnhance" : "ArmorEnhance");
        tap("EnhanceBtn");
        EXPECT_EQ(data()->getMoney(), 100u) << weapon;
        EXPECT_EQ(data()->getItemNum(weapon ? 5 : 6), 3) << weapon;
        // Starts the second pass from empty data; otherwise the money would add up to 200 and the
        // check for 100 would fail.
        DataManager::resetInstance();
    }
}

TEST_F(StatusSceneTest, ArmorAtPlusTenAsksTwoHundredTwentyOneGoldAndThreeStones) {
    ownArmor(0, 0, 10);
    start(StatusScene::createScene());
    tap("ArmorEnhance");
    EXPECT_EQ(text("PlusValue"), "+10 → +11");
    EXPECT_EQ(text("DefValue"), "4");
    // The next point comes at +18, as 10 + 8, which is the same spacing of nine steps as for the
    // weapon.
    EXPECT_EQ(text("StepsToRise"), "あと8回で防御力+1");
    EXPECT_EQ(text("EnhanceMoney"), "強化料金：221G");
    EXPECT_EQ(text("EnhanceItemNum"), "必要素材：防具強化石×3");
}

TEST_F(StatusSceneTest, TheLastEnhancementHidesTheOfferAndReopeningShowsThePlainMaximum) {
    // One step below the maximum, with money and stones exactly equal to the price, so both must
    // end at 0.
    ownWeapon(0, 0, 998);
    data()->addMoney(11100);
    data()->addItem(5, 111);
    start(StatusScene::createScene());
    tap("WeaponEnhance");
    EXPECT_EQ(text("PlusValue"), "+998 → +999");
    EXPECT_EQ(text("AtkValue"), "120 → 121");
    // Empty because this very step raises the attack, as the arrow from 120 to 121 already shows.
    EXPECT_EQ(text("StepsToRise"), "");
    EXPECT_EQ(text("EnhanceMoney"), "強化料金：11,100G");
    EXPECT_EQ(text("EnhanceItemNum"), "必要素材：武器強化石×111");
    // Remembered now, because the button no longer exists after the last step and its place is
    // still to be touched.
    const engine::Vec2 buttonAt = engine::Driver::centreOf(find("EnhanceBtn"));
    tap("EnhanceBtn");
    EXPECT_EQ(data()->getWeapon(0).plus, 999);
    EXPECT_EQ(data()->getMoney(), 0u);
    EXPECT_EQ(data()->getItemNum(5), 0);
    EXPECT_EQ(find("EnhanceMoney"), nullptr);
    EXPECT_EQ(find("EnhanceItemNum"), nullptr);
    EXPECT_EQ(find("EnhanceBtn"), nullptr);
    EXPECT_EQ(text("MaxText"), StatusScene::kMaxText);
    EXPECT_EQ(text("PlusValue"), "+999");
    keepScreenshot("status-enhance-max");
    // Where the button was, a touch buys nothing.
    data()->addMoney(50000);
    data()->addItem(5, 500);
    // Money and stones are plentiful again, so an unchanged purse means that the touch had no
    // effect, not that it was refused as too expensive.
    m_driver.tapAt(buttonAt);
    EXPECT_EQ(data()->getMoney(), 50000u);
    EXPECT_EQ(data()->getItemNum(5), 500);

    tap("CloseBtn");
    EXPECT_EQ(find("Waku"), nullptr);
    EXPECT_EQ(text("AtkLabel"), "攻撃力：6 + 121");
    tap("WeaponEnhance");
    EXPECT_EQ(text("PlusValue"), "+999");
    EXPECT_EQ(text("AtkValue"), "121");
    // Green belongs to a value after an arrow. At the maximum there is no arrow, so each character
    // must be white.
    for (const auto& colour : engine::Driver::characterColors(find("AtkValue")))
        EXPECT_EQ(colour, engine::Color3B::WHITE);
    EXPECT_EQ(find("EnhanceBtn"), nullptr);
    EXPECT_EQ(text("MaxText"), StatusScene::kMaxText);
}

// The figures the screen shows are the ones the battle fights with, before and after an enhancement, and
// an enhancement that does not move the figure says how many more will.
TEST_F(StatusSceneTest, TheFiguresAreTheBattlesOwnAtEveryPlusValue) {
    // The hints expected before and after one enhancement. An empty one means that the next step
    // raises the attack by itself, or that the maximum is reached.
    struct FigureCase {
        int plus;
        const char* stepsBefore;
        const char* stepsAfter;
    };
    // The attack rises at +9 and +18. From +0 that is nine steps away and from +12 six; at +8 the
    // next step does it, so the hint is empty first and then starts again at nine.
    const FigureCase cases[] = {
        {0, "あと9回で攻撃力+1", "あと8回で攻撃力+1"},
        {8, "", "あと9回で攻撃力+1"},
        {9, "あと9回で攻撃力+1", "あと8回で攻撃力+1"},
        {12, "あと6回で攻撃力+1", "あと5回で攻撃力+1"},
        {999, "", ""},
    };
    // Builds a new hero on each call, so its figures include the equipment as it is at that
    // moment, before or after the purchase.
    auto battle = [] {
        BattleHero hero;
        hero.setHeroParam();
        return hero.stats();
    };
    // Takes the number behind the last blank: "120 → 121" gives 121, while a plain "121" has no
    // blank and is used whole.
    auto figureAfterArrow = [](const std::string& value) {
        const auto arrow = value.rfind(' ');
        return std::stoi(arrow == std::string::npos ? value : value.substr(arrow + 1));
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE("+" + std::to_string(c.plus));
        ownWeapon(7, 0, c.plus);
        data()->setWeapon(7);
        ownArmor(3, 0, c.plus);
        data()->setArmor(3);
        data()->addMoney(100000000);
        data()->addItem(5, 9999);
        const BattleHero::Stats before = battle();
        start(StatusScene::createScene());
        EXPECT_EQ(text("AtkLabel"),
                  "攻撃力：" + std::to_string(before.heroAtk) + " + " + std::to_string(before.heroWeapon));
        // The battle gives one defence figure for hero and armor together. Subtracting the hero's
        // own part leaves the armor's share, which the label shows after the plus sign.
        const int levelDefence = BattleFormulas::calcDef(50, 1);
        EXPECT_EQ(text("DefLabel"), "防御力：" + std::to_string(levelDefence) + " + " +
                                        std::to_string(before.heroDef - levelDefence));

        tap("WeaponEnhance");
        // stoi stops at the first character that is not a digit, so a text with an arrow yields
        // the value before it.
        EXPECT_EQ(std::stoi(text("AtkValue")), before.heroWeapon);
        EXPECT_EQ(text("StepsToRise"), c.stepsBefore);
        // Read before the tap, because the purchase replaces the text with the offer for the
        // following step.
        const int promised = figureAfterArrow(text("AtkValue"));
        // At the maximum nothing can be bought, so the comparison after a purchase is left out.
        if (c.plus == GearInventory::kMaxPlus) {
            EXPECT_EQ(find("EnhanceBtn"), nullptr);
            keepScreenshot("status-figures-999");
            continue;
        }
        if (c.plus == 8) keepScreenshot("status-enhance-rises");
        if (c.plus == 12) keepScreenshot("status-enhance-steps");
        tap("EnhanceBtn");
        const BattleHero::Stats after = battle();
        EXPECT_EQ(after.heroWeapon, promised) << "the arrow promised what the battle gives";
        EXPECT_EQ(std::stoi(text("AtkValue")), after.heroWeapon);
        EXPECT_EQ(text("StepsToRise"), c.stepsAfter);
        EXPECT_EQ(text("AtkLabel"),
                  "攻撃力：" + std::to_string(after.heroAtk) + " + " + std::to_string(after.heroWeapon));
    }
}

// With the comfort on, one press buys up to ten steps, as many as the money and the stones pay for, and
// saves once; without it the window offers the single step only.
TEST_F(StatusSceneTest, ThePressForSeveralStepsBuysWhatThePursePaysForWithOneSave) {
    start(StatusScene::createScene());
    tap("WeaponEnhance");
    // This part runs before the comfort is switched on and shows the window's default.
    EXPECT_EQ(find("EnhanceManyBtn"), nullptr) << "off until the player turns it on";
    tap("CloseBtn");

    // Adds up the steps one at a time, since both prices depend on the plus value a step starts
    // from; three steps cost more than three times the first.
    auto priceOf = [](int from, int steps) {
        std::uint64_t gold = 0;
        int stones = 0;
        for (int plus = from; plus < from + steps; ++plus) {
            gold += static_cast<std::uint64_t>(StatusScene::calcEnhanceMoney(plus, 9.0));
            stones += StatusScene::calcEnhanceItemNum(plus, 9.0);
        }
        return std::make_pair(gold, stones);
    };
    struct ManyCase {
        const char* what;
        int plus;
        std::uint64_t money;
        int stones;
        int expectedPlus;
    };
    // Three steps' price plus 5 G pays for exactly three, because 5 G is not enough for the
    // fourth. The stones case has exactly what three steps need.
    const auto three = priceOf(0, 3);
    const ManyCase cases[] = {
        {"a full purse buys ten", 0, 1000000, 500, 10},
        {"money for three", 0, three.first + 5, 500, 3},
        {"stones for three", 0, 1000000, three.second, 3},
        {"four below the maximum", 995, 10000000, 5000, 999},
    };
    ComfortSettings::setEnhanceMany(true);
    // The cases cover the four things that end a press: the limit of ten, the money, the stones
    // and the maximum, where 995 allows only four steps.
    for (const ManyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ownWeapon(0, 0, c.plus);
        // The purse and stones left by the previous case are still there, as this loop saves and
        // reloads the data. Both are spent to zero so that the case has exactly its own amounts.
        data()->useMoney(data()->getMoney());
        data()->useItem(5, data()->getItemNum(5));
        data()->addMoney(c.money);
        data()->addItem(5, c.stones);
        start(StatusScene::createScene());
        tap("WeaponEnhance");
        ASSERT_NE(find("EnhanceManyBtn"), nullptr);
        EXPECT_FALSE(
            find("EnhanceBtn")->getBoundingBox().intersectsRect(find("EnhanceManyBtn")->getBoundingBox()));
        // The log also holds earlier saves, so only the difference counts. A value of ten here
        // would mean one save per step.
        const int savesBefore = loggedExactly("save");
        tap("EnhanceManyBtn");
        EXPECT_EQ(loggedExactly("save") - savesBefore, 1);
        EXPECT_EQ(data()->getWeapon(0).plus, c.expectedPlus);
        // The price of the steps really taken, so a press that charged for ten but gave three
        // would fail.
        const auto paid = priceOf(c.plus, c.expectedPlus - c.plus);
        EXPECT_EQ(data()->getMoney(), c.money - paid.first);
        EXPECT_EQ(data()->getItemNum(5), c.stones - paid.second);
        EXPECT_EQ(text("PlusValue"), StatusScene::plusValueText(c.expectedPlus));
        if (c.plus == 0 && c.expectedPlus == 10) keepScreenshot("status-enhance-many");
        DataManager::resetInstance();
        data()->load();
        EXPECT_EQ(data()->getWeapon(0).plus, c.expectedPlus) << "saved";
    }
    // The last case ended at +999 and its window is still open.
    EXPECT_EQ(text("MaxText"), StatusScene::kMaxText);

    // Nothing paid for: the single step's refusal, nothing spent.
    ownWeapon(0, 0, 0);
    data()->useMoney(data()->getMoney());
    start(StatusScene::createScene());
    tap("WeaponEnhance");
    tap("EnhanceManyBtn");
    EXPECT_EQ(effects().back(), "se/error.wav");
    EXPECT_EQ(text("RefusalReason"), "お金が足りません！");
    EXPECT_EQ(data()->getWeapon(0).plus, 0);
}

// Money and stones held, with the names of the label that must jump and the one that must stay
// still and white.
struct ShortCase {
    const char* what;
    int money;
    int stones;
    const char* jumping;
    const char* resting;
};

TEST_F(StatusSceneTest, AShortResourceJumpsInRedAndNothingIsSpent) {
    // A step from +0 costs 12 G and one stone, so 11 G is one short. When both are missing only
    // the money label jumps.
    const ShortCase cases[] = {
        {"enough money, too few stones", 100, 0, "EnhanceItemNum", "EnhanceMoney"},
        {"too little money, enough stones", 11, 5, "EnhanceMoney", "EnhanceItemNum"},
        {"too little money and too few stones", 0, 0, "EnhanceMoney", "EnhanceItemNum"},
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.what);
        data()->useMoney(data()->getMoney());
        data()->useItem(5, data()->getItemNum(5));
        data()->addMoney(static_cast<std::uint64_t>(c.money));
        data()->addItem(5, c.stones);
        start(StatusScene::createScene());
        tap("WeaponEnhance");
        engine::Node* jumping = find(c.jumping);
        // Kept as the height to return to: the label must be above it after 0.1 s and exactly on
        // it, white again, after 0.6 s.
        const float restY = jumping->getPositionY();
        tap("EnhanceBtn");
        EXPECT_EQ(effects().back(), "se/error.wav");
        EXPECT_EQ(engine::Driver::tint(jumping), engine::Color3B::RED);
        EXPECT_EQ(engine::Driver::tint(find(c.resting)), engine::Color3B::WHITE);
        wait(0.1);
        EXPECT_GT(jumping->getPositionY(), restY);
        wait(0.5);
        EXPECT_FLOAT_EQ(jumping->getPositionY(), restY);
        EXPECT_EQ(engine::Driver::tint(jumping), engine::Color3B::WHITE);
        EXPECT_EQ(data()->getMoney(), static_cast<std::uint64_t>(c.money));
        EXPECT_EQ(data()->getItemNum(5), c.stones);
        EXPECT_EQ(data()->getWeapon(0).plus, 0);
        // The window still offers the same step, so a refusal changes neither the piece nor the
        // offer.
        EXPECT_EQ(text("PlusValue"), "+0 → +1");
    }
}

TEST_F(StatusSceneTest, ARefusedEnhancementSaysWhatIsShort) {
    struct ReasonCase {
        const char* what;
        int money;
        int stones;
        std::string reason;
    };
    // Taken from the item table, so the sentences follow the item's name if it changes.
    const std::string stone = ItemManager::getItemName(5);
    // Unlike the jump, which picks out one label, the sentence names both money and stones when
    // both are short.
    const ReasonCase cases[] = {
        {"too few stones", 100, 0, stone + "が足りません！"},
        {"too little money", 11, 5, "お金が足りません！"},
        {"neither", 0, 0, "お金と" + stone + "が足りません！"},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.what);
        data()->useMoney(data()->getMoney());
        data()->useItem(5, data()->getItemNum(5));
        data()->addMoney(static_cast<std::uint64_t>(c.money));
        data()->addItem(5, c.stones);
        start(StatusScene::createScene());
        tap("WeaponEnhance");
        EXPECT_EQ(find("RefusalReason"), nullptr) << "nothing is said before a refusal";
        tap("EnhanceBtn");
        ASSERT_NE(find("RefusalReason"), nullptr);
        EXPECT_EQ(text("RefusalReason"), c.reason);
        // The reason may wrap in the window, but a line break must not fall inside a phrase.
        EXPECT_THAT(splitsInsidePhrases(*dynamic_cast<engine::Label*>(find("RefusalReason"))),
                    ::testing::IsEmpty())
            << "a word stays whole, with its particle";
        const engine::Rect reason = find("RefusalReason")->getWorldBoundingBox();
        const engine::Rect frame = find("Waku")->getWorldBoundingBox();
        // With two opposite corners inside the frame, the whole upright rectangle is inside.
        EXPECT_TRUE(frame.containsPoint(reason.origin) &&
                    frame.containsPoint(engine::Vec2(reason.getMaxX(), reason.getMaxY())))
            << "inside the window";
        EXPECT_FALSE(reason.intersectsRect(find("EnhanceItemNum")->getWorldBoundingBox()));
        EXPECT_FALSE(reason.intersectsRect(find("EnhanceBtn")->getWorldBoundingBox()));
    }
}

TEST_F(StatusSceneTest, TheWindowBlocksTheScreenBeneathUntilItIsClosed) {
    start(StatusScene::createScene());
    tap("ArmorEnhance");
    ASSERT_NE(find("Waku"), nullptr);
    // A touch on the weapon panel lands on the window's dark layer.
    m_driver.tapAt(engine::Driver::centreOf(find("WeaponBtn")));
    EXPECT_EQ(screen(), "StatusScene");
    EXPECT_EQ(EquipManager::getInstance()->getMode(), 0);
    // Closing is part of the check: the button must still react while the dark layer takes the
    // touches meant for the screen beneath.
    tap("CloseBtn");
    EXPECT_EQ(find("Waku"), nullptr);
    EXPECT_EQ(effects().back(), "se/click.mp3");
}

TEST_F(StatusSceneTest, ThePanelsLeadToTheEquipmentListInTheirMode) {
    const std::pair<const char*, int> cases[] = {{"WeaponBtn", 0}, {"ArmorBtn", 1}};
    for (const auto& [button, mode] : cases) {
        SCOPED_TRACE(button);
        // Neither panel sets 7, so the mode found afterwards can only come from this pass's tap.
        EquipManager::getInstance()->setMode(7);
        start(StatusScene::createScene());
        tap(button);
        wait(0.1);
        EXPECT_EQ(screen(), "EquipScene");
        EXPECT_EQ(EquipManager::getInstance()->getMode(), mode);
        // The tap has left the status screen. The director is reset for the next pass, and the
        // frame interval and design size are set again because a reset director starts without
        // them.
        director()->reset();
        director()->setAnimationInterval(1.0 / 30.0);
        director()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::NoBorder);
    }
}

TEST_F(StatusSceneTest, TheFooterLeadsToTheTitle) {
    start(StatusScene::createScene());
    tap("TitleBtn");
    wait(0.1);
    EXPECT_EQ(screen(), "TitleScene");
    // The click has to be the first sound of the test, whatever the title screen may play after
    // it.
    EXPECT_EQ(effects().front(), "se/click.mp3");
}

TEST_F(StatusSceneTest, TheFooterLeadsToTheDungeonSelection) {
    start(StatusScene::createScene());
    tap("DungeonBtn");
    wait(0.1);
    EXPECT_EQ(screen(), "DungeonSelectScene");
}

TEST_F(StatusSceneTest, ABoostOfTheRunPlaysTheBoostMusic) {
    // Set before the scene starts, because the music is checked right after that. Without a boost
    // the same screen plays bgm/title.mp3.
    DungeonManager::getInstance()->setIsMoneyBoost(true);
    start(StatusScene::createScene());
    EXPECT_EQ(engine::AudioEngine::getInstance().currentMusic(), "bgm/boost.mp3");
}

}  // namespace
