/*
 * Derives text, size and colour from one attack result and hands back a label that runs its whole
 * life as a single action sequence. The caller has only to add it to a parent and position it; no
 * pointer to it is kept here.
 */
#include "battle/BattleDamageNumber.h"

#include <string>

#include "engine/core/Actions.h"
#include "kit/GameLabel.h"

namespace {
constexpr int kOutline = 4;
constexpr float kPopFrom = 0.4f;
constexpr float kPopTo = 1.25f;
constexpr float kPopSeconds = 0.12f;
constexpr float kSettleSeconds = 0.08f;
}  // namespace

engine::Color3B BattleDamageNumber::colorFor(Fighter struck, BattleFormulas::Blow blow) {
    // Critical and miss are decided before the side is looked at, so their colours are the same
    // for both fighters.
    if (blow == BattleFormulas::Blow::Critical) return engine::Color3B(255, 222, 40);
    if (blow == BattleFormulas::Blow::Miss) return engine::Color3B(200, 200, 210);
    return struck == Fighter::Hero ? engine::Color3B(255, 64, 56) : engine::Color3B::WHITE;
}

float BattleDamageNumber::sizeFor(BattleFormulas::Blow blow) {
    switch (blow) {
        case BattleFormulas::Blow::Critical:
            return kCriticalFontSize;
        case BattleFormulas::Blow::Hit:
            return kFontSize;
        case BattleFormulas::Blow::Miss:
            break;
    }
    return kMissFontSize;
}

std::string BattleDamageNumber::textFor(const BattleFormulas::Attack& blow) {
    if (!blow.landed()) return "ミス";
    return std::to_string(blow.damage);
}

engine::Label* BattleDamageNumber::create(Fighter struck, const BattleFormulas::Attack& blow, float delay) {
    engine::Label* label = GameLabel::create(textFor(blow), sizeFor(blow.blow), kOutline);
    label->setName("DamageNumber");
    label->setColor(colorFor(struck, blow.blow));
    label->setScale(kPopFrom);
    // Without a delay the label is visible at once, not only when the sequence reaches Show.
    label->setVisible(delay <= 0.0f);
    // The 0.2 s pop runs inside the 0.8 s rise, and the 0.3 s fade follows, so a delay of 0.5
    // removes the label after about 1.6 s. MoveBy is relative, which lets the caller set the
    // position after creation.
    label->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(),
        engine::Spawn::create(engine::Sequence::create(engine::ScaleTo::create(kPopSeconds, kPopTo),
                                                       engine::ScaleTo::create(kSettleSeconds, 1.0f)),
                              engine::MoveBy::create(kRiseSeconds, engine::Vec2(0, kRise))),
        engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
    return label;
}
