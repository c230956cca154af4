/*
 * Holds the player's progress in one shared object and moves it between memory and the save files.
 * load reads the files in place and their backups, settles on the best usable combination and
 * adopts it; save turns the state into text and commits all files as one transaction. The outcome
 * of the last commit decides whether reloadOnForeground reads the disk or writes to it again. The
 * remaining methods change or query progress in memory, and those changes reach the disk only
 * through save.
 */
#include "state/DataManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/base/UserDefault.h"
#include "state/DataTable.h"
#include "state/SaveFile.h"
#include "state/SaveFormat.h"
#include "state/SaveTransaction.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

constexpr std::size_t kSaveFileCount = SaveFormat::kFileCount;
using SaveCopies = std::array<SaveFile::Copy, kSaveFileCount>;

// Callers do their sum in 64 bits and pass it here, so a counter stops at the int32 limit instead
// of wrapping to a negative number.
std::int32_t clampToInt32(std::int64_t value, std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                          std::int64_t high = std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

// Returns the first record with that number, or null. The pointer leads into the vector and is
// good only until the vector's elements move.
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

// An empty handler means that no one is told of failures.
DataManager::SaveFailureHandler& saveFailureHandler() {
    static DataManager::SaveFailureHandler handler;
    return handler;
}

// While a sink is set, save hands it the state and touches no file.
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

// The object is made on first use and stays for the life of the process.
DataManager* DataManager::getInstance() {
    DataManager*& instance = instanceSlot();
    if (!instance) instance = new DataManager();
    return instance;
}

// Assigns a fresh state into the existing object instead of replacing it, so pointers callers
// already hold remain valid. Clearing the logged reasons lets the next failure be logged again.
void DataManager::resetInstance() {
    *getInstance() = DataManager();
    loggedFailures().clear();
}

namespace {

// The temporary files of interrupted writes of these are removed on load; the settings store is written
// the same way.
std::vector<std::string> savedFileNames() {
    return {SaveFormat::kDataFile,    SaveFormat::kEquipFile,    SaveFormat::kDungeonFile,
            SaveFormat::kMonsterFile, SaveFile::kWriteProbeName, engine::UserDefault::kFileName};
}

std::vector<std::string> saveFileNames() {
    std::vector<std::string> names;
    for (const SaveFormat::File& file : SaveFormat::files()) names.emplace_back(file.name);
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
        const SaveFormat::File& kind = SaveFormat::files()[i];
        SaveFile::Copy& copy = copies[i];
        copy = SaveFile::readCopy(SaveFile::pathOf(kind.name) + suffix, kind.root, *kind.requiredKeys);
        const auto mark = marks.find(kind.name);
        // Size and checksum must both match the mark. A copy without a mark, as with the files in
        // place, is judged by its parsing alone.
        if (copy.state == SaveFile::Copy::State::Parsed && mark != marks.end() &&
            (mark->second.size != copy.size || mark->second.crc != copy.crc)) {
            // The text parsed, but the changed state makes load refuse it like a broken file.
            copy.state = SaveFile::Copy::State::Damaged;
            copy.error = std::string(kind.name) + suffix + ": not the file of its save";
            engine::logf("%s", copy.error.c_str());
        }
    }
    return copies;
}

// Why a copy cannot be used, for the log.
std::string problemOf(const SaveFile::Copy& copy) {
    // The error text is empty when the file parsed well and only its values were rejected while
    // being read into the state.
    return copy.error.empty() ? std::string("damaged values") : copy.error;
}

}  // namespace

// Copying the whole object would also overwrite the ad counters and the last save's outcome, which
// describe this process and not the saved progress, so both are put back afterwards.
void DataManager::adoptSaved(const DataManager& loaded) {
    const AdCounters ads = m_ads;
    const bool lastSaveFailed = m_lastSaveFailed;
    *this = loaded;
    m_ads = ads;
    m_lastSaveFailed = lastSaveFailed;
}

