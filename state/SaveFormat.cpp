/*
 * Maps the game's state to the four save files and back. files() fixes their order, and write()
 * and read() use the same positions, so the three must change together. Reading goes file by file
 * into the state, counting clamped values and damage in the findings; finish() then repairs what
 * needs several files or the tables: starting gear, duplicate records, equipped numbers, and one
 * record per row for dungeons and monsters. A table that cannot be read gives a row count of 0,
 * which switches the row checks off instead of discarding records.
 */
#include "state/SaveFormat.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "state/AttrManager.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/ItemManager.h"
#include "state/LoadedRange.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Every save the game writes holds the tutorial step, and without it the game would start over at the
// first lesson: a dictionary lacking it is damage, not a save.
const std::vector<std::string> kRequiredDataKeys = {"_tutorial"};

// One integer key of the data file, the field it fills and the range it is held to. An entry
// without bounds accepts the whole 32-bit range.
struct IntKey {
    const char* key;
    std::int32_t* field;
    std::int64_t low = LoadedRange::kInt32Min;
    std::int64_t high = LoadedRange::kInt32Max;
};

// One amount key. Amounts are unsigned 64-bit and saved as decimal text, so they need a parser of
// their own.
struct AmountKey {
    const char* key;
    std::uint64_t* field;
};

// The position is the item id that indexes the stock's counts, so reordering the keys would move
// saved counts to other items.
constexpr const char* kItemKeys[ItemStock::kKinds] = {
    "_smallRec", "_midRec", "_bigRec", "_expBoost", "_moneyBoost", "_weaponEnhance", "_armorEnhance",
};

std::string storyKey(int index) {
    return "_story" + std::to_string(index);
}

// The range of the two counters of a list file's records.
struct TripleKeys {
    const char* second;
    std::int64_t secondHigh;
    const char* third;
    std::int64_t thirdHigh;
};

// Calls visit(map, where) for each dictionary element of a list file; any other element is damage.
template <typename Visit>
void forEachRecord(const ValueVector& elements, LoadFindings& findings, Visit visit) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Value& element = elements[i];
        // Numbered by position in the file, counting skipped elements, so a log line points at the
        // right element.
        const std::string where = "element " + std::to_string(i);
        if (element.getType() != Value::Type::Map) {
            findings.damage(where + " is not a dictionary; skipped");
            // The rest of the list is still read, but the damage recorded above marks the whole
            // copy.
            continue;
        }
        visit(element.asValueMap(), where);
    }
}

// Records of a list file ("_no", then the two counters), one per dictionary element.
template <typename Record>
std::vector<Record> readTriples(const ValueVector& elements, const TripleKeys& keys, LoadFindings& findings) {
    std::vector<Record> records;
    forEachRecord(elements, findings, [&](const ValueMap& map, const std::string& where) {
        // Filled by position: the record type must declare its number first, then the two counters
        // in the order of keys.
        records.push_back(Record{
            LoadedRange::heldOf(map, "_no", where, LoadedRange::kInt32Min, LoadedRange::kInt32Max, findings),
            LoadedRange::heldOf(map, keys.second, where, 0, keys.secondHigh, findings),
            LoadedRange::heldOf(map, keys.third, where, 0, keys.thirdHigh, findings)});
    });
    return records;
}

// One record per table row, in row order: a record for no row of the table, or a second one for a row, is
// dropped; a row without a record (a table grown since the save) gets an empty one. When the table cannot
// be read at all the records are kept as they are, so a missing asset never wipes the player's progress.
template <typename Record>
void fitToRows(std::vector<Record>& records, int rows, const char* file, LoadFindings& findings) {
    // With 4 rows and records for 0, 2, 2 and 7, the second 2 and the 7 are dropped and held grows
    // by 2. Rows 1 and 3 get empty records, so the result is 0, 1, 2, 3 and added is 2.
    if (rows <= 0) return;
    std::vector<std::optional<Record>> byRow(static_cast<std::size_t>(rows));
    for (const Record& record : records) {
        // Checked before the number is used as an index below, since a saved number may be any
        // 32-bit value, negative ones included.
        if (record.no < 0 || record.no >= rows) {
            engine::logf("%s: dropped the record of %d, not a row of the table", file, record.no);
            ++findings.held;
            continue;
        }
        auto& slot = byRow[static_cast<std::size_t>(record.no)];
        // The first record of a row wins, the same rule dropSecondRecords() applies to gear.
        if (slot) {
            engine::logf("%s: dropped a second record of %d", file, record.no);
            ++findings.held;
            continue;
        }
        slot = record;
    }
    // Taken before the list is cleared. A list that started empty, as in a new game, is filled
    // without a log line.
    const bool anyHeld = !records.empty();
    records.clear();
    int added = 0;
    for (int i = 0; i < rows; ++i) {
        const auto& slot = byRow[static_cast<std::size_t>(i)];
        // From here on a record's position equals its row number, which tripleElements() relies on
        // when it writes by position.
        records.push_back(slot ? *slot : Record{i, 0, 0});
        added += slot ? 0 : 1;
    }
    if (anyHeld && added > 0) engine::logf("%s: added records for %d of %d rows", file, added, rows);
}

