#pragma once
#include <cstdint>

#include "engine/base/Value.h"
#include "state/FloorPlan.h"

// Decides which monster stands on every floor of a dungeon, which boss waits at the top and what it drops.
// Rolls go through platform::Random: one percent roll per floor and for the boss, one fresh MT19937
// per floor for the pick.
class FloorComposer {
  public:
    // Composes from a stage dictionary and the monster table; touches no global state.
    // A stage breaking its limits (too few floors, empty pools) is logged and composed as well as it goes.
    static FloorPlan compose(const engine::ValueMap& stage, const engine::ValueVector& monsters,
                             bool expBoost, bool moneyBoost);
    // One monster from a stage entry ("No", "Lv") and the monster table row it names.
    static MonsterParam makeMonster(const engine::ValueMap& entry, const engine::ValueVector& monsters,
                                    bool expBoost, bool moneyBoost);
    // The battle's set-up: reads the run's dungeon, mode and boosts from DungeonManager and the tables
    // under "data/", stores the floor count in the run, then returns the plan.
    static FloorPlan setDungeonData();
    // "data/" + the stage file name of a dungeon row in the given mode; "" for a row that is not there.
    static std::string stageFilePath(const engine::ValueVector& dungeons, std::int32_t dungeon,
                                     bool hardMode);
};
