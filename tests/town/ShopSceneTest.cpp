/*
 * Plays the shop screen through simulated taps and drags and checks what the player then sees,
 * hears and owns. A test puts its stock and money in place first, opens the shop, opens a row's
 * purchase window, turns the digits with the arrows, and then confirms or closes. Expected prices
 * come from ItemManager rather than from literals, so the price table can change without touching
 * most checks. The selected quantity belongs to the scene and not to the window, so several tests
 * look at it again after the window has gone. One test compares rendered pictures; the others read
 * node texts, tints, positions and the data.
 */
#include <cstdint>

#include "ShopSceneFixture.h"
#include "engine/media/Label.h"
#include "engine/media/ScrollView.h"
#include "kit/Language.h"
#include "state/ItemManager.h"

namespace {

// Returns one flag per drawn character, so a caller can compare the whole pattern at once instead
// of a single sample.
std::vector<bool> coloured(const engine::Node* label, const engine::Color3B& colour) {
    std::vector<bool> marks;
    for (const engine::Color3B& c : engine::Driver::characterColors(label)) marks.push_back(c == colour);
    return marks;
}

// Whether exactly the characters from `from` to the end have the colour.
bool colouredFrom(const engine::Node* label, const engine::Color3B& colour, int from) {
    // Both directions count: a coloured character before the start fails just as an uncoloured one
    // after it does. With a start of 12 and a 14 character line, only 12 and 13 may have the
    // colour.
    const std::vector<bool> marks = coloured(label, colour);
    for (int i = 0; i < static_cast<int>(marks.size()); ++i)
        if (marks[i] != (i >= from)) return false;
    // A label without characters never enters the loop, so it has to be turned down here or it
    // would pass unchecked.
    return !marks.empty();
}

// Arrows stay under every digit, so the picker reads as one dial; an arrow at its digit's end is grey and
// does not react instead of leaving a gap.
void expectUsable(const engine::Node* arrow, bool usable) {
    // The assertion returns from this helper only; the calling test goes on with its next line
    // after the failure is recorded.
    ASSERT_NE(arrow, nullptr) << "every arrow stays in sight";
    EXPECT_EQ(engine::Driver::isEnabled(arrow), usable);
    EXPECT_EQ(engine::Driver::tint(arrow), usable ? engine::Color3B::WHITE : engine::Color3B::GRAY);
}

// "購入後所持数:" and the stock and " → " before it: the index the new stock starts at.
int afterStart(int stock) {
    // Counts characters, not bytes: seven for the Japanese prefix with its colon, the digits of
    // the stock, three for the arrow and its blanks. A stock of 95 gives 7 + 2 + 3 = 12, and 9000
    // gives 14. The digits are ungrouped, as the Japanese line shows them.
    return 7 + static_cast<int>(std::to_string(stock).size()) + 3;
}

}  // namespace

// Only item 1 is given a stock, so a row that showed another item's number would be noticed. Items
// 3 and 4 are the boosts that must have no row.
TEST_F(ShopSceneTest, TheListSellsRecoveryItemsAndMaterialsButNoBoostsInTableOrder) {
    data()->addItem(1, 7);
    openShop();
    // Starts higher than a row can stand, so the first comparison holds; y grows upwards, so each
    // later row needs a smaller value.
    float previousY = 1e9f;
    for (int item : {0, 1, 2, 5, 6}) {
        engine::Node* stock = find("ItemNum" + std::to_string(item));
        ASSERT_NE(stock, nullptr) << item;
        EXPECT_EQ(engine::Driver::text(stock), item == 1 ? "所持数：7個" : "所持数：0個");
        EXPECT_EQ(text("ItemPrice" + std::to_string(item)),
                  ShopScene::numberFormat(ItemManager::getBuyMoney(item)) + "G");
        EXPECT_LT(stock->getPosition().y, previousY) << "rows run down in table order";
        previousY = stock->getPosition().y;
    }
    for (int boost : {3, 4}) {
        EXPECT_TRUE(m_driver.findAll("ItemNum" + std::to_string(boost)).empty());
        EXPECT_TRUE(m_driver.findAll("BuyBtn" + std::to_string(boost)).empty());
    }
    EXPECT_EQ(engine::AudioEngine::getInstance().currentMusic(), "bgm/shop.mp3");
}

