#pragma once
#include <vector>

namespace assetgen {

// Loudness after ITU-R BS.1770 (K-weighted, gated), as libebur128 measures it, for mono 44.1 kHz sound.
class Loudness {
  public:
    // Integrated loudness in LUFS. A sound shorter than one 400 ms gating block is measured over its
    // own length, so a short click is judged by how loud it is while it sounds. -inf for silence.
    static double integrated(const std::vector<float>& samples, int sampleRate);
    // The highest inter-sample peak (4x oversampled) in dBTP.
    static double truePeak(const std::vector<float>& samples, int sampleRate);
};

}  // namespace assetgen
