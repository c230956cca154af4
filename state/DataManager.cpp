/*
 * Holds the player's progress in one process-wide object and moves it between memory and four
 * plist files. load() first lets SaveTransaction tidy up after interrupted writes, then reads each
 * file, holds the numbers to their ranges and shapes the dungeon and monster lists to one record
 * per table row. The game then changes the fields in memory, and those changes reach the four
 * files when save() hands them all to one transaction. Lookups by number share findByNo, and a
 * reader and its matching writer have to agree on every key.
 */
#include "state/DataManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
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

// The four files save() writes as one transaction; load() reads them one by one.
constexpr const char* kDataFile = "data.plist";
constexpr const char* kEquipFile = "equip.plist";
constexpr const char* kDungeonFile = "DungeonData.plist";
constexpr const char* kMonsterFile = "MonsterData.plist";
// Their row counts decide how many dungeon and monster records are held and written.
constexpr const char* kDungeonTable = "data/Dungeon.plist";
constexpr const char* kMonsterTable = "data/Monster.plist";

// Every save the game writes holds the tutorial step, and without it the game would start over at the
// first lesson: a dictionary lacking it is damage, not a save.
const std::vector<std::string> kRequiredDataKeys = {"_tutorial"};

// Binds a key of data.plist to the member it fills and the range it may take. Without explicit
// bounds the whole 32-bit range is accepted, as for the stored times.
struct IntKey {
    const char* key;
    std::int32_t DataManager::*field;
    std::int64_t low = LoadedRange::kInt32Min;
    std::int64_t high = LoadedRange::kInt32Max;
};

// Amounts are 64-bit and saved as decimal text, so they are read by readAmounts rather than as
// integers.
struct AmountKey {
    const char* key;
    std::uint64_t DataManager::*field;
};

// The position is the item id, the same index as in m_items and ItemManager::stockLimit.
// Reordering the keys would load saved counts into other items.
constexpr const char* kItemKeys[DataManager::kItemKinds] = {
    "_smallRec", "_midRec", "_bigRec", "_expBoost", "_moneyBoost", "_weaponEnhance", "_armorEnhance",
};

// Counts from 0, while the scenario files count from 1: "_story0" belongs to scenario01.
std::string storyKey(int index) {
    return "_story" + std::to_string(index);
}

// Callers do their sum in 64 bits and clamp afterwards, so it cannot wrap: 2147483647 + 1 stays
// 2147483647 instead of turning negative.
std::int32_t clampToInt32(std::int64_t value, std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                          std::int64_t high = std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

// Stricter than strtoull, which also takes leading spaces and a sign and would turn "-1" into the
// largest unsigned value. Empty text is refused as well.
bool isDecimalDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A saved number in its range; 0 (then held) when absent.
std::int32_t heldOf(const ValueMap& map, const char* key, const std::string& where, std::int64_t low,
                    std::int64_t high) {
    const auto found = map.find(key);
    const std::int64_t value = found == map.end() ? 0 : found->second.asInt64();
    return LoadedRange::held(where + " " + key, value, low, high);
}

// Linear search that returns the first match or null. The pointer leads into the vector, so it
// must not be kept across an insertion.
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
    // Both counters start at 0, so just the upper bounds differ: 1 and 1 for dungeons, 2 and the
    // 32-bit maximum for monsters.
    const char* second;
    std::int64_t secondHigh;
    const char* third;
    std::int64_t thirdHigh;
};

// Records of a list file ("_no", then the two counters), one per dictionary element.
template <typename Record>
std::vector<Record> readTriples(const char* file, const ValueVector& elements, const TripleKeys& keys) {
    std::vector<Record> records;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Value& element = elements[i];
        if (element.getType() != Value::Type::Map) {
            engine::logf("%s: skipped an element that is not a dictionary", file);
            continue;
        }
        const ValueMap& map = element.asValueMap();
        // The element's index goes into the name passed to LoadedRange, so a value out of range
        // can be traced to its place in the file.
        const std::string where = std::string(file) + " element " + std::to_string(i);
        // Filled by position: number, second, third. DungeonClear takes them as no, normal, hard
        // and MonsterData as no, state, kill.
        records.push_back(Record{heldOf(map, "_no", where, LoadedRange::kInt32Min, LoadedRange::kInt32Max),
                                 heldOf(map, keys.second, where, 0, keys.secondHigh),
                                 heldOf(map, keys.third, where, 0, keys.thirdHigh)});
    }
    return records;
}

