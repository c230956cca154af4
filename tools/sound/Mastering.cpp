#include "tools/sound/Mastering.h"

#include <algorithm>
#include <cmath>

#include "tools/sound/ChipSynth.h"
#include "tools/sound/Loudness.h"

namespace assetgen {

namespace {

constexpr double kLookAhead = 0.004;  // seconds the limiter sees a peak coming
constexpr double kRelease = 0.12;     // seconds it takes to let go again

double ratio(double decibels) {
    return std::pow(10.0, decibels / 20);
}

// The smallest gain that keeps every sample under `limit`, spread over the look-ahead window on both
// sides and released smoothly, so the gain never steps.
std::vector<float> limiterGain(const std::vector<float>& samples, double limit, bool loops) {
    const auto n = static_cast<long>(samples.size());
    const long reach = static_cast<long>(kLookAhead * ChipSynth::kSampleRate);
    auto at = [&](long i) { return loops ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1); };
    std::vector<float> need(samples.size(), 1.0f);
    for (long i = 0; i < n; ++i) {
        const double peak = std::fabs(samples[static_cast<std::size_t>(i)]);
        if (peak <= limit) continue;
        const auto g = static_cast<float>(limit / peak);
        for (long k = -reach; k <= reach; ++k) {
            float& slot = need[static_cast<std::size_t>(at(i + k))];
            slot = std::min(slot, g);
        }
    }
    // Release: the gain rises back at a fixed rate (two passes round a loop to settle the wrap).
    const double step = 1.0 / (kRelease * ChipSynth::kSampleRate);
    std::vector<float> gain = need;
    double level = 1.0;
    for (int pass = 0; pass < (loops ? 2 : 1); ++pass)
        for (long i = 0; i < n; ++i) {
            level = std::min<double>(need[static_cast<std::size_t>(i)], level + step);
            gain[static_cast<std::size_t>(i)] = static_cast<float>(level);
        }
    level = 1.0;
    // Attack: a backwards pass with the same slope, so the gain falls smoothly before each peak.
    for (int pass = 0; pass < (loops ? 2 : 1); ++pass)
        for (long i = n - 1; i >= 0; --i) {
            level = std::min<double>(gain[static_cast<std::size_t>(i)], level + step * 8);
            gain[static_cast<std::size_t>(i)] = static_cast<float>(level);
        }
    return gain;
}

}  // namespace

void Mastering::apply(std::vector<float>& samples, Target target, bool loops) {
    const int rate = ChipSynth::kSampleRate;
    // Limiting takes a little loudness away, so gain and limiter take turns until both hold.
    for (int round = 0; round < 4; ++round) {
        const double loudness = Loudness::integrated(samples, rate);
        if (!std::isfinite(loudness)) return;
        const auto gain = static_cast<float>(ratio(target.lufs - loudness));
        for (float& s : samples) s *= gain;
        const double peak = Loudness::truePeak(samples, rate);
        if (peak <= target.ceiling) return;
        // Sample peaks are held a little under the ceiling, which leaves room for the peaks between samples.
        const std::vector<float> g = limiterGain(samples, ratio(target.ceiling - 0.3 - 0.3 * round), loops);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= g[i];
        if (std::fabs(Loudness::integrated(samples, rate) - target.lufs) < 0.1) return;
    }
}

}  // namespace assetgen
