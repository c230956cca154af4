#include "state/DataTable.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// The tables read once and kept, while holdTables(true) is in force.
struct HeldTables {
    bool on = false;
    std::map<std::string, ValueVector> rows;
    std::map<std::string, ValueMap> dictionaries;
};

HeldTables& held() {
    static HeldTables tables;
    return tables;
}

const ValueVector& heldRows(const std::string& table) {
    auto& rows = held().rows;
    auto found = rows.find(table);
    if (found == rows.end()) found = rows.emplace(table, engine::Plist::getValueVectorFromFile(table)).first;
    return found->second;
}

}  // namespace

void DataTable::holdTables(bool hold) {
    held() = HeldTables{};
    held().on = hold;
}

ValueVector DataTable::rows(const std::string& table) {
    if (held().on) return heldRows(table);
    return engine::Plist::getValueVectorFromFile(table);
}

ValueMap DataTable::dictionary(const std::string& table) {
    if (!held().on) return engine::Plist::getValueMapFromFile(table);
    auto& dictionaries = held().dictionaries;
    auto found = dictionaries.find(table);
    if (found == dictionaries.end())
        found = dictionaries.emplace(table, engine::Plist::getValueMapFromFile(table)).first;
    return found->second;
}

int DataTable::rowCount(const std::string& table) {
    return static_cast<int>(held().on ? heldRows(table).size() : rows(table).size());
}

Value DataTable::element(const std::string& table, int index) {
    const bool hold = held().on;
    ValueVector read = hold ? ValueVector() : rows(table);
    const ValueVector& all = hold ? heldRows(table) : read;
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) {
        engine::logf("%s has no row %d", table.c_str(), index);
        return {};
    }
    return all[static_cast<std::size_t>(index)];
}

ValueMap DataTable::row(const std::string& table, int id) {
    Value found = element(table, id);
    if (found.getType() != Value::Type::Map) return {};
    return std::move(found.asValueMap());
}

Value DataTable::field(const std::string& table, int id, const std::string& key) {
    const ValueMap found = row(table, id);
    const auto entry = found.find(key);
    return entry == found.end() ? Value() : entry->second;
}
