/*
 * Serves the asset tables out of a process-wide cache keyed by table name. Every read goes through
 * parsed(), which compares a fresh file stamp with the kept one and parses again on a difference,
 * unless tables are held. parsedRows() adds the check that the root is an array, and the public
 * readers copy what they need out of the cached tree, so callers never hold pointers into it. The
 * cache has no lock.
 */
#include "state/DataTable.h"

#include <sys/stat.h>

#include <cstdint>
#include <unordered_map>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// What tells one version of a file from the next without reading it: a rewrite in place changes the
// modification or change time, an atomic replacement the inode.
struct FileStamp {
    std::string path;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const {
        // Times are compared down to nanoseconds, so a same-size rewrite within one second still
        // counts as a change where the file system records it.
        return path == other.path && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct ParsedTable {
    FileStamp stamp;
    Value root;
};

std::unordered_map<std::string, ParsedTable>& parsedTables() {
    static std::unordered_map<std::string, ParsedTable> tables;
    return tables;
}

// holdTables(true) in force: kept tables are trusted without a look at their files.
bool g_holding = false;

bool stampOf(const std::string& table, FileStamp& stamp) {
    stamp.path = engine::FileUtils::getInstance().fullPathForFilename(table);
    struct stat info {};
    if (stamp.path.empty() || ::stat(stamp.path.c_str(), &info) != 0) return false;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    return true;
}

}  // namespace

void DataTable::holdTables(bool hold) {
    parsedTables().clear();
    g_holding = hold;
}

const Value* DataTable::parsed(const std::string& table) {
    // While holding, a table not yet kept falls through to the normal path and is parsed on first
    // use; a failed one is not kept, so it is tried again at each call.
    if (g_holding) {
        const auto kept = parsedTables().find(table);
        if (kept != parsedTables().end()) return &kept->second.root;
    }
    // The stamp is taken before the file is read. If the file changes in between, the kept stamp
    // is the older one and the next call parses again; the other order could pair old contents
    // with a new stamp.
    FileStamp stamp;
    if (!stampOf(table, stamp)) {
        parsedTables().erase(table);
        engine::logf("plist cannot read %s", table.c_str());
        return nullptr;
    }
    auto found = parsedTables().find(table);
    if (found != parsedTables().end() && found->second.stamp == stamp) return &found->second.root;
    std::string error;
    auto root = engine::Plist::readFile(table, &error);
    if (!root) {
        parsedTables().erase(table);
        engine::logf("plist %s", error.c_str());
        return nullptr;
    }
    auto& entry = parsedTables()[table];
    entry = ParsedTable{std::move(stamp), std::move(*root)};
    return &entry.root;
}

const ValueVector* DataTable::parsedRows(const std::string& table) {
    const Value* root = parsed(table);
    if (!root) return nullptr;
    if (root->getType() != Value::Type::Vector) {
        engine::logf("plist %s: not an array", table.c_str());
        return nullptr;
    }
    return &root->asValueVector();
}

ValueVector DataTable::rows(const std::string& table) {
    const ValueVector* all = parsedRows(table);
    return all ? *all : ValueVector();
}

ValueMap DataTable::dictionary(const std::string& table) {
    const Value* root = parsed(table);
    if (!root) return {};
    if (root->getType() != Value::Type::Map) {
        engine::logf("plist %s: not a dictionary", table.c_str());
        return {};
    }
    return root->asValueMap();
}

int DataTable::rowCount(const std::string& table) {
    const ValueVector* all = parsedRows(table);
    return all ? static_cast<int>(all->size()) : 0;
}

Value DataTable::element(const std::string& table, int index) {
    const ValueVector* all = parsedRows(table);
    if (!all || index < 0 || static_cast<std::size_t>(index) >= all->size()) {
        engine::logf("%s has no row %d", table.c_str(), index);
        return {};
    }
    return (*all)[static_cast<std::size_t>(index)];
}

ValueMap DataTable::row(const std::string& table, int id) {
    Value found = element(table, id);
    if (found.getType() != Value::Type::Map) return {};
    // element() returned a copy, so moving the map out leaves the cached table intact.
    return std::move(found.asValueMap());
}

// Looks the row up in place and copies one value, where going through row() would copy the whole
// row for each field. A row that is not a dictionary gives null without a log line.
Value DataTable::field(const std::string& table, int id, const std::string& key) {
    const ValueVector* all = parsedRows(table);
    if (!all || id < 0 || static_cast<std::size_t>(id) >= all->size()) {
        engine::logf("%s has no row %d", table.c_str(), id);
        return {};
    }
    const Value& found = (*all)[static_cast<std::size_t>(id)];
    if (found.getType() != Value::Type::Map) return {};
    const ValueMap& map = found.asValueMap();
    const auto entry = map.find(key);
    return entry == map.end() ? Value() : entry->second;
}
