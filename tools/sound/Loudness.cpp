/*
 * Measures a mono sample buffer with libebur128. Each query builds a fresh meter through
 * measure(), feeds it the whole buffer and reads one figure; empty input or a library error gives
 * minus infinity.
 */
#include "tools/sound/Loudness.h"

#include <ebur128.h>

#include <cmath>
#include <limits>
#include <memory>

namespace assetgen {

namespace {

using Meter = std::unique_ptr<ebur128_state, void (*)(ebur128_state*)>;

Meter measure(const std::vector<float>& samples, int sampleRate, int mode) {
    // ebur128_destroy wants the address of the pointer, hence the lambda. The mode must cover the
    // figure asked for later.
    Meter meter(ebur128_init(1, static_cast<unsigned long>(sampleRate), mode),
                [](ebur128_state* s) { ebur128_destroy(&s); });
    if (meter && !samples.empty()) {
        ebur128_add_frames_float(meter.get(), samples.data(), samples.size());
    }
    return meter;
}

}  // namespace

double Loudness::integrated(const std::vector<float>& samples, int sampleRate) {
    const double silence = -std::numeric_limits<double>::infinity();
    const Meter meter = measure(samples, sampleRate, EBUR128_MODE_I);
    if (!meter || samples.empty()) return silence;
    double lufs = silence;
    // Rounds down, so 40 samples at 44100 Hz give 0, which is raised to 1 below.
    const auto milliseconds = static_cast<unsigned long>(1000.0 * samples.size() / sampleRate);
    // Shorter sounds fit the meter's own 400 ms momentary window.
    if (milliseconds >= 400) {
        if (ebur128_loudness_global(meter.get(), &lufs) != EBUR128_SUCCESS) return silence;
    } else if (ebur128_loudness_window(meter.get(), std::max(1ul, milliseconds), &lufs) != EBUR128_SUCCESS) {
        return silence;
    }
    return lufs;
}

double Loudness::truePeak(const std::vector<float>& samples, int sampleRate) {
    const Meter meter = measure(samples, sampleRate, EBUR128_MODE_TRUE_PEAK);
    double peak = 0;
    if (!meter || samples.empty() || ebur128_true_peak(meter.get(), 0, &peak) != EBUR128_SUCCESS)
        return -std::numeric_limits<double>::infinity();
    // The floor keeps the logarithm finite: a peak of 0 gives -240, a peak of 1 gives 0.
    return 20 * std::log10(std::max(peak, 1e-12));
}

}  // namespace assetgen
