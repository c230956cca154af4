/*
 * Finds the dungeons of a monster by walking the dungeon table and opening the stage files each
 * row names, comparing the "No" of each entry with the monster's row.
 */
#include "state/MonsterHabitat.h"

#include "state/DataTable.h"

namespace {

const engine::Value& field(const engine::ValueMap& map, const char* key) {
    // A static null value gives absent keys something to refer to after the function returns.
    static const engine::Value missing;
    const auto it = map.find(key);
    return it == map.end() ? missing : it->second;
}

bool names(const engine::ValueMap& stage, std::int32_t monster) {
    for (const char* pool : {"Monster", "RareMonster"})
        for (const engine::Value& entry : field(stage, pool).asValueVector())
            if (field(entry.asValueMap(), "No").asInt() == monster) return true;
    for (const char* boss : {"Boss", "RareBoss"}) {
        const engine::Value& entry = field(stage, boss);
        // The null check skips a boss the stage does not have, so a missing entry is not compared.
        if (!entry.isNull() && field(entry.asValueMap(), "No").asInt() == monster) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> MonsterHabitat::dungeonsOf(std::int32_t monster) {
    std::vector<std::string> found;
    for (const engine::Value& row : DataTable::rows("data/Dungeon.plist")) {
        const engine::ValueMap& dungeon = row.asValueMap();
        for (const char* stageFile : {"StageFileName", "HardStageFileName"}) {
            const std::string file = field(dungeon, stageFile).asString();
            // A row without a file for this mode is skipped before the path is built.
            if (file.empty() || !names(DataTable::dictionary("data/" + file), monster)) continue;
            found.push_back(field(dungeon, "Name").asString());
            // A match in the normal stage ends the search of this dungeon, so its name is not
            // added again for the hard one.
            break;
        }
    }
    return found;
}