// One entry per table row; when the table cannot be read at all, the records held are written instead,
// so a missing asset never wipes the player's progress.
template <typename Record, typename Fill>
ValueVector tripleElements(const std::vector<Record>& records, const char* table, Fill fill) {
    int rows = DataTable::rowCount(table);
    if (rows == 0 && !records.empty()) {
        engine::logf("%s has no rows; writing the %zu records held", table, records.size());
        rows = static_cast<int>(records.size());
    }
    ValueVector elements;
    elements.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        // Records are taken by position, not by their number. A list shorter than the table is
        // filled up with empty records, and entries past the last row are not written.
        const Record record = static_cast<std::size_t>(i) < records.size()
                                  ? records[static_cast<std::size_t>(i)]
                                  : Record{i, 0, 0};
        elements.emplace_back(fill(record));
    }
    return elements;
}

const std::vector<std::string> kNoRequiredKeys;

}  // namespace

// The position in this array is the file number read() takes and the place of the file's root in
// the array write() returns. Each entry points at its list of required keys, which lives as long
// as the program.
const std::array<SaveFormat::File, SaveFormat::kFileCount>& SaveFormat::files() {
    static const std::array<File, kFileCount> kFiles{{
        {kDataFile, Value::Type::Map, &kRequiredDataKeys},
        {kEquipFile, Value::Type::Vector, &kNoRequiredKeys},
        {kDungeonFile, Value::Type::Vector, &kNoRequiredKeys},
        {kMonsterFile, Value::Type::Vector, &kNoRequiredKeys},
    }};
    return kFiles;
}

// The root types must match those in files(): a dictionary first, then three lists.
std::array<Value, SaveFormat::kFileCount> SaveFormat::write(const DataManager& state) {
    return {Value(dataFields(state)), Value(equipElements(state)), Value(dungeonElements(state)),
            Value(monsterElements(state))};
}

void SaveFormat::readDataFields(DataManager& state, const ValueMap& fields, LoadFindings& findings) {
    // Limits the previous dungeon to an existing row: 5 rows allow 0 to 4. If the table cannot be
    // read the count is 0, and the upper bound opens to the 32-bit maximum so the saved choice
    // survives.
    const std::int32_t dungeons = DataTable::rowCount(kDungeonTable);
    // The table points straight into the state, so one loop can read the fields. A new integer
    // field needs an entry here and one in dataFields(), under the same key.
    const IntKey intKeys[] = {
        {"_lv", &state.m_lv, 1, DataManager::kMaxLv},
        {"_exp", &state.m_exp, 0},
        {"_totalExp", &state.m_totalExp, 0},
        {"_prevDungeon", &state.m_prevDungeon, 0, dungeons > 0 ? dungeons - 1 : LoadedRange::kInt32Max},
        {"_prevMode", &state.m_prevMode, 0, 1},
        {"_expBoostTime", &state.m_boosts.m_exp},
        {"_moneyBoostTime", &state.m_boosts.m_money},
        {"_expBoostAdTime", &state.m_boosts.m_expAd},
        {"_moneyBoostAdTime", &state.m_boosts.m_moneyAd},
        {"_tutorial", &state.m_tutorial, 0, DataManager::kTutorialDone},
        {"_backgroundTime", &state.m_boosts.m_left},
        {"_review", &state.m_review, 0, 1},
        {"_popUpVersion", &state.m_popUpVersion},
        {"_ending", &state.m_story.m_ending, 0, 1},
        {"_weapon", &state.m_weapon},
        {"_armor", &state.m_armor},
    };
    // A key an older save lacks leaves its field alone.
    const auto readInt = [&fields, &findings](const std::string& key, std::int32_t& field, std::int64_t low,
                                              std::int64_t high) {
        const auto found = fields.find(key);
        // The field keeps whatever value the state had before the load.
        if (found == fields.end()) return;
        // A value that is not an integer is recorded as damage and also leaves the field
        // untouched, while a number outside the range is stored clamped.
        if (const auto value = LoadedRange::integerOf(found->second, key, findings))
            field = LoadedRange::heldCounted(std::string(kDataFile) + " " + key, *value, low, high, findings);
    };
    for (const auto& [key, field, low, high] : intKeys) readInt(key, *field, low, high);
    readAmounts(state, fields, findings);
    for (int i = 0; i < StoryProgress::kStoryNum; ++i)
        readInt(storyKey(i), state.m_story.m_stories[static_cast<std::size_t>(i)], 0, 1);
    // Each item has its own upper bound: 99 for ids 0 to 4, 9999 for the enhancement materials 5
    // and 6.
    for (int i = 0; i < ItemStock::kKinds; ++i)
        readInt(kItemKeys[i], state.m_items.m_counts[static_cast<std::size_t>(i)], 0,
                ItemManager::stockLimit(i));
}

