#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// The settings store: integers by key, kept in "UserDefault.plist" in the writable directory.
// One instance for the process, game-loop thread only. It reads the file on first use and again whenever
// the writable directory has changed since; a damaged file is logged and read as empty.
class UserDefault {
  public:
    static UserDefault& getInstance();
    static constexpr const char* kFileName = "UserDefault.plist";

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    // Takes effect at once and is written through to the file, so no caller can lose a setting by
    // forgetting flush().
    void setIntegerForKey(const std::string& key, int value);
    // Writes the current settings now (atomically); false when the file could not be written.
    bool flush();
    // Forgets what is in memory and reads the file of the current writable directory again.
    void reload();

  private:
    UserDefault() = default;
    void ensureLoaded();

    ValueMap m_values;
    std::string m_loadedPath;
};

}  // namespace engine
