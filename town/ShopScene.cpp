/*
 * Builds the shop screen and runs its purchases. init() lays out the header, the scrolling rows,
 * the touch guard and the purse; a tap on a row's buy button then opens one purchase window. The
 * digits picked there are kept in the scene and read through quantity(), and changeDigit() writes
 * a digit and has the arrows, total and stock line redrawn from it. buy() takes the money, adds
 * the items, saves, refreshes the row and the purse, then zeroes the digits and closes the window.
 * Labels and buttons are found again by name, so those names must match where they are created and
 * where they are looked up.
 */
#include "town/ShopScene.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/FadeOut.h"
#include "engine/core/JumpBy.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/Sequence.h"
#include "engine/media/Button.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/ScrollView.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/ButtonState.h"
#include "kit/EquipCompare.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/Language.h"
#include "kit/ModalLayer.h"
#include "kit/NumberFormat.h"
#include "kit/ShownName.h"
#include "state/DataManager.h"
#include "state/ItemManager.h"

namespace {

constexpr float kInset = 15.0f;
// Digits close enough to read as one number ("20 個"), their arrows a little smaller than the dial's.
constexpr float kColumnGap = 62.0f;
constexpr float kArrowScale = 0.8f;
constexpr float kDigitSize = 48.0f;
// Space between the right edge of the last arrow and the unit sign beside the digits.
constexpr float kUnitGap = 16.0f;
const char* const kNoticePlate = "Shop/notice_bg.png";
// The clamp comes before the cast: a count of -1 turned straight into an unsigned 64-bit number
// would read 18446744073709551615, whereas here it shows as 0.
std::string shownCount(int count) {
    return NumberFormat::count(static_cast<std::uint64_t>(std::max(count, 0)));
}

std::string stockText(int count) {
    return Language::sentence("所持数：{0}個", {shownCount(count)});
}

// Asks for the price of the whole quantity with the same call buy() uses, so the sum on display is
// the sum that gets charged.
std::string totalText(int item, int quantity) {
    const auto price = static_cast<unsigned long long>(ItemManager::getBuyMoney(item, quantity));
    return "お会計:" + ShopScene::numberFormat(price) + "G";
}

// "UpBtn" and 3 give "UpBtn3". addPicker() names its nodes this way, and changeDigit() and
// updateArrows() find them by the same names.
std::string digitName(const char* kind, int column) {
    return kind + std::to_string(column);
}

}  // namespace

bool ShopScene::init() {
    if (!initScreen("ShopScene")) return false;
    m_dataManager = DataManager::getInstance();
    m_audioManager = AudioManager::getInstance();
    m_audioManager->playBgm("bgm/shop.mp3", true);

    listenForKeys();

    addBackground("avatar/bg.jpg", kBackgroundTag, kOverlayTag);

    // The header comes first because showScrollView() and showDummyBtn() fetch the header bar and
    // the prompt by tag and measure them without a null check.
    showHeader();
    showScrollView();
    showDummyBtn();
    showPurse();
    return true;
}

void ShopScene::showHeader() {
    const float centreX = m_originX + m_visibleSize.width / 2;
    auto* header = addHeaderBar("Equip/s_header_bg.png", kHeaderTag, "Header");

    auto* title = GameLabel::create("道具屋", 30);
    title->setPosition(header->getBoundingBox().getMidX(), header->getBoundingBox().getMidY());
    title->setName("TitleLabel");
    addChild(title, kTitleTag, kTitleTag);

    auto* back = clickButton("ReturnBtn", "Equip/return_btn.png", [] { goTo(ScreenId::Title); });
    back->setFocusRole(engine::MenuItem::FocusRole::Back);
    back->setAnchorPoint(engine::Vec2(0, 0.5f));
    back->setPosition(header->getBoundingBox().getMinX(), header->getBoundingBox().getMidY());
    addChild(menuAtOrigin({back}, "ReturnMenu"), kBackMenuTag, kBackMenuTag);

    auto* prompt = GameLabel::create("購入するアイテムを選んでください", 30, 2);
    prompt->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The 10 left here above the prompt is half of the 20 that showScrollView() subtracts; the
    // other 10 separates the prompt from the list.
    prompt->setPosition(centreX, bottomOf(header) - 10);
    prompt->setName("PromptLabel");
    addChild(prompt, kPromptTag, kPromptTag);
}

