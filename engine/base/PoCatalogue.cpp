/*
 * Parses gettext PO text line by line into two maps, one keyed by context and id, the other by id
 * alone. read() gathers the strings of one entry and stores them only when the entry closes: at a
 * blank line, at the end of the text, or at a msgctxt or msgid that follows an id. Repeated calls
 * add to the same maps and the first translation of a key stays, so the order of reading matters.
 * The find methods return pointers into these maps.
 */
#include "engine/base/PoCatalogue.h"

#include <optional>

#include "engine/base/Log.h"

namespace engine {
namespace {

// One quoted PO string ("..." with C escapes) at the start of line; nullopt when it is not one.
std::optional<std::string> quoted(std::string_view line) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        char c = line[i];
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash just before the last quote escapes it, which leaves the string without an
        // end, so "abc\" is refused.
        if (++i >= line.size() - 1) return std::nullopt;
        switch (line[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // Dropping the carriage return lets files with CRLF line ends read like those with LF.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

struct Entry {
    std::string context, id, translation;
    bool hasId = false, hasTranslation = false, plural = false;
    std::string* open = nullptr;  // the string continued by the next quoted line
    int line = 0;
};

}  // namespace

int PoCatalogue::read(std::string_view text, const std::string& file) {
    int added = 0;
    Entry entry;
    bool broken = false;
    // Closes the current entry: stores it if it is complete, and resets the state in either case,
    // so that a broken entry does not affect the one after it.
    auto finish = [&] {
        if (!broken && entry.hasId && entry.hasTranslation && !entry.plural && !entry.id.empty() &&
            !entry.translation.empty()) {
            const auto key = std::make_pair(entry.context, entry.id);
            // emplace leaves an existing key alone, so a duplicate neither replaces the first
            // translation nor adds to the count.
            if (m_entries.emplace(key, entry.translation).second) ++added;
            m_anyContext.emplace(entry.id, entry.translation);
        }
        // This also sets open back to nullptr, so a quoted line after a blank one cannot extend
        // the entry just closed.
        entry = Entry{};
        broken = false;
    };
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // On a last line without a newline, end becomes text.size() and start then moves past it,
        // which ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty()) {
            finish();
            continue;
        }
        if (line.front() == '#') continue;
        const std::size_t space = line.find(' ');
        const std::string_view keyword = line.front() == '"' ? std::string_view() : line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view() : trimmed(line.substr(space));
        std::optional<std::string> value = quoted(keyword.empty() ? line : rest);
        if (!value) {
            if (!broken) logWarning("%s:%d: not a PO line, its entry is left out", file.c_str(), number);
            broken = true;
            continue;
        }
        if (keyword.empty()) {
            if (entry.open)
                *entry.open += *value;
            else if (!broken) {
                logWarning("%s:%d: a string continues nothing, its entry is left out", file.c_str(), number);
                broken = true;
            }
            continue;
        }
        if (keyword == "msgctxt") {
            // Entries need no blank line between them: a context that comes after an id belongs to
            // the next entry.
            if (entry.hasId) finish();
            entry.context = *value;
            entry.open = &entry.context;
        } else if (keyword == "msgid") {
            // With no id yet, the entry may already hold the msgctxt for this one, so it must not
            // be reset.
            if (entry.hasId) finish();
            entry.id = *value;
            entry.hasId = true;
            entry.line = number;
            entry.open = &entry.id;
        } else if (keyword == "msgid_plural" || keyword.starts_with("msgstr[")) {
            entry.plural = true;
            entry.open = nullptr;
        } else if (keyword == "msgstr") {
            entry.translation = *value;
            entry.hasTranslation = true;
            entry.open = &entry.translation;
        } else {
            if (!broken) logWarning("%s:%d: unknown keyword, its entry is left out", file.c_str(), number);
            broken = true;
        }
    }
    // The last entry may have no blank line after it.
    finish();
    return added;
}

// The pointer stays valid across later read() calls, because std::map does not move its elements
// and read() only adds.
const std::string* PoCatalogue::find(const std::string& context, const std::string& id) const {
    const auto found = m_entries.find({context, id});
    return found == m_entries.end() ? nullptr : &found->second;
}

const std::string* PoCatalogue::findAnyContext(const std::string& id) const {
    const auto found = m_anyContext.find(id);
    return found == m_anyContext.end() ? nullptr : &found->second;
}

}  // namespace engine
