#pragma once
#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Rect.h"
#include "kit/SharedTags.h"
#include "state/MonsterParam.h"

namespace engine {
class Sprite;
}
class BattleGaugePanel;

// The monster layer: the current monster's sprite (fading in over 0.5 s under action tag 10001), its
// gauge and the hit effects on it. Removing the layer removes all three.
class BattleMonsterPanel : public engine::Node {
  public:
    static constexpr int kFadeInActionTag = SharedTags::kAppearAction;

    // The sprite stands with its bottom centre on foot; the gauge frame is centred at (foot.x, gaugeY).
    static BattleMonsterPanel* create(const MonsterParam& monster, const engine::Vec2& foot, float gaugeY);
    using Node::init;
    bool init(const MonsterParam& monster, const engine::Vec2& foot, float gaugeY);
    const char* className() const override { return "BattleMonsterPanel"; }

    void updateHp(std::int32_t hp, std::int32_t maxHp);
    // The hit particles of an attack attribute (0 none, 1 fire, 2 water, 3 wood) on the sprite.
    void showEffect(int attr);
    // Fades the sprite out, then calls done (which usually removes this layer).
    void fadeOut(const std::function<void()>& done);
    bool isFadingIn() const;

    engine::Sprite* sprite() const { return m_sprite; }
    // Where the monster is really drawn inside its picture, in this layer's space: the hit effect and the
    // damage numbers go there, not into the picture's empty corners.
    engine::Rect bodyBox() const;
    BattleGaugePanel* gauge() const { return m_gauge; }

    // "particle/n/particle_texture.plist" and its fire, water and wood kin; attributes outside 0 to 3 read as
    // 0.
    static const char* effectFile(int attr);

  private:
    engine::Sprite* m_sprite = nullptr;
    BattleGaugePanel* m_gauge = nullptr;
    // The painted part of the picture, in the sprite's own space.
    engine::Rect m_body;
};