TEST_F(ShopSceneTest, MaterialsPickUpToThreeDigitsTheOthersTwo) {
    openShop();
    for (int item : {0, 1, 2, 5, 6}) {
        SCOPED_TRACE(item);
        openWindow(item);
        // This split fits the item ids in the loop above: 0, 1 and 2 take two digits, 5 and 6 take
        // three.
        const bool material = item >= 5;
        EXPECT_NE(find("ItemWindow/UpBtn1"), nullptr);
        EXPECT_NE(find("ItemWindow/UpBtn2"), nullptr);
        EXPECT_EQ(find("ItemWindow/UpBtn3") != nullptr, material);
        for (int column = 1; column <= (material ? 3 : 2); ++column) {
            SCOPED_TRACE(column);
            // A new window stands at zero in every column, which is the lower end of each digit:
            // Up can be used and Down cannot.
            expectUsable(find("ItemWindow/UpBtn" + std::to_string(column)), true);
            expectUsable(find("ItemWindow/DownBtn" + std::to_string(column)), false);
        }
        EXPECT_EQ(find("ItemWindow/DownBtn3") != nullptr, material);
        EXPECT_EQ(text("WindowItemName"), ItemManager::getItemName(item));
        // The window has to go before the next pass, because an open one keeps the list from
        // opening another.
        ASSERT_TRUE(tap("ItemWindow/CloseBtn"));
        EXPECT_EQ(window(), nullptr);
    }
}

TEST_F(ShopSceneTest, ArrowsGreyAtTheEndsOfEachDigitAndTheTotalFollows) {
    data()->addMoney(100000);
    openShop();
    openWindow(5);
    pick(1, 9);
    expectUsable(find("ItemWindow/UpBtn1"), false);
    expectUsable(find("ItemWindow/DownBtn1"), true);
    EXPECT_EQ(text("Digit1"), "9");
    // Tapping a grey arrow still counts as a successful tap here, so only the unchanged digit
    // shows that it did not react.
    ASSERT_TRUE(tap("ItemWindow/UpBtn1"));
    EXPECT_EQ(text("Digit1"), "9") << "9 is the highest digit";
    pick(3, 2);
    // Hundreds, tens and ones combine to 2 * 100 + 0 * 10 + 9.
    EXPECT_EQ(shop()->quantity(), 209);
    EXPECT_EQ(text("BuyMoney"), "お会計:" + ShopScene::numberFormat(ItemManager::getBuyMoney(5, 209)) + "G");
    pick(1, 9, false);
    expectUsable(find("ItemWindow/DownBtn1"), false);
    expectUsable(find("ItemWindow/UpBtn1"), true);
    ASSERT_TRUE(tap("ItemWindow/DownBtn1"));
    EXPECT_EQ(text("Digit1"), "0") << "0 is the lowest digit";
    EXPECT_EQ(shop()->quantity(), 200);
    // One click opens the window, then 9 up, 2 hundreds and 9 down follow. The two taps on grey
    // arrows add no sound, and neither does scrolling to the row.
    EXPECT_EQ(effectCount("se/click.mp3"), 1 + 9 + 2 + 9);
}

// One purchase that is picked but not confirmed: the item, the stock before it, the quantity
// turned on the dial and the exact line expected. When over is set the line must turn red and
// green is not looked at; with both flags false the line must have no green character.
struct StockCase {
    int item;
    int held;
    int quantity;
    const char* line;
    bool over;
    bool green;
};

