/*
 * Derives the turn and monster-swap times from the battle panels' own constants, so a changed
 * animation changes simulated play time; other fields keep their defaults.
 */
#include "tools/sim/PlayPacing.h"

#include <algorithm>

#include "battle/BattleHeroPanel.h"
#include "battle/BattleLogPanel.h"
#include "battle/BattleMonsterPanel.h"

PlayPacing PlayPacing::ofTheScreens() {
    PlayPacing pacing;
    constexpr int kAttackFrames = 3;
    pacing.turn =
        std::max<double>(BattleHeroPanel::kFrameSeconds * kAttackFrames, BattleLogPanel::kScrollSeconds);
    pacing.monsterSwap = 2.0 * BattleMonsterPanel::kFadeSeconds;
    return pacing;
}
