#pragma once
#include <string>

#include "engine/core/LayerColor.h"
#include "platform/DesktopActivity.h"

namespace engine {
class Label;
}

namespace platform {

// What the desktop shows while a stand-in rewarded video plays: a dark full-screen layer with a neutral
// Japanese notice and the seconds left, swallowing every touch, so the video can only be waited out. The
// network is the caller's to log; the player is not shown it.
class VideoOverlay : public engine::LayerColor {
  public:
    // Tag and z-order, above every layer of the game.
    static constexpr int kTag = 10100;

    static VideoOverlay* create(const std::string& network, float seconds);
    using engine::LayerColor::init;
    bool init(const std::string& network, float seconds);
    const char* className() const override { return "VideoOverlay"; }
    void update(float dt) override;

    // Puts an overlay on the running scene when a video begins and takes it away when it ends.
    static DesktopActivity::VideoPresenter presenter();

    VideoOverlay() = default;

  private:
    void showRemaining();

    engine::Label* m_remaining = nullptr;
    float m_secondsLeft = 0.0f;
};

}  // namespace platform