void ShopScene::showScrollView() {
    const float headerHeight = getChildByTag(kHeaderTag)->getContentSize().height;
    const float promptHeight = getChildByTag(kPromptTag)->getContentSize().height;
    const float top = m_visibleSize.height + m_originY - headerHeight - promptHeight - 20;
    // Same sum as top but with 110 instead of 20, so the view, hung from its top edge, ends at y =
    // 90. That is the figure of kPurseBandHeight, written out here as a number: if the band's
    // height changes, this must change with it.
    const float height = m_visibleSize.height + m_originY - headerHeight - promptHeight - 110;

    auto* layer = engine::Layer::create();
    layer->setContentSize(engine::Size(m_winSize.width, kContentHeight));
    layer->setName("ShopContent");
    // The rows are built before m_scrollView is created. That works because their touch handlers
    // read m_scrollView when a touch arrives, not while the row is being built.
    showItem(layer);

    m_scrollView = engine::ScrollView::create();
    m_scrollView->setName("ShopList");
    m_scrollView->setAnchorPoint(engine::Vec2(0.5f, 1));
    m_scrollView->setPosition(engine::Vec2(m_originX + m_visibleSize.width / 2, top));
    m_scrollView->setContentSize(engine::Size(m_winSize.width, height));
    m_scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    m_scrollView->setBounceEnabled(false);
    m_scrollView->setInnerContainerSize(layer->getContentSize());
    m_scrollView->addChild(layer, kContentTag, kContentTag);
    m_scrollView->setScrollBarWidth(8);
    // The view is as wide as m_winSize and centred on the visible area, so its right edge can lie
    // beyond what is visible. Adding m_originX to the inset brings the bar back in.
    m_scrollView->setScrollBarPositionFromCornerForVertical(engine::Vec2(8 + m_originX, 2));
    m_scrollView->setScrollBarColor(engine::Color3B::WHITE);
    m_scrollView->setScrollBarOpacity(200);
    m_scrollView->jumpToTop();
    addChild(m_scrollView, kScrollTag, kScrollTag);
}

// Stacks the rows without a gap, each one starting at the bottom of the one before. The layer does
// not grow with them: with kContentHeight at 1050 and 20 left at the top, the five rows have 1030
// to share, 206 apiece. A longer kSoldItems or a taller frame picture needs a larger
// kContentHeight, or the last rows fall outside the scrolled area.
void ShopScene::showItem(engine::Node* layer) {
    float top = layer->getContentSize().height - 20;
    for (int item : kSoldItems) {
        const engine::Node* frame = showRow(layer, item, top);
        top = bottomOf(frame);
    }
}

