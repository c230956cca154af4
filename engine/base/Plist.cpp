/*
 * Turns XML property lists into Value trees and back. Reading lets pugixml parse the text, then
 * readNode() walks the elements, with readDict() and readArray() calling back into it for nested
 * values. A malformed element throws a ReadError, which readBytes() catches and turns into nullopt
 * with a message, so callers see no such exception. Writing mirrors this: writeNode() builds a
 * pugixml document from the tree and toXml() prints it. File access goes through FileUtils, so
 * reads use its search path and writes its atomic replacement.
 */
#include "engine/base/Plist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/RealText.h"

namespace engine {
namespace {

// Deeper trees than any game file are refused rather than recursed into (a damaged file must not
// exhaust the stack).
constexpr int kMaxDepth = 256;

// Thrown from any depth of the tree walk and caught in readBytes(), which spares each level from
// passing failures up.
struct ReadError {
    std::string message;
};

// Joins the pieces because a CDATA section splits the text into several nodes: a<![CDATA[b]]>c
// reads as "abc". Child elements are ignored.
std::string elementText(const pugi::xml_node& node) {
    std::string text;
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// The result points into the text passed in and must not outlive it. Text of nothing but
// whitespace gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Takes an optional sign, then decimal or 0x digits, so "-0x10" is -16. The sign and prefix are
// removed by hand because from_chars() accepts neither for an unsigned number, which also makes
// "--5" an error.
std::int64_t parseInteger(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The end pointer must reach the end of the text, or "12a" would pass as 12.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw ReadError{"not an integer: \"" + std::string(text) + "\""};
    constexpr auto kMaxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        // The negative side reaches one further than the positive. The magnitude
        // 9223372036854775808 does not fit a positive int64, so it is mapped straight to the
        // minimum instead of being negated.
        if (magnitude > kMaxPositive + 1) throw ReadError{"integer out of range"};
        return magnitude == kMaxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                             : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > kMaxPositive) throw ReadError{"integer out of range"};
    return static_cast<std::int64_t>(magnitude);
}

// The spellings of NaN and infinity are matched first, in these exact forms; the rest goes to
// RealText without its leading plus sign.
double parseReal(std::string_view text) {
    text = trimmed(text);
    if (text == "nan" || text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "inf" || text == "+inf" || text == "infinity") return std::numeric_limits<double>::infinity();
    if (text == "-inf" || text == "-infinity") return -std::numeric_limits<double>::infinity();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const std::optional<double> value = RealText::parse(text);
    if (!value) throw ReadError{"not a real: \"" + std::string(text) + "\""};
    return *value;
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Collects six bits per digit and emits a byte whenever eight are there. For "TQ==", T is 19 and Q
// is 16, so the accumulator is 19 * 64 + 16 = 1232 with 12 bits; shifting out the lower 4 gives
// 77, "M". Those 4 leftover bits are dropped.
std::string decodeBase64(std::string_view text) {
    std::string bytes;
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=' || c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        const int digit = base64Digit(c);
        if (digit < 0) throw ReadError{"bad base64 in <data>"};
        // Old high bits fall off the unsigned accumulator, which does no harm: a byte is taken
        // from the low 12 bits or fewer.
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((accumulator >> bits) & 0xFF));
        }
    }
    return bytes;
}

Value readNode(const pugi::xml_node& node, int depth);

// Expects elements in pairs, a <key> and then its value. Key text is taken as it stands, without
// trimming.
Value readDict(const pugi::xml_node& node, int depth) {
    ValueMap map;
    for (auto child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "key")
            throw ReadError{std::string("<") + child.name() + "> where a <key> belongs in <dict>"};
        std::string key = elementText(child);
        auto value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) throw ReadError{"key \"" + key + "\" has no value"};
        // A repeated key replaces the earlier value, so the last one in the file wins.
        map.insert_or_assign(std::move(key), readNode(value, depth + 1));
        // Moves on to the value, so that the loop's own step continues with the next key.
        child = value;
    }
    return Value(std::move(map));
}

