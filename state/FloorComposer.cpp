/*
 * Builds the plan of one dungeon run: a monster for each floor before the last, then the boss and
 * its drops. setDungeonData() reads dungeon, mode and boosts from DungeonManager, so those must be
 * set first; it loads the stage file, passes it to compose() and writes the floor count back.
 * compose() rolls the encounters, and makeMonster() joins a stage entry, which gives number and
 * level, with the monster table row that gives the base values. Absent fields read as zero or
 * empty text, so a damaged stage still yields a plan.
 */
#include "state/FloorComposer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "platform/Random.h"
#include "platform/Shuffle.h"
#include "state/BattleFormulas.h"
#include "state/DataTable.h"
#include "state/DungeonManager.h"

namespace {

// The shared null value is static because a reference is returned; a found value is valid only as
// long as the map it came from.
const engine::Value& field(const engine::ValueMap& map, const char* key) {
    static const engine::Value missing;
    const auto it = map.find(key);
    return it == map.end() ? missing : it->second;
}

std::int32_t intField(const engine::ValueMap& map, const char* key) {
    return field(map, key).asInt();
}

bool rollsUnder(std::int32_t probability) {
    // The roll is 1 to 100, so a probability of 0 or less never succeeds and 100 or more always
    // does.
    const auto roll = static_cast<std::int32_t>(platform::Random::arc4random() % 100 + 1);
    return roll <= probability;
}

// Shuffles the pool in place with a generator of its own and takes the first entry. The order stays
// shuffled for the next floor, as the pick does not depend on it.
engine::ValueMap pickFrom(engine::ValueVector& pool) {
    std::mt19937 generator = platform::Random::freshMt19937();
    platform::Shuffle::inPlace(pool.begin(), pool.end(), generator);
    // front() needs a non-empty pool; compose() checks that before calling.
    return pool.front().asValueMap();
}

}  // namespace

MonsterParam FloorComposer::makeMonster(const engine::ValueMap& entry, const engine::ValueVector& monsters,
                                        bool expBoost, bool moneyBoost) {
    MonsterParam monster;
    monster.no = intField(entry, "No");
    monster.lv = intField(entry, "Lv");
    static const engine::ValueMap noRow;
    // The negative test comes first, since a negative number cast to size_t would turn into a huge
    // index.
    const bool known = monster.no >= 0 && static_cast<std::size_t>(monster.no) < monsters.size();
    if (!known) engine::logf("stage: monster %d is not in the monster table", monster.no);
    // An unknown number uses the empty row: base values of 0 go through the same formulas, and
    // names stay empty.
    const engine::ValueMap& row = known ? monsters[static_cast<std::size_t>(monster.no)].asValueMap() : noRow;
    const std::int32_t baseExp = intField(row, "BaseExp");
    monster.maxHp = BattleFormulas::calcHp(intField(row, "BaseHp"), monster.lv);
    monster.hp = monster.maxHp;
    monster.atk = BattleFormulas::calcAtk(intField(row, "BaseAtk"), monster.lv);
    monster.def = BattleFormulas::calcDef(intField(row, "BaseDef"), monster.lv);
    monster.weapon = intField(row, "Weapon");
    monster.attr = intField(row, "Attribute");
    monster.hit = intField(row, "Hit");
    monster.criticalRank = intField(row, "CriticalRank");
    // Experience and money both grow from BaseExp; each has its own boost flag.
    monster.exp = BattleFormulas::calcExp(baseExp, monster.lv, expBoost);
    monster.money = BattleFormulas::calcMoney(baseExp, monster.lv, moneyBoost);
    monster.fileName = field(row, "FileName").asString();
    monster.name = field(row, "Name").asString();
    return monster;
}

FloorPlan FloorComposer::compose(const engine::ValueMap& stage, const engine::ValueVector& monsters,
                                 bool expBoost, bool moneyBoost) {
    FloorPlan plan;
    plan.floorNum = intField(stage, "FloorNum");
    // At least one ordinary floor must exist besides the boss, because plan.current is taken from
    // the front of plan.floors below.
    if (plan.floorNum < 2) {
        engine::logf("stage: FloorNum %d is below 2, playing 2 floors", plan.floorNum);
        plan.floorNum = 2;
    }
    // Both pools are copies, so shuffling them leaves the stage map unchanged.
    engine::ValueVector ordinary = field(stage, "Monster").asValueVector();
    engine::ValueVector rare = field(stage, "RareMonster").asValueVector();
    const std::int32_t rareProbability = intField(stage, "RareMonsterProbability");

    // Runs floorNum - 1 times, as the boss takes the last floor: FloorNum 5 gives 4 monsters and a
    // boss.
    for (std::int32_t floor = 1; floor < plan.floorNum; ++floor) {
        engine::ValueVector* pool = rollsUnder(rareProbability) ? &rare : &ordinary;
        if (pool->empty()) {
            engine::log(pool == &rare ? "stage: RareMonster is empty" : "stage: Monster is empty");
            // Falls back to the other pool. If that is empty too, the empty entry below asks for
            // monster 0 at level 0.
            pool = pool == &rare ? &ordinary : &rare;
        }
        const engine::ValueMap entry = pool->empty() ? engine::ValueMap{} : pickFrom(*pool);
        plan.floors.push_back(makeMonster(entry, monsters, expBoost, moneyBoost));
    }

    // The boss is rolled once, separately from the floors, and the drops come from whichever boss
    // entry was chosen.
    const bool rareBoss = rollsUnder(intField(stage, "RareBossProbability"));
    const engine::ValueMap& bossEntry = field(stage, rareBoss ? "RareBoss" : "Boss").asValueMap();
    plan.boss = makeMonster(bossEntry, monsters, expBoost, moneyBoost);
    for (const engine::Value& drop : field(bossEntry, "Drop").asValueVector()) {
        const engine::ValueMap& d = drop.asValueMap();
        plan.drops.push_back(DropList{DropList::kindOf(field(d, "Class").asString()), intField(d, "No"),
                                      intField(d, "Attr"), intField(d, "Plus")});
    }

    // The first floor moves out of the queue into current, so floors holds just the ordinary
    // monsters still to come.
    plan.current = plan.floors.front();
    plan.floors.pop_front();
    return plan;
}

std::string FloorComposer::stageFilePath(const engine::ValueVector& dungeons, std::int32_t dungeon,
                                         bool hardMode) {
    // The empty path returned here tells setDungeonData() to use an empty stage without asking
    // DataTable for a file.
    if (dungeon < 0 || static_cast<std::size_t>(dungeon) >= dungeons.size()) {
        engine::logf("stage: dungeon %d is not in the dungeon table", dungeon);
        return "";
    }
    const engine::ValueMap& row = dungeons[static_cast<std::size_t>(dungeon)].asValueMap();
    return "data/" + field(row, hardMode ? "HardStageFileName" : "StageFileName").asString();
}

FloorPlan FloorComposer::setDungeonData() {
    DungeonManager* run = DungeonManager::getInstance();
    const engine::ValueVector monsters = DataTable::rows("data/Monster.plist");
    const engine::ValueVector dungeons = DataTable::rows("data/Dungeon.plist");
    const std::string stagePath = stageFilePath(dungeons, run->getDungeon(), run->getIsHardMode());
    const engine::ValueMap stage = stagePath.empty() ? engine::ValueMap{} : DataTable::dictionary(stagePath);

    FloorPlan plan = compose(stage, monsters, run->getIsExpBoost(), run->getIsMoneyBoost());
    // Stores the count after compose() has raised it to at least 2, so the run and the plan agree.
    run->setFloor(plan.floorNum);
    return plan;
}
