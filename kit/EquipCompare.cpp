/*
 * Writes an old and a new value as one text and tints only the part after the arrow. The tint
 * range is found by searching the label's finished text, so it works for any label containing the
 * arrow. Positions are counted in characters, not bytes, which is why the UTF-8 is decoded first.
 */
#include "kit/EquipCompare.h"

#include "engine/media/Label.h"
#include "kit/GameLabel.h"

namespace {

constexpr const char32_t* kArrow = U"→ ";

// The lead byte gives the number of following bytes, each adding six bits. For "→", E2 86 92:
// extra is 2, the lead keeps 2, then 2 * 64 + 6 = 134 and 134 * 64 + 18 = 8594, which is U+2192. A
// sequence cut off at the end yields a partial value without reading past the text.
std::u32string codepoints(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(value);
        i += extra + 1;
    }
    return out;
}

}  // namespace

std::string EquipCompare::text(int oldValue, int newValue, bool plusSign) {
    const std::string sign = plusSign ? "+" : "";
    return sign + std::to_string(oldValue) + " → " + sign + std::to_string(newValue);
}

engine::Color3B EquipCompare::color(int oldValue, int newValue) {
    if (newValue > oldValue) return engine::Color3B::GREEN;
    if (newValue < oldValue) return engine::Color3B::RED;
    return engine::Color3B::WHITE;
}

engine::Label* EquipCompare::createLabel(int oldValue, int newValue, bool plusSign, float size) {
    engine::Label* label = GameLabel::create(text(oldValue, newValue, plusSign), size);
    colourNewValue(label, oldValue, newValue);
    return label;
}

void EquipCompare::colourNewValue(engine::Label* label, int oldValue, int newValue) {
    colourAfterArrow(label, color(oldValue, newValue));
}

void EquipCompare::colourAfterArrow(engine::Label* label, const engine::Color3B& colour) {
    if (label == nullptr) return;
    const std::u32string chars = codepoints(label->getString());
    const std::size_t arrow = chars.find(kArrow);
    if (arrow == std::u32string::npos) return;
    // In "10 → 12" the arrow is at 3 and kArrow has 2 characters, so 5 to 6 are coloured; byte
    // offsets would give 7 to 8. A plus sign before the new value is coloured with it.
    const int first = static_cast<int>(arrow + std::char_traits<char32_t>::length(kArrow));
    label->setCharColorRange(first, static_cast<int>(chars.size()) - 1, colour);
}
