#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"

// Reading one save file of the writable directory ("data.plist" ...), whose previous good copy is kept as
// "<name>.bak" (SaveTransaction writes them). A file that cannot be parsed, has the wrong root, or parses
// but cannot be a save the game wrote (empty, a required key missing, a list without records) is moved
// aside as "<name>.corrupt" (then ".corrupt.2" and on, never over an earlier copy) and the backup is read
// instead, so that the next save cannot push the good backup out.
class SaveFile {
  public:
    static constexpr int kCorruptCopies = 9;
    static constexpr const char* kWriteProbeName = ".write-check";

    static std::string pathOf(const std::string& name);
    static std::string backupPathOf(const std::string& name);
    // copy 1 is "<name>.corrupt", copy n > 1 is "<name>.corrupt.<n>".
    static std::string corruptPathOf(const std::string& name, int copy = 1);

    // The root, which has the given type and, for a dictionary, every required key; nullopt when neither
    // the file nor its backup gives one.
    static std::optional<engine::Value> read(const std::string& name, engine::Value::Type rootType,
                                             const std::vector<std::string>& requiredKeys = {});

    // Whether the writable directory (FileUtils::getWritablePath()) can be created and a file written in
    // it; when not, reason gets the system's error text ("Permission denied").
    static bool checkWritable(std::string& reason);
};