// Joins the shop fixture to a parameter, so each case gets its own fresh save and singletons
// instead of sharing them in a loop.
class ShopStockLineTest : public ShopSceneTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(ShopStockLineTest, TheStockLineShowsTheNewStockOrThatItWouldGoOverTheLimit) {
    const StockCase c = GetParam();
    data()->addItem(c.item, c.held);
    openShop();
    openWindow(c.item);
    pickQuantity(c.quantity);
    engine::Node* after = find("AfterNum");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(engine::Driver::text(after), c.line);
    const engine::Node* buyMenu = find("ItemWindow/BuyMenu");
    ASSERT_NE(buyMenu, nullptr);
    if (c.over) {
        // The red part begins where the new stock would have stood, so the old stock and the arrow
        // keep their own colour.
        EXPECT_TRUE(colouredFrom(after, engine::Color3B::RED, afterStart(c.held)));
        EXPECT_EQ(find("BuyMoney"), nullptr) << "the total is hidden";
        EXPECT_FALSE(engine::Driver::isEnabled(buyMenu));
        EXPECT_EQ(engine::Driver::tint(buyMenu), engine::Color3B::GRAY);
    } else {
        // Green marks a stock that grows. With quantity 0 the number after the arrow equals the
        // old one, and no character may be green.
        if (c.green)
            EXPECT_TRUE(colouredFrom(after, engine::Color3B::GREEN, afterStart(c.held)));
        else
            EXPECT_EQ(coloured(after, engine::Color3B::GREEN),
                      std::vector<bool>(coloured(after, engine::Color3B::GREEN).size(), false));
        EXPECT_NE(find("BuyMoney"), nullptr);
        EXPECT_TRUE(engine::Driver::isEnabled(buyMenu));
        EXPECT_EQ(engine::Driver::tint(buyMenu), engine::Color3B::WHITE);
    }
}

// The cases sit on both sides of the limits, 99 for items 0 and 2 and 9999 for the materials 5 and
// 6. 95 + 4 just fits while 95 + 5 is one too many; 9000 + 999 just fits while 9500 + 500 is one
// too many. The two cases with quantity 0 show that a full stock alone is not over the limit.
INSTANTIATE_TEST_SUITE_P(
    Limits, ShopStockLineTest,
    ::testing::Values(StockCase{0, 95, 5, "購入後所持数:95 → 所持数オーバー", true, false},
                      StockCase{0, 95, 4, "購入後所持数:95 → 99", false, true},
                      StockCase{0, 99, 0, "購入後所持数:99 → 99", false, false},
                      StockCase{2, 0, 99, "購入後所持数:0 → 99", false, true},
                      StockCase{5, 9000, 999, "購入後所持数:9000 → 9999", false, true},
                      StockCase{6, 9500, 500, "購入後所持数:9500 → 所持数オーバー", true, false},
                      StockCase{5, 9999, 0, "購入後所持数:9999 → 9999", false, false}),
    [](const ::testing::TestParamInfo<StockCase>& test) {
        // GoogleTest needs unique names made of plain letters and digits, hence no separators. The
        // first case becomes Item0Held95Buying5; two cases with the same three numbers would
        // clash.
        const StockCase& c = test.param;
        return "Item" + std::to_string(c.item) + "Held" + std::to_string(c.held) + "Buying" +
               std::to_string(c.quantity);
    });

TEST_F(ShopSceneTest, GoingBackUnderTheLimitEnablesTheBuyButtonAgain) {
    data()->addMoney(100000);
    data()->addItem(0, 95);
    openShop();
    openWindow(0);
    // 95 + 5 is 100 and goes over; taking one back gives 99, which is exactly the limit.
    pick(1, 5);
    ASSERT_FALSE(engine::Driver::isEnabled(find("ItemWindow/BuyMenu")));
    pick(1, 1, false);
    EXPECT_TRUE(engine::Driver::isEnabled(find("ItemWindow/BuyMenu")));
    EXPECT_NE(find("BuyMoney"), nullptr);
    EXPECT_EQ(text("AfterNum"), "購入後所持数:95 → 99");
}

TEST_F(ShopSceneTest, BuyingPaysAddsSavesUpdatesTheRowAndTheNextWindowStartsAtZero) {
    data()->addMoney(10000);
    openShop();
    openWindow(1);
    // Taps the tens once and the ones twice. The hundreds get zero taps, so it does not matter
    // that this item has no third column.
    pickQuantity(12);
    ASSERT_TRUE(tap("ItemWindow/BuyBtn"));
    // Made unsigned like the money, so the subtractions and comparisons below stay within one
    // type.
    const auto price = static_cast<std::uint64_t>(ItemManager::getBuyMoney(1, 12));
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(data()->getMoney(), 10000 - price);
    EXPECT_EQ(data()->getItemNum(1), 12);
    EXPECT_EQ(text("ItemNum1"), "所持数：12個");
    EXPECT_EQ(effectCount("se/register_click.mp3"), 1);

    // Throws away the data in memory and reads the save directory, so the next two checks can pass
    // only if the purchase was written.
    DataManager::resetInstance();
    DataManager::getInstance()->load();
    EXPECT_EQ(data()->getItemNum(1), 12) << "the purchase is saved";
    EXPECT_EQ(data()->getMoney(), 10000 - price);

    // The same scene is used again, so this shows both that the digits start over and that the
    // window reads stock and money afresh: 12 → 12 instead of the 0 it opened with before.
    openWindow(1);
    EXPECT_EQ(shop()->quantity(), 0);
    EXPECT_EQ(text("Digit1"), "0");
    EXPECT_EQ(text("Digit2"), "0");
    EXPECT_EQ(text("AfterNum"), "購入後所持数:12 → 12");
    EXPECT_EQ(text("Money"), "所持金:" + ShopScene::numberFormat(10000 - price) + "G");
}

