/*
 * Takes the turn and monster-swap times from BattlePacing; other fields keep their defaults.
 */
#include "tools/sim/policy/PlayPacing.h"

#include "state/BattlePacing.h"

PlayPacing PlayPacing::ofTheScreens() {
    PlayPacing pacing;
    pacing.turn = BattlePacing::turnSeconds();
    pacing.monsterSwap = BattlePacing::monsterSwapSeconds();
    return pacing;
}