// Reads the four amounts. Text that is not a plain decimal number is damage and leaves its field
// alone. The money held also has an upper limit; the other three accept the full 64 bits.
void SaveFormat::readAmounts(DataManager& state, const ValueMap& fields, LoadFindings& findings) {
    const AmountKey amountKeys[] = {
        {"_money", &state.m_money},
        {"_totalMoney", &state.m_totalMoney},
        {"_repayment", &state.m_story.m_repayment},
        {"_repaymentHard", &state.m_story.m_repaymentHard},
    };
    for (const auto& [key, field] : amountKeys) {
        const auto found = fields.find(key);
        if (found == fields.end()) continue;
        // Integers are accepted besides text, so an amount stored as a number still loads.
        if (const auto amount = LoadedRange::amountOf(found->second))
            *field = *amount;
        else
            findings.damage(std::string(key) + " \"" + found->second.asString() +
                            "\" is not a decimal amount");
    }
    // heldAmount() logs a change but does not count it, so the value before it is kept for the
    // comparison below.
    const std::uint64_t money = state.m_money;
    state.m_money =
        LoadedRange::heldAmount(std::string(kDataFile) + " _money", state.m_money, DataManager::kMaxMoney);
    if (state.m_money != money) ++findings.held;
}

// The keys must be spelled as in readDataFields() and readAmounts(), since an unknown key is
// ignored there without a message. "_tutorial" has to stay among them, because a dictionary
// without it is refused as damage.
ValueMap SaveFormat::dataFields(const DataManager& state) {
    ValueMap fields{
        {"_lv", Value(state.m_lv)},
        {"_exp", Value(state.m_exp)},
        {"_totalExp", Value(state.m_totalExp)},
        // Unsigned decimal: the same text as "%lld" for every amount the game can reach, and still a
        // decimal number (readable back) beyond it.
        {"_money", Value(std::to_string(state.m_money))},
        {"_totalMoney", Value(std::to_string(state.m_totalMoney))},
        {"_prevDungeon", Value(state.m_prevDungeon)},
        {"_prevMode", Value(state.m_prevMode)},
        {"_expBoostTime", Value(state.m_boosts.m_exp)},
        {"_moneyBoostTime", Value(state.m_boosts.m_money)},
        {"_expBoostAdTime", Value(state.m_boosts.m_expAd)},
        {"_moneyBoostAdTime", Value(state.m_boosts.m_moneyAd)},
        {"_tutorial", Value(state.m_tutorial)},
        {"_backgroundTime", Value(state.m_boosts.m_left)},
        {"_repayment", Value(std::to_string(state.m_story.m_repayment))},
        {"_repaymentHard", Value(std::to_string(state.m_story.m_repaymentHard))},
        {"_review", Value(state.m_review)},
        {"_popUpVersion", Value(state.m_popUpVersion)},
        {"_ending", Value(state.m_story.m_ending)},
        {"_weapon", Value(state.m_weapon)},
        {"_armor", Value(state.m_armor)},
    };
    // emplace() does not replace an existing key, so the item and story keys must differ from
    // those above.
    for (int i = 0; i < ItemStock::kKinds; ++i)
        fields.emplace(kItemKeys[i], Value(state.m_items.m_counts[static_cast<std::size_t>(i)]));
    for (int i = 0; i < StoryProgress::kStoryNum; ++i)
        fields.emplace(storyKey(i), Value(state.m_story.m_stories[static_cast<std::size_t>(i)]));
    return fields;
}