// Relies on one piece of item 2 costing more than the 100 G given here.
TEST_F(ShopSceneTest, NotEnoughMoneyJumpsTheRedTotalAndKeepsTheWindow) {
    data()->addMoney(100);
    openShop();
    openWindow(2);
    pick(1, 1);
    ASSERT_TRUE(tap("ItemWindow/BuyBtn"));
    EXPECT_EQ(effectCount("se/error.wav"), 1);
    EXPECT_EQ(effectCount("se/register_click.mp3"), 0);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(engine::Driver::tint(find("BuyMoney")), engine::Color3B::RED);
    EXPECT_EQ(data()->getMoney(), 100u);
    EXPECT_EQ(data()->getItemNum(2), 0);
    EXPECT_EQ(shop()->quantity(), 1) << "the selection stays";
    // Taken before time moves on, so it is the height the jump starts from. The total must be
    // above it after 0.2 s and back on it, white again, after 0.7 s.
    const float restY = find("BuyMoney")->getPosition().y;
    m_driver.advance(0.2);
    EXPECT_GT(find("BuyMoney")->getPosition().y, restY) << "the total jumps";
    m_driver.advance(0.5);
    EXPECT_EQ(engine::Driver::tint(find("BuyMoney")), engine::Color3B::WHITE);
    EXPECT_FLOAT_EQ(find("BuyMoney")->getPosition().y, restY);
}

// The save starts without money, so a single item is already too expensive and both taps are
// refused.
TEST_F(ShopSceneTest, TappingBuyAgainMidJumpLandsTheTotalWhereItStood) {
    openShop();
    openWindow(0);
    pick(1, 1);
    const float restY = find("BuyMoney")->getPosition().y;
    ASSERT_TRUE(tap("ItemWindow/BuyBtn"));
    m_driver.advance(0.1);
    // The total is in the air at this moment. A second jump that took the current height as its
    // resting place would leave the total too high for good.
    ASSERT_TRUE(tap("ItemWindow/BuyBtn"));
    m_driver.advance(1.0);
    // Two sounds show that the second tap was really handled during the jump and not swallowed.
    EXPECT_EQ(effectCount("se/error.wav"), 2);
    EXPECT_FLOAT_EQ(find("BuyMoney")->getPosition().y, restY);
    EXPECT_EQ(engine::Driver::tint(find("BuyMoney")), engine::Color3B::WHITE);
}

TEST_F(ShopSceneTest, AnOpenWindowKeepsTheListFromOpeningAnother) {
    openShop();
    openWindow(0);
    const engine::Node* other = m_driver.find("BuyBtn1");
    ASSERT_NE(other, nullptr);
    m_driver.tap(other);
    EXPECT_EQ(text("WindowItemName"), ItemManager::getItemName(0));
    int windows = 0;
    // Counts all children with the tag, because window() returns a single node and could not
    // reveal a second one.
    for (const engine::Node* child : shop()->getChildren())
        windows += child->getTag() == ShopScene::kWindowTag;
    EXPECT_EQ(windows, 1);
}

// A quantity of 0 is a valid order: the price is 0, nothing is added, and the window still closes
// with the register sound.
TEST_F(ShopSceneTest, ConfirmingNothingCostsNothingButStillRingsAndCloses) {
    data()->addMoney(50);
    openShop();
    openWindow(0);
    ASSERT_TRUE(tap("ItemWindow/BuyBtn"));
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(data()->getMoney(), 50u);
    EXPECT_EQ(data()->getItemNum(0), 0);
    EXPECT_EQ(effectCount("se/register_click.mp3"), 1);
}

