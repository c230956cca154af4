#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"

// Reading one save file of the writable directory ("data.plist" ...), whose previous good copy is kept as
// "<name>.bak" (SaveTransaction writes them). A copy either parses into a root the game could have written,
// or is missing, damaged (does not parse, has the wrong root, is empty, lacks a required key, is a list
// without records, or is a symbolic link) or, after a few tries, unreadable for a passing reason of the
// disk (EIO, EINTR, ENOMEM) that says nothing about its bytes. Which copies are used is DataManager's
// decision; a damaged file it gives up is moved aside as "<name>.corrupt" (then ".corrupt.2" and on, never
// over an earlier copy), so that the next save cannot push the good backup out.
class SaveFile {
  public:
    static constexpr int kCorruptCopies = 9;
    static constexpr int kReadAttempts = 3;
    static constexpr const char* kWriteProbeName = ".write-check";

    struct Copy {
        enum class State { Missing, Unreadable, Damaged, Parsed };
        State state = State::Missing;
        std::optional<engine::Value> root;
        std::string error;  // for the log: "data.plist: XML error at line 3: ..."
        std::int64_t size = 0;
        std::uint32_t crc = 0;  // of the bytes read

        bool exists() const { return state != State::Missing; }
    };

    static std::string pathOf(const std::string& name);
    static std::string backupPathOf(const std::string& name);
    // copy 1 is "<name>.corrupt", copy n > 1 is "<name>.corrupt.<n>".
    static std::string corruptPathOf(const std::string& name, int copy = 1);

    // One copy (a path in the writable directory), symbolic links refused.
    static Copy readCopy(const std::string& path, engine::Value::Type rootType,
                         const std::vector<std::string>& requiredKeys = {});
    // Moves a damaged "<name>" aside, with one log line saying why and where it went.
    static void setAside(const std::string& name, const std::string& error);

    // Whether the writable directory (FileUtils::getWritablePath()) can be created and a file written in
    // it; when not, reason gets the system's error text ("Permission denied").
    static bool checkWritable(std::string& reason);
};
