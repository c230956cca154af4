#pragma once
#include "tools/sound/Score.h"

namespace assetgen {

// Compares tunes by their notes rather than their sound, so tempo, key and mixing do not hide a copy.
class ThemeCompare {
  public:
    // Share of four-note turns (interval and rhythm ratio each, so transposed or faster copies still
    // match) the two lead lines have in common, as a Jaccard index: 1 for the same tune, near 0 for
    // unrelated ones.
    static double melodySimilarity(const Score& a, const Score& b);
    // Share of the second half's lead notes that the first half plays at the same place and pitch:
    // 1 when a loop is a tune played twice.
    static double halfRepeat(const Score& loop);
};

}  // namespace assetgen
