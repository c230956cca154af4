#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/BreakOpportunities.h"
#include "engine/media/Label.h"
#include "engine/media/TextLayout.h"

// Where a wrapped label broke a line of Japanese inside a phrase ("お金と武器強化" / "石が"): the line
// breaker's phrase data (BreakOpportunities, which also keeps runs of kanji and of katakana whole) says where
// phrases end, and a break anywhere else parts a word from its particle or a compound. Breaks written into
// the text and breaks beside Latin words or digits are the text's own. Each split is returned as the
// paragraph with "／" where it broke.
inline std::vector<std::string> splitsInsidePhrases(const engine::Label& label) {
    const auto japanese = [](char32_t c) { return c >= 0x3000; };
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
        if (engine::BreakOpportunities(paragraph).quality(at - start) ==
            engine::BreakOpportunities::Quality::Phrase)
            continue;
        splits.push_back(engine::TextLayout::encodeUtf8(text.substr(start, at - start)) + "／" +
                         engine::TextLayout::encodeUtf8(text.substr(at, end - at)));
    }
    return splits;
}
