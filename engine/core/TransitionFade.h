#pragma once
#include "engine/core/Color3B.h"
#include "engine/core/TransitionScene.h"

namespace engine {

class LayerColor;

// Fades the outgoing scene to a colour (black by default) in the first half of duration, then the
// incoming scene in from it in the second half. The colour layer's opacity goes 0 -> 255 -> 0.
class TransitionFade : public TransitionScene {
  public:
    TransitionFade() = default;
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    const char* className() const override { return "TransitionFade"; }

    void onEnter() override;
    // The fading colour layer (a child of the transition, drawn above both scenes).
    LayerColor* getFadeLayer() const { return m_fadeLayer; }

  private:
    LayerColor* m_fadeLayer = nullptr;
    Color3B m_color = Color3B::BLACK;
};

}  // namespace engine
