#pragma once
#include "engine/core/LayerColor.h"
#include "engine/core/Size.h"
#include "kit/SharedTags.h"

class AudioManager;
class DataManager;

// The exit confirmation the back key opens on every screen: a window asking whether to end the
// application over a darkened, touch-swallowing layer, with the i-mobile spot shown while it is open.
// "Yes" saves and ends the main loop; "No" removes the layer. Lives while it is a child of its screen,
// under tag and z-order 206; once "No" is pressed it gives up the tag at once, so a layer on its way out
// is never taken for an open one.
class CloseLayer : public engine::LayerColor {
  public:
    static constexpr int kTag = SharedTags::kCloseLayer;
    static constexpr float kQuestionBelowTop = 50.0f;
    static constexpr float kAnswersBelowQuestion = 40.0f;

    static CloseLayer* create();
    bool init() override;
    const char* className() const override { return "CloseLayer"; }

    void showCloseWindow();
    // Answers "No", as its button does (the desktop's Escape over the question).
    void answerNo() { onNo(); }

    CloseLayer() = default;

  private:
    void onYes();
    void onNo();

    engine::Size m_visibleSize;
    engine::Size m_winSize;
    float m_originX = 0.0f;
    float m_originY = 0.0f;
    AudioManager* m_audioManager = nullptr;
    DataManager* m_dataManager = nullptr;
};
