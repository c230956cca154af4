#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

// Puts the save files in place as one: after a crash at any moment the next start finds every file of the
// last save that committed, or every file of the one before it, never a mix of the two.
//
// The commit record is an intent log. A save writes and flushes each file whose bytes changed beside its
// target, commits by atomically writing the record that names every file with its size and CRC-32 (the
// directory flushed, once per save), renames each staged file into place (the replaced file kept as
// "<name>.bak"; an unchanged file's backup brought up to it) and keeps the record as the mark of the set
// now in place ("SaveSet.plist", the one before it as "SaveSet.plist.bak"), so that a reader can tell
// whether the backups are one save. A save that changes no byte writes nothing but brings the backups
// (and the mark's) up to the files. A
// record found later means a committed save was interrupted while its files were being put in place: it is
// finished, or, when a staged file is missing or damaged, undone from the backups, so that the previous
// save stays whole.
class SaveTransaction {
  public:
    static constexpr const char* kRecordName = "SaveCommit.plist";
    static constexpr const char* kSetName = "SaveSet.plist";

    // A file's size and CRC-32 as the save that wrote it recorded them.
    struct Mark {
        std::int64_t size = 0;
        std::uint32_t crc = 0;

        bool matches(std::span<const std::uint8_t> bytes) const;
    };

    struct File {
        std::string name;  // in the writable directory: "data.plist"
        std::string content;
    };
    struct Failure {
        std::string reason;  // the system's error text: "No space left on device"
        std::string detail;  // the step that failed, for the log: "cannot write data.plist"
    };

    // True once every file is in place. On false, failure says why: when the record could not be committed
    // the old files are untouched; when it was, the next commit() or recover() finishes the save.
    static bool commit(const std::vector<File>& files, Failure& failure);
    // Finishes or undoes a save interrupted after its commit, then removes the temporary files that
    // interrupted writes of the named files (and of the record) left behind. Quiet when there is neither.
    static void recover(const std::vector<std::string>& names);
    // The marks of the set "SaveSet.plist<suffix>" names ("" for the files in place, ".bak" for their
    // backups), by file name; empty when there is no readable one (a save from before marks were kept).
    static std::map<std::string, Mark> marksOf(const std::string& suffix,
                                               const std::vector<std::string>& names);
};
