/*
 * Answers item queries from two sources: healing amounts are fixed in code, while texts, icon and
 * price are looked up by id on each call.
 */
#include "state/ItemManager.h"

#include "state/DataTable.h"

namespace {
constexpr const char* kItemTable = "data/Item.plist";
}  // namespace

int ItemManager::recovery(int id) {
    switch (id) {
        case 0:
            return 100;
        case 1:
            return 200;
        case 2:
            return 1000;
        default:
            return 0;
    }
}

std::string ItemManager::getItemName(int id) {
    return DataTable::field(kItemTable, id, "Name").asString();
}

std::string ItemManager::getDescript(int id) {
    return DataTable::field(kItemTable, id, "Descript").asString();
}

std::string ItemManager::getItemFileName(int id) {
    return "ItemIcon/" + DataTable::field(kItemTable, id, "FileName").asString();
}

std::int64_t ItemManager::getBuyMoney(int id) {
    return DataTable::field(kItemTable, id, "Buy").asInt64();
}

std::int64_t ItemManager::getBuyMoney(int id, int count) {
    // Both factors are 64-bit: 300000 for each of 9999 pieces gives 2999700000, which a 32-bit int
    // could not hold.
    return getBuyMoney(id) * std::int64_t{count};
}
