/*
 * Builds the frame list and timing that a player reads. Both ways of adding a frame end in
 * addSpriteFrame(), which drops null, so the list holds no empty entries and a dropped frame also
 * shortens the duration.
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

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logf("animation frame not found: %s", filename.c_str());
        return;
    }
    // The rectangle starts at zero and spans the texture's content size, so the frame is the
    // entire picture.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    frame->setName(filename);
    addSpriteFrame(frame);
}

float Animation::getDuration() const {
    // Three frames at 0.1 seconds with 2 loops last 0.6 seconds; no frames or zero loops gives 0.
    return m_delayPerUnit * static_cast<float>(m_frames.size()) * static_cast<float>(m_loops);
}

}  // namespace engine
