#pragma once

// Which dungeons the dungeon selection lists: every cleared one and the next, at most kMaxListed.
struct DungeonListing {
    static constexpr int kMaxListed = 15;

    // How many dungeon rows the list shows when cleared of them are cleared in the current mode.
    static int listedCount(int cleared, int dungeons);
};
