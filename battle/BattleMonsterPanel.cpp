#include "battle/BattleMonsterPanel.h"

#include "battle/BattleGaugePanel.h"
#include "engine/core/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Sprite.h"

namespace {
constexpr float kEffectScale = 0.5f;
constexpr float kEffectFromLeft = 30.0f;
constexpr float kEffectAboveCentre = 120.0f;
}  // namespace

BattleMonsterPanel* BattleMonsterPanel::create(const MonsterParam& monster, const engine::Vec2& foot,
                                               float gaugeY) {
    return engine::createAndInit<BattleMonsterPanel>(monster, foot, gaugeY);
}

bool BattleMonsterPanel::init(const MonsterParam& monster, const engine::Vec2& foot, float gaugeY) {
    if (!Node::init()) return false;
    setName("MonsterLayer");
    m_sprite = engine::Sprite::create("Monster/" + monster.fileName);
    m_sprite->setName("Monster");
    m_sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    m_sprite->setPosition(foot);
    m_sprite->setOpacity(0);
    addChild(m_sprite, 0);
    engine::Action* fadeIn = engine::FadeIn::create(kFadeSeconds);
    fadeIn->setTag(kFadeInActionTag);
    m_sprite->runAction(fadeIn);

    m_gauge = BattleGaugePanel::create(BattleGaugePanel::Kind::Monster, engine::Vec2(foot.x, gaugeY));
    addChild(m_gauge, 1);
    m_gauge->setHp(monster.hp, monster.maxHp);
    m_gauge->setLv(monster.lv);
    return true;
}

void BattleMonsterPanel::updateHp(std::int32_t hp, std::int32_t maxHp) {
    m_gauge->setHp(hp, maxHp);
}

const char* BattleMonsterPanel::effectFile(int attr) {
    switch (attr) {
        case 1:
            return "particle/f/particle_texture.plist";
        case 2:
            return "particle/w/particle_texture.plist";
        case 3:
            return "particle/t/particle_texture.plist";
        default:
            return "particle/n/particle_texture.plist";
    }
}

void BattleMonsterPanel::showEffect(int attr) {
    engine::ParticleSystem* effect = engine::ParticleSystem::create(effectFile(attr));
    if (effect == nullptr) return;
    effect->setName("HitEffect");
    effect->setScale(kEffectScale);
    effect->resetSystem();
    effect->setAutoRemoveOnFinish(true);
    const engine::Rect body = m_sprite->getBoundingBox();
    effect->setPosition(body.getMinX() + kEffectFromLeft, body.getMidY() + kEffectAboveCentre);
    addChild(effect, 2);
}

void BattleMonsterPanel::fadeOut(const std::function<void()>& done) {
    m_sprite->stopActionByTag(kFadeInActionTag);
    m_sprite->runAction(
        engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create(done)));
}

bool BattleMonsterPanel::isFadingIn() const {
    return m_sprite->getActionByTag(kFadeInActionTag) != nullptr;
}
