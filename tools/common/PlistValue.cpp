/*
 * Holds a property-list tree in memory, reads it from XML with pugixml and writes it back in one
 * fixed layout. The kind tag set by the factory functions decides which field counts, and the
 * other fields keep their defaults. Reading goes from readFile to parse to fromNode, which
 * recurses through the elements and builds the tree with the same factories, append and set that
 * callers use. Writing goes from toXml to writeXml, which recurses the same way. Failures travel
 * back as nullopt, with a reason if the caller passed an error string.
 */
#include "tools/common/PlistValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace assetgen {

PlistValue PlistValue::string(std::string text) {
    PlistValue v;
    v.m_kind = Kind::String;
    v.m_text = std::move(text);
    return v;
}

PlistValue PlistValue::integer(std::int64_t value) {
    PlistValue v;
    v.m_kind = Kind::Integer;
    v.m_integer = value;
    return v;
}

PlistValue PlistValue::real(double value) {
    PlistValue v;
    v.m_kind = Kind::Real;
    v.m_real = value;
    return v;
}

PlistValue PlistValue::boolean(bool value) {
    PlistValue v;
    v.m_kind = Kind::Boolean;
    v.m_boolean = value;
    return v;
}

PlistValue PlistValue::array() {
    PlistValue v;
    v.m_kind = Kind::Array;
    return v;
}

PlistValue PlistValue::dict() {
    PlistValue v;
    v.m_kind = Kind::Dict;
    return v;
}

// Whole numbers keep one decimal, so 3 is written "3.0" and still looks like a real. Other values
// get six significant digits: 0.1234567 becomes "0.123457". Values from 1e15 up take the second
// form as well.
static std::string formatReal(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        // Below 1e15 there are at most 15 digits, so with a sign and ".0" the text needs 18
        // characters and fits the buffer.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1f", value);
        return buffer;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string PlistValue::text() const {
    switch (m_kind) {
        case Kind::String:
            return m_text;
        case Kind::Integer:
            return std::to_string(m_integer);
        case Kind::Real:
            return formatReal(m_real);
        case Kind::Boolean:
            return m_boolean ? "true" : "false";
        default:
            return {};
    }
}

// Reals lose their fraction toward zero (2.9 gives 2, -2.9 gives -2) and booleans count as 1 or 0.
std::int64_t PlistValue::toInt(std::int64_t fallback) const {
    switch (m_kind) {
        case Kind::Integer:
            return m_integer;
        case Kind::Real:
            return static_cast<std::int64_t>(m_real);
        case Kind::Boolean:
            return m_boolean ? 1 : 0;
        case Kind::String: {
            char* end = nullptr;
            const long long value = std::strtoll(m_text.c_str(), &end, 10);
            // strtoll leaves end at the start when it finds no digits, which is how "" and "abc"
            // reach the fallback; "12px" gives 12.
            return end != m_text.c_str() ? value : fallback;
        }
        default:
            return fallback;
    }
}

// A linear search in insertion order. The pointer leads into m_entries, so rely on it only until a
// later set adds a key and may move the entries.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (m_kind != Kind::Dict) return nullptr;
    for (const auto& [k, v] : m_entries)
        if (k == key) return &v;
    return nullptr;
}

std::string PlistValue::textAt(const std::string& key) const {
    const PlistValue* v = find(key);
    return v ? v->text() : std::string();
}

// Meant for arrays: writeXml looks at m_items for no other kind. The returned reference may dangle
// after the next append, so finish filling one child before adding another.
PlistValue& PlistValue::append(PlistValue value) {
    m_items.push_back(std::move(value));
    return m_items.back();
}

// A key already present has its value replaced where it stands: setting a, b, then a again writes
// a first with its new value. This keeps keys unique and find unambiguous.
PlistValue& PlistValue::set(const std::string& key, PlistValue value) {
    for (auto& [k, v] : m_entries)
        if (k == key) return v = std::move(value);
    m_entries.emplace_back(key, std::move(value));
    return m_entries.back().second;
}

static void escapeInto(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
}