// root must already have the type files() gives for this number, as it is taken as a dictionary or
// a list without a check. Records are stored as read here; finish() has to run afterwards to fit
// them to the tables.
void SaveFormat::read(std::size_t file, const Value& root, DataManager& state, LoadFindings& findings) {
    switch (file) {
        case 0:
            readDataFields(state, root.asValueMap(), findings);
            return;
        case 1:
            // readEquipRecords() appends, so gear already in the state would otherwise mix with
            // the saved pieces. The lists in the cases below are replaced by assignment.
            state.m_gear.clear();
            readEquipRecords(state, root.asValueVector(), findings);
            return;
        case 2:
            // Both clear marks are held to 0 or 1.
            state.m_dungeonClears = readTriples<DataManager::DungeonClear>(
                root.asValueVector(), {"_normal", 1, "_hard", 1}, findings);
            return;
        default:
            // The state is held to 0 to 2, while the kill count may use the full positive 32-bit
            // range.
            state.m_monsterData = readTriples<MonsterData>(
                root.asValueVector(), {"_state", 2, "_kill", LoadedRange::kInt32Max}, findings);
            return;
    }
}

// Repairs the state once its parts have been read. The steps depend on their order: gear is filled
// and freed of duplicates before the equipped numbers are checked against it, and the test for an
// empty dungeon list comes before that list is filled up.
void SaveFormat::finish(DataManager& state, LoadFindings& findings) {
    engine::logDebug("load equip");
    // A kind with no piece gets row 0 without attribute or plus value, so after this step both
    // lists hold at least one piece.
    for (GearKind kind : {GearKind::Weapon, GearKind::Armor})
        if (state.m_gear.count(kind) == 0) state.m_gear.add(Gear{kind, 0, 0, 0});
    mergeDuplicateEquipment(state, findings);
    repairEquipped(state, findings);
    engine::logDebug("load dungeon data");
    if (state.m_dungeonClears.empty()) {
        engine::logDebug("empty");
        // No clear records at all means a fresh start, so the stored mode goes back to 0 as well.
        // After fitToRows() the list would no longer be empty and this case could not be told
        // apart.
        engine::UserDefault::getInstance().setIntegerForKey("modeKey", 0);
    }
    fitToRows(state.m_dungeonClears, DataTable::rowCount(kDungeonTable), kDungeonFile, findings);
    engine::logDebug("load monster data");
    if (state.m_monsterData.empty()) engine::logDebug("empty");
    fitToRows(state.m_monsterData, DataTable::rowCount(kMonsterTable), kMonsterFile, findings);
}

namespace {

// The owned piece with the highest table value ("Atk", "Def"), plus included; among pieces of the table
// only, when it can be read. None when no owned piece qualifies.
std::optional<std::int32_t> bestOwned(const std::vector<Gear>& owned, const char* table, const char* key) {
    const int rows = DataTable::rowCount(table);
    std::optional<std::int32_t> best;
    std::int64_t bestValue = 0;
    for (const Gear& record : owned) {
        // A number outside the table has no row to take a value from. With an unreadable table
        // this test is off and each owned piece qualifies.
        if (rows > 0 && (record.no < 0 || record.no >= rows)) continue;
        // A piece with "Atk" 10 and plus 5 counts 15 and beats one with 12 and plus 2, which
        // counts 14. This is a plain sum for ranking, not the battle's formula, and it is done in
        // 64 bits so it cannot overflow.
        const std::int64_t value =
            std::int64_t{DataTable::field(table, record.no, key).asInt()} + record.plus;
        // The strict comparison keeps the earlier piece on a tie. The test on best lets the first
        // piece in even when its value is 0 or less.
        if (!best || value > bestValue) {
            best = record.no;
            bestValue = value;
        }
    }
    return best;
}

// Whether the equipped number names a piece that is owned and, when the table can be read, one of its rows.
bool isUsablePiece(const GearInventory& gear, GearKind kind, std::int32_t no) {
    const int rows = DataTable::rowCount(Gear::tableOf(kind));
    // The row check is skipped for an unreadable table, and ownership alone decides.
    if (rows > 0 && (no < 0 || no >= rows)) return false;
    return !gear.isNew(kind, no);
}

// An equipped piece that is not owned becomes the best owned one, or the starting one.
void repairPiece(std::int32_t& equipped, GearInventory& gear, GearKind kind, const char* key,
                 const char* what, LoadFindings& findings) {
    if (isUsablePiece(gear, kind, equipped)) return;
    const std::optional<std::int32_t> best = bestOwned(gear.owned(kind), Gear::tableOf(kind), key);
    const std::int32_t repaired = best.value_or(0);
    // No owned piece qualifying means row 0 is not owned either, since it would have qualified, so
    // adding it makes no duplicate.
    if (!best) gear.add(Gear{kind, 0, 0, 0});
    // Logged before the assignment below, as the message shows the old number next to the new one.
    engine::logf("%s: the equipped %s %d is not an owned piece; equipped %d", SaveFormat::kDataFile, what,
                 equipped, repaired);
    equipped = repaired;
    ++findings.held;
}

}  // namespace

