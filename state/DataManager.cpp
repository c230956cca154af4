#include "state/DataManager.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/base/UserDefault.h"
#include "platform/Clock.h"
#include "state/AttrManager.h"
#include "state/DataTable.h"
#include "state/ItemManager.h"
#include "state/LoadedRange.h"
#include "state/SaveFile.h"
#include "state/SaveTransaction.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

constexpr const char* kDataFile = "data.plist";
constexpr const char* kEquipFile = "equip.plist";
constexpr const char* kDungeonFile = "DungeonData.plist";
constexpr const char* kMonsterFile = "MonsterData.plist";
constexpr const char* kDungeonTable = "data/Dungeon.plist";
constexpr const char* kMonsterTable = "data/Monster.plist";

// Every save the game writes holds the tutorial step, and without it the game would start over at the
// first lesson: a dictionary lacking it is damage, not a save.
const std::vector<std::string> kRequiredDataKeys = {"_tutorial"};

struct IntKey {
    const char* key;
    std::int32_t* field;
    std::int64_t low = LoadedRange::kInt32Min;
    std::int64_t high = LoadedRange::kInt32Max;
};

struct AmountKey {
    const char* key;
    std::uint64_t* field;
};

constexpr const char* kItemKeys[ItemStock::kKinds] = {
    "_smallRec", "_midRec", "_bigRec", "_expBoost", "_moneyBoost", "_weaponEnhance", "_armorEnhance",
};

std::string storyKey(int index) {
    return "_story" + std::to_string(index);
}

