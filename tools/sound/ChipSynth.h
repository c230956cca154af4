#pragma once
#include <cstdint>
#include <vector>

#include "tools/sound/Score.h"

namespace assetgen {

// A small chiptune synthesiser: pulse, triangle and noise voices with envelopes, mixed to mono.
class ChipSynth {
  public:
    static constexpr int kSampleRate = 44100;

    // A looping score is rendered three times over and the middle pass kept, so its first samples
    // carry the tails of its own last notes: the samples are exactly periodic and loop without a seam.
    static std::vector<float> render(const Score& score);
    // Scales to a fixed peak, so every piece is equally loud and never clips.
    static void normalise(std::vector<float>& samples, float peak);
    // 16-bit signed little-endian samples.
    static std::vector<std::int16_t> toPcm16(const std::vector<float>& samples);
};

}  // namespace assetgen