// The pieces of a row are added to the content layer rather than to the frame, so all positions
// here are in the layer's coordinates and can be taken from one another's bounding boxes. The tags
// repeat in every row and cannot tell rows apart; a label that has to be found again gets a name
// ending in the item number. Returns the frame, whose bottom edge is where the next row starts.
engine::Node* ShopScene::showRow(engine::Node* layer, int item, float top) {
    auto* frame = engine::Sprite::create("Shop/shop_frame.png");
    frame->setAnchorPoint(engine::Vec2(0.5f, 1));
    frame->setPosition(layer->getContentSize().width / 2, top);
    layer->addChild(frame, kRowFrameTag, kRowFrameTag);
    // A copy, taken once the anchor and position are set; moving the frame after this line would
    // leave the rest of the row behind.
    const engine::Rect box = frame->getBoundingBox();

    auto* iconFrame = engine::Sprite::create("EquipIcon/weapon_icon.png");
    iconFrame->setAnchorPoint(engine::Vec2(0, 0.5f));
    iconFrame->setPosition(box.getMinX() + kInset, box.getMidY());
    layer->addChild(iconFrame, kIconFrameTag, kIconFrameTag);
    const engine::Rect iconBox = iconFrame->getBoundingBox();

    auto* icon = engine::Sprite::create(ItemManager::getItemFileName(item));
    icon->setPosition(iconBox.getMidX(), iconBox.getMidY());
    layer->addChild(icon, kIconTag, kIconTag);

    auto* name = GameLabel::create(ItemManager::getItemName(item), 24, 2);
    // On the icon's frame, inside its rim: a longer name shrinks a step, then wraps.
    name->setMaxWidth(iconBox.size.width - 2 * kInset);
    name->setAnchorPoint(engine::Vec2(0.5f, 0));
    // The name's lower edge sits on the icon's lower edge, so the text lies over the picture; its
    // higher z-order keeps it in front.
    name->setPosition(icon->getBoundingBox().getMidX(), bottomOf(icon));
    name->setName("ItemName" + std::to_string(item));
    layer->addChild(name, kNameTag, kNameTag);

    auto* stock = GameLabel::create(stockText(m_dataManager->getItemNum(item)), 26);
    stock->setAnchorPoint(engine::Vec2(0, 1));
    stock->setPosition(iconBox.getMaxX() + kInset, iconBox.getMaxY() - kInset);
    stock->setName("ItemNum" + std::to_string(item));
    layer->addChild(stock, kStockTag, kStockTag);

    const auto unitPrice = static_cast<unsigned long long>(ItemManager::getBuyMoney(item));
    // Right-aligned against the frame, so the prices of every row stand in one column.
    auto* price = GameLabel::create(numberFormat(unitPrice) + "G", 26);
    price->setAnchorPoint(engine::Vec2(1, 1));
    price->setPosition(box.getMaxX() - kInset * 2, topOf(stock));
    price->setName("ItemPrice" + std::to_string(item));
    layer->addChild(price, kPriceTag, kPriceTag);

    // Width from the left edge of the stock text to the right edge of the price, so the
    // description breaks within the same two margins as the line above it.
    const float wrap = box.getMaxX() - kInset * 2 - (iconBox.getMaxX() + kInset);
    auto* descript = GameLabel::create(ItemManager::getDescript(item), 26, 0, wrap);
    descript->setAnchorPoint(engine::Vec2(0, 1));
    descript->setPosition(stock->getBoundingBox().getMinX(), bottomOf(stock) - kInset);
    descript->setName("ItemDescript" + std::to_string(item));
    layer->addChild(descript, kDescriptTag, kDescriptTag);

    addBuyButton(layer, item, frame);
    return frame;
}

// Puts two pictures on the same lower right corner of the row: a plain sprite underneath and the
// touchable button over it. Both need the same anchor and position to stay aligned.
void ShopScene::addBuyButton(engine::Node* layer, int item, const engine::Node* frame) {
    const engine::Vec2 corner(frame->getBoundingBox().getMaxX() - kInset, bottomOf(frame) + kInset);
    auto* picture = engine::Sprite::create("Shop/buy_btn.png");
    picture->setAnchorPoint(engine::Vec2(1, 0));
    picture->setPosition(corner);
    layer->addChild(picture, kBuyPictureTag, kBuyPictureTag);

    // The button lets its touches through, so a drag that starts on it still scrolls the list; only a
    // touch that left the list where it was counts as a tap.
    auto* button = engine::Button::create("Shop/buy_btn_a.png");
    button->setAnchorPoint(engine::Vec2(1, 0));
    button->setPosition(corner);
    button->setSwallowTouches(false);
    button->setName("BuyBtn" + std::to_string(item));
    // item is captured by value, so each row's handler keeps its own number. BEGAN notes where the
    // list stands and ENDED passes on to the check that compares against it.
    button->addTouchEventListener([this, item](engine::Ref*, engine::Button::TouchEventType type) {
        if (type == engine::Button::TouchEventType::BEGAN)
            m_touchStartY = m_scrollView->getInnerContainerPosition().y;
        else if (type == engine::Button::TouchEventType::ENDED)
            onBuyButtonReleased(item);
    });
    layer->addChild(button, kBuyButtonTag, kBuyButtonTag);
}

// Judges a tap by how far the list moved, not the finger. If the container stood at -500 on touch
// and stands at -503 on release, it moved -3 and the window opens; at -506 it moved -6 and the
// touch was a scroll. A move of exactly 5 either way also counts as a scroll.
void ShopScene::onBuyButtonReleased(int item) {
    const float moved = m_scrollView->getInnerContainerPosition().y - m_touchStartY;
    if (moved <= -kTapSlop || moved >= kTapSlop) return;
    // Keeps to one window at a time. The check comes before the click sound, so a refused tap
    // stays silent.
    if (window() != nullptr) return;
    m_audioManager->clickSe();
    showItemWindow(item);
}