std::int32_t clampToInt32(std::int64_t value, std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                          std::int64_t high = std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

template <typename Record>
Record* findByNo(std::vector<Record>& records, std::int32_t no) {
    const auto found =
        std::find_if(records.begin(), records.end(), [no](const Record& r) { return r.no == no; });
    return found == records.end() ? nullptr : &*found;
}

template <typename Record>
const Record* findByNo(const std::vector<Record>& records, std::int32_t no) {
    const auto found =
        std::find_if(records.begin(), records.end(), [no](const Record& r) { return r.no == no; });
    return found == records.end() ? nullptr : &*found;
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
        const std::string where = "element " + std::to_string(i);
        if (element.getType() != Value::Type::Map) {
            findings.damage(where + " is not a dictionary; skipped");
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
    if (rows <= 0) return;
    std::vector<std::optional<Record>> byRow(static_cast<std::size_t>(rows));
    for (const Record& record : records) {
        if (record.no < 0 || record.no >= rows) {
            engine::logf("%s: dropped the record of %d, not a row of the table", file, record.no);
            ++findings.held;
            continue;
        }
        auto& slot = byRow[static_cast<std::size_t>(record.no)];
        if (slot) {
            engine::logf("%s: dropped a second record of %d", file, record.no);
            ++findings.held;
            continue;
        }
        slot = record;
    }
    const bool anyHeld = !records.empty();
    records.clear();
    int added = 0;
    for (int i = 0; i < rows; ++i) {
        const auto& slot = byRow[static_cast<std::size_t>(i)];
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
        const Record record = static_cast<std::size_t>(i) < records.size()
                                  ? records[static_cast<std::size_t>(i)]
                                  : Record{i, 0, 0};
        elements.emplace_back(fill(record));
    }
    return elements;
}

DataManager::SaveFailureHandler& saveFailureHandler() {
    static DataManager::SaveFailureHandler handler;
    return handler;
}

DataManager::SaveSink& saveSink() {
    static DataManager::SaveSink sink;
    return sink;
}

// Failure reasons already logged in this process: a disk that stays full fails every save, and one line
// says so.
std::set<std::string>& loggedFailures() {
    static std::set<std::string> reasons;
    return reasons;
}

DataManager*& instanceSlot() {
    static DataManager* instance = nullptr;
    return instance;
}

}  // namespace

DataManager* DataManager::getInstance() {
    DataManager*& instance = instanceSlot();
    if (!instance) instance = new DataManager();
    return instance;
}

void DataManager::resetInstance() {
    *getInstance() = DataManager();
    loggedFailures().clear();
}

void DataManager::readDataFields(const ValueMap& fields, LoadFindings& findings) {
    const std::int32_t dungeons = DataTable::rowCount(kDungeonTable);
    const IntKey intKeys[] = {
        {"_lv", &m_lv, 1, kMaxLv},
        {"_exp", &m_exp, 0},
        {"_totalExp", &m_totalExp, 0},
        {"_prevDungeon", &m_prevDungeon, 0, dungeons > 0 ? dungeons - 1 : LoadedRange::kInt32Max},
        {"_prevMode", &m_prevMode, 0, 1},
        {"_expBoostTime", &m_boosts.m_exp},
        {"_moneyBoostTime", &m_boosts.m_money},
        {"_expBoostAdTime", &m_boosts.m_expAd},
        {"_moneyBoostAdTime", &m_boosts.m_moneyAd},
        {"_tutorial", &m_tutorial, 0, kTutorialDone},
        {"_backgroundTime", &m_boosts.m_left},
        {"_review", &m_review, 0, 1},
        {"_popUpVersion", &m_popUpVersion},
        {"_ending", &m_story.m_ending, 0, 1},
        {"_weapon", &m_weapon},
        {"_armor", &m_armor},
    };
    // A key an older save lacks leaves its field alone.
    const auto readInt = [&fields, &findings](const std::string& key, std::int32_t& field, std::int64_t low,
                                              std::int64_t high) {
        const auto found = fields.find(key);
        if (found == fields.end()) return;
        if (const auto value = LoadedRange::integerOf(found->second, key, findings))
            field = LoadedRange::heldCounted(std::string(kDataFile) + " " + key, *value, low, high, findings);
    };
    for (const auto& [key, field, low, high] : intKeys) readInt(key, *field, low, high);
    readAmounts(fields, findings);
    for (int i = 0; i < StoryProgress::kStoryNum; ++i)
        readInt(storyKey(i), m_story.m_stories[static_cast<std::size_t>(i)], 0, 1);
    for (int i = 0; i < ItemStock::kKinds; ++i)
        readInt(kItemKeys[i], m_items.m_counts[static_cast<std::size_t>(i)], 0, ItemManager::stockLimit(i));
}

void DataManager::readAmounts(const ValueMap& fields, LoadFindings& findings) {
    const AmountKey amountKeys[] = {
        {"_money", &m_money},
        {"_totalMoney", &m_totalMoney},
        {"_repayment", &m_story.m_repayment},
        {"_repaymentHard", &m_story.m_repaymentHard},
    };
    for (const auto& [key, field] : amountKeys) {
        const auto found = fields.find(key);
        if (found == fields.end()) continue;
        if (const auto amount = LoadedRange::amountOf(found->second))
            *field = *amount;
        else
            findings.damage(std::string(key) + " \"" + found->second.asString() +
                            "\" is not a decimal amount");
    }
    const std::uint64_t money = m_money;
    m_money = LoadedRange::heldAmount(std::string(kDataFile) + " _money", m_money, kMaxMoney);
    if (m_money != money) ++findings.held;
}

ValueMap DataManager::dataFields() const {
    ValueMap fields{
        {"_lv", Value(m_lv)},
        {"_exp", Value(m_exp)},
        {"_totalExp", Value(m_totalExp)},
        // Unsigned decimal: the same text as "%lld" for every amount the game can reach, and still a
        // decimal number (readable back) beyond it.
        {"_money", Value(std::to_string(m_money))},
        {"_totalMoney", Value(std::to_string(m_totalMoney))},
        {"_prevDungeon", Value(m_prevDungeon)},
        {"_prevMode", Value(m_prevMode)},
        {"_expBoostTime", Value(m_boosts.m_exp)},
        {"_moneyBoostTime", Value(m_boosts.m_money)},
        {"_expBoostAdTime", Value(m_boosts.m_expAd)},
        {"_moneyBoostAdTime", Value(m_boosts.m_moneyAd)},
        {"_tutorial", Value(m_tutorial)},
        {"_backgroundTime", Value(m_boosts.m_left)},
        {"_repayment", Value(std::to_string(m_story.m_repayment))},
        {"_repaymentHard", Value(std::to_string(m_story.m_repaymentHard))},
        {"_review", Value(m_review)},
        {"_popUpVersion", Value(m_popUpVersion)},
        {"_ending", Value(m_story.m_ending)},
        {"_weapon", Value(m_weapon)},
        {"_armor", Value(m_armor)},
    };
    for (int i = 0; i < ItemStock::kKinds; ++i)
        fields.emplace(kItemKeys[i], Value(m_items.m_counts[static_cast<std::size_t>(i)]));
    for (int i = 0; i < StoryProgress::kStoryNum; ++i)
        fields.emplace(storyKey(i), Value(m_story.m_stories[static_cast<std::size_t>(i)]));
    return fields;
}

namespace {

// The temporary files of interrupted writes of these are removed on load; the settings store is written
// the same way.
std::vector<std::string> savedFileNames() {
    return {kDataFile,
            kEquipFile,
            kDungeonFile,
            kMonsterFile,
            SaveFile::kWriteProbeName,
            engine::UserDefault::kFileName};
}

}  // namespace

namespace {

// The four files of a save, in the order save() writes them.
struct SaveFileKind {
    const char* name;
    Value::Type root;
    const std::vector<std::string>* requiredKeys;
};
const std::vector<std::string> kNoRequiredKeys;
const SaveFileKind kSaveFiles[] = {
    {kDataFile, Value::Type::Map, &kRequiredDataKeys},
    {kEquipFile, Value::Type::Vector, &kNoRequiredKeys},
    {kDungeonFile, Value::Type::Vector, &kNoRequiredKeys},
    {kMonsterFile, Value::Type::Vector, &kNoRequiredKeys},
};
constexpr std::size_t kSaveFileCount = std::size(kSaveFiles);
using SaveCopies = std::array<SaveFile::Copy, kSaveFileCount>;

std::vector<std::string> saveFileNames() {
    std::vector<std::string> names;
    for (const SaveFileKind& kind : kSaveFiles) names.emplace_back(kind.name);
    return names;
}

// The copies of one set: "" the files in place, ".bak" their backups. A backup that is not the file its
// set's mark names (a backup left from an earlier save) counts as damaged: it is of another save.
SaveCopies readCopies(const std::string& suffix) {
    // The files in place are whatever is there now (an edited file is still the player's); only the
    // backups must prove they are one save.
    const auto marks = suffix.empty() ? std::map<std::string, SaveTransaction::Mark>()
                                      : SaveTransaction::marksOf(suffix, saveFileNames());
    SaveCopies copies;
    for (std::size_t i = 0; i < kSaveFileCount; ++i) {
        const SaveFileKind& kind = kSaveFiles[i];
        SaveFile::Copy& copy = copies[i];
        copy = SaveFile::readCopy(SaveFile::pathOf(kind.name) + suffix, kind.root, *kind.requiredKeys);
        const auto mark = marks.find(kind.name);
        if (copy.state == SaveFile::Copy::State::Parsed && mark != marks.end() &&
            (mark->second.size != copy.size || mark->second.crc != copy.crc)) {
            copy.state = SaveFile::Copy::State::Damaged;
            copy.error = std::string(kind.name) + suffix + ": not the file of its save";
            engine::logf("%s", copy.error.c_str());
        }
    }
    return copies;
}

// Why a copy cannot be used, for the log.
std::string problemOf(const SaveFile::Copy& copy) {
    return copy.error.empty() ? std::string("damaged values") : copy.error;
}

}  // namespace

void DataManager::readSaveFile(std::size_t file, const Value& root, LoadFindings& findings) {
    switch (file) {
        case 0:
            readDataFields(root.asValueMap(), findings);
            return;
        case 1:
            m_gear.clear();
            readEquipRecords(root.asValueVector(), findings);
            return;
        case 2:
            m_dungeonClears =
                readTriples<DungeonClear>(root.asValueVector(), {"_normal", 1, "_hard", 1}, findings);
            return;
        default:
            m_monsterData = readTriples<MonsterData>(
                root.asValueVector(), {"_state", 2, "_kill", LoadedRange::kInt32Max}, findings);
            return;
    }
}

void DataManager::adoptSaved(const DataManager& loaded) {
    const AdCounters ads = m_ads;
    const bool lastSaveFailed = m_lastSaveFailed;
    *this = loaded;
    m_ads = ads;
    m_lastSaveFailed = lastSaveFailed;
}

void DataManager::load() {
    engine::logDebug("load");
    SaveTransaction::recover(savedFileNames());
    const SaveCopies current = readCopies("");
    const SaveCopies backup = readCopies(".bak");

    // The state every copy is read over: memory as it is, so that a key an older save lacks keeps its
    // value, and lists that only a file gives.
    DataManager base = *this;
    base.m_gear.clear();
    base.m_dungeonClears.clear();
    base.m_monsterData.clear();

    int held = 0;
    // Reads one copy into state; false when the copy cannot be used as it is.
    const auto readInto = [&held](DataManager& state, std::size_t i, const SaveFile::Copy& copy,
                                  const std::string& suffix) {
        if (copy.state != SaveFile::Copy::State::Parsed) return false;
        LoadFindings findings{std::string(kSaveFiles[i].name) + suffix};
        state.readSaveFile(i, *copy.root, findings);
        held += findings.held;
        return !findings.damaged;
    };
    // A set is whole when each of its files can be used, or is missing together with its other copy (a
    // file no save has written yet).
    const auto wholeSet = [&](const SaveCopies& copies, const SaveCopies& other,
                              const std::string& suffix) -> std::optional<DataManager> {
        DataManager state = base;
        held = 0;
        for (std::size_t i = 0; i < kSaveFileCount; ++i) {
            if (!copies[i].exists() && !other[i].exists()) continue;
            if (!readInto(state, i, copies[i], suffix)) return std::nullopt;
        }
        return state;
    };

    std::array<bool, kSaveFileCount> usedCurrent{};
    usedCurrent.fill(true);
    Recovery recovery = Recovery::None;
    std::optional<DataManager> loaded = wholeSet(current, backup, "");
    if (!loaded) {
        loaded = wholeSet(backup, current, ".bak");
        if (loaded) {
            recovery = Recovery::PreviousSave;
            usedCurrent.fill(false);
            engine::log("save: the files in place are not one whole save; read the previous save whole");
        }
    }
    if (!loaded) {
        engine::log("save: neither the files nor their backups are one whole save; read file by file");
        recovery = Recovery::FileByFile;
        loaded = base;
        held = 0;
        for (std::size_t i = 0; i < kSaveFileCount; ++i) {
            DataManager trial = *loaded;
            if (readInto(trial, i, current[i], "")) {
                loaded = std::move(trial);
                continue;
            }
            usedCurrent[i] = false;
            trial = *loaded;
            if (readInto(trial, i, backup[i], ".bak")) {
                loaded = std::move(trial);
                continue;
            }
            // No clean copy: what can be read of either, the newer first.
            if (current[i].state == SaveFile::Copy::State::Parsed)
                readInto(*loaded, i, current[i], "");
            else if (backup[i].state == SaveFile::Copy::State::Parsed)
                readInto(*loaded, i, backup[i], ".bak");
        }
    }
    for (std::size_t i = 0; i < kSaveFileCount; ++i) {
        const SaveFile::Copy& copy = current[i];
        if (usedCurrent[i] || !copy.exists()) continue;
        DataManager scratch = base;
        const int heldSoFar = held;
        const bool usable = readInto(scratch, i, copy, "");
        held = heldSoFar;
        if (usable) continue;
        if (copy.state == SaveFile::Copy::State::Unreadable)
            engine::logf("%s unreadable for now (%s); left in place", kSaveFiles[i].name, copy.error.c_str());
        else
            SaveFile::setAside(kSaveFiles[i].name, problemOf(copy));
    }
    adoptSaved(*loaded);
    LoadFindings repairs{kEquipFile};
    finishLists(repairs);
    held += repairs.held;
    if (recovery == Recovery::None && held > 0) recovery = Recovery::ValuesHeld;
    m_recovery = recovery;
}

void DataManager::finishLists(LoadFindings& findings) {
    engine::logDebug("load equip");
    for (GearKind kind : {GearKind::Weapon, GearKind::Armor})
        if (m_gear.count(kind) == 0) m_gear.add(Gear{kind, 0, 0, 0});
    mergeDuplicateEquipment(findings);
    repairEquipped(findings);
    engine::logDebug("load dungeon data");
    if (m_dungeonClears.empty()) {
        engine::logDebug("empty");
        engine::UserDefault::getInstance().setIntegerForKey("modeKey", 0);
    }
    fitToRows(m_dungeonClears, DataTable::rowCount(kDungeonTable), kDungeonFile, findings);
    engine::logDebug("load monster data");
    if (m_monsterData.empty()) engine::logDebug("empty");
    fitToRows(m_monsterData, DataTable::rowCount(kMonsterTable), kMonsterFile, findings);
}

namespace {

// The owned piece with the highest table value ("Atk", "Def"), plus included; among pieces of the table
// only, when it can be read. None when no owned piece qualifies.
std::optional<std::int32_t> bestOwned(const std::vector<Gear>& owned, const char* table, const char* key) {
    const int rows = DataTable::rowCount(table);
    std::optional<std::int32_t> best;
    std::int64_t bestValue = 0;
    for (const Gear& record : owned) {
        if (rows > 0 && (record.no < 0 || record.no >= rows)) continue;
        const std::int64_t value =
            std::int64_t{DataTable::field(table, record.no, key).asInt()} + record.plus;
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
    if (rows > 0 && (no < 0 || no >= rows)) return false;
    return !gear.isNew(kind, no);
}

// An equipped piece that is not owned becomes the best owned one, or the starting one.
void repairPiece(std::int32_t& equipped, GearInventory& gear, GearKind kind, const char* key,
                 const char* what, LoadFindings& findings) {
    if (isUsablePiece(gear, kind, equipped)) return;
    const std::optional<std::int32_t> best = bestOwned(gear.owned(kind), Gear::tableOf(kind), key);
    const std::int32_t repaired = best.value_or(0);
    if (!best) gear.add(Gear{kind, 0, 0, 0});
    engine::logf("%s: the equipped %s %d is not an owned piece; equipped %d", kDataFile, what, equipped,
                 repaired);
    equipped = repaired;
    ++findings.held;
}

}  // namespace

void DataManager::mergeDuplicateEquipment(LoadFindings& findings) {
    const auto [weapons, armors] = m_gear.dropSecondRecords();
    if (weapons + armors == 0) return;
    engine::logf("%s: merged %d second records of a weapon and %d of an armor", kEquipFile, weapons, armors);
    findings.held += weapons + armors;
}

void DataManager::repairEquipped(LoadFindings& findings) {
    repairPiece(m_weapon, m_gear, GearKind::Weapon, "Atk", "weapon", findings);
    repairPiece(m_armor, m_gear, GearKind::Armor, "Def", "armor", findings);
}

void DataManager::readEquipRecords(const ValueVector& elements, LoadFindings& findings) {
    forEachRecord(elements, findings, [&](const ValueMap& map, const std::string& where) {
        const std::int32_t no =
            LoadedRange::heldOf(map, "_No", where, LoadedRange::kInt32Min, LoadedRange::kInt32Max, findings);
        const std::int32_t attr =
            LoadedRange::heldOf(map, "_Attr", where, 0, AttrManager::kAttrNum - 1, findings);
        const std::int32_t plus =
            LoadedRange::heldOf(map, "_Plus", where, 0, GearInventory::kMaxPlus, findings);
        const auto type = map.find("_Type");
        if (type != map.end() && type->second.getType() != Value::Type::String)
            findings.damage(where + " _Type is not text");
        const bool weapon = type != map.end() && type->second.asString() == "Weapon";
        m_gear.add(Gear{weapon ? GearKind::Weapon : GearKind::Armor, no, attr, plus});
    });
}

namespace {

void reportSaveFailure(const SaveTransaction::Failure& failure) {
    if (loggedFailures().insert(failure.reason).second)
        engine::logf("save failed... (%s: %s)", failure.detail.c_str(), failure.reason.c_str());
    if (saveFailureHandler()) saveFailureHandler()(failure.reason);
}

// A file's text, written again only when its values changed: most saves change one or two of the four.
std::string serialized(const std::string& name, Value root) {
    struct Written {
        Value root;
        std::string xml;
    };
    static std::map<std::string, Written> last;
    Written& written = last[name];
    if (written.xml.empty() || !(written.root == root)) {
        written.xml = engine::Plist::toXml(root);
        written.root = std::move(root);
    }
    return written.xml;
}

}  // namespace

void DataManager::setSaveFailureHandler(SaveFailureHandler handler) {
    saveFailureHandler() = std::move(handler);
}

void DataManager::setSaveSink(SaveSink sink) {
    saveSink() = std::move(sink);
}

bool DataManager::save() {
    if (saveSink()) return saveSink()(*this);
    engine::logDebug("save");
    const std::vector<SaveTransaction::File> files{
        {kDataFile, serialized(kDataFile, Value(dataFields()))},
        {kEquipFile, serialized(kEquipFile, Value(equipElements()))},
        {kDungeonFile, serialized(kDungeonFile, Value(dungeonElements()))},
        {kMonsterFile, serialized(kMonsterFile, Value(monsterElements()))},
    };
    SaveTransaction::Failure failure;
    m_lastSaveFailed = !SaveTransaction::commit(files, failure);
    if (m_lastSaveFailed) {
        reportSaveFailure(failure);
        return false;
    }
    for (const auto& file : files) {
        if (file.name == kEquipFile) engine::logDebug("save equip");
        engine::logDebug("data file path: %s", SaveFile::pathOf(file.name).c_str());
    }
    return true;
}

ValueVector DataManager::equipElements() const {
    ValueVector elements;
    for (GearKind kind : {GearKind::Weapon, GearKind::Armor}) {
        const char* type = kind == GearKind::Weapon ? "Weapon" : "Armor";
        for (const Gear& piece : m_gear.owned(kind))
            elements.push_back(Value(ValueMap{{"_No", Value(piece.no)},
                                              {"_Attr", Value(piece.attr)},
                                              {"_Plus", Value(piece.plus)},
                                              {"_Type", Value(type)}}));
    }
    return elements;
}

ValueVector DataManager::dungeonElements() const {
    return tripleElements(m_dungeonClears, kDungeonTable, [](const DungeonClear& d) {
        return Value(ValueMap{{"_no", Value(d.no)}, {"_normal", Value(d.normal)}, {"_hard", Value(d.hard)}});
    });
}

ValueVector DataManager::monsterElements() const {
    return tripleElements(m_monsterData, kMonsterTable, [](const MonsterData& m) {
        return Value(ValueMap{{"_no", Value(m.no)}, {"_state", Value(m.state)}, {"_kill", Value(m.kill)}});
    });
}

void DataManager::reloadOnForeground() {
    if (!m_lastSaveFailed) {
        load();
        return;
    }
    engine::log("save: the last save failed; memory is kept and saved again");
    save();
}

void DataManager::setPrevDungeon(std::int32_t id, bool hard) {
    m_prevDungeon = id;
    m_prevMode = hard ? 1 : 0;
}

namespace {

void logNoMonsterRecord(std::int32_t no) {
    engine::logf("%s has no record for monster %d", kMonsterFile, no);
}

}  // namespace

MonsterData DataManager::getMonsterData(std::int32_t no) const {
    const MonsterData* found = findByNo(m_monsterData, no);
    if (!found) logNoMonsterRecord(no);
    return found ? *found : MonsterData{};
}

std::string DataManager::getWornFileName(GearKind kind) const {
    return DataTable::field(Gear::tableOf(kind), getWorn(kind), "FileName").asString();
}

void DataManager::addExp(std::int32_t n) {
    if (isMaxLv()) return;
    m_exp = clampToInt32(std::int64_t{m_exp} + n);
    m_totalExp = clampToInt32(std::int64_t{m_totalExp} + n);
}

std::int32_t DataManager::getNextExp() const {
    return DataTable::element("data/Exp.plist", m_lv).asInt();
}

std::int32_t DataManager::getNextDiffExp() const {
    if (isMaxLv()) return 0;
    return clampToInt32(std::int64_t{getNextExp()} - m_exp);
}

bool DataManager::isLvUp() const {
    return !isMaxLv() && m_exp >= getNextExp();
}

void DataManager::lvUp() {
    if (isMaxLv()) return;
    const std::int32_t next = getNextExp();
    if (m_exp < next) return;
    m_exp = clampToInt32(std::int64_t{m_exp} - next);
    setLv(m_lv + 1);
}

void DataManager::setLv(std::int32_t lv) {
    m_lv = std::min(lv, kMaxLv);
}

void DataManager::addMoney(std::uint64_t n) {
    m_money = (n >= kMaxMoney || m_money >= kMaxMoney - n) ? kMaxMoney : m_money + n;
    m_totalMoney += n;
}

void DataManager::useMoney(std::uint64_t n) {
    m_money = m_money < n ? 0 : m_money - n;
}

void DataManager::addNewGear(const Gear& piece) {
    engine::log(piece.isWeapon() ? "add weapon" : "add armor");
    m_gear.add(piece);
}

bool DataManager::isReview() {
    if (m_review != 0) return false;
    m_review = 1;
    return true;
}

void DataManager::setMonsterDataState(std::int32_t no, std::int32_t state) {
    if (MonsterData* record = findByNo(m_monsterData, no))
        record->state = state;
    else
        logNoMonsterRecord(no);
}

void DataManager::addMonsterKill(std::int32_t no) {
    if (MonsterData* record = findByNo(m_monsterData, no))
        record->kill = clampToInt32(std::int64_t{record->kill} + 1);
    else
        logNoMonsterRecord(no);
}

void DataManager::setDungeonClear(std::int32_t no, bool hard) {
    DungeonClear* record = findByNo(m_dungeonClears, no);
    if (!record) return;
    (hard ? record->hard : record->normal) = 1;
}

bool DataManager::isDungeonClear(std::int32_t no, bool hard) const {
    const DungeonClear* record = findByNo(m_dungeonClears, no);
    return record && (hard ? record->hard : record->normal) == 1;
}

int DataManager::getDungeonClearNum(bool hard) const {
    return static_cast<int>(
        std::count_if(m_dungeonClears.begin(), m_dungeonClears.end(),
                      [hard](const DungeonClear& d) { return (hard ? d.hard : d.normal) == 1; }));
}

bool DataManager::isNormalAllClear() const {
    return getDungeonClearNum(false) >= DataTable::rowCount(kDungeonTable);
}
