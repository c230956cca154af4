#pragma once
#include <vector>

namespace assetgen {

// The numbers that stand in for listening: each a plain function of mono samples.
class SoundMeasures {
  public:
    static double dcOffset(const std::vector<float>& samples);
    // Power above `cutoff` Hz over all power, in dB (averaged spectra of windowed frames).
    static double bandShareAbove(const std::vector<float>& samples, int sampleRate, double cutoff);
    // A steady tone's power away from its harmonics (k * fundamental) over the power on them, in dB:
    // the mirror tones an oscillator folds back from above the band edge. Measured on the middle of
    // the tone, clear of attack and release, with a window whose leakage lies far below -100 dB.
    static double aliasing(const std::vector<float>& tone, int sampleRate, double fundamental);
    // |last - first| of a loop, the step a player makes when it wraps.
    static double seamJump(const std::vector<float>& samples);
    // The step between neighbouring samples that only one in a thousand steps exceeds.
    static double typicalLargeStep(const std::vector<float>& samples);
    // Seconds before the sound first reaches `threshold` (linear, e.g. 0.01 for -40 dBFS).
    static double leadingSilence(const std::vector<float>& samples, int sampleRate, double threshold);
    // Pearson correlation of the loop's second half with its first: near 1 when it repeats itself.
    static double halfSimilarity(const std::vector<float>& samples);
};

}  // namespace assetgen
