#pragma once

// A screen with a boost window that a watched rewarded video refreshes (the dungeon selection). The
// reward entry points reach it through its main layer, which lives in a folder above this one.
class NativeBoostTarget {
  public:
    virtual ~NativeBoostTarget() = default;
    virtual void showExpBoostAdTimeLabel() = 0;
    virtual void showMoneyBoostAdTimeLabel() = 0;
};
