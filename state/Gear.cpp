/*
 * Looks up a piece's base value in its kind's table for the battle formulas, and builds the worn
 * piece from its saved number and owned record.
 */
#include "state/Gear.h"

#include "state/BattleFormulas.h"
#include "state/DataManager.h"
#include "state/DataTable.h"

int Gear::power() const {
    if (isWeapon())
        return BattleFormulas::weaponPower(DataTable::field(tableOf(kind), no, "Atk").asInt(), plus);
    return BattleFormulas::armorDefence(DataTable::field(tableOf(kind), no, "Def").asInt(), plus);
}

Gear Gear::worn(GearKind kind) {
    const DataManager* data = DataManager::getInstance();
    const std::int32_t no = data->getWorn(kind);
    // An unowned number gives a zero record here, so no comes from the worn number and not from
    // this copy.
    const Gear owned = data->gear().piece(kind, no);
    return {kind, no, owned.attr, owned.plus};
}

const char* Gear::tableOf(GearKind kind) {
    return kind == GearKind::Weapon ? "data/Weapon.plist" : "data/Armor.plist";
}
