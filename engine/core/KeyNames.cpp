/*
 * Turns key names into codes through one small table, ignoring case, and lists the same table for
 * messages.
 */
#include "engine/core/KeyNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// The size is spelled out, so adding a row means raising 13 as well. Names may share a code, as
// Return and Enter do.
constexpr std::array<std::pair<const char*, KeyCode>, 13> kNames = {{
    {"Escape", KeyCode::Escape},
    {"Backspace", KeyCode::Escape},
    {"F11", KeyCode::F11},
    {"Return", KeyCode::Enter},
    {"Enter", KeyCode::Enter},
    {"space", KeyCode::Space},
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
    {"Tab", KeyCode::Tab},
    {"BackTab", KeyCode::BackTab},
    {"AndroidBack", KeyCode::Back},
}};

std::string lowered(const std::string& text) {
    std::string out = text;
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<KeyCode> KeyNames::codeFor(const std::string& name) {
    const std::string wanted = lowered(name);
    for (const auto& [known, code] : kNames) {
        // Both sides are lowered, so "SPACE" finds "space"; an empty name matches no row.
        if (lowered(known) == wanted) return code;
    }
    return std::nullopt;
}

std::string KeyNames::known() {
    std::string out;
    for (const auto& [known, code] : kNames) {
        if (!out.empty()) out += ", ";
        out += known;
    }
    return out;
}

}  // namespace engine