void ShopScene::showDummyBtn() {
    const float height = getChildByTag(kHeaderTag)->getContentSize().height +
                         getChildByTag(kPromptTag)->getContentSize().height;
    // Nothing to draw: the band only keeps touches from rows that have scrolled under the header.
    auto* item = engine::MenuItem::create([](engine::Ref*) {});
    item->setContentSize(engine::Size(m_winSize.width, height));
    item->setAnchorPoint(engine::Vec2(0.5f, 1));
    item->setPosition(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height);
    item->setName("DummyBtn");
    // The tag doubles as z-order: 29 puts the band above the list (17), where it takes the touches
    // first, but below the return button's menu (32), which must stay reachable.
    addChild(menuAtOrigin({item}, "DummyMenu"), kDummyMenuTag, kDummyMenuTag);
}

// --- the purchase window ---

engine::Node* ShopScene::window() const {
    // Null while no window is open. The methods that redraw the window, and buy(), test for this
    // before they look up its children.
    return getChildByTag(kWindowTag);
}

// Lays the window out from top to bottom, each piece hung from the bottom of the one before, so
// inserting or resizing a piece shifts those below it. The names "BuyMoney", "AfterNum" and
// "BuyMenu" given here are the ones updateNum() looks for.
void ShopScene::showItemWindow(int item) {
    const engine::Size size(m_visibleSize.width * 0.9f, m_winSize.height * 0.72f);
    const engine::Vec2 centre(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height / 2 + 70);
    // From here on, window means this local object and hides the method of the same name. The
    // window has to be open before addPicker() runs, because that reaches the arrows through the
    // method window().
    const GameWindow window = GameWindow::openOnLayer(this, size, centre, "CloseMenu");
    window.layer->setName("ItemWindow");
    window.frame->setName("ItemWindowFrame");

    const engine::Node* name =
        window.addLabel(ItemManager::getItemName(item), 32, window.top() - 30, "WindowItemName");
    const engine::Node* line = addWindowSprite(window, "Battle/w_line.png", bottomOf(name) - 5);
    const engine::Node* iconFrame = addWindowSprite(window, "EquipIcon/weapon_icon.png", bottomOf(line) - 10);
    auto* icon = engine::Sprite::create(ItemManager::getItemFileName(item));
    icon->setPosition(iconFrame->getBoundingBox().getMidX(), iconFrame->getBoundingBox().getMidY());
    window.content->addChild(icon, 1);

    const engine::Node* money = window.addLabel("所持金:" + numberFormat(m_dataManager->getMoney()) + "G", 24,
                                                bottomOf(iconFrame) - 15, "Money");
    const engine::Node* prompt = window.addLabel("購入数を選んでください", 22, bottomOf(money) - 15, "");
    const float pickerBottom = addPicker(window.content, item, bottomOf(prompt) - 15);

    const engine::Node* total =
        window.addLabel(totalText(item, quantity()), 26, pickerBottom - 15, "BuyMoney");
    // Remembered so that buy() can put the label back here before it starts a new jump.
    m_totalRest = total->getPosition();
    // Created empty; updateNum() writes its text at the end of this method.
    const engine::Node* after = window.addLabel("", 24, bottomOf(total) - 5, "AfterNum");

    const engine::Node* secondLine = addWindowSprite(window, "Battle/w_line.png", bottomOf(after) - 5);
    // buy() plays the sound of its outcome instead of a click.
    auto* buyButton = button("BuyBtn", "Shop/w_buy_btn.png", [this, item] { buy(item); });
    buyButton->setAnchorPoint(engine::Vec2(0.5f, 1));
    buyButton->setPosition(window.centreX(), bottomOf(secondLine) - 15);
    window.content->addChild(menuAtOrigin({buyButton}, "BuyMenu"), 1);

    // The digits belong to the scene and outlast the window, so they are zeroed before it closes;
    // otherwise the next item's window would open with this item's quantity.
    auto* close = window.addButton("x_btn.png", "CloseBtn", [this] {
        resetNum();
        GameWindow::close(this);
    });
    close->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    close->setPosition(window.box.getMaxX() - GameWindow::kCloseInset,
                       window.top() - GameWindow::kCloseInset);

    // Comes last because updateNum() gives up without changing anything unless the total, the
    // stock line and the buy menu can all be found.
    updateNum(item);
}

