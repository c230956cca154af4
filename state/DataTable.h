#pragma once
#include <string>

#include "engine/base/Value.h"

// Read-only access to the asset tables ("data/Weapon.plist" ...). A table is parsed once and kept for the
// run; it is parsed again only when the file it was found in changes (another path, size, inode or
// modification time), so building a screen costs one parse however many fields it reads. A missing or
// unreadable table reads as empty, is logged on every use and is not kept; a row outside the table is
// logged with the table and id and reads as an empty row, so a bad id can never index past the end.
class DataTable {
  public:
    static engine::ValueVector rows(const std::string& table);
    static engine::ValueMap dictionary(const std::string& table);
    static int rowCount(const std::string& table);
    static engine::ValueMap row(const std::string& table, int id);
    // One element of a table that is an array of plain values ("data/Exp.plist"); null when outside.
    static engine::Value element(const std::string& table, int index);
    // The value under key in row id, or null (reads as 0 / "") when the row or key is absent.
    static engine::Value field(const std::string& table, int id, const std::string& key);

    // While on, a kept table is used without looking at its file again (the balance simulator reads the
    // same tables millions of times, and nothing changes them under it). Switching either way forgets
    // every kept table.
    static void holdTables(bool hold);

  private:
    // The parsed table, or null when it cannot be read; the reference stays valid until the next call.
    static const engine::Value* parsed(const std::string& table);
    static const engine::ValueVector* parsedRows(const std::string& table);
};
