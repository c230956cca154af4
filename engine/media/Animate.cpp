/*
 * Turns the progress of a timed action into a frame index and puts that frame on the target
 * sprite. startWithTarget() resets the index and may keep the sprite's current frame, update()
 * changes the sprite only when the index changes, and stop() puts a kept frame back.
 */
#include "engine/media/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* action = new Animate();
    action->initWithDuration(animation->getDuration());
    action->m_animation = animation;
    action->autorelease();
    return action;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_currentFrame = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_originalFrame = sprite && m_animation->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
}

void Animate::update(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = m_animation->getFrames();
    if (!sprite || frames.empty()) return;
    const std::size_t count = frames.size();
    // A loop count of 0 is treated as 1, so units is never zero here and units - 1 cannot wrap.
    const std::size_t units = count * std::max(1u, m_animation->getLoops());
    // A hair of tolerance keeps float progress from landing one frame early at exact frame boundaries.
    const auto unit = static_cast<std::size_t>(std::floor(progress * static_cast<float>(units) + 1e-4f));
    // With 4 frames and 2 loops, progress 0.625 gives unit 5 and frame 1. Progress 1 gives unit 8,
    // clamped to 7 for frame 3; unclamped it would wrap to frame 0.
    const int index = static_cast<int>(std::min(unit, units - 1) % count);
    if (index == m_currentFrame) return;
    m_currentFrame = index;
    sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)].get());
}

void Animate::stop() {
    if (m_originalFrame) {
        if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) sprite->setSpriteFrame(m_originalFrame.get());
        m_originalFrame = nullptr;
    }
    ActionInterval::stop();
}

}  // namespace engine
