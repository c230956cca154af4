#pragma once
#include <cstdint>

#include "state/BattleFormulas.h"

// The hero's battle parameters: derived from level and equipment when a battle is set up, partly
// recomputed at each level-up, never saved. Every run starts at full HP.
class BattleHero {
  public:
    // What the derivation reads: the hero table, the equipped weapon's and armor's rows and owned records.
    struct Equipment {
        std::int32_t baseHp = 0;
        std::int32_t baseAtk = 0;
        std::int32_t baseDef = 0;
        std::int32_t weaponAtk = 0;
        std::int32_t weaponPlus = 0;
        std::int32_t weaponAttr = 0;
        std::int32_t weaponHit = 0;
        std::int32_t weaponCriticalRank = 0;
        std::int32_t armorDef = 0;
        std::int32_t armorPlus = 0;
        std::int32_t armorAttr = 0;
    };
    struct Stats {
        std::int32_t heroLv = 1;
        std::int32_t heroMaxHp = 0;
        std::int32_t heroHp = 0;
        std::int32_t heroAtk = 0;
        std::int32_t heroDef = 0;
        std::int32_t heroWeapon = 0;
        std::int32_t heroAtkAttr = 0;
        std::int32_t heroDefAttr = 0;
        std::int32_t heroHit = 0;
        std::int32_t heroCriticalRank = 0;
    };

    // The saved equipment and the tables "data/Hero.plist", "data/Weapon.plist", "data/Armor.plist".
    static Equipment readEquipment();

    // From DataManager's level and readEquipment().
    void setHeroParam();
    void setHeroParam(const Equipment& equipment, std::int32_t lv);
    // After DataManager::lvUp(): takes its level and recomputes the maximum HP, attack and defence as
    // setHeroParam would at that level, the armor's enhancement share included; HP is not healed.
    void heroLvUpParam();
    void heroLvUpParam(std::int32_t lv);

    const Stats& stats() const { return m_stats; }
    Stats& stats() { return m_stats; }
    BattleFormulas::Striker striker() const;
    BattleFormulas::Target target() const;

  private:
    // One formula for the start of a run and every level-up in it, so a level never costs defence.
    std::int32_t defenceAt(std::int32_t lv) const;

    Equipment m_equipment;
    Stats m_stats;
};
