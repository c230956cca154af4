#pragma once

// A screen with a boost window that a watched rewarded video refreshes (the dungeon selection). The
// reward entry points reach it among the running scene's layers; the screen lives in a folder above.
class NativeBoostTarget {
  public:
    enum class Boost { Exp, Money };

    virtual ~NativeBoostTarget() = default;
    // A video of boost was watched: its item's stock is count now, and running tells whether that boost
    // runs. Only a window of that boost changes (on any other window the count and the use button belong
    // to something else); the use button of a running boost stays inert.
    virtual void refreshBoost(Boost boost, int count, bool running) = 0;
};
