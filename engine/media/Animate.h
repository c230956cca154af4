#pragma once
#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

// Plays an Animation on a Sprite: frame i shows from i x delay seconds on; the last frame stays when it
// ends, unless the animation restores the original frame. On a target that is not a sprite it only waits.
// Holds a reference on the animation.
class Animate : public ActionInterval {
  public:
    // nullptr for a null animation.
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  protected:
    Animate() = default;

  private:
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame;
    int m_currentFrame = -1;
};

}  // namespace engine
