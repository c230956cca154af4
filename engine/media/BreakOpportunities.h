#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Where a run of text (no "\n" in it) may wrap, graded by how well a break there reads. Japanese line-break
// rules in their strict form decide where a break is allowed at all: never before a closing mark, small
// kana or the long-vowel mark, never after an opening mark, never inside a Latin word or a number. Among
// the allowed places, word boundaries from the dictionary keep words such as ゴールド whole, and phrase
// boundaries keep a word with the particle that follows it; a phrase boundary inside a run of kanji or of
// katakana is only a word break, so compounds (武器強化石) stay whole where anything else fits.
class BreakOpportunities {
  public:
    enum class Quality : std::uint8_t { None, Line, Word, Phrase };

    // quality(i) grades a break before text[i], for 0 < i < text.size(); the ends are never graded.
    explicit BreakOpportunities(std::u32string_view text);

    Quality quality(std::size_t index) const {
        return index < m_quality.size() ? m_quality[index] : Quality::None;
    }

    // Marks that read as the tail of what precedes them, so they may hang past the width when no break fits.
    static bool closesText(char32_t c);
    // Marks that belong to what follows them.
    static bool opensText(char32_t c);

  private:
    std::vector<Quality> m_quality;
};

}  // namespace engine
