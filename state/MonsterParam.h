#pragma once
#include <cstdint>
#include <string>

// One monster in battle, copied by value (name included). BattleScene names it BattleScene::MonsterParam.
struct MonsterParam {
    std::int32_t no = 0;
    std::int32_t lv = 0;
    std::int32_t maxHp = 0;
    std::int32_t hp = 0;
    std::int32_t atk = 0;
    std::int32_t def = 0;
    std::int32_t weapon = 0;
    std::int32_t attr = 0;
    std::int32_t hit = 0;
    std::int32_t criticalRank = 0;
    std::int32_t exp = 0;
    std::uint64_t money = 0;
    // Shown as "Monster/" + fileName.
    std::string fileName;
    // The table's "Name", shown over the monster's gauge.
    std::string name;

    bool operator==(const MonsterParam&) const = default;
};
