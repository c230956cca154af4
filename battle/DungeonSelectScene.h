#pragma once
#include <cstdint>
#include <string>

#include "engine/core/KeyCode.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/media/ScrollView.h"
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"
#include "kit/SharedTags.h"
#include "phone/NativeBoostTarget.h"

namespace engine {
class Event;
class Label;
class Menu;
class Sprite;
class UserDefault;
}  // namespace engine
class AudioManager;
class DataManager;
class DungeonManager;
struct DungeonSelectBoost;

// The dungeon selection: the dungeons of the current mode (every cleared one and the next), the mode
// toggle once the normal debt is repaid, the one-tap return to the last dungeon, and the two timed
// boosts (an item used here, or earned by a video). It writes the next run into DungeonManager just
// before the battle replaces it. Lives inside its scene until it replaces itself or the app ends.
class DungeonSelectScene : public ScreenLayer,
                           public ScreenCreation<DungeonSelectScene>,
                           public NativeBoostTarget {
  public:
    using ScreenCreation<DungeonSelectScene>::create;
    // Children of the screen (tag and z-order are the same number).
    enum Tag {
        kBackgroundTag = 1,
        kShadeTag = 2,
        kListTag = 5,
        kDummyTag = 6,
        kLineTag = 7,
        kIconFrameTag = 8,
        kHeaderTag = 10,
        kIconTag = 11,
        kTimeLabelTag = 12,
        kArrowTag = 30,
        kModalTag = SharedTags::kWindow,
        kCloseTag = SharedTags::kCloseLayer,
    };
    static constexpr const char* kScreenName = "DungeonSelectScene";
    static constexpr const char* kModeKey = "modeKey";
    static constexpr const char* kExpTimer = "expBoostTime";
    static constexpr const char* kMoneyTimer = "moneyBoostTime";
    // Every cleared dungeon and the next one, but never more than this many.
    static constexpr int kColumns = 3;
    static constexpr float kRowHeight = 190.0f;
    static constexpr float kIconGap = 20.0f;
    // How far a dungeon's name stands above its picture's bottom edge, and the clear mark inside its corner.
    static constexpr float kNameAboveBottom = 12.0f;
    static constexpr float kClearMarkInset = 14.0f;
    // The banner advertisement's strip at the bottom stays clear of the list.
    static constexpr float kListAboveBottom = 110.0f;
    // A touch that moves the list this far is a scroll, not a tap on the icon.
    static constexpr float kTapSlop = 5.0f;

    bool init() override;
    const char* className() const override { return "DungeonSelectScene"; }

    void showIcon();
    void showScrollView();
    engine::Size getScrollViewSize() const;
    void showDungeonIcon(engine::Node* layer);
    // "CLEAR" in the top-right corner of a cleared dungeon's picture (layer space).
    void addClearMark(engine::Node* layer, const engine::Rect& picture);
    void showDummyBtn();
    void showDungeonWindow(int dungeon);
    static std::string getDungeonFileName(int dungeon);
    void showExpBoostTimeLabel();
    void showMoneyBoostTimeLabel();
    // Whether the window open now is the window of that boost.
    bool isBoostWindowOpen(Boost boost) const;
    void refreshBoost(Boost boost, int count, bool running) override;
    void showTutorial();

    engine::ScrollView::Direction getDirection() const { return m_direction; }
    void setDirection(engine::ScrollView::Direction direction) { m_direction = direction; }

    // The list's content height: a row of three for every cleared dungeon and the next one.
    static float contentHeight(int cleared, int dungeons);
    // "%d:%02d" of the seconds left.
    static std::string boostTimeText(std::int32_t secondsLeft);

    DungeonSelectScene() = default;

  private:
    void showBackground();
    void showHeader();
    void showModeToggle(const engine::Node* title);
    void toggleMode();
    void addBoostIcon(const DungeonSelectBoost& boost, float centreX, float top);
    void addPrevDungeonIcon(float centreX, float top);
    void startPrevDungeon();
    void showBoostWindow(const DungeonSelectBoost& boost);
    void useBoost(const DungeonSelectBoost& boost);
    void showBoostTimeLabel(const DungeonSelectBoost& boost);
    void tickBoostTime(const DungeonSelectBoost& boost, engine::Label* label);
    // The music of the boosts running now; a run's flags outlast the boosts they took.
    void playMenuMusic();
    void startDungeon(int dungeon);
    void showTutorialArrow();
    void startBattle();
    float lineBottom() const;

    DataManager* m_data = nullptr;
    DungeonManager* m_run = nullptr;
    engine::UserDefault* m_userDefault = nullptr;
    AudioManager* m_audio = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    engine::ScrollView::Direction m_direction = engine::ScrollView::Direction::NONE;
    float m_touchedInnerY = 0.0f;
    engine::Menu* m_iconMenu = nullptr;
    engine::Sprite* m_line = nullptr;
    // The boost of the newest boost window; whether one is still open the window layer itself tells.
    const DungeonSelectBoost* m_boostWindowOf = nullptr;
};
