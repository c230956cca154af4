#pragma once
#include <cstdint>
#include <string>

#include "engine/core/KeyCode.h"
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"
#include "kit/SharedTags.h"

namespace engine {
class Event;
class MenuItem;
struct Rect;
}  // namespace engine

class AudioManager;
class DataManager;

// The town screen where the hero repays the loan shark: the remaining debt, what is missing before the
// next story episode, the purse, and a four-column picker of whole multiples of 10,000 G. A repayment
// goes to the normal debt, or to the hard one once the normal debt is cleared, and plays in turn every
// episode whose threshold it reaches. Also the tutorial's last step. Recreated on every visit; its two
// timers belong to it and end with it. With both debts repaid the picker is gray and says so.
class DebtScene : public ScreenLayer, public ScreenCreation<DebtScene> {
  public:
    static constexpr int kBackgroundTag = 46;
    static constexpr int kOverlayTag = 47;
    static constexpr int kCharaTag = 48;
    static constexpr int kHeaderTag = 49;
    static constexpr int kTitleTag = 50;
    static constexpr int kBackMenuTag = 51;
    static constexpr int kRepaymentHeaderTag = 52;
    static constexpr int kDebtLabelTag = 53;
    static constexpr int kNextStoryLabelTag = 54;
    static constexpr int kMemoryMenuTag = 55;
    static constexpr int kTalkBgTag = 56;
    static constexpr int kTalkLabelTag = 57;
    static constexpr int kFrameTag = 58;
    static constexpr int kMoneyLabelTag = 59;
    static constexpr int kQuestionLabelTag = 60;
    static constexpr int kDigitLabelTag1 = 61;  // columns 1..4 are 61..64
    static constexpr int kArrowMenuTag = 65;
    static constexpr int kUnitLabelTag = 66;
    static constexpr int kOkMenuTag = 67;
    // The bar of the debt repaid (a comfort, off by default).
    static constexpr int kDebtBarTag = 68;
    // The place names under the columns and the line that says why an arrow is grey.
    static constexpr int kPlaceLabelTag = 69;
    static constexpr int kArrowReasonTag = 70;
    static constexpr int kStoryTag = SharedTags::kStoryPlayer;
    static constexpr int kWindowTag = SharedTags::kWindow;

    static constexpr int kColumns = 4;
    // The picker's step: one unit of the last column.
    static constexpr std::uint64_t kStep = 10000;

    static constexpr const char* kScreenName = "DebtScene";
    static constexpr const char* kTitle = "借金返済";
    static constexpr const char* kQuestion = "いくら返済しますか？";
    // In place of the question once both debts are repaid.
    static constexpr const char* kDebtCleared = "借金は完済しました！";
    static constexpr const char* kTalkCleared =
        "…まさか本当に\n全部返しちまうとはな。\nもうお前に貸す金はねぇよ。";
    static constexpr const char* kReasonPurse = "灰色の▲：所持金を超えます";
    static constexpr const char* kReasonDebt = "灰色の▲：借金の残りを超えます";
    static constexpr const char* kReasonBoth = "灰色の▲：所持金か借金の残りを超えます";
    static constexpr const char* kTalkFirst =
        "まとまった金は用意できたか？\nうちは1万Gからしか受け取らねぇからな。";
    static constexpr const char* kTalkSmall = "あ？こんだけか？\nサボってねぇだろうな？";
    static constexpr const char* kTalkFair = "…まぁお前にしては上出来だな。\nよくやった。";
    static constexpr const char* kTalkGood = "やるじゃねぇか。\nこのままの調子で頑張ってこい。";
    static constexpr const char* kTalkBest = "さすが勇者様じゃねぇか。お前はうちの上客だな。";
    static constexpr const char* kTutorialText =
        "って返済額は最低1万Gからだと！？\nぐぬぬぬ…初回の信用を得るために…\nへそくりの1万Gを出すか…\n"
        "よし！この1万Gで借金を返済してみよう！";
    static constexpr const char* kStoryTimer = "storyTime";
    static constexpr const char* kTutorialTimer = "tutorialTime";
    static constexpr const char* kEndingTimer = "endingTime";

    using ScreenCreation<DebtScene>::create;
    bool init() override;
    const char* className() const override { return kScreenName; }

    // 1234567 -> "1,234,567"; no sign, no unit.
    static std::string numberFormat(unsigned long long value);
    // The loan shark's comment on a repaid amount.
    static std::string getTalk(unsigned long long amount);
    void updateTalk(unsigned long long amount);
    // Rewrites the purse, remaining-debt and next-story labels from the saved state.
    void updateMoney();
    // The picker back to 0 0 0 0, and which arrows the purse allows; all of it gray once nothing is owed.
    void resetRepaymentBtn();
    // Makes the arrow called name usable, or grey and inert (it never leaves the screen).
    void enableBtn(bool usable, const std::string& name);
    // What stops column k's Up arrow now, if anything.
    enum class UpLimit { None, Nine, Purse, Debt };
    UpLimit upLimit(int column) const;
    // The line over the picker for the limits the grey Up arrows meet.
    static std::string arrowReason(bool purseLimits, bool debtLimits);
    // Plays episode number (1..11) when the repaid amount has reached its threshold, marks it seen and
    // saves; once it has closed, the next episode gets the same chance. Always ends with updateMoney().
    void showStory(int number);

    void showRepayment();
    void showRepaymentSelect();
    void showChara();
    void showTalk();
    void centreTalk();
    void showTutorial();

    // Column k (1..4) of the picker.
    int getDigit(int column) const;
    // The picked amount in G.
    std::uint64_t selectedAmount() const;
    // The value of one step of column k (1..4): 10,000,000 down to 10,000 G.
    static std::uint64_t unitOf(int column);
    // The next-story amount the screen shows (0 once every episode has been seen).
    std::uint64_t nextStoryRest() const;
    void showDebtBar(const engine::Rect& header);
    void updateDebtBar();

    DebtScene() = default;

  private:
    void showHeader();
    void showColumn(int column, float x, float upTop);
    void showConfirmButton();
    void updateArrows();
    void onUp(int column);
    void onDown(int column);
    void onConfirm();
    void refuseAmount();
    void showDebtCleared();
    // Starts episode number when its threshold is reached and marks it seen, in memory only; whether it did.
    bool playEpisodeIfReached(int number);
    void waitForStory();
    void returnToTitleAfterStory();
    // The credits over this screen, then the title.
    void showEnding();
    void showTutorialWindow();
    engine::MenuItem* arrowMenuItem(const std::string& name) const;
    engine::MenuItem* okButton() const;
    int& digitRef(int column);
    void setDigitLabel(int column);
    std::uint64_t remainingDebt() const;
    std::uint64_t repaidDebt() const;
    // What the player may spend here: the saved purse and, during the tutorial's last step, the hero's
    // savings that the first repayment stores with it.
    std::uint64_t purse() const;
    // Both debts repaid.
    bool isDebtCleared() const { return remainingDebt() == 0; }

    DataManager* m_dataManager = nullptr;
    AudioManager* m_audioManager = nullptr;
    int m_digit1 = 0;
    int m_digit2 = 0;
    int m_digit3 = 0;
    int m_digit4 = 0;
    // The tutorial's gift, held here and not in the saved purse: every save in between (going to the
    // background, the back key's exit) would otherwise store it, and every return to this step would give
    // it again. The repayment that ends the lesson stores gift, payment and step in one save.
    std::uint64_t m_savings = 0;
    // Set when the last episode starts; the credits follow once it has closed.
    bool m_endingDue = false;
};
