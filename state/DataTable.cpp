#include "state/DataTable.h"

#include "engine/base/Log.h"
#include "engine/base/Plist.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

ValueVector DataTable::rows(const std::string& table) {
    return engine::Plist::getValueVectorFromFile(table);
}

ValueMap DataTable::dictionary(const std::string& table) {
    return engine::Plist::getValueMapFromFile(table);
}

int DataTable::rowCount(const std::string& table) {
    return static_cast<int>(rows(table).size());
}

Value DataTable::element(const std::string& table, int index) {
    ValueVector all = rows(table);
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) {
        engine::logf("%s has no row %d", table.c_str(), index);
        return {};
    }
    return std::move(all[static_cast<std::size_t>(index)]);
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