// Tries three sources in order: the files in place as a whole, the backups as a whole, then each
// file on its own. Taking a set whole keeps values from different saves from being mixed, so the
// file-by-file way is the last resort. Everything is read into copies, and this object changes
// only once the choice is made.
void DataManager::load() {
    engine::logDebug("load");
    // Runs before any copy is read, so the reads below see the files as recovery leaves them.
    SaveTransaction::recover(savedFileNames());
    const SaveCopies current = readCopies("");
    const SaveCopies backup = readCopies(".bak");

    // The state every copy is read over: memory as it is, so that a key an older save lacks keeps its
    // value, and lists that only a file gives.
    DataManager base = *this;
    base.m_gear.clear();
    base.m_dungeonClears.clear();
    base.m_monsterData.clear();

    // Counts the values reported as held during reading. Each attempt starts again from 0, so an
    // abandoned one leaves nothing in the total.
    int held = 0;
    // Reads one copy into state; false when the copy cannot be used as it is.
    const auto readInto = [&held](DataManager& state, std::size_t i, const SaveFile::Copy& copy,
                                  const std::string& suffix) {
        // Here the state is still untouched. A copy that parses but proves damaged may already
        // have written part of its values, which is why callers pass a state they can throw away.
        if (copy.state != SaveFile::Copy::State::Parsed) return false;
        LoadFindings findings{std::string(SaveFormat::files()[i].name) + suffix};
        SaveFormat::read(i, *copy.root, state, findings);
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
            // On a first start no file exists in either set, so all are skipped and the base state
            // counts as whole. If only this set lacks the file, the read below fails and rejects
            // the set.
            if (!copies[i].exists() && !other[i].exists()) continue;
            if (!readInto(state, i, copies[i], suffix)) return std::nullopt;
        }
        return state;
    };

    std::array<bool, kSaveFileCount> usedCurrent{};
    // Records which files in place supplied the state; those that did not are examined again
    // further down.
    usedCurrent.fill(true);
    Recovery recovery = Recovery::None;
    std::optional<DataManager> loaded = wholeSet(current, backup, "");
    if (!loaded) {
        loaded = wholeSet(backup, current, ".bak");
        if (loaded) {
            recovery = Recovery::PreviousSave;
            // The backups replaced the whole set, so even a good file in place went unused.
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
            // The trial starts from what the earlier files gave and is adopted only if this file
            // reads without damage.
            DataManager trial = *loaded;
            if (readInto(trial, i, current[i], "")) {
                loaded = std::move(trial);
                continue;
            }
            usedCurrent[i] = false;
            // The failed read may have left partial values in the trial, so it starts afresh
            // before the backup is tried.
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
    // Decides what happens to each file in place that was not used. A good one, passed over
    // because another file spoiled its set, stays; one that cannot be read at the moment stays
    // too, since its content may be fine; the rest are set aside.
    for (std::size_t i = 0; i < kSaveFileCount; ++i) {
        const SaveFile::Copy& copy = current[i];
        if (usedCurrent[i] || !copy.exists()) continue;
        // Read only to learn whether the file is usable; the scratch state is dropped.
        DataManager scratch = base;
        const int heldSoFar = held;
        const bool usable = readInto(scratch, i, copy, "");
        // Values held in the scratch read are not part of the adopted state and must not count.
        held = heldSoFar;
        if (usable) continue;
        if (copy.state == SaveFile::Copy::State::Unreadable)
            engine::logf("%s unreadable for now (%s); left in place", SaveFormat::files()[i].name,
                         copy.error.c_str());
        else
            SaveFile::setAside(SaveFormat::files()[i].name, problemOf(copy));
    }
    adoptSaved(*loaded);
    LoadFindings repairs{SaveFormat::kEquipFile};
    // Runs on the adopted state, after every file has been read, and its findings are added to the
    // same total.
    SaveFormat::finish(*this, repairs);
    held += repairs.held;
    // ValuesHeld is reported only when the files in place were read whole; the other two outcomes
    // say more and are kept.
    if (recovery == Recovery::None && held > 0) recovery = Recovery::ValuesHeld;
    m_recovery = recovery;
}

namespace {

void reportSaveFailure(const SaveTransaction::Failure& failure) {
    // insert reports true only for a reason not seen before, so repeats are not logged. The
    // handler below is still called for every failure.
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
    // The cache lives as long as the process and keeps one entry per file name, holding the values
    // and the text made from them.
    static std::map<std::string, Written> last;
    Written& written = last[name];
    if (written.xml.empty() || !(written.root == root)) {
        // The text has to be made before root is moved into the cache.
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

// Returns whether the state was stored. With a sink set, the sink's answer is returned and
// m_lastSaveFailed keeps its earlier value.
bool DataManager::save() {
    if (saveSink()) return saveSink()(*this);
    engine::logDebug("save");
    std::array<Value, kSaveFileCount> contents = SaveFormat::write(*this);
    std::vector<SaveTransaction::File> files;
    for (std::size_t i = 0; i < kSaveFileCount; ++i) {
        const char* name = SaveFormat::files()[i].name;
        // All files go into the commit, changed or not, because a save is one set; the cache only
        // spares making the text again.
        files.push_back({name, serialized(name, std::move(contents[i]))});
    }
    SaveTransaction::Failure failure;
    // Kept beyond this call, because reloadOnForeground relies on it.
    m_lastSaveFailed = !SaveTransaction::commit(files, failure);
    if (m_lastSaveFailed) {
        reportSaveFailure(failure);
        return false;
    }
    for (const auto& file : files) {
        if (file.name == SaveFormat::kEquipFile) engine::logDebug("save equip");
        engine::logDebug("data file path: %s", SaveFile::pathOf(file.name).c_str());
    }
    return true;
}

// After a failed save, memory is newer than the disk, and loading would throw away the player's
// latest progress. In that case it tries the save again instead.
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
    engine::logf("%s has no record for monster %d", SaveFormat::kMonsterFile, no);
}

}  // namespace

// Returns a copy, so changing it does not change the record. An unknown number is logged and gives
// a default record.
MonsterData DataManager::getMonsterData(std::int32_t no) const {
    const MonsterData* found = findByNo(m_monsterData, no);
    if (!found) logNoMonsterRecord(no);
    return found ? *found : MonsterData{};
}

std::string DataManager::getWornFileName(GearKind kind) const {
    return DataTable::field(Gear::tableOf(kind), getWorn(kind), "FileName").asString();
}

// At the maximum level neither the current nor the lifetime experience grows.
void DataManager::addExp(std::int32_t n) {
    if (isMaxLv()) return;
    m_exp = clampToInt32(std::int64_t{m_exp} + n);
    m_totalExp = clampToInt32(std::int64_t{m_totalExp} + n);
}

// The table is indexed by the current level, so the entry is the cost of leaving that level.
std::int32_t DataManager::getNextExp() const {
    return DataTable::element("data/Exp.plist", m_lv).asInt();
}

// Negative while a level-up is pending: with 130 experience and 100 needed it gives -30.
std::int32_t DataManager::getNextDiffExp() const {
    if (isMaxLv()) return 0;
    return clampToInt32(std::int64_t{getNextExp()} - m_exp);
}

bool DataManager::isLvUp() const {
    return !isMaxLv() && m_exp >= getNextExp();
}

// Climbs one level per call and carries the rest over: 130 experience with 100 needed leaves 30.
// Experience for several levels takes several calls, for as long as isLvUp is true.
void DataManager::lvUp() {
    if (isMaxLv()) return;
    // Read before the level changes, since getNextExp depends on m_lv.
    const std::int32_t next = getNextExp();
    if (m_exp < next) return;
    m_exp = clampToInt32(std::int64_t{m_exp} - next);
    setLv(m_lv + 1);
}

// Only the upper end is limited; a low value is stored as given.
void DataManager::setLv(std::int32_t lv) {
    m_lv = std::min(lv, kMaxLv);
}

void DataManager::addMoney(std::uint64_t n) {
    // Testing n against the cap first keeps the unsigned subtraction from wrapping. With a cap of
    // 1000, 900 held and 150 added, 900 >= 850 holds and the result is 1000.
    m_money = (n >= kMaxMoney || m_money >= kMaxMoney - n) ? kMaxMoney : m_money + n;
    // The lifetime total counts the full amount, including what the cap cut off.
    m_totalMoney += n;
}

// Spending more than is held leaves 0 and gives the caller no sign of it, so the price has to be
// compared with the balance beforehand.
void DataManager::useMoney(std::uint64_t n) {
    m_money = m_money < n ? 0 : m_money - n;
}

void DataManager::addNewGear(const Gear& piece) {
    engine::log(piece.isWeapon() ? "add weapon" : "add armor");
    m_gear.add(piece);
}

// Asking changes the state: the first call with the flag at 0 returns true and sets it, and later
// calls return false.
bool DataManager::isReview() {
    if (m_review != 0) return false;
    m_review = 1;
    return true;
}

// An unknown monster is logged and no record is made for it.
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

// Normal and hard are marked separately; a dungeon without a record is ignored.
void DataManager::setDungeonClear(std::int32_t no, bool hard) {
    DungeonClear* record = findByNo(m_dungeonClears, no);
    if (!record) return;
    (hard ? record->hard : record->normal) = 1;
}

// A dungeon without a record counts as not cleared.
bool DataManager::isDungeonClear(std::int32_t no, bool hard) const {
    const DungeonClear* record = findByNo(m_dungeonClears, no);
    return record && (hard ? record->hard : record->normal) == 1;
}

int DataManager::getDungeonClearNum(bool hard) const {
    return static_cast<int>(
        std::count_if(m_dungeonClears.begin(), m_dungeonClears.end(),
                      [hard](const DungeonClear& d) { return (hard ? d.hard : d.normal) == 1; }));
}

// Compares the cleared records with the rows of the dungeon table, so a row added there makes this
// false until that dungeon is cleared too. Hard clears do not count.
bool DataManager::isNormalAllClear() const {
    return getDungeonClearNum(false) >= DataTable::rowCount(SaveFormat::kDungeonTable);
}