// Starts with depth tabs and ends with a newline, so a container can place its children at depth +
// 1 and close at its own indent.
void PlistValue::writeXml(std::string& out, int depth) const {
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    out += indent;
    switch (m_kind) {
        case Kind::String:
            out += "<string>";
            escapeInto(out, m_text);
            out += "</string>\n";
            break;
        case Kind::Integer:
            out += "<integer>" + std::to_string(m_integer) + "</integer>\n";
            break;
        case Kind::Real:
            out += "<real>" + formatReal(m_real) + "</real>\n";
            break;
        case Kind::Boolean:
            out += m_boolean ? "<true/>\n" : "<false/>\n";
            break;
        case Kind::Array:
            if (m_items.empty()) {
                out += "<array/>\n";
                break;
            }
            out += "<array>\n";
            for (const auto& item : m_items) item.writeXml(out, depth + 1);
            out += indent + "</array>\n";
            break;
        case Kind::Dict:
            if (m_entries.empty()) {
                out += "<dict/>\n";
                break;
            }
            out += "<dict>\n";
            for (const auto& [key, value] : m_entries) {
                out += indent + "\t<key>";
                escapeInto(out, key);
                out += "</key>\n";
                value.writeXml(out, depth + 1);
            }
            out += indent + "</dict>\n";
            break;
    }
}

std::string PlistValue::toXml() const {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeXml(out, 0);
    out += "</plist>\n";
    return out;
}

// The game's reader takes no deeper tree either; recursing further could exhaust the stack.
static constexpr int kMaxDepth = 256;

// Turns one element and what lies below it into a value. A failure at some depth ends the whole
// read, since the callers pass nullopt on, and error keeps the reason from where it began. The top
// value has depth 0.
static std::optional<PlistValue> fromNode(const pugi::xml_node& node, int depth, std::string* error) {
    if (depth > kMaxDepth) {
        if (error) *error = "nested too deeply (over " + std::to_string(kMaxDepth) + " levels)";
        return std::nullopt;
    }
    const char* name = node.name();
    if (std::strcmp(name, "string") == 0) return PlistValue::string(node.child_value());
    // An element without text gives "", which strtoll and strtod turn into 0.
    if (std::strcmp(name, "integer") == 0)
        return PlistValue::integer(std::strtoll(node.child_value(), nullptr, 10));
    if (std::strcmp(name, "real") == 0) return PlistValue::real(std::strtod(node.child_value(), nullptr));
    if (std::strcmp(name, "true") == 0) return PlistValue::boolean(true);
    if (std::strcmp(name, "false") == 0) return PlistValue::boolean(false);
    // Kept as plain text, so these come out as string elements when the tree is written again.
    if (std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0)
        return PlistValue::string(node.child_value());
    if (std::strcmp(name, "array") == 0) {
        PlistValue array = PlistValue::array();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            auto item = fromNode(child, depth + 1, error);
            if (!item) return std::nullopt;
            array.append(std::move(*item));
        }
        return array;
    }
    if (std::strcmp(name, "dict") == 0) {
        PlistValue dict = PlistValue::dict();
        std::string key;
        // True while a key waits for its value. It is cleared after a value is stored, so two
        // values in a row are an error instead of the second overwriting the first.
        bool haveKey = false;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") == 0) {
                key = child.child_value();
                haveKey = true;
                continue;
            }
            if (!haveKey) {
                if (error) *error = "dictionary value without a key";
                return std::nullopt;
            }
            auto value = fromNode(child, depth + 1, error);
            if (!value) return std::nullopt;
            dict.set(key, std::move(*value));
            haveKey = false;
        }
        return dict;
    }
    if (error) *error = std::string("unknown element <") + name + ">";
    return std::nullopt;
}

std::optional<PlistValue> PlistValue::parse(const std::string& xml, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_string(xml.c_str());
    if (!result) {
        if (error) *error = result.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        if (error) *error = "no <plist> element";
        return std::nullopt;
    }
    // The first element under the root is the value; siblings after it are not read.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) return fromNode(child, 0, error);
    if (error) *error = "empty property list";
    return std::nullopt;
}

std::optional<PlistValue> PlistValue::readFile(const std::string& path, std::string* error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::string xml;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) xml.append(buffer, n);
    std::fclose(file);
    return parse(xml, error);
}

}  // namespace assetgen
