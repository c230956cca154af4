/*
 * Looks up damage multipliers and names by attribute id, with one shared range check ahead of
 * every array read, so a bad id gets a neutral fallback instead of reading past a table.
 */
#include "state/AttrManager.h"

#include "engine/base/Log.h"

const char* const AttrManager::ATTR_NAME[kAttrNum] = {"無", "火", "水", "木"};
const char* const AttrManager::ATTR_FILENAME[kAttrNum] = {"n", "f", "w", "t"};

namespace {

// Rows are the attacker, columns the defender: fire (1) on wood (3) reads row 1, column 3 and
// gives 1.5, while wood on fire gives 0.5.
constexpr double kMagnification[AttrManager::kAttrNum][AttrManager::kAttrNum] = {
    {1.0, 1.0, 1.0, 1.0},
    {1.0, 1.0, 0.5, 1.5},
    {1.0, 1.5, 1.0, 0.5},
    {1.0, 0.5, 1.5, 1.0},
};

bool isAttr(int id) {
    return id >= 0 && id < AttrManager::kAttrNum;
}

}  // namespace

double AttrManager::attrMag(int attacker, int defender) {
    if (!isAttr(attacker) || !isAttr(defender)) {
        engine::logf("no attribute %d or %d; damage unchanged", attacker, defender);
        return 1.0;
    }
    return kMagnification[attacker][defender];
}

std::string AttrManager::getAttrName(int id) {
    if (!isAttr(id)) {
        engine::logf("no attribute %d", id);
        return {};
    }
    return ATTR_NAME[id];
}

std::string AttrManager::getAttrFileName(int id) {
    if (!isAttr(id)) {
        engine::logf("no attribute %d", id);
        return {};
    }
    return ATTR_FILENAME[id];
}
