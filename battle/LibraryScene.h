#pragma once
#include <string>

#include "engine/core/KeyCode.h"
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"
#include "kit/SharedTags.h"

namespace engine {
class Event;
class Node;
class ScrollView;
}  // namespace engine

class AudioManager;
class DataManager;

// The monster encyclopedia: every row of the monster table as an icon in a scrolling grid of three a
// row, met monsters with their icon and attribute, the others as a question mark. A met monster's
// page (a GameWindow in screen space) shows its picture, description and kill count and shares the
// count. Reads the saved state and changes nothing; opened from the title, left for the title.
class LibraryScene : public ScreenLayer, public ScreenCreation<LibraryScene> {
  public:
    using ScreenCreation<LibraryScene>::create;
    // Children of the screen (tag and z-order are the same number).
    enum Tag {
        kBackgroundTag = 1,
        kOverlayTag = 2,
        kScrollTag = 3,
        kHintTag = 4,
        kDummyMenuTag = 5,
        kHeaderTag = 6,
        kTitleTag = 7,
        kBackMenuTag = 8,
        kWindowTag = SharedTags::kWindow,
        kCloseTag = SharedTags::kCloseLayer,
    };
    static constexpr int kColumns = 3;
    static constexpr float kRowPitch = 190.0f;
    static constexpr float kIconGap = 20.0f;
    // An icon opens its page only when the list moved by less than this during the touch.
    static constexpr float kTapSlop = 5.0f;
    static constexpr const char* kShareSentence =
        "{0}を{1}体討伐してがっぽり稼いでいます！目指せ完済！【無料アプリ】クイルモア #DQN #RPG ";

    bool init() override;
    const char* className() const override { return "LibraryScene"; }

    void showScrollView();
    // Fills the grid's container with one icon per monster row, left to right, top to bottom.
    void showIcon(engine::Node* layer);
    void showDummyBtn();
    // Opens the page of monster row index, showing kills as its kill count.
    void showMonsterWindow(int index, int kills);

    // 1234 gives "1,234"; a negative n is written as 0.
    static std::string numberFormat(int n);
    // The full path of the asset "Dic/" + fileName, the picture a share carries.
    static std::string getSnsFileName(const std::string& fileName);
    // The share text for name defeated kills times, followed by the game's web page.
    static std::string shareText(const std::string& name, int kills);

    LibraryScene() = default;

  private:
    void showHeader();
    void showGridIcon(engine::Node* layer, int index, const engine::Vec2& centre);
    void addIconButton(engine::Node* layer, int index, const engine::Vec2& centre);
    void onIconReleased(int index);
    void centreBody(engine::Node* window, float freeTop, float freeBottom);
    void addShareRow(engine::Node* window, const std::string& name, const std::string& fileName, int kills,
                     float top);

    DataManager* m_dataManager = nullptr;
    AudioManager* m_audioManager = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    float m_touchStartY = 0.0f;
};