Value readArray(const pugi::xml_node& node, int depth) {
    ValueVector vector;
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_element) vector.push_back(readNode(child, depth + 1));
    }
    return Value(std::move(vector));
}

Value readNode(const pugi::xml_node& node, int depth) {
    // The top value has depth 0, so depth 256 is still read and 257 is refused. Each nested call
    // must pass depth + 1 for this limit to hold.
    if (depth > kMaxDepth)
        throw ReadError{"nested too deeply (over " + std::to_string(kMaxDepth) + " levels)"};
    const std::string_view name = node.name();
    if (name == "dict") return readDict(node, depth);
    if (name == "array") return readArray(node, depth);
    // Dates stay plain text; nothing checks their form.
    if (name == "string" || name == "date") return Value(elementText(node));
    if (name == "integer") return Value(parseInteger(elementText(node)));
    if (name == "real") return Value(parseReal(elementText(node)));
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    // Decoded bytes become an ordinary string Value, so afterwards a <data> cannot be told from a
    // <string>. writeNode() relies on this for strings that XML text cannot carry.
    if (name == "data") return Value(decodeBase64(elementText(node)));
    throw ReadError{"unknown element <" + std::string(name) + ">"};
}

std::size_t lineOfOffset(std::span<const std::uint8_t> bytes, std::ptrdiff_t offset) {
    std::size_t line = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(bytes.size()); ++i) {
        if (bytes[static_cast<std::size_t>(i)] == '\n') ++line;
    }
    return line;
}

std::string encodeBase64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Four characters for each group of three bytes, counting a started group as whole: 4 bytes
    // need (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    // A short last group is filled with zero bits and padded with "=". A single "M" (77) becomes
    // 77 << 16, whose first two digits are 19 and 16, giving "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = (group << 8) | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            text.push_back(j <= count ? kDigits[(group >> (18 - 6 * j)) & 0x3F] : '=');
    }
    return text;
}

// The code point of the UTF-8 sequence at text[at] and its length; length 0 when the bytes are no valid
// sequence (overlong forms and surrogates included).
std::pair<char32_t, std::size_t> utf8At(std::string_view text, std::size_t at) {
    // Requires at to be inside the text. The unsigned char matters: with a signed char, bytes from
    // 0x80 up would be negative and compare wrongly below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    // Leads from 0x80 to 0xBF are continuation bytes and cannot start a sequence, hence length 0.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) return {0, 0};
    // The mask drops the length marker of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For C3 A9 that leaves 3, and (3 << 6) | 0x29 is 0xE9.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by length: the smallest code point that needs so many bytes. C0 80 decodes to 0,
    // below 0x80, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, length};
}

// Whether an XML reader gives the text back byte for byte: valid UTF-8 of characters XML 1.0 allows, and no
// carriage return, which every reader turns into a line feed.
bool survivesXmlText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = utf8At(text, at);
        if (length == 0) return false;
        const bool allowed = c == '\t' || c == '\n' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
        if (!allowed) return false;
        at += length;
    }
    return true;
}

void writeNode(pugi::xml_node parent, const Value& value);

void writeDict(pugi::xml_node parent, const ValueMap& map) {
    auto dict = parent.append_child("dict");
    for (const auto& [key, child] : map) {
        // The key is left out together with its null value. writeNode() writes nothing for a null,
        // so a lone key would make readDict() take the next <key> as its value and fail.
        if (child.isNull()) continue;
        dict.append_child("key").append_child(pugi::node_pcdata).set_value(key.c_str());
        writeNode(dict, child);
    }
}

