/*
 * Builds the hero's battle figures from the data tables, the worn gear and the level, using
 * BattleFormulas for the arithmetic. setHeroParam keeps a copy of the equipment, and heroLvUpParam
 * derives the level-dependent figures again from that copy, so setHeroParam has to run first.
 * striker and target then package the current stats for an attack.
 */
#include "state/BattleHero.h"

#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/Gear.h"

namespace {

// A missing key, or a row that came back empty, reads as 0 instead of failing.
std::int32_t intField(const engine::ValueMap& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? 0 : it->second.asInt();
}

}  // namespace

BattleHero::Equipment BattleHero::readEquipment() {
    DataManager* data = DataManager::getInstance();
    const engine::ValueMap hero = DataTable::dictionary("data/Hero.plist");
    const engine::ValueMap weapon = DataTable::row("data/Weapon.plist", data->getWeapon());
    const engine::ValueMap armor = DataTable::row("data/Armor.plist", data->getArmor());
    // The tables describe a model of weapon or armor; plus value and attribute belong to the
    // player's own copy and come from its Gear record.
    const Gear ownedWeapon = Gear::worn(GearKind::Weapon);
    const Gear ownedArmor = Gear::worn(GearKind::Armor);

    Equipment equipment;
    equipment.baseHp = intField(hero, "BaseHp");
    equipment.baseAtk = intField(hero, "BaseAtk");
    equipment.baseDef = intField(hero, "BaseDef");
    equipment.weaponAtk = intField(weapon, "Atk");
    equipment.weaponPlus = ownedWeapon.plus;
    equipment.weaponAttr = ownedWeapon.attr;
    equipment.weaponHit = intField(weapon, "Hit");
    equipment.weaponCriticalRank = intField(weapon, "CriticalRank");
    equipment.armorDef = intField(armor, "Def");
    equipment.armorPlus = ownedArmor.plus;
    equipment.armorAttr = ownedArmor.attr;
    return equipment;
}

void BattleHero::setHeroParam() {
    setHeroParam(readEquipment(), DataManager::getInstance()->getLv());
}

void BattleHero::setHeroParam(const Equipment& equipment, std::int32_t lv) {
    // This has to come before the defenceAt call below, which reads m_equipment and not the
    // parameter.
    m_equipment = equipment;
    m_stats.heroLv = lv;
    m_stats.heroMaxHp = BattleFormulas::calcHp(equipment.baseHp, lv);
    m_stats.heroHp = m_stats.heroMaxHp;
    m_stats.heroAtk = BattleFormulas::calcAtk(equipment.baseAtk, lv);
    m_stats.heroDef = defenceAt(lv);
    m_stats.heroWeapon = BattleFormulas::weaponPower(equipment.weaponAtk, equipment.weaponPlus);
    m_stats.heroAtkAttr = equipment.weaponAttr;
    m_stats.heroDefAttr = equipment.armorAttr;
    m_stats.heroHit = equipment.weaponHit;
    m_stats.heroCriticalRank = equipment.weaponCriticalRank;
}

void BattleHero::heroLvUpParam() {
    heroLvUpParam(DataManager::getInstance()->getLv());
}

// Weapon power, hit, critical rank and attributes do not depend on level and stay as they are.
// Gear changed since setHeroParam is not seen here, because the stored equipment is used.
void BattleHero::heroLvUpParam(std::int32_t lv) {
    m_stats.heroLv = lv;
    m_stats.heroMaxHp = BattleFormulas::calcHp(m_equipment.baseHp, lv);
    m_stats.heroAtk = BattleFormulas::calcAtk(m_equipment.baseAtk, lv);
    m_stats.heroDef = defenceAt(lv);
}

// Base 50 at level 10 gives 10 + 5 = 15; armor 20 with plus 9 adds 21, for a total of 36.
std::int32_t BattleHero::defenceAt(std::int32_t lv) const {
    return BattleFormulas::calcDef(m_equipment.baseDef, lv,
                                   BattleFormulas::armorDefence(m_equipment.armorDef, m_equipment.armorPlus));
}

BattleFormulas::Striker BattleHero::striker() const {
    // The values are matched to Striker's fields by position and all have the same type, so a
    // reordering there would compile and silently mix up the stats.
    return {m_stats.heroLv,  m_stats.heroWeapon,       m_stats.heroAtk,
            m_stats.heroHit, m_stats.heroCriticalRank, m_stats.heroAtkAttr};
}

BattleFormulas::Target BattleHero::target() const {
    return {m_stats.heroDef, m_stats.heroDefAttr};
}