TEST_F(ShopSceneTest, ClosingTheWindowForgetsTheDigits) {
    openShop();
    openWindow(6);
    pickQuantity(345);
    ASSERT_TRUE(tap("ItemWindow/CloseBtn"));
    EXPECT_EQ(window(), nullptr);
    // Closing must clear the digits kept by the scene, or the next window would begin at 345.
    EXPECT_EQ(shop()->quantity(), 0);
    openWindow(6);
    EXPECT_EQ(text("Digit3"), "0");
    expectUsable(find("ItemWindow/DownBtn3"), false);
}

TEST_F(ShopSceneTest, ADragThatScrollsTheListFromABuyButtonOpensNothing) {
    openShop();
    auto* list = dynamic_cast<engine::ScrollView*>(shop()->getChildByTag(ShopScene::kScrollTag));
    ASSERT_NE(list, nullptr);
    const float startY = list->getInnerContainerPosition().y;
    const engine::Vec2 from = engine::Driver::centreOf(find("BuyBtn1"));
    m_driver.drag(from, from + engine::Vec2(0, 60), 0.3);
    m_driver.advance(1.0);
    // The finger moves 60 up and the content has to follow by at least the slop, the distance from
    // which a press counts as a scroll instead of a tap.
    EXPECT_GE(list->getInnerContainerPosition().y - startY, ShopScene::kTapSlop) << "the list scrolled";
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(effectCount("se/click.mp3"), 0);

    // A finger that wavers by less than the slop still buys.
    const engine::Vec2 at = engine::Driver::centreOf(find("BuyBtn1"));
    // The frame after each of press, move and release lets the screen handle them one at a time,
    // as with a real finger. Moving by 2 relies on the slop being larger than that. The button's
    // place was looked up anew because the list has scrolled since.
    m_driver.pressAt(at);
    m_driver.step();
    m_driver.moveTo(at + engine::Vec2(0, 2));
    m_driver.step();
    m_driver.release();
    m_driver.step();
    EXPECT_NE(window(), nullptr);
}

TEST_F(ShopSceneTest, TheListDoesNotReachUnderTheHeaderAndPrompt) {
    openShop();
    const engine::Node* list = shop()->getChildByTag(ShopScene::kScrollTag);
    const engine::Node* header = shop()->getChildByTag(ShopScene::kHeaderTag);
    const engine::Node* prompt = shop()->getChildByTag(ShopScene::kPromptTag);
    const engine::Rect box = list->getBoundingBox();
    const float bands = header->getContentSize().height + prompt->getContentSize().height;
    // The list ends 20 below the two bands and starts 90 above the bottom edge, which leaves room
    // for the footer.
    EXPECT_FLOAT_EQ(box.getMaxY(), 1024 - bands - 20);
    EXPECT_FLOAT_EQ(box.getMinY(), 90);
    EXPECT_FLOAT_EQ(box.size.width, 768);
    // The transparent band covers the header and the prompt, above the list.
    const engine::Node* band = find("DummyBtn");
    ASSERT_NE(band, nullptr);
    EXPECT_FLOAT_EQ(band->getBoundingBox().getMaxY(), 1024);
    EXPECT_FLOAT_EQ(band->getBoundingBox().getMinY(), 1024 - bands);
    // The band must lie over the list, so that a touch on the header or prompt meets it before a
    // row scrolled up behind it.
    EXPECT_GT(shop()->getChildByTag(ShopScene::kDummyMenuTag)->getLocalZOrder(), list->getLocalZOrder());
}

TEST_F(ShopSceneTest, TheBackButtonReturnsToTheTitle) {
    openShop();
    ASSERT_TRUE(tap("ReturnBtn"));
    m_driver.step();
    EXPECT_EQ(m_driver.screenName(), "TitleScene");
}

