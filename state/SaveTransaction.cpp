#include "state/SaveTransaction.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "engine/base/Crc32.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "state/SaveFile.h"

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// One file of a committed save: staged beside its target, or, when its bytes did not change, already in
// place, so that only its backup has to become the copy the save replaces.
struct Entry {
    std::string name;
    std::string staged;  // in the same directory: "data.plist.tmp-Ab12Cd"; "" when unchanged
    std::uint32_t crc = 0;
    std::int64_t size = 0;
};

FileUtils& files() {
    return FileUtils::getInstance();
}

// What this process knows of a save file's bytes on disk, because it wrote them or read them itself:
// a save compares against these instead of reading its own files back. Anything unexpected (an
// interrupted save, a failed step, a load) forgets it all, and the next save reads the disk again.
struct Fingerprint {
    std::uint32_t crc = 0;
    std::int64_t size = 0;
    bool operator==(const Fingerprint&) const = default;
};
struct Known {
    std::optional<Fingerprint> file;
    std::optional<Fingerprint> backup;
};
struct DiskKnowledge {
    std::map<std::string, Known> byPath;     // full paths, so that a new writable directory knows nothing
    bool noRecord = false;                   // the last save turned its commit record into the mark
    std::optional<std::string> markContent;  // the mark of the set in place, as this process wrote it
};

DiskKnowledge& knowledge() {
    static DiskKnowledge known;
    return known;
}

Known& knownOf(const std::string& name) {
    return knowledge().byPath[SaveFile::pathOf(name)];
}

void forgetDisk() {
    knowledge() = DiskKnowledge{};
}

Fingerprint fingerprintOf(const std::string& content) {
    return {engine::Crc32::of(content), static_cast<std::int64_t>(content.size())};
}

Fingerprint fingerprintOf(const std::vector<std::uint8_t>& bytes) {
    return {engine::Crc32::of(bytes), static_cast<std::int64_t>(bytes.size())};
}

