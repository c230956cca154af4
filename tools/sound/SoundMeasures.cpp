/*
 * Computes level, spectrum, step and similarity figures from mono samples. The two spectral
 * measures share powerSpectrum, which windows a frame and runs it through FFTW; the others work
 * directly on the samples. Results are returned without changing the input, and the only state
 * kept between calls is the planner lock and a window table per thread.
 */
#include "tools/sound/SoundMeasures.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <mutex>

namespace assetgen {

namespace {

// FFTW's planner is not thread-safe; the executions are.
std::mutex& plannerLock() {
    static std::mutex lock;
    return lock;
}

// Four-term Blackman-Harris: sidelobes under -92 dB, so a strong partial does not leak into the bins
// the aliasing measure counts.
const std::vector<double>& blackmanHarris(std::size_t n) {
    // The table is kept per thread, so it needs no lock. A call with another size rebuilds it in
    // place, which changes what earlier references on that thread see.
    thread_local std::vector<double> w;
    if (w.size() == n) return w;
    w.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = 2 * M_PI * static_cast<double>(i) / static_cast<double>(n - 1);
        w[i] = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    }
    return w;
}

// Power per bin of one windowed frame starting at `first`.
std::vector<double> powerSpectrum(const std::vector<float>& samples, std::size_t first, std::size_t n) {
    const std::vector<double>& window = blackmanHarris(n);
    std::vector<double> in(n, 0.0);
    for (std::size_t i = 0; i < n && first + i < samples.size(); ++i) in[i] = samples[first + i] * window[i];
    std::vector<std::complex<double>> out(n / 2 + 1);
    fftw_plan plan;
    {
        std::lock_guard<std::mutex> guard(plannerLock());
        // FFTW_ESTIMATE plans without touching the arrays. A measuring plan would overwrite the
        // input, which is already filled.
        plan = fftw_plan_dft_r2c_1d(static_cast<int>(n), in.data(),
                                    reinterpret_cast<fftw_complex*>(out.data()), FFTW_ESTIMATE);
    }
    fftw_execute(plan);
    {
        std::lock_guard<std::mutex> guard(plannerLock());
        fftw_destroy_plan(plan);
    }
    std::vector<double> power(out.size());
    for (std::size_t k = 0; k < out.size(); ++k) power[k] = std::norm(out[k]);
    return power;
}

double decibels(double powerRatio) {
    // The floor keeps log10 away from zero and limits the result to -300 dB.
    return 10 * std::log10(std::max(powerRatio, 1e-30));
}

}  // namespace

double SoundMeasures::dcOffset(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += s;
    return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

double SoundMeasures::bandShareAbove(const std::vector<float>& samples, int sampleRate, double cutoff) {
    const std::size_t n = 8192;
    std::vector<double> total(n / 2 + 1, 0.0);
    // Frames overlap by half, so sound that the window fades out at the edge of one frame is near
    // the middle of the next.
    for (std::size_t first = 0; first < samples.size(); first += n / 2) {
        const std::vector<double> p = powerSpectrum(samples, first, n);
        for (std::size_t k = 0; k < p.size(); ++k) total[k] += p[k];
    }
    double above = 0, all = 0;
    // Starts at bin 1 to leave DC out of both sums. At 44100 Hz a bin is about 5.38 Hz wide, so a
    // 12000 Hz cutoff counts from bin 2230, at about 12004.8 Hz.
    for (std::size_t k = 1; k < total.size(); ++k) {
        all += total[k];
        if (static_cast<double>(k) * sampleRate / static_cast<double>(n) >= cutoff) above += total[k];
    }
    // Silence gives the same -300 as the floor in decibels.
    return all > 0 ? decibels(above / all) : -300;
}

double SoundMeasures::aliasing(const std::vector<float>& tone, int sampleRate, double fundamental) {
    const std::size_t n = 1 << 15;
    // A tone shorter than one frame of 32768 samples is not measured and gives 0.
    if (tone.size() < n) return 0;
    const std::vector<double> p = powerSpectrum(tone, (tone.size() - n) / 2, n);
    const double binWidth = static_cast<double>(sampleRate) / static_cast<double>(n);
    const double mainLobe = 6;  // bins either side of a partial that belong to it under this window
    double onHarmonics = 0, away = 0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        const double f = static_cast<double>(k) * binWidth;
        if (f < fundamental / 2) continue;  // DC and its leakage are the offset measure's business
        // With a 440 Hz fundamental, a bin at 1000 Hz is nearest to 880; being 120 Hz off, it
        // counts as away. At 44100 Hz the tolerance is 6 bins, about 8 Hz.
        const double nearest = std::max(1.0, std::round(f / fundamental)) * fundamental;
        (std::fabs(f - nearest) <= mainLobe * binWidth ? onHarmonics : away) += p[k];
    }
    return onHarmonics > 0 ? decibels(away / onHarmonics) : 0;
}

double SoundMeasures::seamJump(const std::vector<float>& samples) {
    return samples.size() < 2 ? 0 : std::fabs(samples.front() - samples.back());
}

double SoundMeasures::typicalLargeStep(const std::vector<float>& samples) {
    if (samples.size() < 2) return 0;
    std::vector<float> steps(samples.size() - 1);
    for (std::size_t i = 1; i < samples.size(); ++i) steps[i - 1] = std::fabs(samples[i] - samples[i - 1]);
    // For 44100 steps this is index 44055. The integer division keeps it below the size, even for
    // a single step.
    const std::size_t at = steps.size() * 999 / 1000;
    // Puts only the element at this index into its sorted place, which is cheaper than a full
    // sort.
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(at), steps.end());
    return steps[at];
}

double SoundMeasures::leadingSilence(const std::vector<float>& samples, int sampleRate, double threshold) {
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) >= threshold) return static_cast<double>(i) / sampleRate;
    // A sound that does not reach the threshold counts as silent for its whole length.
    return static_cast<double>(samples.size()) / sampleRate;
}

double SoundMeasures::halfSimilarity(const std::vector<float>& samples) {
    // With an odd length the last sample is left out: 5 samples compare 0 and 1 with 2 and 3.
    const std::size_t half = samples.size() / 2;
    if (half == 0) return 0;
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < half; ++i) {
        ma += samples[i];
        mb += samples[half + i];
    }
    // Removing each half's mean keeps a shared DC offset from passing for likeness.
    ma /= static_cast<double>(half);
    mb /= static_cast<double>(half);
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < half; ++i) {
        const double a = samples[i] - ma, b = samples[half + i] - mb;
        ab += a * b;
        aa += a * a;
        bb += b * b;
    }
    // A constant half has no variance, so the correlation is undefined and 0 is returned.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

}  // namespace assetgen
