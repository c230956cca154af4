/*
 * Rates bosses from the data tables without playing a battle. For either mode it walks the dungeon
 * rows, loads the stage file, builds the ordinary monsters and the boss through FloorComposer and
 * divides the boss's two figures by the highest in the pool.
 */
#include "tools/sim/DungeonClimax.h"

#include <algorithm>

#include "state/BattleFormulas.h"
#include "state/DataTable.h"
#include "state/FloorComposer.h"

namespace {

double toughness(const MonsterParam& monster) {
    return static_cast<double>(monster.maxHp) * monster.def;
}

// With weapon 10, level 4, attack 6 and a 20 percent critical chance this is 10 * 15 * 6 * 1.1 =
// 990: a critical blow counts half as much again.
double blow(const MonsterParam& monster) {
    const double critical = BattleFormulas::criticalChance(monster.criticalRank) / 100.0;
    return static_cast<double>(monster.weapon) * (2.0 * monster.lv + 7.0) * monster.atk *
           (1.0 + 0.5 * critical);
}

engine::ValueMap mapOf(const engine::Value& value) {
    return value.getType() == engine::Value::Type::Map ? value.asValueMap() : engine::ValueMap();
}

}  // namespace

std::vector<DungeonClimax::Figures> DungeonClimax::ofTables() {
    const engine::ValueVector dungeons = DataTable::rows("data/Dungeon.plist");
    const engine::ValueVector monsters = DataTable::rows("data/Monster.plist");
    std::vector<Figures> list;
    for (const bool hard : {false, true}) {
        for (std::int32_t dungeon = 0; dungeon < static_cast<std::int32_t>(dungeons.size()); ++dungeon) {
            const engine::ValueMap stage =
                DataTable::dictionary(FloorComposer::stageFilePath(dungeons, dungeon, hard));
            const auto pool = stage.find("Monster");
            const auto boss = stage.find("Boss");
            // A stage without these entries adds no row, so callers should go by dungeon and hard,
            // not by position in the list.
            if (pool == stage.end() || boss == stage.end() ||
                pool->second.getType() != engine::Value::Type::Vector)
                continue;
            double toughest = 0.0, hardest = 0.0;
            for (const engine::Value& entry : pool->second.asValueVector()) {
                const MonsterParam monster = FloorComposer::makeMonster(mapOf(entry), monsters, false, false);
                // The two maxima are kept apart and may come from different monsters.
                toughest = std::max(toughest, toughness(monster));
                hardest = std::max(hardest, blow(monster));
            }
            const MonsterParam top = FloorComposer::makeMonster(mapOf(boss->second), monsters, false, false);
            Figures figures;
            figures.dungeon = dungeon;
            figures.hard = hard;
            // A ratio of 0 can mark a pool with nothing to divide by.
            figures.toughnessRatio = toughest > 0 ? toughness(top) / toughest : 0.0;
            figures.blowRatio = hardest > 0 ? blow(top) / hardest : 0.0;
            list.push_back(figures);
        }
    }
    return list;
}
