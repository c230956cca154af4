#include "state/DataManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "platform/Clock.h"
#include "state/DataTable.h"
#include "state/ItemManager.h"
#include "state/SaveFile.h"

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

struct IntKey {
    const char* key;
    std::int32_t DataManager::*field;
};

struct AmountKey {
    const char* key;
    std::uint64_t DataManager::*field;
};

constexpr const char* kItemKeys[DataManager::kItemKinds] = {
    "_smallRec", "_midRec", "_bigRec", "_expBoost", "_moneyBoost", "_weaponEnhance", "_armorEnhance",
};

std::string storyKey(int index) {
    return "_story" + std::to_string(index);
}

std::int32_t clampToInt32(std::int64_t value, std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                          std::int64_t high = std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

bool isDecimalDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int32_t intOf(const ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second.asInt();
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

// Records of a list file ("_no", then the two counters), one per dictionary element.
template <typename Record>
std::vector<Record> readTriples(const char* file, const ValueVector& elements, const char* second,
                                const char* third) {
    std::vector<Record> records;
    for (const Value& element : elements) {
        if (element.getType() != Value::Type::Map) {
            engine::logf("%s: skipped an element that is not a dictionary", file);
            continue;
        }
        const ValueMap& map = element.asValueMap();
        records.push_back(Record{intOf(map, "_no"), intOf(map, second), intOf(map, third)});
    }
    return records;
}

// A list saved when its table had fewer rows gets an empty record for each new row.
template <typename Record>
void extendToRows(std::vector<Record>& records, int rows, const char* file) {
    const int held = static_cast<int>(records.size());
    for (int i = held; i < rows; ++i) records.push_back(Record{i, 0, 0});
    if (held > 0 && held < rows) engine::logf("%s: added records for rows %d to %d", file, held, rows - 1);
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
}

unsigned long long DataManager::stoull(const std::string& str, std::size_t* pos, int base) {
    const char* begin = str.c_str();
    char* end = nullptr;
    const int savedErrno = errno;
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

void DataManager::readDataFields(const ValueMap& fields) {
    const IntKey intKeys[] = {
        {"_lv", &DataManager::m_lv},
        {"_exp", &DataManager::m_exp},
        {"_totalExp", &DataManager::m_totalExp},
        {"_prevDungeon", &DataManager::m_prevDungeon},
        {"_prevMode", &DataManager::m_prevMode},
        {"_expBoostTime", &DataManager::m_expBoostTime},
        {"_moneyBoostTime", &DataManager::m_moneyBoostTime},
        {"_expBoostAdTime", &DataManager::m_expBoostAdTime},
        {"_moneyBoostAdTime", &DataManager::m_moneyBoostAdTime},
        {"_tutorial", &DataManager::m_tutorial},
        {"_backgroundTime", &DataManager::m_backgroundTime},
        {"_review", &DataManager::m_review},
        {"_popUpVersion", &DataManager::m_popUpVersion},
        {"_weapon", &DataManager::m_weapon},
        {"_armor", &DataManager::m_armor},
    };
    for (const auto& [key, field] : intKeys) {
        if (const auto found = fields.find(key); found != fields.end()) this->*field = found->second.asInt();
    }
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
            if (!isDecimalDigits(text)) throw std::invalid_argument("stoull");
            this->*field = stoull(text, nullptr, 10);
        } catch (const std::exception& error) {
            engine::logf("data.plist: %s \"%s\" is not a decimal amount (%s); kept %llu", key, text.c_str(),
                         error.what(), static_cast<unsigned long long>(this->*field));
        }
    }
    for (int i = 0; i < kStoryNum; ++i) {
        if (const auto found = fields.find(storyKey(i)); found != fields.end())
            m_stories[static_cast<std::size_t>(i)] = found->second.asInt();
    }
    for (int i = 0; i < kItemKinds; ++i) {
        if (const auto found = fields.find(kItemKeys[i]); found != fields.end())
            m_items[static_cast<std::size_t>(i)] = found->second.asInt();
    }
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

void DataManager::load() {
    engine::log("load");
    if (auto data = SaveFile::read(kDataFile, Value::Type::Map)) readDataFields(data->asValueMap());
    loadEquip();
    loadDungeonData();
    loadMonsterData();
}

void DataManager::readEquipRecords(const ValueVector& elements) {
    for (const Value& element : elements) {
        if (element.getType() != Value::Type::Map) {
            engine::logf("%s: skipped an element that is not a dictionary", kEquipFile);
            continue;
        }
        const ValueMap& map = element.asValueMap();
        const std::int32_t no = intOf(map, "_No");
        const std::int32_t attr = intOf(map, "_Attr");
        const std::int32_t plus = intOf(map, "_Plus");
        const auto type = map.find("_Type");
        if (type != map.end() && type->second.getType() == Value::Type::String &&
            type->second.asString() == "Weapon")
            m_gotWeapons.push_back(GotWeapon{no, attr, plus});
        else
            m_gotArmors.push_back(GotArmor{no, attr, plus});
    }
}

void DataManager::loadEquip() {
    engine::log("load equip");
    if (m_gotWeapons.empty() || m_gotArmors.empty()) {
        if (auto equip = SaveFile::read(kEquipFile, Value::Type::Vector))
            readEquipRecords(equip->asValueVector());
    }
    if (m_gotWeapons.empty()) m_gotWeapons.push_back(GotWeapon{0, 0, 0});
    if (m_gotArmors.empty()) m_gotArmors.push_back(GotArmor{0, 0, 0});
}

void DataManager::loadDungeonData() {
    engine::log("load dungeon data");
    if (m_dungeonClears.empty()) {
        if (auto list = SaveFile::read(kDungeonFile, Value::Type::Vector))
            m_dungeonClears =
                readTriples<DungeonClear>(kDungeonFile, list->asValueVector(), "_normal", "_hard");
    }
    const int rows = DataTable::rowCount(kDungeonTable);
    if (m_dungeonClears.empty()) {
        engine::log("empty");
        engine::UserDefault::getInstance().setIntegerForKey("modeKey", 0);
    }
    extendToRows(m_dungeonClears, rows, kDungeonFile);
}

void DataManager::loadMonsterData() {
    engine::log("load monster data");
    if (m_monsterData.empty()) {
        if (auto list = SaveFile::read(kMonsterFile, Value::Type::Vector))
            m_monsterData = readTriples<MonsterData>(kMonsterFile, list->asValueVector(), "_state", "_kill");
    }
    const int rows = DataTable::rowCount(kMonsterTable);
    if (m_monsterData.empty()) engine::log("empty");
    extendToRows(m_monsterData, rows, kMonsterFile);
}

void DataManager::save() {
    engine::log("save");
    if (SaveFile::write(Value(dataFields()), kDataFile))
        engine::logf("data file path: %s", SaveFile::pathOf(kDataFile).c_str());
    else
        engine::log("save failed...");
    saveEquip();
    saveDungeonData();
    saveMonsterData();
}

void DataManager::saveEquip() {
    engine::log("save equip");
    ValueVector elements;
    elements.reserve(m_gotWeapons.size() + m_gotArmors.size());
    auto element = [](std::int32_t no, std::int32_t attr, std::int32_t plus, const char* type) {
        return Value(ValueMap{
            {"_No", Value(no)}, {"_Attr", Value(attr)}, {"_Plus", Value(plus)}, {"_Type", Value(type)}});
    };
    for (const auto& w : m_gotWeapons) elements.push_back(element(w.no, w.attr, w.plus, "Weapon"));
    for (const auto& a : m_gotArmors) elements.push_back(element(a.no, a.attr, a.plus, "Armor"));
    if (SaveFile::write(Value(std::move(elements)), kEquipFile))
        engine::logf("data file path: %s", SaveFile::pathOf(kEquipFile).c_str());
    else
        engine::log("save equip failed...");
}

void DataManager::saveDungeonData() {
    ValueVector elements = tripleElements(m_dungeonClears, kDungeonTable, [](const DungeonClear& d) {
        return Value(ValueMap{{"_no", Value(d.no)}, {"_normal", Value(d.normal)}, {"_hard", Value(d.hard)}});
    });
    if (SaveFile::write(Value(std::move(elements)), kDungeonFile))
        engine::logf("data file path: %s", SaveFile::pathOf(kDungeonFile).c_str());
    else
        engine::log("save dungeon data failed...");
}

void DataManager::saveMonsterData() {
    ValueVector elements = tripleElements(m_monsterData, kMonsterTable, [](const MonsterData& m) {
        return Value(ValueMap{{"_no", Value(m.no)}, {"_state", Value(m.state)}, {"_kill", Value(m.kill)}});
    });
    if (SaveFile::write(Value(std::move(elements)), kMonsterFile))
        engine::logf("data file path: %s", SaveFile::pathOf(kMonsterFile).c_str());
    else
        engine::log("save monster data failed...");
}

void DataManager::setPrevDungeon(std::int32_t id, bool hard) {
    m_prevDungeon = id;
    m_prevMode = hard ? 1 : 0;
}

std::int32_t DataManager::getStory(int index) const {
    if (index < 0 || index >= kStoryNum) return 0;
    return m_stories[static_cast<std::size_t>(index)];
}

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

std::uint64_t DataManager::getRemainingDebtNormal() const {
    return m_repayment < kNormalDebt ? kNormalDebt - m_repayment : 0;
}

std::uint64_t DataManager::getRemainingDebtHard() const {
    return m_repaymentHard < kHardDebt ? kHardDebt - m_repaymentHard : 0;
}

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

std::uint64_t DataManager::getNextStoryDebt() const {
    for (int i = 0; i < kStoryNum; ++i) {
        if (isStory(i)) continue;
        char file[32];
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

void DataManager::addNewWeapon(std::int32_t no, std::int32_t attr, std::int32_t plus) {
    engine::log("add weapon");
    m_gotWeapons.push_back(GotWeapon{no, attr, plus});
    saveEquip();
}

void DataManager::addNewArmor(std::int32_t no, std::int32_t attr, std::int32_t plus) {
    engine::log("add armor");
    m_gotArmors.push_back(GotArmor{no, attr, plus});
    saveEquip();
}

void DataManager::changeWeapon(std::int32_t no, std::int32_t attr, std::int32_t plus) {
    if (GotWeapon* owned = findByNo(m_gotWeapons, no)) {
        owned->attr = attr;
        owned->plus = plus;
    }
    saveEquip();
}

void DataManager::changeArmor(std::int32_t no, std::int32_t attr, std::int32_t plus) {
    if (GotArmor* owned = findByNo(m_gotArmors, no)) {
        owned->attr = attr;
        owned->plus = plus;
    }
    saveEquip();
}

void DataManager::enhanceWeapon(std::int32_t no, std::int32_t n) {
    if (GotWeapon* owned = findByNo(m_gotWeapons, no))
        owned->plus =
            clampToInt32(std::int64_t{owned->plus} + n, std::numeric_limits<std::int32_t>::min(), kMaxPlus);
    saveEquip();
}

void DataManager::enhanceArmor(std::int32_t no, std::int32_t n) {
    if (GotArmor* owned = findByNo(m_gotArmors, no))
        owned->plus =
            clampToInt32(std::int64_t{owned->plus} + n, std::numeric_limits<std::int32_t>::min(), kMaxPlus);
    saveEquip();
}

bool DataManager::isMaxWeaponEnhance(std::int32_t no) const {
    const GotWeapon* owned = findByNo(m_gotWeapons, no);
    return owned && owned->plus >= kMaxPlus;
}

bool DataManager::isMaxArmorEnhance(std::int32_t no) const {
    const GotArmor* owned = findByNo(m_gotArmors, no);
    return owned && owned->plus >= kMaxPlus;
}

namespace {

bool isItemId(int id) {
    return id >= 0 && id < DataManager::kItemKinds;
}

}  // namespace

void DataManager::addItem(int id, std::int32_t n) {
    if (!isItemId(id)) return;
    auto& count = m_items[static_cast<std::size_t>(id)];
    count = clampToInt32(std::int64_t{count} + n, std::numeric_limits<std::int32_t>::min(),
                         ItemManager::stockLimit(id));
}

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

bool DataManager::isExpBoostAd() const {
    return std::int64_t{m_expBoostAdTime} + kBoostAdCoolDownSeconds < platform::Clock::now();
}

bool DataManager::isMoneyBoostAd() const {
    return std::int64_t{m_moneyBoostAdTime} + kBoostAdCoolDownSeconds < platform::Clock::now();
}

void DataManager::setGoodAdTime() {
    m_backgroundTime = platform::Clock::now();
}

bool DataManager::isGoodAd() const {
    return std::int64_t{platform::Clock::now()} - m_backgroundTime >= kGoodAdAbsenceSeconds;
}

bool DataManager::isReview() {
    if (m_review != 0) return false;
    m_review = 1;
    save();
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