void writeText(pugi::xml_node parent, const char* element, const std::string& text) {
    auto node = parent.append_child(element);
    // An empty text gives an element without children, which elementText() reads back as "".
    // Escaping of characters such as "&" is left to pugixml when it saves.
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

void writeNode(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
        case Value::Type::Null:
            // A null inside an array leaves no trace, so the elements after it come back one index
            // lower. A null root gives an empty <plist>, which readBytes() refuses.
            return;
        case Value::Type::Boolean:
            parent.append_child(value.asBool() ? "true" : "false");
            return;
        case Value::Type::Integer:
            writeText(parent, "integer", value.asString());
            return;
        case Value::Type::Real:
            writeText(parent, "real", value.asString());
            return;
        case Value::Type::String:
            // A <string> would lose such bytes (a NUL ends it); <data> reads back as the same string.
            if (survivesXmlText(value.asString())) {
                writeText(parent, "string", value.asString());
            } else {
                writeText(parent, "data", encodeBase64(value.asString()));
            }
            return;
        case Value::Type::Vector: {
            auto array = parent.append_child("array");
            for (const auto& child : value.asValueVector()) writeNode(array, child);
            return;
        }
        case Value::Type::Map:
            writeDict(parent, value.asValueMap());
            return;
    }
}

}  // namespace

// On failure returns nullopt and, if error is given, the reason; on success error is left
// untouched. The Value holds its own copies of the text, so neither bytes nor the document needs
// to outlive the call.
std::optional<Value> Plist::readBytes(std::span<const std::uint8_t> bytes, std::string* error) {
    auto fail = [error](std::string message) -> std::optional<Value> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    pugi::xml_document document;
    // By default pugixml drops text made only of whitespace. The extra flag keeps it where it is
    // an element's only child, so <string> </string> reads as one space rather than as empty.
    const auto parsed = document.load_buffer(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (!parsed) {
        std::ostringstream message;
        message << "XML error at line " << lineOfOffset(bytes, parsed.offset) << ": " << parsed.description();
        return fail(message.str());
    }
    const auto root = document.document_element();
    if (!root || std::string_view(root.name()) != "plist")
        return fail("not a property list (no <plist> root)");
    // Only the first element under <plist> is read; anything after it is ignored.
    auto top = root.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) return fail("empty <plist>");
    try {
        return readNode(top, 0);
    } catch (const ReadError& problem) {
        return fail(problem.message);
    }
}

std::optional<Value> Plist::readString(std::string_view text, std::string* error) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return readBytes(std::span<const std::uint8_t>(bytes, text.size()), error);
}

std::optional<Value> Plist::readFile(const std::string& filename, std::string* error) {
    const auto data = FileUtils::getInstance().getDataFromFile(filename);
    if (!data) {
        if (error) *error = "cannot read " + filename;
        return std::nullopt;
    }
    // Collected separately so that the file name can be put in front of the reason.
    std::string reason;
    auto value = readBytes(*data, &reason);
    if (!value && error) *error = filename + ": " + reason;
    return value;
}

// A missing file, a damaged one and one of another type all give an empty map and a log line, so a
// caller that must tell them apart uses readFile().
ValueMap Plist::getValueMapFromFile(const std::string& filename) {
    std::string error;
    auto value = readFile(filename, &error);
    if (!value) {
        logf("plist %s", error.c_str());
        return {};
    }
    if (value->getType() != Value::Type::Map) {
        logf("plist %s: not a dictionary", filename.c_str());
        return {};
    }
    return std::move(value->asValueMap());
}

ValueVector Plist::getValueVectorFromFile(const std::string& filename) {
    std::string error;
    auto value = readFile(filename, &error);
    if (!value) {
        logf("plist %s", error.c_str());
        return {};
    }
    if (value->getType() != Value::Type::Vector) {
        logf("plist %s: not an array", filename.c_str());
        return {};
    }
    return std::move(value->asValueVector());
}

std::string Plist::toXml(const Value& root) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    auto plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    // The root goes directly under <plist>, where readBytes() looks for it.
    writeNode(plist, root);
    std::ostringstream out;
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// fullPath is used as given, not looked up in the search path as readFile() does. The whole text
// is built in memory first, and the old file stays until the new one is complete.
bool Plist::writeFile(const Value& root, const std::string& fullPath, const std::string& backupPath) {
    return FileUtils::getInstance().writeStringToFile(toXml(root), fullPath, backupPath);
}

}  // namespace engine
