#pragma once
#include <string>
#include <vector>

#include "engine/core/LayerColor.h"
#include "kit/SharedTags.h"

// The ending: a picture of the rebuilt town and a roll of credits climbing over it to its own theme,
// then "〜おしまい〜" for a moment. Shown like the story player: the caller adds it with tag and z kTag over
// its screen and knows it is over once no child with kTag remains (the layer removes itself at the end of
// the roll or when "SkipBtn" is pressed). It swallows every touch and saves nothing.
class EndingLayer : public engine::LayerColor {
  public:
    // One entry of the roll: a small heading over a larger line; either may be empty.
    struct Credit {
        std::string role;
        std::string name;
    };

    static constexpr int kTag = SharedTags::kStoryPlayer;
    static constexpr const char* kPicture = "Ending/ending_bg.jpg";
    static constexpr const char* kMusic = "bgm/ending.mp3";
    static constexpr const char* kEndMark = "〜おしまい〜";
    // How fast the roll climbs and how long the closing mark stays once the roll has gone by.
    static constexpr float kRollSpeed = 90.0f;
    static constexpr float kHoldSeconds = 4.0f;

    static EndingLayer* create() { return engine::createAndInit<EndingLayer>(); }
    bool init() override;
    void onEnter() override;
    const char* className() const override { return "EndingLayer"; }

    static const std::vector<Credit>& credits();
    // From the first frame until the layer removes itself on its own.
    float totalSeconds() const { return m_rollSeconds + kHoldSeconds; }
    // Takes the layer out of its parent at the next step of the action system.
    void endEnding();

  private:
    void addPicture();
    void addRoll();
    void addEndMark();
    void addSkipButton();
    void swallowTouches();

    float m_rollSeconds = 0.0f;
    bool m_ending = false;
    // The screen's own music, back when the roll is over.
    std::string m_musicBefore;
};
