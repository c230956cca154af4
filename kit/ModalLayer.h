#pragma once
#include <cstdint>

#include "engine/core/LayerColor.h"
#include "engine/core/Size.h"
#include "kit/SharedTags.h"

namespace engine {
class Scale9Sprite;
}

// The darkened full-screen layer every window sits on: it takes every touch that begins on it, so
// nothing beneath an open window can be pressed. Add it under tag and z-order 205, put the window's
// nodes into it, and remove it to close the window.
class ModalLayer : public engine::LayerColor {
  public:
    static constexpr int kTag = SharedTags::kWindow;
    // Black at this opacity (of 255) over the whole screen.
    static constexpr std::uint8_t kOpacity = 90;

    static ModalLayer* create();
    bool init() override;
    const char* className() const override { return "ModalLayer"; }

    // The frame every window of the game is drawn in: the nine-slice "window_waku.png" (source
    // 180 x 180, insets 60 on every side) at the given size.
    static engine::Scale9Sprite* createWindowFrame(const engine::Size& size);
    // Makes layer take and swallow every touch (the exit layer shares this with windows).
    static void swallowTouches(engine::Node* layer);

    ModalLayer() = default;
};
