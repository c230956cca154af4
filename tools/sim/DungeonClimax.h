#pragma once
#include <cstdint>
#include <vector>

// How each dungeon's boss stands against its floors, from the tables alone: its toughness (HP times
// defence) and its blow (weapon times (2 lv + 7) times attack, the share of the battle's damage that the
// striker brings, with its critical blows averaged in) against the strongest ordinary monster's, each at
// the level the stage sets. Rare monsters and rare bosses are left out: they are the exception by design.
class DungeonClimax {
  public:
    struct Figures {
        std::int32_t dungeon = 0;
        bool hard = false;
        double toughnessRatio = 0.0;
        double blowRatio = 0.0;
    };

    // Every dungeon in both modes, from "data/Dungeon.plist", its stage files and "data/Monster.plist".
    static std::vector<Figures> ofTables();
};
