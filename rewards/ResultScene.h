#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"
#include "kit/SharedTags.h"
#include "phone/NativeKeyTarget.h"
#include "state/BoxReward.h"
#include "state/DropList.h"
#include "state/RunResult.h"

namespace engine {
class Event;
class Label;
class Menu;
class MenuItem;
class Node;
}  // namespace engine

class AudioManager;
class DataManager;
class DungeonManager;
class GameWindow;

// The treasure boxes after a cleared dungeon. The run's drops are shuffled once; box i holds entry i. Each
// key opens one box: its reward is stored (one save) the moment the box is chosen, then the flip shows it and
// its window opens. One more key can be earned once per visit by a rewarded video; keys live only in the
// visit. Carries tutorial step 2, which every reward window continues, and the one-time review request.
// Windows open one at a time on the shared window tag; the exit confirmation has its own shared tag.
class ResultScene : public ScreenLayer, public NativeKeyTarget, public ScreenCreation<ResultScene> {
  public:
    static constexpr int kBoxCount = 3;
    static constexpr int kWindowTag = SharedTags::kWindow;
    static constexpr int kCloseTag = SharedTags::kCloseLayer;
    static constexpr int kOpenActionTag = SharedTags::kAppearAction;
    static constexpr int kBackgroundTag = 10;
    static constexpr int kOverlayTag = 11;
    static constexpr int kHeaderTag = 12;
    static constexpr int kKeyPanelTag = 13;
    static constexpr int kBoxPanelTag = 14;
    static constexpr int kBoxTag = 15;
    static constexpr int kMovieTag = 16;
    static constexpr int kFooterTag = 17;
    static constexpr int kArrowTag = 192;
    // The dungeon after whose reward the review is asked for (the fourth row of the dungeon table).
    static constexpr int kReviewDungeon = 3;
    static constexpr int kTutorialStep = 2;
    // The gap between the row of boxes and a lesson's window under it.
    static constexpr float kTutorialBelowBoxes = 16.0f;

    static constexpr const char* kTutorialText =
        "宝箱発見！\nダンジョンをクリアで必ず鍵を一つ手に入れることができるんだ。\n"
        "たまに出現する動画広告を見れば鍵をもう一つGETできるらしいぜ？\nさぁ宝箱を選んで報酬を手に入れよう！";
    static constexpr const char* kTutorialResultText =
        "そうそう。\n同じ装備でも属性が付いてるやつがあるらしい…。\nでも同じ種類の装備は複数持てないから注意"
        "な！";
    static constexpr const char* kTutorialResultText2 =
        "既に持っている装備をGETしたら入れ替えるか入れ替えないか選んでくれ。\n"
        "※装備入手時は「入れ替えない」を選ぶとプラス値が加算されて強化できるぞ。";
    static constexpr const char* kReviewText =
        "遊んでくれてありがとうございます！\n今後も無料でアプリを\n提供する励みになりますので\n"
        "レビューをお願いします！\n★5をつけてもらえると\nとても嬉しいです！";

    // The screen paying out result, in a new scene; nullptr when it could not be built.
    static engine::Scene* createScene(const RunResult& result);

    bool init() override;
    const char* className() const override { return "ResultScene"; }

    virtual bool getIsMovieAd() const { return m_isMovieAd; }
    virtual void setIsMovieAd(bool value) { m_isMovieAd = value; }

    void showFooterBtn();
    void showKey();
    void showTreasureBox();
    void showTutorialWindow();

    // The press of box index's button; ignored while that box is flipping. Spends the key and stores the
    // box's reward in one save.
    void openTreasureBox(int index);
    void openTreasureBoxAnim(const DropList& entry, const std::string& imagePath, int index);
    // "ItemIcon/gold.png", "ItemIcon/" + the item's file name, or "EquipIcon/" + the row's + ".png".
    static std::string getDropItemFileName(const DropList& entry);

    // Opens the window of a reward already stored, on this screen, growing in.
    void showGetItemWindow(const BoxReward& reward);

    void updateKeyNum();
    void addKeyNum(int n) override;
    // Greys the footer again and re-arms every box still closed.
    void updateBtn();

    // Offers the extra-key video when one is ready.
    void showMovieBtn();
    // What a window's edge must never run across, top to bottom (world space): the video offer with its
    // caption while it shows, the footer's buttons.
    std::vector<engine::Rect> wholeBoxes() const;
    void removeMovieBtn() override;

    // Asks for a store review once ever, after a reward of the review dungeon.
    void showReviewWindow();
    void showTutorialResultWindow();
    void showTutorialResultWindow2();

    // Decimal with "," between groups of three digits.
    static std::string numberFormat(std::uint64_t amount);

    // What a reward window's closing button does: the window goes, the review and the tutorial follow.
    void closeRewardWindow();

    // The boxes' entries, in box order.
    const std::vector<DropList>& getBoxDrops() const { return m_dropList; }

    ResultScene() = default;

  private:
    engine::Menu* footerMenu() const;
    engine::MenuItem* footerButton(const std::string& name) const;
    void setFooterEnabled(bool enabled);
    void disableDungeonButton();
    void onTitleButton();
    void onDungeonButton();
    engine::Node* box(int index) const;
    engine::MenuItem* closedBoxButton(int index) const;
    void onBoxFlippedOpen(const DropList& entry, const std::string& imagePath, int index);
    void onBoxShown(int index);
    // A tutorial window: text in a frame heightShare of the window high, and an OK button.
    void showTutorialFrame(const char* text, float heightShare, const std::function<void()>& ok);
    // Adds text to the window with its top-left corner on topLeft, named name.
    static engine::Label* addWindowText(const GameWindow& window, engine::Label* text,
                                        const engine::Vec2& topLeft, const std::string& name);
    void pointArrowAtTitleButton();
    static bool isTutorialStep(const DataManager* data);

    DataManager* m_dataManager = nullptr;
    AudioManager* m_audioManager = nullptr;
    DungeonManager* m_dungeonManager = nullptr;
    int m_keyNum = 1;
    bool m_isMovieAd = false;
    std::vector<DropList> m_dropList;
    // What each opened box gave, by box.
    std::array<BoxReward, kBoxCount> m_rewards;
};
