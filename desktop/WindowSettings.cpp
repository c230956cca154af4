/*
 * Keeps the window's placement in a small property list, read into a WindowPlacement and written
 * back from one. Reading treats the file as untrusted input: the size must pass its checks or the
 * whole placement is dropped, while a bad position costs only the position. Failures end in a log
 * line and a plain return value, so the program can carry on with its default window.
 */
#include "desktop/WindowSettings.h"

#include <filesystem>

#include "desktop/DirectoryText.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"

namespace desktop {
namespace {

constexpr int kSmallest = 64;
constexpr int kLargest = 16384;

// The type is checked before conversion, so a real number or a string is refused. The comparison
// stays in 64 bits, so a huge value cannot shrink into the range first. Both limits are included.
bool isIntegerIn(const engine::ValueMap& map, const char* key, std::int64_t low, std::int64_t high) {
    const auto found = map.find(key);
    if (found == map.end() || found->second.getType() != engine::Value::Type::Integer) return false;
    const std::int64_t value = found->second.asInt64();
    return value >= low && value <= high;
}

}  // namespace

// configDir has been moved from, so the path is built from m_dir; this relies on m_dir being
// declared before m_path.
WindowSettings::WindowSettings(std::string configDir)
    : m_dir(std::move(configDir)), m_path(DirectoryText::withSlash(m_dir) + kFileName) {}

std::optional<engine::WindowPlacement> WindowSettings::load() const {
    // A program started without a config directory (a test, an embedding) keeps no window.
    if (m_dir.empty()) return std::nullopt;
    std::error_code ec;
    // The error_code form does not throw on a file system error; a missing file, as on a first
    // run, passes without a log line.
    if (!std::filesystem::exists(m_path, ec)) return std::nullopt;
    std::string error;
    const std::optional<engine::Value> root = engine::Plist::readFile(m_path, &error);
    if (!root || root->getType() != engine::Value::Type::Map) {
        engine::logWarning("window settings %s not read (%s); the window opens at its default size",
                           m_path.c_str(), root ? "not a dictionary" : error.c_str());
        return std::nullopt;
    }
    const engine::ValueMap& map = root->asValueMap();
    if (!isIntegerIn(map, "width", kSmallest, kLargest) || !isIntegerIn(map, "height", kSmallest, kLargest)) {
        engine::logWarning("window settings %s hold no usable size; the window opens at its default size",
                           m_path.c_str());
        return std::nullopt;
    }
    engine::WindowPlacement placement;
    placement.width = map.at("width").asInt();
    placement.height = map.at("height").asInt();
    // A position far outside any desktop is as good as none.
    constexpr std::int64_t kFar = 1 << 20;
    // Both coordinates count or neither does: x = 100 without a y leaves both unset. Negative
    // values down to -1048576 are accepted.
    if (isIntegerIn(map, "x", -kFar, kFar) && isIntegerIn(map, "y", -kFar, kFar)) {
        placement.x = map.at("x").asInt();
        placement.y = map.at("y").asInt();
    }
    const auto fullscreen = map.find("fullscreen");
    // A missing flag reads as false.
    placement.fullscreen = fullscreen != map.end() && fullscreen->second.asBool();
    const auto maximised = map.find("maximised");
    placement.maximised = maximised != map.end() && maximised->second.asBool();
    return placement;
}

bool WindowSettings::save(const engine::WindowPlacement& placement) const {
    if (m_dir.empty()) return false;
    std::error_code ec;
    // The result is not looked at here, because a directory that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(m_dir, ec);
    engine::ValueMap map{{"width", placement.width},
                         {"height", placement.height},
                         {"fullscreen", placement.fullscreen},
                         {"maximised", placement.maximised}};
    // Half a position is not written, matching what load() accepts.
    if (placement.x && placement.y) {
        map["x"] = *placement.x;
        map["y"] = *placement.y;
    }
    if (!engine::Plist::writeFile(engine::Value(std::move(map)), m_path)) {
        engine::logWarning("window settings %s not written; the next start opens the default window",
                           m_path.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
