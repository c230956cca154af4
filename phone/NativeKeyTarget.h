#pragma once

// A screen that grants an extra treasure key after a watched rewarded video (the result screen).
class NativeKeyTarget {
  public:
    virtual ~NativeKeyTarget() = default;
    virtual void removeMovieBtn() = 0;
    virtual void addKeyNum(int n) = 0;
};