engine::Sprite* ShopScene::addWindowSprite(const GameWindow& window, const std::string& picture, float top) {
    auto* sprite = engine::Sprite::create(picture);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 1));
    sprite->setPosition(window.centreX(), top);
    window.content->addChild(sprite, 1);
    return sprite;
}

// Builds one column per digit, an up arrow, the digit and a down arrow, and returns the lower edge
// of the last column so the caller can go on below it. Enhancement materials get three columns,
// for up to 999 at a time, and other items two, for up to 99.
float ShopScene::addPicker(engine::Node* window, int item, float top) {
    const int columns = ItemManager::enhanceItem(item) ? 3 : 2;
    const float centreX = m_originX + m_visibleSize.width / 2;
    // Centres the group whatever its size: three columns stand at -62, 0 and +62 from the centre,
    // two at -31 and +31.
    const float firstX = centreX - kColumnGap * (columns - 1) / 2;
    std::vector<engine::MenuItem*> buttons;
    float bottom = top;
    const engine::Node* lastDigit = nullptr;
    const engine::Node* lastUp = nullptr;
    for (int i = 0; i < columns; ++i) {
        const int column = columns - i;  // 3 hundreds, 2 tens, 1 ones, left to right
        const float x = firstX + kColumnGap * i;
        auto* up = clickButton(digitName("UpBtn", column), "Debt/triangle0.png",
                               [this, item, column] { changeDigit(item, column, 1); });
        up->setAnchorPoint(engine::Vec2(0.5f, 1));
        up->setScale(kArrowScale);
        up->setPosition(x, top);
        auto* digitLabel = GameLabel::create(std::to_string(digit(column)), kDigitSize);
        digitLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
        digitLabel->setPosition(x, bottomOf(up) - 15);
        digitLabel->setName(digitName("Digit", column));
        window->addChild(digitLabel, 1);
        auto* down = clickButton(digitName("DownBtn", column), "Debt/triangle1.png",
                                 [this, item, column] { changeDigit(item, column, -1); });
        down->setAnchorPoint(engine::Vec2(0.5f, 1));
        down->setScale(kArrowScale);
        down->setPosition(x, bottomOf(digitLabel));
        buttons.push_back(up);
        buttons.push_back(down);
        bottom = bottomOf(down);
        lastDigit = digitLabel;
        lastUp = up;
    }
    auto* unit = GameLabel::create("個", 40);
    unit->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Placed by two different neighbours: beside the arrow, which sets the x, and level with the
    // middle of the digit. There are at least two columns, so both pointers have been set by the
    // loop.
    unit->setPosition(lastUp->getBoundingBox().getMaxX() + kUnitGap, lastDigit->getBoundingBox().getMidY());
    window->addChild(unit, 1);
    window->addChild(menuAtOrigin(buttons, "DigitBtn"), 1);
    // Must follow the line that adds the menu: updateArrows() finds the buttons through the
    // window's "DigitBtn" child, which does not exist before that.
    for (int column = 1; column <= columns; ++column) updateArrows(column);
    return bottom;
}

// Returns a reference, so changeDigit() alters the member itself. A column other than 3 or 2 means
// the ones.
int& ShopScene::digit(int column) {
    if (column == 3) return m_hundreds;
    if (column == 2) return m_tens;
    return m_ones;
}

// Each digit moves by itself, with no carry and no wrap: at 09, another step up on the ones does
// nothing and does not make 10. The stock limit is not looked at here; updateNum() deals with a
// quantity that is too large.
void ShopScene::changeDigit(int item, int column, int step) {
    int& value = digit(column);
    if (value + step < 0 || value + step > 9) return;
    value += step;
    if (engine::Node* layer = window()) {
        if (auto* digitLabel =
                dynamic_cast<engine::Label*>(layer->getChildByName(digitName("Digit", column))))
            digitLabel->setString(std::to_string(value));
    }
    updateArrows(column);
    updateNum(item);
}

