#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/KeyCode.h"
#include "engine/media/ScrollView.h"
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"
#include "kit/SharedTags.h"

namespace engine {
class Event;
}  // namespace engine

class AudioManager;
class DataManager;

// The memories screen: a column of title bars, one per story episode already seen, in episode order;
// tapping a bar (without dragging the list) replays that episode in the story player. Replaying changes
// nothing saved. Once the last episode has been seen, a last bar replays the ending's credits. The back
// button returns to the debt screen. Recreated on every visit.
class CollectionScene : public ScreenLayer, public ScreenCreation<CollectionScene> {
  public:
    static constexpr int kBackgroundTag = 68;
    static constexpr int kOverlayTag = 69;
    static constexpr int kScrollViewTag = 70;
    static constexpr int kContentTag = 71;
    static constexpr int kBarTag = 72;
    static constexpr int kBarLabelTag = 73;
    static constexpr int kBarButtonTag = 74;
    static constexpr int kDummyMenuTag = 75;
    static constexpr int kHeaderTag = 76;
    static constexpr int kTitleTag = 77;
    static constexpr int kBackMenuTag = 78;
    static constexpr int kStoryTag = SharedTags::kStoryPlayer;

    static constexpr const char* kScreenName = "CollectionScene";
    static constexpr const char* kTitle = "思い出の数々";
    // A touch that moves the list by this much or more is a drag, not a tap.
    static constexpr float kTapSlack = 5.0f;

    static constexpr int kEpisodeCount = 11;
    // Episode titles; index = episode number - 1.
    static constexpr std::array<const char*, kEpisodeCount> SCENARIO_NAME{
        "プロローグ前編",    "プロローグ後編",   "5万G返済した！",   "10万G返済した！",
        "50万G返済した！",   "100万G返済した！", "500万G返済した！", "1000万G返済した！",
        "5000万G返済した！", "1億G返済した！！", "クイルモア"};
    // The bar under the last episode's, once that one has been seen: it replays the credits.
    static constexpr const char* kEndingTitle = "エンディング";

    using ScreenCreation<CollectionScene>::create;
    bool init() override;
    const char* className() const override { return kScreenName; }

    void showScrollView();
    // Fills layer with one bar per seen episode and decides whether the list scrolls.
    void showScenarioBtn(engine::Node* layer);
    // An invisible button over the header that keeps bars scrolled beneath it from being touched.
    void showDummyBtn();

    engine::ScrollView::Direction getScrollDirection() const { return m_scrollDirection; }
    void setScrollDirection(engine::ScrollView::Direction direction) { m_scrollDirection = direction; }

    CollectionScene() = default;

  private:
    void showHeader();
    void addBar(engine::Node* layer, float top, const char* title, const std::string& kind,
                const std::string& number, std::function<void()> onTap);
    bool hasSeenEnding() const;
    void replay(int episode);
    void replayEnding();

    DataManager* m_dataManager = nullptr;
    AudioManager* m_audioManager = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    float m_touchStartY = 0.0f;
    engine::ScrollView::Direction m_scrollDirection = engine::ScrollView::Direction::NONE;
};
