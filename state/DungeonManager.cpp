/*
 * Holds the state of the current run in one shared object and builds the display texts for its
 * mode and rewards.
 */
#include "state/DungeonManager.h"

#include <cstdio>

#include "state/DataTable.h"

DungeonManager* DungeonManager::getInstance() {
    static DungeonManager* instance = new DungeonManager();
    return instance;
}

// Assigns over the existing object, so pointers from getInstance() stay valid.
void DungeonManager::resetInstance() {
    *getInstance() = DungeonManager();
}

std::string DungeonManager::getModeName() const {
    return getIsHardMode() ? "HARD" : "NORMAL";
}

std::string DungeonManager::getDropItemDisplayName(DropKind kind, int a, int b) const {
    char text[512];
    // b takes the place of plus, which is a piece count for items and the enhancement for gear;
    // gearKind() looks at kind alone.
    const DropList drop{kind, a, 0, b};
    if (kind == DropKind::Money) {
        std::snprintf(text, sizeof text, "お金%dG", a);
    } else if (kind == DropKind::Item) {
        const std::string name = DataTable::field("data/Item.plist", a, "Name").asString();
        std::snprintf(text, sizeof text, "%s %d個", name.c_str(), b);
    } else {
        const std::string name = DataTable::field(Gear::tableOf(drop.gearKind()), a, "Name").asString();
        std::snprintf(text, sizeof text, "%s+%d", name.c_str(), b);
    }
    return text;
}
