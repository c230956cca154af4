/*
 * Turns the game's Japanese texts into the chosen language, with one State for the whole process
 * holding the language code and the merged catalogue. Language::use() replaces both, then installs
 * or removes the label filter and points the file lookup at that language's pictures. From then on
 * a label's text goes through filterLabelText() to translate(), which tries the exact text and
 * then the text with its numbers taken out. Code that builds a sentence from parts calls
 * sentence() instead, and its result passes through the filter again when it is put on a label.
 */
#include "kit/Language.h"

#include <cctype>
#include <set>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PoCatalogue.h"
#include "engine/media/Label.h"
#include "engine/media/TextLayout.h"
#include "engine/media/TextureCache.h"

namespace {

const char* const kCatalogueFiles[] = {"screens.po", "story.po", "tables.po"};

struct State {
    std::string code = Language::kJapanese;
    engine::PoCatalogue catalogue;
};

State& state() {
    static State s;
    return s;
}

// Matches ASCII digits alone. The bytes of a multi-byte UTF-8 character are all 0x80 or above, so
// the callers can scan byte by byte without cutting into one.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "HP：11/1,020" -> "HP：{0}/{1}" with numbers {"11", "1,020"}: digit runs, with the thousands commas
// inside them, become numbered placeholders.
std::string withPlaceholders(const std::string& text, std::vector<std::string>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!isDigit(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        // A comma belongs to the number only when a digit follows it: "1,020" is one number, while
        // "3, 4" is two and keeps its comma in the text.
        while (end < text.size() &&
               (isDigit(text[end]) || (text[end] == ',' && end + 1 < text.size() && isDigit(text[end + 1]))))
            ++end;
        // Written before the push, so the size is this number's own index and the first becomes
        // {0}.
        out += "{" + std::to_string(numbers.size()) + "}";
        numbers.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// Each {n} of pattern takes values[n]; a brace that numbers no value stays as written.
std::string fillPlaceholders(const std::string& pattern, const std::vector<std::string>& values) {
    // Values go by index and not by order, so a translation may turn them round: "{1}/{0}" with
    // "11" and "20" gives "20/11". Inserted values are not scanned again, so braces inside them
    // stay.
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                const std::string index = pattern.substr(i + 1, close - i - 1);
                bool number = true;
                for (char c : index) number = number && isDigit(c);
                // An index that is not a number becomes values.size(), which fails the test below,
                // so the brace is copied as written.
                const std::size_t at = number ? std::stoul(index) : values.size();
                if (at < values.size()) {
                    out += values[at];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

// Whether text holds a Japanese letter or mark (kana, kanji, the CJK and full-width punctuation): a text
// without one ("+3 → +4", "HP 11/20", a sentence already made in English) is the same in every language.
bool hasJapanese(const std::string& text) {
    for (const char32_t c : engine::TextLayout::decodeUtf8(text))
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF))
            return true;
    return false;
}

// Once per text and run, at debug: what a translator still has to do (`--verbose` lists it).
void reportUntranslated(const std::string& text) {
    static std::set<std::string> reported;
    if (!reported.insert(text).second) return;
    std::string oneLine;
    // A line break is written as a backslash and an n, to keep each text on one log line.
    for (char c : text) oneLine += c == '\n' ? std::string("\\n") : std::string(1, c);
    engine::logDebug("untranslated: %s", oneLine.c_str());
}

std::string filterLabelText(const std::string& text) {
    return Language::translate(text);
}

// Pictures with words in them are drawn once per language ("locale/<code>/Title/start_btn.png" beside
// "Title/start_btn.png"); the language's own is found first, the Japanese one where it has none.
void usePicturesOf(const std::string& code) {
    engine::FileUtils::getInstance().setLocalizedDirectory(code.empty() ? "" : "locale/" + code + "/");
    engine::TextureCache::getInstance().removeTexturesFoundElsewhere();
}

}  // namespace

bool Language::use(const std::string& code) {
    State& s = state();
    if (code == kJapanese) {
        s.code = kJapanese;
        s.catalogue = engine::PoCatalogue();
        engine::Label::setTextFilter(nullptr);
        usePicturesOf("");
        return true;
    }
    if (code != kEnglish) {
        engine::logWarning("no language \"%s\": the game stays in Japanese", code.c_str());
        return use(kJapanese);
    }
    // The files are read into one local catalogue. A file that is missing costs just its own
    // texts; Japanese is chosen again when nothing at all was read.
    engine::PoCatalogue catalogue;
    for (const char* file : kCatalogueFiles) {
        const std::string name = "locale/" + code + "/" + file;
        const std::optional<std::string> text = engine::FileUtils::getInstance().getStringFromFile(name);
        if (text)
            catalogue.read(*text, name);
        else
            engine::logWarning("the catalogue %s cannot be read: its texts stay in Japanese", name.c_str());
    }
    if (catalogue.size() == 0) {
        engine::logWarning("no %s catalogue could be read: the game stays in Japanese", code.c_str());
        return use(kJapanese);
    }
    s.code = code;
    s.catalogue = std::move(catalogue);
    engine::Label::setTextFilter(&filterLabelText);
    usePicturesOf(code);
    // Counts the stored catalogue, because the local one has been moved from.
    engine::logf("language: %s, %zu texts", code.c_str(), s.catalogue.size());
    return true;
}

const std::string& Language::current() {
    return state().code;
}

std::string Language::translate(const std::string& text) {
    const State& s = state();
    // A text already in English holds no Japanese and leaves here, so the result of sentence() is
    // not looked up or reported a second time by the label filter.
    if (s.code == kJapanese || text.empty() || !hasJapanese(text)) return text;
    // The exact text goes first, so a text with a particular number in it can have a translation
    // of its own.
    if (const std::string* exact = s.catalogue.findAnyContext(text)) return *exact;
    std::vector<std::string> numbers;
    const std::string pattern = withPlaceholders(text, numbers);
    // Without numbers the pattern equals the text, and a second lookup would fail like the first.
    if (numbers.empty()) {
        reportUntranslated(text);
        return text;
    }
    const std::string* translated = s.catalogue.findAnyContext(pattern);
    if (translated) return fillPlaceholders(*translated, numbers);
    // Reports the pattern, so "HP：11/20" and "HP：12/20" make one entry, "HP：{0}/{1}".
    reportUntranslated(pattern);
    return text;
}

std::string Language::translate(const std::string& context, const std::string& text) {
    const State& s = state();
    if (s.code == kJapanese) return text;
    // A text not found under its context may still be found under another one, or by its number
    // pattern.
    if (const std::string* found = s.catalogue.find(context, text)) return *found;
    return translate(text);
}

std::string Language::sentence(const std::string& japanese, const std::vector<std::string>& blanks) {
    const State& s = state();
    // Japanese needs no lookup but still has blanks to fill.
    if (s.code == kJapanese) return fillPlaceholders(japanese, blanks);
    const std::string* translated = s.catalogue.findAnyContext(japanese);
    if (translated == nullptr) reportUntranslated(japanese);
    return fillPlaceholders(translated ? *translated : japanese, blanks);
}