// The purchase window as drawn: the screen beneath darkened around it, the stock line red where the stock
// would go over and green where it fits, the total shown only when the stock fits, the buy button grayed
// while it cannot be pressed. The pictures stay in /tmp for a person to look at.
TEST_F(ShopSceneTest, LooksOfTheListAndThePurchaseWindow) {
    // The largest mean channel difference between the screen and the screen beneath under the shade.
    constexpr double kDarkened = 3.0;
    // None of a colour means not even a pixel of it this far off, as an anti-aliased glyph edge can be.
    constexpr int kAnyShade = 120;
    data()->addMoney(123456);
    data()->addItem(5, 9990);
    openShop();
    keepScreenshot("list");
    openWindow(5);
    // 9990 + 12 is 10002, above 9999, which gives the red line for the first picture.
    pickQuantity(12);
    const PictureProbe over = shot("window-over");
    // Takes 12 down to 2 and then up to 9, so the second picture shows exactly the limit, 9990 + 9
    // = 9999.
    pick(2, 1, false);
    pick(1, 7);
    const PictureProbe fits = shot("window");
    EXPECT_EQ(text("AfterNum"), "購入後所持数:9990 → 9999");
    // Hides the window just long enough to picture the plain screen. It is shown again before the
    // rectangles below are read from it.
    window()->setVisible(false);
    const PictureProbe beneath = PictureProbe(renderer(), m_driver).shaded();
    window()->setVisible(true);

    const engine::Rect frame = window()->getChildByName("ItemWindowFrame")->getWorldBoundingBox();
    // Stops 2 short of the frame, so its edge does not count as part of the screen beside it.
    const engine::Rect left(0, 0, frame.getMinX() - 2, kHeight);
    EXPECT_LT(fits.from(left, beneath).mean, kDarkened) << "the screen beside the window is darkened";
    const engine::Rect below(0, 0, kWidth, frame.getMinY() - 2);
    EXPECT_LT(fits.from(below, beneath).mean, kDarkened) << "the screen below the window is darkened";

    const engine::Rect after = window()->getChildByName("AfterNum")->getWorldBoundingBox();
    EXPECT_GT(over.count(after, engine::Color3B::RED), 50);
    EXPECT_EQ(over.count(after, engine::Color3B::GREEN, kAnyShade), 0);
    EXPECT_GT(fits.count(after, engine::Color3B::GREEN), 50);
    EXPECT_EQ(fits.count(after, engine::Color3B::RED, kAnyShade), 0);

    // Measured while the total is shown, then used on both pictures: the same spot must have no
    // white at all when the stock would go over.
    const engine::Rect total = window()->getChildByName("BuyMoney")->getWorldBoundingBox();
    EXPECT_EQ(over.count(total, engine::Color3B::WHITE, kAnyShade), 0)
        << "no total while the stock would go over";
    EXPECT_GT(fits.count(total, engine::Color3B::WHITE), 50);

    const engine::Rect buy = find("ItemWindow/BuyBtn")->getWorldBoundingBox();
    EXPECT_LT(over.brightness(buy), 0.7 * fits.brightness(buy)) << "the buy button is grayed";
}

TEST_F(ShopSceneTest, ThePurseUnderTheListFollowsAPurchaseAndANoticeConfirmsIt) {
    data()->addMoney(10000);
    openShop();
    EXPECT_EQ(text("PurseLabel"), "所持金:10,000G");
    const engine::Rect list = shop()->getChildByTag(ShopScene::kScrollTag)->getBoundingBox();
    EXPECT_LE(find("PurseLabel")->getWorldBoundingBox().getMaxY(), list.getMinY())
        << "the purse is under the list";

    openWindow(1);
    pickQuantity(12);
    ASSERT_TRUE(tap("ItemWindow/BuyBtn"));
    const auto price = static_cast<std::uint64_t>(ItemManager::getBuyMoney(1, 12));
    EXPECT_EQ(text("PurseLabel"), "所持金:" + ShopScene::numberFormat(10000 - price) + "G");
    // The notice names the item and the quantity, 12, and is expected directly after the purchase
    // without waiting.
    EXPECT_EQ(text("PurchaseNotice"), ItemManager::getItemName(1) + "を12個購入しました！");
    EXPECT_GE(find("PurchaseNoticePlate")->getWorldBoundingBox().getMinY(), list.getMaxY())
        << "on its plate over the prompt, clear of every row of the list";
    m_driver.advance(3.0);
    EXPECT_EQ(find("PurchaseNotice"), nullptr) << "the notice fades away";
}

