#pragma once
#include "engine/core/Layer.h"

namespace engine {
class Label;
class Scene;
class ScrollView;
}  // namespace engine

namespace desktop {

// The engine's own demonstration screen, shown until the game's start-up takes over: a title, a
// window, two picture buttons and a scrolling list of widget buttons, all named for scripts.
class ShowcaseScene : public engine::Layer {
  public:
    // A list row opens nothing when the list moved this far between touch-down and touch-up.
    static constexpr float kTapSlop = 5.0f;
    static constexpr int kRowCount = 20;

    static engine::Scene* createScene();
    static ShowcaseScene* create();
    bool init() override;
    const char* className() const override { return "ShowcaseScene"; }

  private:
    void buildWindow();
    void buildButtons();
    void buildList();
    void showStatus(const std::string& text);

    engine::Label* m_status = nullptr;
    engine::ScrollView* m_list = nullptr;
    int m_tints = 0;
};

}  // namespace desktop
