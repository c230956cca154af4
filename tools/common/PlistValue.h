#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// A property-list value tree as the tools need it: read from the hand-written tables, written for atlases
// and particles. Dictionaries keep their insertion order so written files are byte-for-byte repeatable.
class PlistValue {
  public:
    enum class Kind { String, Integer, Real, Boolean, Array, Dict };

    PlistValue() = default;
    static PlistValue string(std::string text);
    static PlistValue integer(std::int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue array();
    static PlistValue dict();

    Kind kind() const { return m_kind; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isDict() const { return m_kind == Kind::Dict; }

    // Text of a string, or the decimal form of a number; empty for containers.
    std::string text() const;
    // Number of an integer, real or numeric string; fallback otherwise.
    std::int64_t toInt(std::int64_t fallback = 0) const;

    const std::vector<PlistValue>& items() const { return m_items; }
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return m_entries; }
    // nullptr when this is not a dictionary or has no such key.
    const PlistValue* find(const std::string& key) const;
    std::string textAt(const std::string& key) const;

    PlistValue& append(PlistValue value);
    PlistValue& set(const std::string& key, PlistValue value);

    // Apple's XML property-list format.
    std::string toXml() const;
    // nullopt (and a reason in error) when the file is missing or is no property list.
    static std::optional<PlistValue> readFile(const std::string& path, std::string* error = nullptr);
    static std::optional<PlistValue> parse(const std::string& xml, std::string* error = nullptr);

  private:
    void writeXml(std::string& out, int depth) const;

    Kind m_kind = Kind::String;
    std::string m_text;
    std::int64_t m_integer = 0;
    double m_real = 0.0;
    bool m_boolean = false;
    std::vector<PlistValue> m_items;
    std::vector<std::pair<std::string, PlistValue>> m_entries;
};

}  // namespace assetgen
