#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// XML property lists (Apple's plist 1.0 format, readable by other plist tools) to and from Value trees.
// Reading never crashes on bad input: malformed, truncated or foreign XML gives nullopt and, when asked,
// a readable reason. Strings are UTF-8 both ways; <date> reads as its text, <data> as its decoded bytes.
// A string XML cannot carry byte for byte (not UTF-8, control characters, a carriage return) is written as
// <data>, so whatever was read writes and reads back unchanged.
class Plist {
  public:
    static std::optional<Value> readBytes(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    static std::optional<Value> readString(std::string_view text, std::string* error = nullptr);
    // The file is found through FileUtils::fullPathForFilename(); a missing file is an error too.
    static std::optional<Value> readFile(const std::string& filename, std::string* error = nullptr);

    // Lenient forms for trusted tables: the root container, or an empty one (with a log line) when the file
    // is missing, unreadable or of the other shape.
    static ValueMap getValueMapFromFile(const std::string& filename);
    static ValueVector getValueVectorFromFile(const std::string& filename);

    // The XML text: declaration, plist DOCTYPE, <plist version="1.0">, tab-indented. Null values are left
    // out (a plist has no null), together with their dictionary key.
    static std::string toXml(const Value& root);
    // Writes toXml(root) through FileUtils::writeStringToFile(), so the replace is atomic.
    static bool writeFile(const Value& root, const std::string& fullPath, const std::string& backupPath = "");
};

}  // namespace engine
