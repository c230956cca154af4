/*
 * Compares melodies through the notes of the lead voice alone. Both measures start from leadLine:
 * one turns the line into relative steps and compares sets of them, the other matches notes of a
 * loop's two halves by time and pitch.
 */
#include "tools/sound/ThemeCompare.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace assetgen {

namespace {

std::vector<Note> leadLine(const Score& score) {
    std::vector<Note> lead;
    for (const Note& n : score.notes)
        if (n.voice == Voice::Lead) lead.push_back(n);
    // Sorted by start, because the steps between neighbours mean something only in playing order.
    std::sort(lead.begin(), lead.end(), [](const Note& x, const Note& y) { return x.start < y.start; });
    return lead;
}

using Token = std::pair<int, int>;  // semitones from the previous note, log2 of the onset-gap ratio
using Gram = std::tuple<Token, Token, Token, Token>;

// A token needs three notes and a gram four tokens, so a gram spans six notes and a shorter line
// gives an empty set. Repeated grams count once.
std::set<Gram> fourGrams(const Score& score) {
    const std::vector<Note> lead = leadLine(score);
    std::vector<Token> tokens;
    for (std::size_t i = 2; i < lead.size(); ++i) {
        const double gap = lead[i].start - lead[i - 1].start, before = lead[i - 1].start - lead[i - 2].start;
        // A gap of 0.25 after one of 0.5 gives log2(0.5) = -1. Notes that start together have a
        // gap of 0, for which the ratio is unusable, so the rhythm becomes 0.
        const int rhythm = before > 0 && gap > 0 ? static_cast<int>(std::lround(std::log2(gap / before))) : 0;
        tokens.emplace_back(lead[i].midi - lead[i - 1].midi, rhythm);
    }
    std::set<Gram> grams;
    for (std::size_t i = 3; i < tokens.size(); ++i)
        grams.insert({tokens[i - 3], tokens[i - 2], tokens[i - 1], tokens[i]});
    return grams;
}

}  // namespace

double ThemeCompare::melodySimilarity(const Score& a, const Score& b) {
    const std::set<Gram> x = fourGrams(a), y = fourGrams(b);
    if (x.empty() || y.empty()) return 0;
    std::size_t shared = 0;
    for (const Gram& g : x) shared += y.count(g);
    // Shared grams are in both sizes, so they are subtracted once: 10 and 8 grams with 6 shared
    // give 6 / 12 = 0.5.
    return static_cast<double>(shared) / static_cast<double>(x.size() + y.size() - shared);
}

double ThemeCompare::halfRepeat(const Score& loop) {
    const double half = loop.length / 2;
    // Rounding to milliseconds lets starts that differ by tiny floating-point errors still match.
    std::set<std::pair<long, int>> first;  // (start in milliseconds, pitch)
    std::vector<std::pair<long, int>> second;
    for (const Note& n : leadLine(loop)) {
        if (n.start < half)
            first.insert({std::lround(n.start * 1000), n.midi});
        else
            second.push_back({std::lround((n.start - half) * 1000), n.midi});
    }
    if (second.empty()) return 0;
    std::size_t repeated = 0;
    for (const auto& note : second) repeated += first.count(note);
    return static_cast<double>(repeated) / static_cast<double>(second.size());
}

}  // namespace assetgen
