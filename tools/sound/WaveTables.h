#pragma once
#include <array>
#include <vector>

namespace assetgen {

enum class Wave { Pulse25, Pulse12, Square, Triangle, Saw };

// Band-limited single-cycle tables, one per semitone of fundamental. Each table holds only the partials
// that stay under the band edge at the top of its semitone (with room for vibrato), rolled off gently
// above 6 kHz, and no DC term, so the voices neither alias nor drift off zero.
class WaveTables {
  public:
    static constexpr int kSize = 4096;
    static constexpr int kBands = 120;

    // Built once on first use (thread-safe); read-only afterwards.
    static const WaveTables& shared();

    // The band whose table may play a fundamental up to `frequency` without aliasing.
    static int bandFor(double frequency);
    // One sample at phase (any real number; only its fraction counts), linearly interpolated.
    float sample(Wave wave, int band, double phase) const;

  private:
    WaveTables();
    std::array<std::vector<float>, 5> m_tables;  // per wave: kBands tables of kSize + 1 samples
};

}  // namespace assetgen
