#pragma once
#include <optional>
#include <string>

#include "engine/base/Value.h"

// One save file in the writable directory ("data.plist" ...), replaced atomically with the previous good
// copy kept as "<name>.bak". A file that exists but cannot be parsed (or has the wrong root) is moved aside
// as "<name>.corrupt", never overwritten unseen, and the backup is read instead.
class SaveFile {
  public:
    static std::string pathOf(const std::string& name);
    static std::string backupPathOf(const std::string& name);
    static std::string corruptPathOf(const std::string& name);

    // The root, which has the given type; nullopt when neither the file nor its backup gives one.
    static std::optional<engine::Value> read(const std::string& name, engine::Value::Type rootType);
    static bool write(const engine::Value& root, const std::string& name);
};
