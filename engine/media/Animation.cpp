/*
 * Builds autoreleased frame lists and works out their playing time. The factory fills the list
 * through the public setters, so null frames are dropped and a negative delay becomes 0.
 */
#include "engine/media/Animation.h"

#include "engine/base/Log.h"
#include "engine/media/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) m_frames.emplace_back(frame);
}

// Four frames at 0.1 seconds and 3 loops give 1.2; no frames or zero loops give 0.
float Animation::getDuration() const {
    return m_delayPerUnit * static_cast<float>(m_frames.size()) * static_cast<float>(m_loops);
}

}  // namespace engine
