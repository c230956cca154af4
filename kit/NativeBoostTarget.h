#pragma once

// A screen with a boost window that a watched rewarded video refreshes (the dungeon selection). The
// reward entry points reach it through its main layer, which lives in a folder above this one.
class NativeBoostTarget {
  public:
    enum class Boost { Exp, Money };

    virtual ~NativeBoostTarget() = default;
    // Whether the window open on the screen now is the window of that boost. A reward refreshes only its
    // own boost's window: on any other window the count and the use button belong to something else. A
    // screen that keeps one window for both boosts leaves this as it is.
    virtual bool isBoostWindowOpen(Boost) const { return true; }
    virtual void showExpBoostAdTimeLabel() = 0;
    virtual void showMoneyBoostAdTimeLabel() = 0;
};
