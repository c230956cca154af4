#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/BreakOpportunities.h"
#include "engine/media/Label.h"
#include "engine/media/TextLayout.h"

// Where a wrapped label broke a line inside a word of Japanese ("お金と武器強化" / "石が"). The line
// breaker's phrase data says where a phrase ends, and a break anywhere else parts a word from its particle;
// its dictionary takes a compound of kanji (武器強化石) or a katakana word for several phrases, so a break
// between two kanji or two katakana counts as inside a word too. Breaks written into the text and breaks
// beside Latin words or digits are the text's own. Each split is returned as the paragraph with "／" where it
// broke; the breaks listed in kReadAndAccepted were read and part two words (複数／持てない).
inline std::vector<std::string> splitsInsidePhrases(const engine::Label& label) {
    static const std::vector<std::u32string> kReadAndAccepted = {U"複数／持"};
    const auto japanese = [](char32_t c) { return c >= 0x3000; };
    const auto kanji = [](char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || c == U'々'; };
    const auto katakana = [](char32_t c) { return c >= 0x30A1 && c <= 0x30FA; };
    const auto sameScript = [&](char32_t a, char32_t b) {
        return (kanji(a) && kanji(b)) || (katakana(a) && (katakana(b) || b == U'ー'));
    };
    std::vector<std::string> splits;
    const std::u32string text = engine::TextLayout::decodeUtf8(label.getString());
    const auto& lines = label.getLines();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t at = lines[i].begin;
        if (at == 0 || at >= text.size() || text[at - 1] == U'\n') continue;
        if (!japanese(text[at - 1]) || !japanese(text[at])) continue;
        const std::size_t newline = text.rfind(U'\n', at - 1);
        const std::size_t start = newline == std::u32string::npos ? 0 : newline + 1;
        const std::size_t end = std::min(text.find(U'\n', at), text.size());
        const std::u32string_view paragraph(text.data() + start, end - start);
        const bool phraseEnd = engine::BreakOpportunities(paragraph).quality(at - start) ==
                               engine::BreakOpportunities::Quality::Phrase;
        if (phraseEnd && !sameScript(text[at - 1], text[at])) continue;
        const std::u32string around =
            text.substr(at - std::min<std::size_t>(at - start, 2), std::min<std::size_t>(at - start, 2)) +
            U"／" + text[at];
        if (phraseEnd &&
            std::find(kReadAndAccepted.begin(), kReadAndAccepted.end(), around) != kReadAndAccepted.end())
            continue;
        splits.push_back(engine::TextLayout::encodeUtf8(text.substr(start, at - start)) + "／" +
                         engine::TextLayout::encodeUtf8(text.substr(at, end - at)));
    }
    return splits;
}
