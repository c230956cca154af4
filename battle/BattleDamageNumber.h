#pragma once
#include "engine/media/Label.h"
#include "state/BattleFlowView.h"
#include "state/BattleFormulas.h"

// The number that pops out of whoever took a blow, rises a little and fades: red on the hero, white on
// the monster, a larger yellow for a critical, "ミス" for a miss. It removes itself when done.
class BattleDamageNumber {
  public:
    using Fighter = BattleFlowView::Fighter;

    static constexpr float kFontSize = 48.0f;
    static constexpr float kCriticalFontSize = 64.0f;
    static constexpr float kMissFontSize = 34.0f;
    static constexpr float kRise = 46.0f;
    static constexpr float kRiseSeconds = 0.8f;
    static constexpr float kFadeSeconds = 0.3f;

    static engine::Color3B colorFor(Fighter struck, BattleFormulas::Blow blow);
    static float sizeFor(BattleFormulas::Blow blow);
    static std::string textFor(const BattleFormulas::Attack& blow);
    // An autoreleased label named "DamageNumber", shown after delay seconds at its position.
    static engine::Label* create(Fighter struck, const BattleFormulas::Attack& blow, float delay);
};
