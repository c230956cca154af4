#pragma once
#include <string>
#include <vector>

#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"
#include "kit/SharedTags.h"
#include "phone/OrvoAd.h"

namespace engine {
class MenuItem;
}  // namespace engine

class AudioManager;
class DataManager;
class GameWindow;

// The home screen. Its footer leads to every other screen, its header holds the sound settings, the
// review request and three share buttons; it shows the cross-promotion banner and notice, counts toward
// the interstitial, re-arms two reminders and runs the tutorial's first and fourth steps. Recreated on
// every visit; its windows are GameWindows, one open at a time.
class TitleScene : public ScreenLayer, public ScreenCreation<TitleScene> {
  public:
    static constexpr int kBackgroundTag = 10;
    static constexpr int kOverlayTag = 11;
    static constexpr int kBannerTag = 12;
    static constexpr int kFooterTag = 13;
    static constexpr int kHeaderTag = 14;
    static constexpr int kArrowTag = 192;
    static constexpr int kStoryTag = SharedTags::kStoryPlayer;
    static constexpr int kWindowTag = SharedTags::kWindow;

    static constexpr const char* kShareText =
        "借金総額1億G!?超ダメ勇者を完済に導け!!【無料アプリ】クイルモア#DQN #RPG ";
    static constexpr const char* kReminder24h =
        "勇者「返済とか面倒臭くなってきた…あ~あ、空から1億G振ってこないかなぁ？」";
    static constexpr const char* kReminder48h =
        "闇金「おい。ちゃんと金は稼げてるんだろうな？そろそろ返済しにこいよ！」";
    static constexpr const char* kTutorialText0 =
        "なんでこんなことに…！\nしょうがない、モンスター退治してゴールドを稼ぐか。\n";
    static constexpr const char* kTutorialText3 =
        "真面目に稼ぐのって結構大変なんだな…。\nまぁとりあえず返済しに行くか。";

    // engine::Layer has a create() of its own.
    using ScreenCreation<TitleScene>::create;
    bool init() override;
    const char* className() const override { return "TitleScene"; }

    void showFooterBtn();
    void showHeaderBtn();
    void showSettingWindow();
    void showOrvoAdBanner();
    void showOrvoAdPopUp();
    void showTutorial();
    void showTutorialWindow();

    // Replaces every occurrence of from in text, in place; inserted text is not searched again.
    static void strReplace(std::string& text, const std::string& from, const std::string& to);
    // The full path of the share picture "sns/sns.png".
    static std::string getSnsFileName();
    // The share text: kShareText followed by the game's web page.
    static std::string shareText();

    TitleScene() = default;

  private:
    engine::MenuItem* footerButton(const std::string& name) const;
    void disableFooterButtons(std::initializer_list<const char*> names);
    void onGameButton();
    // Goes to next, or stays (the screen is not built yet) when it is null.
    void waitForPrologue();
    void pointArrowAt(const std::string& buttonName);
    // The two promotion pictures of the settings window, or none when fewer than two can show.
    static std::vector<OrvoAd> promotionPair();
    float addOrvoAdPair(const GameWindow& window, float centreX, float topY, const std::vector<OrvoAd>& pair);
    void armReminders();

    DataManager* m_dataManager = nullptr;
    AudioManager* m_audioManager = nullptr;
};
