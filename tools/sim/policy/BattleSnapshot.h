#pragma once
#include <array>
#include <cstdint>

// What the battle screen shows between two turns: the gauges, the floor chart, the item window's counts,
// and the hardest blow the log has shown this run.
struct BattleSnapshot {
    std::int32_t heroHp = 0;
    std::int32_t heroMaxHp = 0;
    std::int32_t monsterHp = 0;
    std::int32_t monsterMaxHp = 0;
    bool boss = false;
    std::int32_t floor = 1;
    std::int32_t floorCount = 1;
    // The largest damage the hero has taken in one blow this run (0 before the first).
    std::int32_t hardestBlow = 0;
    // Pieces of the three herbs (item ids 0 to 2).
    std::array<std::int32_t, 3> herbs{};
    // The dungeon was cleared before in this mode (auto mode is offered).
    bool clearedBefore = false;
};