// One record per table row, in row order: a record for no row of the table, or a second one for a row, is
// dropped; a row without a record (a table grown since the save) gets an empty one. When the table cannot
// be read at all the records are kept as they are, so a missing asset never wipes the player's progress.
template <typename Record>
void fitToRows(std::vector<Record>& records, int rows, const char* file) {
    if (rows <= 0) return;
    // An optional tells a row without a record from a row whose record holds zeros. With 3 rows
    // and saved numbers 2, 0, 2, 5, the second 2 and the 5 are dropped, row 1 gets {1, 0, 0}, and
    // the result is numbered 0, 1, 2.
    std::vector<std::optional<Record>> byRow(static_cast<std::size_t>(rows));
    for (const Record& record : records) {
        if (record.no < 0 || record.no >= rows) {
            engine::logf("%s: dropped the record of %d, not a row of the table", file, record.no);
            continue;
        }
        auto& slot = byRow[static_cast<std::size_t>(record.no)];
        if (slot) {
            engine::logf("%s: dropped a second record of %d", file, record.no);
            continue;
        }
        slot = record;
    }
    // Taken before the list is cleared: filling an empty list is the normal start of a new game
    // and is not logged, while filling gaps in an existing save is.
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
        // Picks the record by position, which equals its number once fitToRows has run. A row past
        // the end of the list is written as an empty record carrying its own number.
        const Record record = static_cast<std::size_t>(i) < records.size()
                                  ? records[static_cast<std::size_t>(i)]
                                  : Record{i, 0, 0};
        elements.emplace_back(fill(record));
    }
    return elements;
}

// Kept outside the instance, so resetInstance leaves the handler in place; the same holds for the
// sink below.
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

// Returns a reference to the pointer, so getInstance can store the new object through it.
DataManager*& instanceSlot() {
    static DataManager* instance = nullptr;
    return instance;
}

}  // namespace

// Creates the object on first use but does not load it; load() is a separate call.
DataManager* DataManager::getInstance() {
    DataManager*& instance = instanceSlot();
    if (!instance) instance = new DataManager();
    return instance;
}

// Assigns a fresh object over the existing one instead of deleting it, so pointers obtained from
// getInstance() stay valid. Failure reasons are forgotten too, so the next one is logged again.
void DataManager::resetInstance() {
    *getInstance() = DataManager();
    loggedFailures().clear();
}

// Converts like std::stoull: throws invalid_argument when no digits are found and out_of_range on
// overflow. Text after the number is accepted and pos tells where it starts: "12ab" gives 12 and
// pos 2.
unsigned long long DataManager::stoull(const std::string& str, std::size_t* pos, int base) {
    const char* begin = str.c_str();
    char* end = nullptr;
    const int savedErrno = errno;
    // strtoull reports overflow through errno and never clears it, so an old ERANGE would look
    // like an overflow here. The caller's value is put back afterwards unless the conversion
    // overflowed.
    errno = 0;
    const unsigned long long value = std::strtoull(begin, &end, base);
    if (end == begin) {
        errno = savedErrno;
        throw std::invalid_argument("stoull");
    }
    if (errno == ERANGE) throw std::out_of_range("stoull");
    errno = savedErrno;
    if (pos) *pos = static_cast<std::size_t>(end - begin);
    return value;
}