// In English the same sentences are whole with their blanks where English puts them, counts grouped, and
// the new stock is still coloured from the arrow on.
TEST_F(ShopSceneTest, InEnglishTheNoticeAndTheStockLineAreWholeSentences) {
    // Chosen before the shop is opened, so the rows are already built in English.
    ASSERT_TRUE(Language::use(Language::kEnglish));
    // Its destructor switches back to Japanese even if an assertion leaves the test early;
    // otherwise later tests in the same process would compare against English texts.
    struct BackToJapanese {
        ~BackToJapanese() { Language::use(Language::kJapanese); }
    } restore;
    data()->addMoney(1000000);
    data()->addItem(5, 9000);
    openShop();
    EXPECT_EQ(text("ItemNum5"), "Held: 9,000");
    openWindow(5);
    pickQuantity(120);
    const engine::Node* after = find("AfterNum");
    ASSERT_NE(after, nullptr);
    const std::string line = engine::Driver::text(after);
    EXPECT_EQ(line, "Held after buying: 9,000 → 9,120");
    // size() counts bytes, 29 for this prefix, while the label is indexed by characters. The arrow
    // takes three bytes for one character, so 29 - 2 = 27 is where the new stock starts.
    EXPECT_TRUE(colouredFrom(after, engine::Color3B::GREEN,
                             static_cast<int>(std::string_view("Held after buying: 9,000 → ").size()) - 2))
        << "the arrow is one character of three bytes";
    ASSERT_TRUE(tap("ItemWindow/BuyBtn"));
    EXPECT_EQ(text("PurchaseNotice"), "Bought 120 × Weapon Stone!");
}

TEST_F(ShopSceneTest, NothingBoughtShowsNoNotice) {
    openShop();
    openWindow(0);
    ASSERT_TRUE(tap("ItemWindow/BuyBtn"));
    EXPECT_EQ(find("PurchaseNotice"), nullptr);
}

TEST_F(ShopSceneTest, PricesStandInOneColumnAndDescriptionsInsideTheirFrames) {
    openShop();
    const engine::Node* content = find("ItemPrice0")->getParent();
    const float priceRight = find("ItemPrice0")->getBoundingBox().getMaxX();
    for (int item : {0, 1, 2, 5, 6}) {
        SCOPED_TRACE(item);
        const engine::Rect price = find("ItemPrice" + std::to_string(item))->getBoundingBox();
        // The prices have different widths, so it is their right edges that have to line up.
        EXPECT_FLOAT_EQ(price.getMaxX(), priceRight);
        EXPECT_GT(price.getMinX(), find("ItemNum" + std::to_string(item))->getBoundingBox().getMaxX());
    }
    // Every row's frame is the same picture in the same column.
    for (int item : {0, 1, 2, 5, 6}) {
        SCOPED_TRACE(item);
        const auto* descript =
            dynamic_cast<const engine::Label*>(find("ItemDescript" + std::to_string(item)));
        ASSERT_NE(descript, nullptr);
        // The label's box can be wider than its text, so the longest laid out line is measured and
        // added to the left edge.
        float widest = 0.0f;
        for (const engine::TextLayout::Line& line : descript->getLines())
            widest = std::max(widest, line.width);
        const engine::Rect box = descript->getBoundingBox();
        const engine::Node* frame = content->getChildByTag(ShopScene::kRowFrameTag);
        ASSERT_NE(frame, nullptr);
        EXPECT_LT(box.getMinX() + widest, frame->getBoundingBox().getMaxX() - 10) << "text clear of the rim";
    }
}

TEST_F(ShopSceneTest, TheCloseButtonSitsInsideTheWindowsCorner) {
    openShop();
    openWindow(0);
    const engine::Rect frame = window()->getChildByName("ItemWindowFrame")->getWorldBoundingBox();
    const engine::Rect close = find("ItemWindow/CloseBtn")->getWorldBoundingBox();
    EXPECT_LE(close.getMaxX(), frame.getMaxX());
    EXPECT_LE(close.getMaxY(), frame.getMaxY());
    // Keeps the gap between the button and the frame's right edge below 30, so the button stays in
    // the corner and not merely somewhere inside.
    EXPECT_GT(close.getMinX(), frame.getMaxX() - close.size.width - 30);
}
