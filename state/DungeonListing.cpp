/*
 * Computes how many rows the dungeon selection shows.
 */
#include "state/DungeonListing.h"

#include <algorithm>

int DungeonListing::listedCount(int cleared, int dungeons) {
    // With 20 dungeons, 3 cleared give 4 rows and 15 cleared give 14 + 1 = 15.
    return std::min(std::min(cleared, kMaxListed - 1) + 1, dungeons);
}