// Fills the members from the data.plist dictionary. Every key is optional here: an absent one
// leaves its member as it was, so a save written before a key existed still loads.
void DataManager::readDataFields(const ValueMap& fields) {
    // Bounds the last dungeon to an existing row: with 12 rows the highest number is 11. If the
    // table has no rows the bound stays at the 32-bit maximum, so an unreadable table does not
    // pull the saved number down.
    const std::int32_t dungeons = DataTable::rowCount(kDungeonTable);
    const IntKey intKeys[] = {
        {"_lv", &DataManager::m_lv, 1, kMaxLv},
        {"_exp", &DataManager::m_exp, 0},
        {"_totalExp", &DataManager::m_totalExp, 0},
        {"_prevDungeon", &DataManager::m_prevDungeon, 0,
         dungeons > 0 ? dungeons - 1 : LoadedRange::kInt32Max},
        {"_prevMode", &DataManager::m_prevMode, 0, 1},
        {"_expBoostTime", &DataManager::m_expBoostTime},
        {"_moneyBoostTime", &DataManager::m_moneyBoostTime},
        {"_expBoostAdTime", &DataManager::m_expBoostAdTime},
        {"_moneyBoostAdTime", &DataManager::m_moneyBoostAdTime},
        {"_tutorial", &DataManager::m_tutorial, 0, kTutorialDone},
        {"_backgroundTime", &DataManager::m_backgroundTime},
        {"_review", &DataManager::m_review, 0, 1},
        {"_popUpVersion", &DataManager::m_popUpVersion},
        {"_weapon", &DataManager::m_weapon},
        {"_armor", &DataManager::m_armor},
    };
    const auto readInt = [&fields](const std::string& key, std::int32_t& field, std::int64_t low,
                                   std::int64_t high) {
        if (const auto found = fields.find(key); found != fields.end())
            field = LoadedRange::held(std::string(kDataFile) + " " + key, found->second.asInt64(), low, high);
    };
    for (const auto& [key, field, low, high] : intKeys) readInt(key, this->*field, low, high);
    readAmounts(fields);
    for (int i = 0; i < kStoryNum; ++i) readInt(storyKey(i), m_stories[static_cast<std::size_t>(i)], 0, 1);
    // Each item has its own upper limit, the same one addItem applies.
    for (int i = 0; i < kItemKinds; ++i)
        readInt(kItemKeys[i], m_items[static_cast<std::size_t>(i)], 0, ItemManager::stockLimit(i));
}

// A bad amount is logged and skipped, so one unreadable text costs neither the other amounts nor
// the rest of the save.
void DataManager::readAmounts(const ValueMap& fields) {
    const AmountKey amountKeys[] = {
        {"_money", &DataManager::m_money},
        {"_totalMoney", &DataManager::m_totalMoney},
        {"_repayment", &DataManager::m_repayment},
        {"_repaymentHard", &DataManager::m_repaymentHard},
    };
    for (const auto& [key, field] : amountKeys) {
        const auto found = fields.find(key);
        if (found == fields.end()) continue;
        const std::string text = found->second.asString();
        try {
            // Runs before the conversion because stoull would accept text such as "-5" or "12ab".
            // Throwing here leads both kinds of bad text to the same log line.
            if (!isDecimalDigits(text)) throw std::invalid_argument("stoull");
            this->*field = stoull(text, nullptr, 10);
        } catch (const std::exception& error) {
            engine::logf("data.plist: %s \"%s\" is not a decimal amount (%s); kept %llu", key, text.c_str(),
                         error.what(), static_cast<unsigned long long>(this->*field));
        }
    }
    // Just the money in hand has a cap; the lifetime total and the repayments keep the value read.
    m_money = LoadedRange::heldAmount(std::string(kDataFile) + " _money", m_money, kMaxMoney);
}

