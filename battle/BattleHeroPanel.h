#pragma once
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/media/Sprite.h"
#include "kit/SharedTags.h"

namespace engine {
class SpriteFrame;
}

// The hero on the stage: one sprite showing poses composed from the avatar atlas frames (body, then the
// equipped armor, then the weapon, all centred on one canvas), standing, or playing its three-frame
// attack (0.2 s a frame, action tag 10000) and standing again. The atlases must be in the sprite-frame
// cache (loaded again when needed); a missing frame is logged and leaves that part out. The poses of the
// gear last worn are kept for the next battle.
class BattleHeroPanel : public engine::Sprite {
  public:
    static constexpr int kAttackActionTag = SharedTags::kHeroAttackAction;
    static constexpr float kCanvasWidth = 156.0f;
    static constexpr float kCanvasHeight = 230.0f;

    // Stems of the equipped armor's and weapon's frames ("cloth_00", "stick_00").
    static BattleHeroPanel* create(const std::string& armorStem, const std::string& weaponStem);
    using Sprite::init;
    bool init(const std::string& armorStem, const std::string& weaponStem);
    const char* className() const override { return "BattleHeroPanel"; }

    // Composes the three attack frames (the second with the slash effect).
    void initHeroAnim();
    // Plays the attack once unless it is already running.
    void playHeroAction();
    bool isAttacking() const;

    // Draws the parts, in order, centred on one canvas-sized picture.
    static engine::SpriteFrame* compose(const std::vector<std::string>& frameNames);

  private:
    std::vector<std::string> pose(const char* body, const char* suffix) const;
    // The pose composed once and kept while the gear stays the same, so that the atlases can be let go
    // once every pose of the gear is made and a new battle needs none of them.
    engine::SpriteFrame* composedPose(const std::vector<std::string>& frameNames) const;

    std::string m_armorStem;
    std::string m_weaponStem;
    engine::RefPtr<engine::SpriteFrame> m_standing;
    std::vector<engine::RefPtr<engine::SpriteFrame>> m_attackFrames;
};
