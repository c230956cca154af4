#pragma once
#include <optional>
#include <string>

#include "engine/media/WindowPlacement.h"

namespace desktop {

// The desktop's own settings file ("window.plist" in the config directory, apart from the game's
// settings and saves): the window's windowed size, position, maximised and fullscreen state between runs.
class WindowSettings {
  public:
    static constexpr const char* kFileName = "window.plist";

    // An empty configDir keeps nothing: load() finds no placement and save() writes nothing.
    explicit WindowSettings(std::string configDir);

    // The remembered placement; nothing (with a log line when the file exists but is unusable) when
    // there is none worth using. Sizes outside 64 to 16384 points are not used.
    std::optional<engine::WindowPlacement> load() const;
    // Makes the directory when needed; false (with a log line) when the file cannot be written.
    bool save(const engine::WindowPlacement& placement) const;
    const std::string& path() const { return m_path; }

  private:
    std::string m_dir;
    std::string m_path;
};

}  // namespace desktop