// The counterpart of readDataFields and readAmounts. A key added here must be added there too, or
// its value is written but lost on the next load.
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
        {"_expBoostTime", Value(m_expBoostTime)},
        {"_moneyBoostTime", Value(m_moneyBoostTime)},
        {"_expBoostAdTime", Value(m_expBoostAdTime)},
        {"_moneyBoostAdTime", Value(m_moneyBoostAdTime)},
        {"_tutorial", Value(m_tutorial)},
        {"_backgroundTime", Value(m_backgroundTime)},
        {"_repayment", Value(std::to_string(m_repayment))},
        {"_repaymentHard", Value(std::to_string(m_repaymentHard))},
        {"_review", Value(m_review)},
        {"_popUpVersion", Value(m_popUpVersion)},
        {"_weapon", Value(m_weapon)},
        {"_armor", Value(m_armor)},
    };
    for (int i = 0; i < kItemKinds; ++i)
        fields.emplace(kItemKeys[i], Value(m_items[static_cast<std::size_t>(i)]));
    for (int i = 0; i < kStoryNum; ++i)
        fields.emplace(storyKey(i), Value(m_stories[static_cast<std::size_t>(i)]));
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

void DataManager::load() {
    engine::logDebug("load");
    // Has to come before the first read, so the reads below see the files as recovery leaves them.
    SaveTransaction::recover(savedFileNames());
    // When no usable dictionary comes back, the members keep their present values and the other
    // three files are still loaded.
    if (auto data = SaveFile::read(kDataFile, Value::Type::Map, kRequiredDataKeys))
        readDataFields(data->asValueMap());
    loadEquip();
    loadDungeonData();
    loadMonsterData();
}

void DataManager::readEquipRecords(const ValueVector& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Value& element = elements[i];
        if (element.getType() != Value::Type::Map) {
            engine::logf("%s: skipped an element that is not a dictionary", kEquipFile);
            continue;
        }
        const ValueMap& map = element.asValueMap();
        const std::string where = std::string(kEquipFile) + " element " + std::to_string(i);
        const std::int32_t no = heldOf(map, "_No", where, LoadedRange::kInt32Min, LoadedRange::kInt32Max);
        const std::int32_t attr = heldOf(map, "_Attr", where, 0, AttrManager::kAttrNum - 1);
        const std::int32_t plus = heldOf(map, "_Plus", where, 0, kMaxPlus);
        // Weapons and armor share one file and are told apart by this text. Whatever is not the
        // string "Weapon", an absent type included, counts as armor.
        const auto type = map.find("_Type");
        if (type != map.end() && type->second.getType() == Value::Type::String &&
            type->second.asString() == "Weapon")
            m_gotWeapons.push_back(GotWeapon{no, attr, plus});
        else
            m_gotArmors.push_back(GotArmor{no, attr, plus});
    }
}

void DataManager::loadEquip() {
    engine::logDebug("load equip");
    if (m_gotWeapons.empty() || m_gotArmors.empty()) {
        if (auto equip = SaveFile::read(kEquipFile, Value::Type::Vector))
            readEquipRecords(equip->asValueVector());
    }
    // Both lists end up with at least one record: number 0, attribute 0, no enhancement. A new
    // game thus owns a weapon and an armor without a save file.
    if (m_gotWeapons.empty()) m_gotWeapons.push_back(GotWeapon{0, 0, 0});
    if (m_gotArmors.empty()) m_gotArmors.push_back(GotArmor{0, 0, 0});
}

void DataManager::loadDungeonData() {
    engine::logDebug("load dungeon data");
    if (m_dungeonClears.empty()) {
        if (auto list = SaveFile::read(kDungeonFile, Value::Type::Vector))
            m_dungeonClears =
                readTriples<DungeonClear>(kDungeonFile, list->asValueVector(), {"_normal", 1, "_hard", 1});
    }
    // Has to be tested before fitToRows, which fills the list with empty records. At this point
    // empty means that no dungeon progress was read, so the stored mode goes back to 0 as well.
    if (m_dungeonClears.empty()) {
        engine::logDebug("empty");
        engine::UserDefault::getInstance().setIntegerForKey("modeKey", 0);
    }
    // Also applied to records already in memory, so the list follows the table's row count even
    // when the file was not read.
    fitToRows(m_dungeonClears, DataTable::rowCount(kDungeonTable), kDungeonFile);
}

