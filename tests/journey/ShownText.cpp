/*
 * Matches a label against a sentence with numbered blanks and extracts what fills them. blanks()
 * translates the sentence, has piecesOf() cut it into literal text and blanks, and walks the label
 * from left to right with one position. numbers() and is() build on that result, so all three
 * agree on what counts as a match.
 */
#include "tests/journey/ShownText.h"

#include <algorithm>

#include "kit/Language.h"

namespace {

struct Piece {
    std::string literal;
    int blank = -1;  // the blank's number, or -1 for literal text
};

// "Got {0} G" -> "Got ", {0}, " G".
std::vector<Piece> piecesOf(const std::string& sentence) {
    // Literal text is gathered character by character and flushed when a blank or the end is
    // reached, so no empty literal is stored.
    std::vector<Piece> pieces;
    std::string literal;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        const std::size_t close = sentence[i] == '{' ? sentence.find('}', i) : std::string::npos;
        const std::string inside = close == std::string::npos ? "" : sentence.substr(i + 1, close - i - 1);
        // Braces count as a blank only around digits; "{}", "{x}" or an unclosed brace stays
        // literal text.
        const bool blank = !inside.empty() && std::all_of(inside.begin(), inside.end(),
                                                          [](char c) { return c >= '0' && c <= '9'; });
        if (!blank) {
            literal += sentence[i];
            continue;
        }
        if (!literal.empty()) pieces.push_back({literal});
        literal.clear();
        pieces.push_back({"", std::stoi(inside)});
        i = close;
    }
    if (!literal.empty()) pieces.push_back({literal});
    return pieces;
}

// Skips commas between digits, so "1,230" grows as 1, 12, 123, 1230. Empty text, a comma at either
// end, a sign or a space gives nullopt.
std::optional<std::uint64_t> numberOf(const std::string& text) {
    if (text.empty() || text.front() == ',' || text.back() == ',') return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c == ',') continue;
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::vector<std::string>> ShownText::blanks(const std::string& shown,
                                                          const std::string& sentence) {
    const std::vector<Piece> pieces = piecesOf(Language::translate(sentence));
    std::vector<std::string> filled;
    std::size_t at = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (piece.blank < 0) {
            // A label that ends early compares as unequal, so at never passes the end of shown.
            if (shown.compare(at, piece.literal.size(), piece.literal) != 0) return std::nullopt;
            at += piece.literal.size();
            continue;
        }
        // A blank runs to the next literal text (the sentence's end for the last piece).
        const bool last = i + 1 == pieces.size();
        // Searching from at + 1 gives every blank at least one character. For "Got 1,230 G" and
        // "Got {0} G", at is 4 and " G" is found at 9, so the blank is "1,230".
        const std::size_t end = last ? shown.size() : shown.find(pieces[i + 1].literal, at + 1);
        if (end == std::string::npos || end <= at) return std::nullopt;
        // A translation may order its blanks differently, so they are stored by number. A number
        // the sentence skips stays an empty string, which makes numbers() fail.
        if (filled.size() <= static_cast<std::size_t>(piece.blank)) filled.resize(piece.blank + 1);
        filled[piece.blank] = shown.substr(at, end - at);
        at = end;
    }
    // Text left over after the last piece means another sentence: "Got 5 G!" does not match "Got
    // {0} G".
    if (at != shown.size()) return std::nullopt;
    return filled;
}

std::optional<std::vector<std::uint64_t>> ShownText::numbers(const std::string& shown,
                                                             const std::string& sentence) {
    const std::optional<std::vector<std::string>> filled = blanks(shown, sentence);
    if (!filled) return std::nullopt;
    std::vector<std::uint64_t> values;
    for (const std::string& text : *filled) {
        const std::optional<std::uint64_t> value = numberOf(text);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

bool ShownText::is(const std::string& shown, const std::string& sentence) {
    return blanks(shown, sentence).has_value();
}

std::string ShownText::name(const std::string& context, const std::string& japanese) {
    return Language::translate(context, japanese);
}