// Whether the file holds these bytes: from what is known of it, or else read once and then known.
bool fileHolds(const std::string& name, const std::string& content, const Fingerprint& print) {
    Known& known = knownOf(name);
    if (known.file) return *known.file == print;
    const auto bytes = files().getDataFromFile(SaveFile::pathOf(name));
    if (!bytes) return false;
    known.file = fingerprintOf(*bytes);
    return *known.file == print &&
           std::equal(bytes->begin(), bytes->end(), content.begin(),
                      [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

bool exists(const std::string& path) {
    return files().isFileExist(path);
}

// The file holds exactly the bytes the entry was written with.
bool holdsEntry(const std::string& path, const Entry& entry) {
    const auto bytes = files().getDataFromFile(path);
    return bytes && static_cast<std::int64_t>(bytes->size()) == entry.size &&
           engine::Crc32::of(*bytes) == entry.crc;
}

Value recordOf(const std::vector<Entry>& entries) {
    ValueVector elements;
    for (const Entry& entry : entries)
        elements.emplace_back(ValueMap{{"name", Value(entry.name)},
                                       {"staged", Value(entry.staged)},
                                       {"crc32", Value(std::int64_t{entry.crc})},
                                       {"size", Value(entry.size)}});
    return Value(std::move(elements));
}

// Only staged copies of the files this game saves, in its own directory, are ever renamed.
std::optional<Entry> entryOf(const Value& element, const std::vector<std::string>& names) {
    if (element.getType() != Value::Type::Map) return std::nullopt;
    const ValueMap& map = element.asValueMap();
    const auto text = [&map](const char* key) {
        const auto found = map.find(key);
        return found == map.end() ? std::string() : found->second.asString();
    };
    const auto number = [&map](const char* key) {
        const auto found = map.find(key);
        return found == map.end() ? std::int64_t{-1} : found->second.asInt64();
    };
    Entry entry{text("name"), text("staged"), 0, number("size")};
    const std::int64_t crc = number("crc32");
    if (std::find(names.begin(), names.end(), entry.name) == names.end()) return std::nullopt;
    if (!entry.staged.empty() &&
        (!entry.staged.starts_with(entry.name + ".tmp-") || entry.staged.find('/') != std::string::npos))
        return std::nullopt;
    if (crc < 0 || crc > 0xFFFFFFFFLL || entry.size < 0) return std::nullopt;
    entry.crc = static_cast<std::uint32_t>(crc);
    return entry;
}

// The save's own bookkeeping file as a list; nothing, with the reason logged, when it is not one (XML
// damage, a tree deeper than the reader takes, another root).
std::optional<Value> readBookkeeping(const std::string& name) {
    std::string error;
    auto root = engine::Plist::readFile(SaveFile::pathOf(name), &error);
    if (root && root->getType() != Value::Type::Vector) error = "not a list";
    if (!error.empty()) {
        engine::logf("save: %s not read: %s", name.c_str(), error.c_str());
        return std::nullopt;
    }
    return root;
}

std::optional<std::vector<Entry>> readRecord(const std::vector<std::string>& names) {
    const auto root = readBookkeeping(SaveTransaction::kRecordName);
    if (!root || root->asValueVector().empty()) return std::nullopt;
    std::vector<Entry> entries;
    for (const Value& element : root->asValueVector()) {
        auto entry = entryOf(element, names);
        if (!entry) return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

void removeStaged(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries)
        if (!entry.staged.empty()) files().removeFile(SaveFile::pathOf(entry.staged));
}

// An unchanged file's backup becomes a copy of it (a copy, not a second name, so that damage to one cannot
// reach the other); one already equal is left alone, so a run of saves copies nothing. The file's bytes
// come from the save when it has them, else from the disk. True when it wrote the backup.
bool refreshBackup(const std::string& name, const std::string* content) {
    const std::string backup = SaveFile::backupPathOf(name);
    Known& known = knownOf(name);
    std::optional<std::vector<std::uint8_t>> current;
    if (content)
        current.emplace(content->begin(), content->end());
    else
        current = files().getDataFromFile(SaveFile::pathOf(name));
    if (!current) return false;
    const Fingerprint print = fingerprintOf(*current);
    if (known.backup == print) return false;
    if (!known.backup && files().getDataFromFile(backup) == current) {
        known.backup = print;
        return false;
    }
    const auto staged = files().writeTemporaryFile(*current, backup);
    if (!staged ||
        !files().commitTemporaryFile(*staged, backup, "", nullptr, FileUtils::DirectorySync::Later)) {
        engine::logf("save: could not keep a backup of %s", name.c_str());
        known.backup.reset();
        return false;
    }
    known.backup = print;
    return true;
}

const std::string* contentOf(const std::vector<SaveTransaction::File>* contents, const std::string& name) {
    if (!contents) return nullptr;
    for (const auto& file : *contents)
        if (file.name == name) return &file.content;
    return nullptr;
}

// A save equal to the last one: its files stay, and the backups become that save, as after any other.
void refreshBackups(const std::vector<Entry>& entries, const std::vector<SaveTransaction::File>& contents) {
    bool wrote = false;
    for (const Entry& entry : entries)
        wrote = refreshBackup(entry.name, contentOf(&contents, entry.name)) || wrote;
    if (const auto& mark = knowledge().markContent)
        wrote = refreshBackup(SaveTransaction::kSetName, &*mark) || wrote;
    else if (exists(SaveFile::pathOf(SaveTransaction::kSetName)))
        wrote = refreshBackup(SaveTransaction::kSetName, nullptr) || wrote;
    if (wrote) files().syncDirectoryOf(SaveFile::pathOf(SaveTransaction::kRecordName));
}

// The record of a save whose files are all in place becomes the mark of that set, the previous mark
// becoming the backups' one. Were it lost, no mark is better than one of another save. recordContent is
// the record's bytes when this process wrote it.
void keepRecordAsMark(const std::string* recordContent) {
    const std::string record = SaveFile::pathOf(SaveTransaction::kRecordName);
    const std::string mark = SaveFile::pathOf(SaveTransaction::kSetName);
    Known& known = knownOf(SaveTransaction::kSetName);
    if (files().commitTemporaryFile(record, mark, SaveFile::backupPathOf(SaveTransaction::kSetName), nullptr,
                                    FileUtils::DirectorySync::Later)) {
        known.backup = known.file;
        known.file.reset();
        knowledge().markContent.reset();
        if (recordContent) {
            known.file = fingerprintOf(*recordContent);
            knowledge().markContent = *recordContent;
        }
        return;
    }
    engine::log("save: could not keep the mark of the saved set");
    files().removeFile(record);
    files().removeFile(mark);
    known = Known{};
    knowledge().markContent.reset();
}

// Renames every staged file still waiting and brings each unchanged file's backup up to it, then drops the
// record: the save is complete, and the backups are the save before it, all four. The renames need no
// flush of their own: the flushed record finishes them after a crash, and the next save's flush (or the
// next load's) makes them durable before anything depends on them.
// contents and recordContent are the save's bytes when this process is the one saving them.
bool putInPlace(const std::vector<Entry>& entries, SaveTransaction::Failure& failure,
                const std::vector<SaveTransaction::File>* contents = nullptr,
                const std::string* recordContent = nullptr) {
    for (const Entry& entry : entries) {
        const std::string target = SaveFile::pathOf(entry.name);
        if (entry.staged.empty()) {
            refreshBackup(entry.name, contentOf(contents, entry.name));
            continue;
        }
        const std::string staged = SaveFile::pathOf(entry.staged);
        if (!contents && !exists(staged)) continue;
        std::string error;
        if (!files().commitTemporaryFile(staged, target, SaveFile::backupPathOf(entry.name), &error,
                                         FileUtils::DirectorySync::Later)) {
            failure = {error, "cannot put " + entry.name + " in place"};
            return false;
        }
        Known& known = knownOf(entry.name);
        known.backup = known.file;
        known.file = Fingerprint{entry.crc, entry.size};
    }
    keepRecordAsMark(recordContent);
    return true;
}

// A file already put in place goes back to the one it replaced, kept as its backup.
void restorePrevious(const std::string& name) {
    if (const auto previous = files().getDataFromFile(SaveFile::backupPathOf(name))) {
        if (!files().writeDataToFile(*previous, SaveFile::pathOf(name)))
            engine::logf("save: could not bring back the previous %s", name.c_str());
        return;
    }
    // No backup: the interrupted save was the first to write this file.
    files().removeFile(SaveFile::pathOf(name));
}

// Whether the file in place is the one the mark of the set in place names: then no interrupted save put
// it there (such a save's record is not yet that mark), and rolling it back would mix two saves.
bool isOfTheSetInPlace(const std::string& name, const std::vector<std::string>& names) {
    const auto marks = SaveTransaction::marksOf("", names);
    const auto mark = marks.find(name);
    const auto bytes = files().getDataFromFile(SaveFile::pathOf(name));
    return mark != marks.end() && bytes && mark->second.matches(*bytes);
}

void undo(const std::vector<Entry>& entries, const std::vector<std::string>& names) {
    for (const Entry& entry : entries) {
        if (entry.staged.empty()) continue;
        const std::string staged = SaveFile::pathOf(entry.staged);
        if (exists(staged))
            files().removeFile(staged);
        else if (holdsEntry(SaveFile::pathOf(entry.name), entry) && !isOfTheSetInPlace(entry.name, names))
            restorePrevious(entry.name);
    }
    files().removeFile(SaveFile::pathOf(SaveTransaction::kRecordName));
}

// The name of an entry that can be neither put in place nor found in place; "" when none.
std::string unusableEntry(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        const std::string staged = entry.staged.empty() ? std::string() : SaveFile::pathOf(entry.staged);
        if (!staged.empty() && exists(staged) ? holdsEntry(staged, entry)
                                              : holdsEntry(SaveFile::pathOf(entry.name), entry))
            continue;
        return entry.name;
    }
    return {};
}

// True when no record is left: the interrupted save was finished or undone.
bool finishOrUndo(const std::vector<std::string>& names) {
    const auto entries = readRecord(names);
    if (!entries) {
        engine::logf("save: the commit record %s is unreadable; the previous save is kept",
                     SaveTransaction::kRecordName);
        files().removeFile(SaveFile::pathOf(SaveTransaction::kRecordName));
        return true;
    }
    if (const std::string unusable = unusableEntry(*entries); !unusable.empty()) {
        undo(*entries, names);
        engine::logf("save: an interrupted save has no whole %s; the previous save is kept",
                     unusable.c_str());
        return true;
    }
    SaveTransaction::Failure failure;
    if (!putInPlace(*entries, failure)) {
        engine::logf("save: an interrupted save could not be finished (%s: %s)", failure.detail.c_str(),
                     failure.reason.c_str());
        return false;
    }
    files().syncDirectoryOf(SaveFile::pathOf(SaveTransaction::kRecordName));
    engine::log("save: finished a save that was interrupted after its commit");
    return true;
}

// "<name>.tmp-XXXXXX" from writeTemporaryFile, "<name>.bak.tmp" and "<name>.bak.tmp-XXXXXX" from keeping
// a backup.
bool isLeftoverOf(const std::string& file, const std::string& name) {
    if (!file.starts_with(name)) return false;
    const std::string rest = file.substr(name.size());
    return rest.starts_with(".tmp-") || rest == ".bak.tmp" || rest.starts_with(".bak.tmp-");
}

void removeLeftovers(std::vector<std::string> names, const std::vector<std::string>& keep) {
    names.emplace_back(SaveTransaction::kRecordName);
    names.emplace_back(SaveTransaction::kSetName);
    const std::string directory = files().getWritablePath();
    int removed = 0;
    for (const std::string& file : files().listDirectory(directory)) {
        if (std::find(keep.begin(), keep.end(), file) != keep.end()) continue;
        const bool leftover = std::any_of(names.begin(), names.end(), [&file](const std::string& name) {
            return isLeftoverOf(file, name);
        });
        if (leftover && files().removeFile(directory + file)) ++removed;
    }
    if (removed > 0) engine::logf("save: removed %d temporary files of interrupted saves", removed);
}

}  // namespace

bool SaveTransaction::commit(const std::vector<File>& toWrite, Failure& failure) {
    std::vector<std::string> names;
    for (const File& file : toWrite) names.push_back(file.name);
    if (!knowledge().noRecord && exists(SaveFile::pathOf(kRecordName))) {
        forgetDisk();
        finishOrUndo(names);
    }

    std::vector<Entry> entries;
    const auto abandon = [&entries, &failure](std::string detail, std::string reason) {
        removeStaged(entries);
        forgetDisk();
        failure = {std::move(reason), std::move(detail)};
        return false;
    };
    bool anyChanged = false;
    for (const File& file : toWrite) {
        const Fingerprint print = fingerprintOf(file.content);
        if (fileHolds(file.name, file.content, print)) {
            entries.push_back(Entry{file.name, "", print.crc, print.size});
            continue;
        }
        std::string error;
        const auto staged =
            files().writeTemporaryFile(bytesOf(file.content), SaveFile::pathOf(file.name), &error);
        if (!staged) return abandon("cannot write " + file.name, error);
        entries.push_back(Entry{file.name, baseName(*staged), print.crc, print.size});
        anyChanged = true;
    }
    if (!anyChanged) {
        refreshBackups(entries, toWrite);
        return true;
    }
    const std::string record = engine::Plist::toXml(recordOf(entries));
    std::string error;
    const auto stagedRecord =
        files().writeTemporaryFile(bytesOf(record), SaveFile::pathOf(kRecordName), &error);
    if (!stagedRecord) return abandon(std::string("cannot write ") + kRecordName, error);
    // The one flush of the directory per save: the staged files' names and the record become durable
    // together with the previous save's renames.
    if (!files().commitTemporaryFile(*stagedRecord, SaveFile::pathOf(kRecordName), "", &error)) {
        files().removeFile(*stagedRecord);
        return abandon(std::string("cannot commit ") + kRecordName, error);
    }
    knowledge().noRecord = false;
    if (!putInPlace(entries, failure, &toWrite, &record)) {
        forgetDisk();
        return false;
    }
    knowledge().noRecord = true;
    return true;
}

void SaveTransaction::recover(const std::vector<std::string>& names) {
    forgetDisk();
    std::vector<std::string> keep;
    if (exists(SaveFile::pathOf(kRecordName)) && !finishOrUndo(names)) {
        // Still pending: its staged files are all that can finish it later.
        keep.emplace_back(kRecordName);
        if (const auto entries = readRecord(names))
            for (const Entry& entry : *entries)
                if (!entry.staged.empty()) keep.push_back(entry.staged);
    }
    removeLeftovers(names, keep);
}

bool SaveTransaction::Mark::matches(std::span<const std::uint8_t> bytes) const {
    return static_cast<std::int64_t>(bytes.size()) == size && engine::Crc32::of(bytes) == crc;
}

std::map<std::string, SaveTransaction::Mark> SaveTransaction::marksOf(const std::string& suffix,
                                                                      const std::vector<std::string>& names) {
    std::map<std::string, Mark> marks;
    const std::string name = std::string(kSetName) + suffix;
    if (!files().isFileExist(SaveFile::pathOf(name))) return marks;
    const auto root = readBookkeeping(name);
    if (!root) return marks;
    for (const Value& element : root->asValueVector()) {
        const auto entry = entryOf(element, names);
        if (!entry) return {};
        marks[entry->name] = Mark{entry->size, entry->crc};
    }
    return marks;
}
