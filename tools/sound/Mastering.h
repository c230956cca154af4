#pragma once
#include <vector>

namespace assetgen {

// Sets a piece to a loudness target under a true-peak ceiling. Loudness is matched by one gain; only
// when that gain would push a peak over the ceiling does a look-ahead limiter hold those few peaks down.
class Mastering {
  public:
    struct Target {
        double lufs;     // integrated loudness to reach
        double ceiling;  // dBTP no peak may pass
    };
    // A looping piece is limited as a circle, so the limiter's gain at the start follows from the end.
    static void apply(std::vector<float>& samples, Target target, bool loops);
};

}  // namespace assetgen