void DataManager::loadMonsterData() {
    engine::logDebug("load monster data");
    if (m_monsterData.empty()) {
        if (auto list = SaveFile::read(kMonsterFile, Value::Type::Vector))
            m_monsterData = readTriples<MonsterData>(kMonsterFile, list->asValueVector(),
                                                     {"_state", 2, "_kill", LoadedRange::kInt32Max});
    }
    if (m_monsterData.empty()) engine::logDebug("empty");
    // Gives each row of the monster table its record; setMonsterDataState and addMonsterKill
    // change existing records and never create one.
    fitToRows(m_monsterData, DataTable::rowCount(kMonsterTable), kMonsterFile);
}

namespace {

// The log line is written once per reason, even if the detail differs, but the handler is called
// on every failure, so the player can be told each time.
void reportSaveFailure(const SaveTransaction::Failure& failure) {
    if (loggedFailures().insert(failure.reason).second)
        engine::logf("save failed... (%s: %s)", failure.detail.c_str(), failure.reason.c_str());
    if (saveFailureHandler()) saveFailureHandler()(failure.reason);
}

// Takes the list by value so that the elements can be moved into the Value instead of copied.
std::string toXml(ValueVector elements) {
    return engine::Plist::toXml(Value(std::move(elements)));
}

}  // namespace

void DataManager::setSaveFailureHandler(SaveFailureHandler handler) {
    saveFailureHandler() = std::move(handler);
}

void DataManager::setSaveSink(SaveSink sink) {
    saveSink() = std::move(sink);
}

// Writes the whole progress and returns whether it succeeded. On failure the members are
// unchanged, so calling it again later saves the same progress plus whatever was added since.
bool DataManager::save() {
    // A sink replaces the writing altogether: its result is returned as it is, and neither the
    // transaction nor the failure handler runs.
    if (saveSink()) return saveSink()(*this);
    engine::log("save");
    // All four texts are built before anything is committed, and they go out together so that
    // money, equipment and progress stay from the same moment.
    const std::vector<SaveTransaction::File> files{
        {kDataFile, engine::Plist::toXml(Value(dataFields()))},
        {kEquipFile, toXml(equipElements())},
        {kDungeonFile, toXml(dungeonElements())},
        {kMonsterFile, toXml(monsterElements())},
    };
    SaveTransaction::Failure failure;
    if (!SaveTransaction::commit(files, failure)) {
        reportSaveFailure(failure);
        return false;
    }
    for (const auto& file : files) {
        if (file.name == kEquipFile) engine::log("save equip");
        engine::logDebug("data file path: %s", SaveFile::pathOf(file.name).c_str());
    }
    return true;
}