// Both arrows stay under every digit, so each column reads as one dial; the one at its end is grey.
void ShopScene::updateArrows(int column) {
    // At 0 the lower arrow is grey, at 9 the upper one, and from 1 to 8 both can be used. These
    // bounds match the ones changeDigit() tests.
    enableBtn(digit(column) < 9, digitName("UpBtn", column));
    enableBtn(digit(column) > 0, digitName("DownBtn", column));
}

void ShopScene::enableBtn(bool usable, const std::string& name) {
    engine::Node* layer = window();
    engine::Node* menu = layer ? layer->getChildByName("DigitBtn") : nullptr;
    ButtonState::setUsable(menu ? menu->getChildByName(name) : nullptr, usable);
}

// Redraws what depends on the quantity and decides whether buying is allowed. With a limit of 99
// and 95 in stock, a quantity of 4 gives 99 and is accepted; 5 gives 100, which is over, so the
// buy menu is switched off and the total hidden.
void ShopScene::updateNum(int item) {
    engine::Node* layer = window();
    if (layer == nullptr) return;
    auto* total = dynamic_cast<engine::Label*>(layer->getChildByName("BuyMoney"));
    auto* after = dynamic_cast<engine::Label*>(layer->getChildByName("AfterNum"));
    auto* buyMenu = dynamic_cast<engine::Menu*>(layer->getChildByName("BuyMenu"));
    if (total == nullptr || after == nullptr || buyMenu == nullptr) return;
    total->setString(totalText(item, quantity()));

    const int stock = m_dataManager->getItemNum(item);
    const int limit = stockLimit(item);
    const int afterCount = stock + quantity();
    if (afterCount > limit) {
        setAfterNum(after, Language::sentence("購入後所持数:{0} → 所持数オーバー", {shownCount(stock)}), true,
                    engine::Color3B::RED);
        // This is what holds a purchase to the stock limit: buy() compares the price with the
        // money but does not look at the limit.
        buyMenu->setEnabled(false);
        buyMenu->setColor(engine::MenuItemImage::kPressedTint);
        total->setVisible(false);
        return;
    }
    // Green is used only while there was room to begin with. With a limit of 99, a stock of 98 and
    // a quantity of 1 shows the new count in green; a stock already at 99 with a quantity of 0
    // stays plain.
    setAfterNum(after,
                Language::sentence("購入後所持数:{0} → {1}", {shownCount(stock), shownCount(afterCount)}),
                stock < limit, engine::Color3B::GREEN);
    // Undoes, one for one, what the branch above changes, so that lowering the quantity again
    // makes the window usable. Anything added to one side needs its counterpart on the other.
    buyMenu->setEnabled(true);
    buyMenu->setColor(engine::Color3B::WHITE);
    total->setVisible(true);
}

void ShopScene::setAfterNum(engine::Label* label, const std::string& text, bool coloured,
                            const engine::Color3B& colour) const {
    label->setString(text);
    // The label is reused for each new text, so colours set on single characters have to be
    // cleared first, or an uncoloured line would keep the red or green of the previous one.
    label->clearCharColors();
    // The new stock (or that it would go over) is what follows the arrow, in every language.
    if (coloured) EquipCompare::colourAfterArrow(label, colour);
}

// Changes the numbers only, not the digit labels or the total; both callers close the window
// straight afterwards.
void ShopScene::resetNum() {
    m_ones = 0;
    m_tens = 0;
    m_hundreds = 0;
}

