#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Where a monster can be met: the dungeons whose normal or hard stage names it among its monsters, rare
// monsters, boss or rare boss, read from the dungeon table and the stage files.
class MonsterHabitat {
  public:
    // The dungeons' names in table order, each once; empty for a monster no stage names.
    static std::vector<std::string> dungeonsOf(std::int32_t monster);
};