// Writes the weapons first, then the armor, each in the order held. readEquipRecords sorts them
// back by "_Type", so the order within each list survives a save and load.
ValueVector DataManager::equipElements() const {
    ValueVector elements;
    elements.reserve(m_gotWeapons.size() + m_gotArmors.size());
    auto element = [](std::int32_t no, std::int32_t attr, std::int32_t plus, const char* type) {
        return Value(ValueMap{
            {"_No", Value(no)}, {"_Attr", Value(attr)}, {"_Plus", Value(plus)}, {"_Type", Value(type)}});
    };
    for (const auto& w : m_gotWeapons) elements.push_back(element(w.no, w.attr, w.plus, "Weapon"));
    for (const auto& a : m_gotArmors) elements.push_back(element(a.no, a.attr, a.plus, "Armor"));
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

// The mode is stored as 0 or 1, the range readDataFields holds "_prevMode" to.
void DataManager::setPrevDungeon(std::int32_t id, bool hard) {
    m_prevDungeon = id;
    m_prevMode = hard ? 1 : 0;
}

// An index outside the stories reads as 0, the same as a story not yet set.
std::int32_t DataManager::getStory(int index) const {
    if (index < 0 || index >= kStoryNum) return 0;
    return m_stories[static_cast<std::size_t>(index)];
}

// Returns a copy, so changing it does not touch the owned record; changeWeapon and enhanceWeapon
// do that. A number not owned gives a default record, and isNewWeapon tells the two apart.
GotWeapon DataManager::getWeapon(std::int32_t no) const {
    const GotWeapon* found = findByNo(m_gotWeapons, no);
    return found ? *found : GotWeapon{};
}

GotArmor DataManager::getArmor(std::int32_t no) const {
    const GotArmor* found = findByNo(m_gotArmors, no);
    return found ? *found : GotArmor{};
}

namespace {

void logNoMonsterRecord(std::int32_t no) {
    engine::logf("%s has no record for monster %d", kMonsterFile, no);
}

}  // namespace

// A missing record is logged and answered with a default one, so callers need no check of their
// own.
MonsterData DataManager::getMonsterData(std::int32_t no) const {
    const MonsterData* found = findByNo(m_monsterData, no);
    if (!found) logNoMonsterRecord(no);
    return found ? *found : MonsterData{};
}

std::string DataManager::getWeaponFileName() const {
    return DataTable::field("data/Weapon.plist", m_weapon, "FileName").asString();
}

std::string DataManager::getArmorFileName() const {
    return DataTable::field("data/Armor.plist", m_armor, "FileName").asString();
}

// At the top level nothing is added, not even to the lifetime total.
void DataManager::addExp(std::int32_t n) {
    if (isMaxLv()) return;
    m_exp = clampToInt32(std::int64_t{m_exp} + n);
    m_totalExp = clampToInt32(std::int64_t{m_totalExp} + n);
}

// Experience needed to leave the current level: the element of the table at index m_lv.
std::int32_t DataManager::getNextExp() const {
    return DataTable::element("data/Exp.plist", m_lv).asInt();
}

// Negative while a level-up is pending: with 130 held and 100 needed it gives -30.
std::int32_t DataManager::getNextDiffExp() const {
    if (isMaxLv()) return 0;
    return clampToInt32(std::int64_t{getNextExp()} - m_exp);
}

bool DataManager::isLvUp() const {
    return !isMaxLv() && m_exp >= getNextExp();
}

// Rises one level per call and carries the surplus over: 130 held with 100 needed leaves 30 at the
// next level. A large reward can cover several levels, so callers repeat while isLvUp() holds.
// BattleHero::heroLvUpParam reads the level afterwards.
void DataManager::lvUp() {
    if (isMaxLv()) return;
    // Read before setLv, because the needed amount depends on the current level.
    const std::int32_t next = getNextExp();
    if (m_exp < next) return;
    m_exp = clampToInt32(std::int64_t{m_exp} - next);
    setLv(m_lv + 1);
}

void DataManager::setLv(std::int32_t lv) {
    m_lv = std::min(lv, kMaxLv);
}

// Adds up to the cap without overflow: n is tested first, so kMaxMoney - n cannot wrap below 0.
// With a cap of 100, 70 held and n = 40, 70 >= 60 gives 100. The lifetime total takes the full n,
// including what the cap cuts off.
void DataManager::addMoney(std::uint64_t n) {
    m_money = (n >= kMaxMoney || m_money >= kMaxMoney - n) ? kMaxMoney : m_money + n;
    m_totalMoney += n;
}

// Stops at 0, since an unsigned subtraction would wrap to a huge amount. It does not report a
// shortfall, so callers compare the price with the money first.
void DataManager::useMoney(std::uint64_t n) {
    m_money = m_money < n ? 0 : m_money - n;
}

// The comparison guards the unsigned subtraction: a repayment at or above the debt leaves 0.
std::uint64_t DataManager::getRemainingDebtNormal() const {
    return m_repayment < kNormalDebt ? kNormalDebt - m_repayment : 0;
}

std::uint64_t DataManager::getRemainingDebtHard() const {
    return m_repaymentHard < kHardDebt ? kHardDebt - m_repaymentHard : 0;
}

// Marks the story as 1 and nothing unsets it here; a repeated call changes nothing.
void DataManager::setStory(int index) {
    if (index < 0 || index >= kStoryNum) {
        engine::logf("no story index %d", index);
        return;
    }
    m_stories[static_cast<std::size_t>(index)] = 1;
}

int DataManager::getStoryNum() const {
    int count = 0;
    for (int i = 0; i < kStoryNum; ++i) count += isStory(i) ? 1 : 0;
    return count;
}

// The amount that unlocks the first story not yet set, in index order. 0 means either that every
// story is set or that the amount could not be read; the second case is logged.
std::uint64_t DataManager::getNextStoryDebt() const {
    for (int i = 0; i < kStoryNum; ++i) {
        if (isStory(i)) continue;
        char file[32];
        // File numbers start at 1 and have two digits: index 0 reads story/scenario01.plist.
        std::snprintf(file, sizeof file, "story/scenario%02d.plist", i + 1);
        const ValueMap story = DataTable::dictionary(file);
        const auto amount = story.find("unlock_money");
        const std::string text = amount == story.end() ? std::string() : amount->second.asString();
        try {
            return stoull(text, nullptr, 10);
        } catch (const std::exception& error) {
            engine::logf("%s: unlock_money \"%s\" unreadable (%s)", file, text.c_str(), error.what());
            return 0;
        }
    }
    return 0;
}

bool DataManager::isNewWeapon(std::int32_t no) const {
    return findByNo(m_gotWeapons, no) == nullptr;
}
bool DataManager::isNewArmor(std::int32_t no) const {
    return findByNo(m_gotArmors, no) == nullptr;
}

// Appends without looking for an existing record. findByNo returns the first match, so a second
// record with the same number would never be found; isNewWeapon has to be true beforehand.
void DataManager::addNewWeapon(std::int32_t no, std::int32_t attr, std::int32_t plus) {
    engine::log("add weapon");
    m_gotWeapons.push_back(GotWeapon{no, attr, plus});
}

void DataManager::addNewArmor(std::int32_t no, std::int32_t attr, std::int32_t plus) {
    engine::log("add armor");
    m_gotArmors.push_back(GotArmor{no, attr, plus});
}

// Replaces attribute and enhancement together and ignores a number not owned. The enhancement is
// stored as given; the cap is applied by enhanceWeapon and on loading.
void DataManager::changeWeapon(std::int32_t no, std::int32_t attr, std::int32_t plus) {
    if (GotWeapon* owned = findByNo(m_gotWeapons, no)) {
        owned->attr = attr;
        owned->plus = plus;
    }
}

void DataManager::changeArmor(std::int32_t no, std::int32_t attr, std::int32_t plus) {
    if (GotArmor* owned = findByNo(m_gotArmors, no)) {
        owned->attr = attr;
        owned->plus = plus;
    }
}

// Adds n in 64 bits and stops at kMaxPlus: two steps below the cap, n = 5 adds just 2. A number
// not owned is ignored.
void DataManager::enhanceWeapon(std::int32_t no, std::int32_t n) {
    if (GotWeapon* owned = findByNo(m_gotWeapons, no))
        owned->plus =
            clampToInt32(std::int64_t{owned->plus} + n, std::numeric_limits<std::int32_t>::min(), kMaxPlus);
}

void DataManager::enhanceArmor(std::int32_t no, std::int32_t n) {
    if (GotArmor* owned = findByNo(m_gotArmors, no))
        owned->plus =
            clampToInt32(std::int64_t{owned->plus} + n, std::numeric_limits<std::int32_t>::min(), kMaxPlus);
}

// False for a weapon not owned, so false alone does not mean it can be enhanced.
bool DataManager::isMaxWeaponEnhance(std::int32_t no) const {
    const GotWeapon* owned = findByNo(m_gotWeapons, no);
    return owned && owned->plus >= kMaxPlus;
}

bool DataManager::isMaxArmorEnhance(std::int32_t no) const {
    const GotArmor* owned = findByNo(m_gotArmors, no);
    return owned && owned->plus >= kMaxPlus;
}

namespace {

// Guards each access to m_items, as ids arrive as plain ints.
bool isItemId(int id) {
    return id >= 0 && id < DataManager::kItemKinds;
}

}  // namespace

// What exceeds the item's stock limit is lost without notice. An unknown id is ignored.
void DataManager::addItem(int id, std::int32_t n) {
    if (!isItemId(id)) return;
    auto& count = m_items[static_cast<std::size_t>(id)];
    count = clampToInt32(std::int64_t{count} + n, std::numeric_limits<std::int32_t>::min(),
                         ItemManager::stockLimit(id));
}

// Stops at 0: using 5 of 3 leaves 0. Nothing is returned, so callers check getItemNum first.
void DataManager::useItem(int id, std::int32_t n) {
    if (!isItemId(id)) return;
    auto& count = m_items[static_cast<std::size_t>(id)];
    count = clampToInt32(std::int64_t{count} - n, 0);
}

std::int32_t DataManager::getItemNum(int id) const {
    return isItemId(id) ? m_items[static_cast<std::size_t>(id)] : 0;
}

void DataManager::setExpBoostTime() {
    m_expBoostTime = platform::Clock::now();
}
void DataManager::setMoneyBoostTime() {
    m_moneyBoostTime = platform::Clock::now();
}

// The last second still counts: for a start at 1000 and a duration of 60 it holds up to and
// including 1060. The sum is made in 64 bits, so a large stored time cannot overflow.
bool DataManager::isExpBoost() const {
    return std::int64_t{m_expBoostTime} + kBoostSeconds >= platform::Clock::now();
}

bool DataManager::isMoneyBoost() const {
    return std::int64_t{m_moneyBoostTime} + kBoostSeconds >= platform::Clock::now();
}

void DataManager::setExpBoostAdTime() {
    m_expBoostAdTime = platform::Clock::now();
}
void DataManager::setMoneyBoostAdTime() {
    m_moneyBoostAdTime = platform::Clock::now();
}

// True once the cool-down has fully passed, not while it runs. The comparison is strict: set at
// 1000 with a cool-down of 60, it turns true at 1061.
bool DataManager::isExpBoostAd() const {
    return std::int64_t{m_expBoostAdTime} + kBoostAdCoolDownSeconds < platform::Clock::now();
}

bool DataManager::isMoneyBoostAd() const {
    return std::int64_t{m_moneyBoostAdTime} + kBoostAdCoolDownSeconds < platform::Clock::now();
}

void DataManager::setGoodAdTime() {
    m_backgroundTime = platform::Clock::now();
}

// True when at least kGoodAdAbsenceSeconds have passed since setGoodAdTime; the difference is
// taken in 64 bits.
bool DataManager::isGoodAd() const {
    return std::int64_t{platform::Clock::now()} - m_backgroundTime >= kGoodAdAbsenceSeconds;
}

// Answers true once and marks itself as used, so it must not be called just to look. The mark is
// part of data.plist and lasts across restarts once save() has run.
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

// Stops at the 32-bit maximum instead of wrapping to a negative count.
void DataManager::addMonsterKill(std::int32_t no) {
    if (MonsterData* record = findByNo(m_monsterData, no))
        record->kill = clampToInt32(std::int64_t{record->kill} + 1);
    else
        logNoMonsterRecord(no);
}

void DataManager::setDungeonClear(std::int32_t no, bool hard) {
    DungeonClear* record = findByNo(m_dungeonClears, no);
    // A number without a record is ignored; clearing a dungeon again leaves the 1 in place.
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

// fitToRows leaves one record per table row, so the count reaches the row count when each dungeon
// is cleared in normal mode. Hard mode plays no part.
bool DataManager::isNormalAllClear() const {
    return getDungeonClearNum(false) >= DataTable::rowCount(kDungeonTable);
}
