/*
 * Runs the fade as one action sequence on a colour layer laid over whatever the base class draws.
 * The sequence calls showInScene() while the layer is opaque, which hides the swap of scenes, and
 * finish() once it is clear again. Setup fails if the base class rejects the scene or no layer is
 * made.
 */
#include "engine/core/TransitionFade.h"

#include "engine/core/CallFunc.h"
#include "engine/core/FadeTo.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Sequence.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAndInit<TransitionFade>(&TransitionFade::initWithDuration, duration, scene, color);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    m_color = color;
    m_fadeLayer = LayerColor::create(Color4B(color, 0));
    if (m_fadeLayer == nullptr) return false;
    addChild(m_fadeLayer, 1);
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // For a duration of 1, the swap comes at 0.5 seconds and finish() at 1.
    float half = getDuration() / 2.0f;
    m_fadeLayer->setOpacity(0);
    m_fadeLayer->runAction(Sequence::create(FadeTo::create(half, 255),
                                            CallFunc::create([this] { showInScene(); }),
                                            FadeTo::create(half, 0), CallFunc::create([this] { finish(); })));
}

}  // namespace engine
