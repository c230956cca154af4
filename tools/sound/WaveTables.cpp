#include "tools/sound/WaveTables.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace assetgen {

namespace {

constexpr double kLowest = 16.3516;     // C0: band 0 starts here
constexpr double kBandEdge = 19000.0;   // no partial above this, even at the top of a band
constexpr double kRollOffStart = 6000;  // partials above here fade out ...
constexpr double kRollOffEnd = 16000;   // ... and are gone by here
constexpr double kVibratoRoom = 1.012;  // the lead's vibrato and the sweep's glide step stay inside

// Highest fundamental a band serves: the top of its semitone.
double bandTop(int band) {
    return kLowest * std::pow(2.0, (band + 0.5) / 12.0) * kVibratoRoom;
}

double rollOff(double frequency) {
    if (frequency <= kRollOffStart) return 1;
    if (frequency >= kRollOffEnd) return 0;
    const double x = (frequency - kRollOffStart) / (kRollOffEnd - kRollOffStart);
    return 0.5 + 0.5 * std::cos(M_PI * x);
}

// The k-th partial of a wave as amplitude and phase: the wave is sum a_k cos(2 pi k t - phi_k).
std::complex<double> partial(Wave wave, int k) {
    auto pulse = [k](double duty) {
        const double a = 4.0 / (M_PI * k) * std::sin(M_PI * k * duty);
        return std::polar(a, 2 * M_PI * k * duty / 2);
    };
    switch (wave) {
        case Wave::Pulse25:
            return pulse(0.25);
        case Wave::Pulse12:
            return pulse(0.125);
        case Wave::Square:
            return pulse(0.5);
        case Wave::Triangle:
            return k % 2 == 1 ? std::complex<double>(8.0 / (M_PI * M_PI * k * k), 0) : 0.0;
        case Wave::Saw:
            return std::polar(2.0 / (M_PI * k), M_PI / 2 + (k % 2 == 1 ? 0 : M_PI));
    }
    return 0.0;
}

// One table by inverse FFT: bin k carries half the partial's amplitude, as a real signal needs.
void buildTable(Wave wave, int band, float* out) {
    const int n = WaveTables::kSize;
    std::vector<std::complex<double>> bins(n / 2 + 1, 0.0);
    const double top = bandTop(band);
    for (int k = 1; k < n / 2 && k * top < kBandEdge; ++k)
        bins[static_cast<std::size_t>(k)] =
            std::conj(partial(wave, k)) * 0.5 * rollOff(k * top / kVibratoRoom);
    std::vector<double> samples(n);
    fftw_plan plan =
        fftw_plan_dft_c2r_1d(n, reinterpret_cast<fftw_complex*>(bins.data()), samples.data(), FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    for (int i = 0; i < n; ++i) out[i] = static_cast<float>(samples[static_cast<std::size_t>(i)]);
    out[n] = out[0];  // the guard sample makes interpolation wrap without a branch
}

}  // namespace

const WaveTables& WaveTables::shared() {
    static const WaveTables tables;
    return tables;
}

WaveTables::WaveTables() {
    for (int w = 0; w < 5; ++w) {
        auto& tables = m_tables[static_cast<std::size_t>(w)];
        tables.assign(static_cast<std::size_t>(kBands) * (kSize + 1), 0.0f);
        for (int band = 0; band < kBands; ++band)
            buildTable(static_cast<Wave>(w), band,
                       tables.data() + static_cast<std::size_t>(band) * (kSize + 1));
    }
}

int WaveTables::bandFor(double frequency) {
    const double semitones = 12.0 * std::log2(std::max(frequency, kLowest) / kLowest);
    return std::clamp(static_cast<int>(std::floor(semitones + 0.5)), 0, kBands - 1);
}

float WaveTables::sample(Wave wave, int band, double phase) const {
    const double position = (phase - std::floor(phase)) * kSize;
    const auto index = static_cast<std::size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    const float* table =
        m_tables[static_cast<std::size_t>(wave)].data() + static_cast<std::size_t>(band) * (kSize + 1);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

}  // namespace assetgen
