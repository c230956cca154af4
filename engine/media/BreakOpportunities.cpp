/*
 * Grades the places inside a text where a line may wrap, by combining three ICU break iterators.
 * The line iterator decides which places are allowed at all; the word and phrase iterators can
 * only raise the grade of a place it allowed. The text is converted to UTF-16 for ICU, and each
 * boundary found is mapped back to a code-point index. The iterators are shared by all texts and
 * hold the text being scanned, so two scans must not overlap. Two further tests classify single
 * characters by their Unicode line-break class.
 */
#include "engine/media/BreakOpportunities.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <memory>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The iterators are costly to build (the phrase one loads a dictionary) and the game has one thread, so each
// is built once and reused for every label.
class BreakIterators {
  public:
    static BreakIterators& get() {
        static BreakIterators iterators;
        return iterators;
    }

    // Each pointer may be null when its rules could not be loaded. The iterators stay owned by
    // this object.
    icu::BreakIterator* line() { return m_line.get(); }
    icu::BreakIterator* word() { return m_word.get(); }
    icu::BreakIterator* phrase() { return m_phrase.get(); }

  private:
    BreakIterators() {
        m_line = make("ja@lb=strict", true);
        m_word = make("ja", false);
        m_phrase = make("ja@lb=strict;lw=phrase", true);
    }

    static std::unique_ptr<icu::BreakIterator> make(const char* locale, bool lines) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> iterator(
            lines ? icu::BreakIterator::createLineInstance(icu::Locale(locale), status)
                  : icu::BreakIterator::createWordInstance(icu::Locale(locale), status));
        if (U_FAILURE(status)) {
            logf("text layout: no %s break rules for \"%s\" (%s); wrapping falls back to any character",
                 lines ? "line" : "word", locale, u_errorName(status));
            return nullptr;
        }
        return iterator;
    }

    std::unique_ptr<icu::BreakIterator> m_line;
    std::unique_ptr<icu::BreakIterator> m_word;
    std::unique_ptr<icu::BreakIterator> m_phrase;
};

// Surrogates are not characters on their own, so they are refused along with values past the end
// of Unicode.
bool isValidCodePoint(char32_t c) {
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// The text in UTF-16 for ICU, with the code-point index of every UTF-16 offset (and of the end).
struct Utf16Text {
    icu::UnicodeString units;
    // Holds one entry per UTF-16 unit plus one for the end. For "a", U+1F600, "b" the units number
    // 4 and the entries are 0, 1, 1, 2, 3, since the middle character takes two units.
    std::vector<std::size_t> codePointAt;

    explicit Utf16Text(std::u32string_view text) {
        codePointAt.reserve(text.size() + 1);
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The replacement character takes one unit, so an invalid value still has a position
            // of its own and later indexes stay aligned.
            const char32_t c = isValidCodePoint(text[i]) ? text[i] : 0xFFFD;
            units.append(static_cast<UChar32>(c));
            while (codePointAt.size() < static_cast<std::size_t>(units.length())) codePointAt.push_back(i);
        }
        codePointAt.push_back(text.size());
    }
};

// Calls mark(index) for every boundary the iterator finds inside the text.
template <typename Mark>
void forEachBoundary(icu::BreakIterator* iterator, const Utf16Text& text, Mark mark) {
    // Without this iterator no place is marked, and the grades from the others stand.
    if (!iterator) return;
    iterator->setText(text.units);
    for (int32_t at = iterator->first(); at != icu::BreakIterator::DONE; at = iterator->next()) {
        // ICU also reports the start and the end of the text as boundaries. Skipping them keeps
        // every marked index within 1 and size - 1, so callers can index their vectors with it
        // directly.
        if (at <= 0 || at >= text.units.length()) continue;
        mark(text.codePointAt[static_cast<std::size_t>(at)]);
    }
}

// ICU's phrase data takes a run of kanji or of katakana for several phrases (武器強化|石, 大|金槌); a break
// inside one parts a compound word, so it counts as a word break only.
bool insideCompound(char32_t before, char32_t after) {
    if (!isValidCodePoint(before) || !isValidCodePoint(after)) return false;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode first = uscript_getScript(static_cast<UChar32>(before), &status);
    const UScriptCode second = uscript_getScript(static_cast<UChar32>(after), &status);
    if (U_FAILURE(status)) return false;
    return first == second && (first == USCRIPT_HAN || first == USCRIPT_KATAKANA);
}

}  // namespace

BreakOpportunities::BreakOpportunities(std::u32string_view text) : m_quality(text.size(), Quality::None) {
    // Fewer than two code points leave no place between characters, so the iterators are not even
    // built for such a text.
    if (text.size() < 2) return;
    BreakIterators& iterators = BreakIterators::get();
    const Utf16Text utf16(text);
    // With no line rules every inner place counts as allowed, at the lowest grade, so long text
    // can still wrap.
    if (!iterators.line()) {
        for (std::size_t i = 1; i < text.size(); ++i) m_quality[i] = Quality::Line;
        return;
    }
    forEachBoundary(iterators.line(), utf16, [this](std::size_t i) { m_quality[i] = Quality::Line; });
    std::vector<bool> word(text.size(), false);
    forEachBoundary(iterators.word(), utf16, [&word](std::size_t i) { word[i] = true; });
    std::vector<bool> phrase(text.size(), false);
    forEachBoundary(iterators.phrase(), utf16, [&phrase](std::size_t i) { phrase[i] = true; });
    for (std::size_t i = 1; i < text.size(); ++i) {
        // A word or phrase boundary that the line rules forbid stays None.
        if (m_quality[i] == Quality::None) continue;
        // In 武器強化石 a phrase boundary at index 4 lies between 化 and 石, both kanji, so it is not
        // graded Phrase. It becomes Word if the word iterator also breaks there, and otherwise
        // stays Line.
        if (phrase[i] && !insideCompound(text[i - 1], text[i])) {
            m_quality[i] = Quality::Phrase;
        } else if (word[i]) {
            m_quality[i] = Quality::Word;
        }
    }
}

bool BreakOpportunities::closesText(char32_t c) {
    if (!isValidCodePoint(c)) return false;
    const auto lineBreak =
        static_cast<ULineBreak>(u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK));
    switch (lineBreak) {
        case U_LB_CLOSE_PUNCTUATION:
        case U_LB_CLOSE_PARENTHESIS:
        case U_LB_EXCLAMATION:
        case U_LB_INFIX_NUMERIC:
        case U_LB_NONSTARTER:
        // Small kana and the long-vowel mark ー have this class.
        case U_LB_CONDITIONAL_JAPANESE_STARTER:
        case U_LB_INSEPARABLE:
            return true;
        case U_LB_QUOTATION:
            // Quotation marks share one line-break class, so the general category tells closing
            // from opening: ” is final punctuation and “ is initial. The straight quote is
            // neither, so both closesText and opensText return false for it.
            return u_charType(static_cast<UChar32>(c)) == U_FINAL_PUNCTUATION;
        default:
            return false;
    }
}

bool BreakOpportunities::opensText(char32_t c) {
    if (!isValidCodePoint(c)) return false;
    const auto lineBreak =
        static_cast<ULineBreak>(u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK));
    if (lineBreak == U_LB_OPEN_PUNCTUATION) return true;
    return lineBreak == U_LB_QUOTATION && u_charType(static_cast<UChar32>(c)) == U_INITIAL_PUNCTUATION;
}

}  // namespace engine
