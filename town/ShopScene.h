#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Color3B.h"
#include "engine/core/KeyCode.h"
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"
#include "kit/SharedTags.h"

namespace engine {
class Event;
class Label;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

class AudioManager;
class DataManager;
class GameWindow;

// The item shop "道具屋": a scrolling list of the items sold for money, each with its stock, unit price
// and description, the purse under it, and a purchase window (a GameWindow on its ModalLayer) where the
// quantity is picked digit by digit within the stock limit. Opened from the title, left for the title. Only
// one window at a time.
class ShopScene : public ScreenLayer, public ScreenCreation<ShopScene> {
  public:
    // Children of the screen (tag and z-order are the same number).
    enum Tag {
        kBackgroundTag = 15,
        kOverlayTag = 16,
        kScrollTag = 17,
        kContentTag = 18,
        kPromptTag = 19,
        kDummyMenuTag = 29,
        kHeaderTag = 30,
        kTitleTag = 31,
        kBackMenuTag = 32,
        kPurseTag = 33,
        kNoticeTag = 34,
        kWindowTag = SharedTags::kWindow,
    };
    // Children of one list row inside the content layer (they repeat per row).
    enum RowTag {
        kRowFrameTag = 20,
        kIconFrameTag = 21,
        kIconTag = 22,
        kNameTag = 23,
        kStockTag = 24,
        kPriceTag = 25,
        kDescriptTag = 26,
        kBuyPictureTag = 27,
        kBuyButtonTag = 28,
    };
    // The boosts (3 and 4) are not sold here.
    static constexpr std::array<int, 5> kSoldItems = {0, 1, 2, 5, 6};
    static constexpr float kContentHeight = 1050.0f;
    // A buy button opens its window only when the list moved by less than this during the touch.
    static constexpr float kTapSlop = 5.0f;
    // The band under the list, where the purse stands.
    static constexpr float kPurseBandHeight = 90.0f;
    // How long the purchase notice stays before it fades.
    static constexpr float kNoticeSeconds = 1.5f;

    using ScreenCreation<ShopScene>::create;
    bool init() override;
    const char* className() const override { return "ShopScene"; }

    void showScrollView();
    // Fills the content layer with one row per sold item, top to bottom.
    void showItem(engine::Node* layer);
    void showDummyBtn();

    // Opens the purchase window for item with the current digits (0 whenever a window opens).
    void showItemWindow(int item);
    // Rewrites the window's total, stock line and buy menu after a digit changed.
    void updateNum(int item);
    void resetNum();
    // Rewrites the row's "ItemNum" + item label with the current stock.
    void updateItemNum(int item);
    // Makes the item name of the window's "DigitBtn" menu usable, or grey and inert.
    void enableBtn(bool usable, const std::string& name);

    // 1234567 gives "1,234,567".
    static std::string numberFormat(unsigned long long n);
    // The most of item that may be held: 9999 for the enhancement materials, 99 for the rest.
    static int stockLimit(int item);
    // hundreds x 100 + tens x 10 + ones.
    int quantity() const { return m_hundreds * 100 + m_tens * 10 + m_ones; }

    ShopScene() = default;

  private:
    void showHeader();
    engine::Node* showRow(engine::Node* layer, int item, float top);
    void addBuyButton(engine::Node* layer, int item, const engine::Node* frame);
    void onBuyButtonReleased(int item);
    // A sprite of the window with its top edge centred at top.
    static engine::Sprite* addWindowSprite(const GameWindow& window, const std::string& picture, float top);
    float addPicker(engine::Node* window, int item, float top);
    void changeDigit(int item, int column, int step);
    void updateArrows(int column);
    int& digit(int column);
    void setAfterNum(engine::Label* label, const std::string& text, bool coloured,
                     const engine::Color3B& colour) const;
    void buy(int item);
    engine::Node* window() const;
    void showPurse();
    void updatePurse();
    std::string purseText() const;
    void showPurchaseNotice(int item, int count);

    DataManager* m_dataManager = nullptr;
    AudioManager* m_audioManager = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    float m_touchStartY = 0.0f;
    // Where the window's total stands when it is not jumping.
    engine::Vec2 m_totalRest;
    int m_ones = 0;
    int m_tens = 0;
    int m_hundreds = 0;
};