void SaveFormat::mergeDuplicateEquipment(DataManager& state, LoadFindings& findings) {
    // The two counts come in the inventory's own order, weapons first.
    const auto [weapons, armors] = state.m_gear.dropSecondRecords();
    if (weapons + armors == 0) return;
    engine::logf("%s: merged %d second records of a weapon and %d of an armor", kEquipFile, weapons, armors);
    // Each dropped record counts as one held value, as the dropped records in fitToRows() do.
    findings.held += weapons + armors;
}

// Expects both gear lists to be filled and merged. The key passed for each kind is the column by
// which a replacement is ranked: attack for weapons, defence for armor.
void SaveFormat::repairEquipped(DataManager& state, LoadFindings& findings) {
    repairPiece(state.m_weapon, state.m_gear, GearKind::Weapon, "Atk", "weapon", findings);
    repairPiece(state.m_armor, state.m_gear, GearKind::Armor, "Def", "armor", findings);
}

// Appends one piece per dictionary, duplicates included; finish() removes those. The keys here
// start with a capital, "_No" against "_no" in the dungeon and monster files, and lookups tell the
// two apart.
void SaveFormat::readEquipRecords(DataManager& state, const ValueVector& elements, LoadFindings& findings) {
    forEachRecord(elements, findings, [&](const ValueMap& map, const std::string& where) {
        const std::int32_t no =
            LoadedRange::heldOf(map, "_No", where, LoadedRange::kInt32Min, LoadedRange::kInt32Max, findings);
        // Attribute ids run from 0, so the highest one allowed is one less than their number.
        const std::int32_t attr =
            LoadedRange::heldOf(map, "_Attr", where, 0, AttrManager::kAttrNum - 1, findings);
        const std::int32_t plus =
            LoadedRange::heldOf(map, "_Plus", where, 0, GearInventory::kMaxPlus, findings);
        const auto type = map.find("_Type");
        // A missing type is not damage, but one that is not text is. The piece is added in either
        // case.
        if (type != map.end() && type->second.getType() != Value::Type::String)
            findings.damage(where + " _Type is not text");
        // Just the exact text "Weapon" makes a weapon; any other text, or no type at all, makes
        // the piece an armor.
        const bool weapon = type != map.end() && type->second.asString() == "Weapon";
        state.m_gear.add(Gear{weapon ? GearKind::Weapon : GearKind::Armor, no, attr, plus});
    });
}

// Both kinds share one list, told apart by "_Type". Pieces keep their order within a kind, so the
// order in which they were got survives a save and a load.
ValueVector SaveFormat::equipElements(const DataManager& state) {
    ValueVector elements;
    for (GearKind kind : {GearKind::Weapon, GearKind::Armor}) {
        // "Weapon" must match the text readEquipRecords() compares with, or weapons would come
        // back as armor.
        const char* type = kind == GearKind::Weapon ? "Weapon" : "Armor";
        for (const Gear& piece : state.m_gear.owned(kind))
            elements.push_back(Value(ValueMap{{"_No", Value(piece.no)},
                                              {"_Attr", Value(piece.attr)},
                                              {"_Plus", Value(piece.plus)},
                                              {"_Type", Value(type)}}));
    }
    return elements;
}

// The keys are those read() passes to readTriples() for this file, and the number of elements
// follows the dungeon table.
ValueVector SaveFormat::dungeonElements(const DataManager& state) {
    return tripleElements(state.m_dungeonClears, kDungeonTable, [](const DataManager::DungeonClear& d) {
        return Value(ValueMap{{"_no", Value(d.no)}, {"_normal", Value(d.normal)}, {"_hard", Value(d.hard)}});
    });
}

// Built like the dungeon list, with the monster table deciding the number of elements.
ValueVector SaveFormat::monsterElements(const DataManager& state) {
    return tripleElements(state.m_monsterData, kMonsterTable, [](const MonsterData& m) {
        return Value(ValueMap{{"_no", Value(m.no)}, {"_state", Value(m.state)}, {"_kill", Value(m.kill)}});
    });
}