void ShopScene::buy(int item) {
    engine::Node* layer = window();
    if (layer == nullptr) return;
    // Worked out again from the current digits rather than read back from the label.
    const auto price = static_cast<unsigned long long>(ItemManager::getBuyMoney(item, quantity()));
    // Having exactly the price is enough. On a refusal the window stays open with its digits
    // unchanged, so the player can lower the quantity.
    if (m_dataManager->getMoney() < price) {
        m_audioManager->playSe("se/error.wav");
        if (engine::Node* total = layer->getChildByName("BuyMoney")) {
            // A jump cut short would leave the total in mid-air, and the next one would start from there.
            total->stopAllActions();
            total->setPosition(m_totalRest);
            total->setColor(engine::Color3B::RED);
            // Two hops of height 10 within half a second that end where they began, then back to
            // white. Stopping the old actions also drops an earlier jump's pending return to
            // white, and this sequence supplies it again.
            total->runAction(engine::Sequence::create(
                engine::JumpBy::create(0.5f, engine::Vec2::ZERO, 10, 2),
                engine::CallFunc::create([total] { total->setColor(engine::Color3B::WHITE); })));
        }
        return;
    }
    m_audioManager->playSe("se/register_click.mp3");
    m_dataManager->useMoney(price);
    m_dataManager->addItem(item, quantity());
    // Saved once, after both the payment and the items, so the save holds the two changes
    // together.
    m_dataManager->save();
    updateItemNum(item);
    updatePurse();
    // Reads quantity(), as the lines before it do, so it has to come before resetNum(), which
    // would turn it into 0.
    showPurchaseNotice(item, quantity());
    resetNum();
    GameWindow::close(this);
}

void ShopScene::showPurse() {
    auto* purse = GameLabel::create(purseText(), 28, 2);
    // Half the band's height puts the middle of the label 45 above the bottom of the visible area.
    purse->setPosition(m_originX + m_visibleSize.width / 2, m_originY + kPurseBandHeight / 2);
    purse->setName("PurseLabel");
    addChild(purse, kPurseTag, kPurseTag);
}

void ShopScene::updatePurse() {
    if (auto* purse = dynamic_cast<engine::Label*>(getChildByTag(kPurseTag))) purse->setString(purseText());
}

std::string ShopScene::purseText() const {
    return "所持金:" + numberFormat(m_dataManager->getMoney()) + "G";
}

// The window closes at once, so the player is told here what the money bought.
void ShopScene::showPurchaseNotice(int item, int count) {
    // The buy menu stays enabled with all digits at 0, so a count of 0 can arrive here; there is
    // nothing to announce then.
    if (count <= 0) return;
    // A second purchase within the notice's lifetime replaces it, so two notices do not lie over
    // each other. The old label goes too, being a child of the old plate.
    if (engine::Node* previous = getChildByTag(kNoticeTag)) previous->removeFromParent();
    // On a plate of its own over the prompt line, between the header and the list, so it covers no row.
    auto* plate = engine::Sprite::create(kNoticePlate);
    plate->setName("PurchaseNoticePlate");
    plate->setPosition(getChildByTag(kPromptTag)->getBoundingBox().center());
    auto* notice = GameLabel::create(
        Language::sentence("{0}を{1}個購入しました！", {ShownName::item(item), std::to_string(count)}), 30,
        3);
    // The label is a child of the plate, so it is placed in the plate's own coordinates, measured
    // from its lower left corner.
    notice->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    notice->setTextColor(engine::Color4B(255, 236, 120, 255));
    notice->setName("PurchaseNotice");
    plate->addChild(notice, 1);
    for (engine::Node* fading : {static_cast<engine::Node*>(plate), static_cast<engine::Node*>(notice)})
        fading->runAction(engine::Sequence::create(engine::DelayTime::create(kNoticeSeconds),
                                                   engine::FadeOut::create(0.4f)));
    // A second action beside the fade, timed to its end: 1.5 seconds of waiting and 0.4 of fading
    // make 1.9, when the plate is removed along with its label. If the fade's length changes, the
    // 0.4 here must change too.
    plate->runAction(engine::Sequence::create(engine::DelayTime::create(kNoticeSeconds + 0.4f),
                                              engine::RemoveSelf::create()));
    addChild(plate, kNoticeTag, kNoticeTag);
}

// Finds the row's label by the name showRow() gave it, since the stock tag is the same in each
// row. It reads the count from m_dataManager, so buy() calls it after adding the items.
void ShopScene::updateItemNum(int item) {
    engine::Node* content = m_scrollView ? m_scrollView->getChildByTag(kContentTag) : nullptr;
    if (content == nullptr) return;
    if (auto* stock = dynamic_cast<engine::Label*>(content->getChildByName("ItemNum" + std::to_string(item))))
        stock->setString(stockText(m_dataManager->getItemNum(item)));
}

int ShopScene::stockLimit(int item) {
    return ItemManager::stockLimit(item);
}

std::string ShopScene::numberFormat(unsigned long long n) {
    return NumberFormat::grouped(n);
}
