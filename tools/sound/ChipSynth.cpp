/*
 * Renders a score to floating-point samples by adding its notes one at a time into a shared
 * buffer, then offers scaling and conversion to 16 bits as separate steps. A note's voice selects
 * its waveform, gain, envelope and tail. Sums may go beyond 1 while mixing, so normalise belongs
 * between render and toPcm16, which flattens anything louder.
 */
#include "tools/sound/ChipSynth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Attack, decay and release are in seconds; sustain is a level from 0 to 1.
struct Envelope {
    double attack, decay, sustain, release;
};

Envelope envelopeOf(Voice v) {
    switch (v) {
        case Voice::Lead:
            return {0.006, 0.09, 0.62, 0.07};
        case Voice::Harmony:
            return {0.004, 0.06, 0.45, 0.05};
        case Voice::Bass:
            return {0.004, 0.05, 0.8, 0.04};
        case Voice::Bell:
            return {0.002, 0.35, 0.0, 0.3};
        case Voice::Sweep:
            return {0.01, 0.1, 0.7, 0.08};
        default:
            return {0.001, 0.0, 1.0, 0.0};
    }
}

double gainOf(Voice v) {
    switch (v) {
        case Voice::Lead:
            return 0.24;
        case Voice::Harmony:
            return 0.11;
        case Voice::Bass:
            return 0.32;
        case Voice::Kick:
            return 0.5;
        case Voice::Snare:
            return 0.22;
        case Voice::Hat:
            return 0.08;
        case Voice::Bell:
            return 0.22;
        case Voice::Sweep:
            return 0.2;
    }
    return 0.2;
}

double frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Level at t seconds into a note held for `held` seconds. Release fades from the level reached at
// that moment, so a note let go early doesn't jump. For Lead held 0.05 s, the decay has reached
// about 0.81; at 0.085 s half the release is over, giving about 0.41.
double envelope(const Envelope& e, double t, double held) {
    double level;
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    if (e.decay > 0 && e.sustain == 0 && t >= e.attack + e.decay) level = 0;
    if (t > held) {
        // The inner call has a later end of hold, so it skips this branch and recurses just once.
        const double atRelease = envelope({e.attack, e.decay, e.sustain, 0}, held, held + 1);
        if (e.release <= 0) return 0;
        const double r = 1.0 - (t - held) / e.release;
        return r > 0 ? atRelease * r : 0;
    }
    return level;
}

double pulse(double phase, double duty) {
    return phase - std::floor(phase) < duty ? 1.0 : -1.0;
}

// Rises from -1 at phase 0 to 1 at 0.5, then falls back: 0.25 and 0.75 both give 0.
double triangle(double phase) {
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

// Each note owns its noise generator, seeded by its place in the score, so passes sound alike.
struct Noise {
    std::uint32_t state;
    double hold = 0, value = 0;
    double next(double rate, double dt) {
        // Counts how many new values are due and keeps the last one in between. Snare asks for
        // half the sample rate, so a value lasts about two samples. The state must not be zero,
        // because shifts and xors would leave it there.
        hold += dt * rate;
        while (hold >= 1.0) {
            hold -= 1.0;
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            value = (state & 0xffff) / 32767.5 - 1.0;
        }
        return value;
    }
};

// Seconds a note sounds past its length. Drums fade exponentially, so they need a cut-off: a kick
// of length 0.05 stops at 0.21 s, where exp(-18 * 0.21) is about 0.02.
double tailOf(const Note& n) {
    switch (n.voice) {
        case Voice::Kick:
            return 0.16;
        case Voice::Snare:
            return 0.14;
        case Voice::Hat:
            return 0.04;
        default:
            return envelopeOf(n.voice).release;
    }
}

void addNote(std::vector<float>& out, const Note& note, double offset, std::uint32_t seed) {
    const double sr = ChipSynth::kSampleRate, dt = 1.0 / sr;
    const double start = note.start + offset;
    const double total = note.length + tailOf(note);
    // Clipping to both ends of the buffer lets a note start before it or ring past it.
    const long first = std::max(0L, static_cast<long>(std::ceil(start * sr)));
    const long last =
        std::min(static_cast<long>(out.size()), static_cast<long>(std::ceil((start + total) * sr)));
    const Envelope env = envelopeOf(note.voice);
    const double f = frequency(note.midi), gain = gainOf(note.voice) * note.velocity;
    Noise noise{seed * 2654435761u + 12345u};
    double phase = 0;
    for (long i = first; i < last; ++i) {
        const double t = i * dt - start;
        double s = 0;
        switch (note.voice) {
            case Voice::Lead: {
                // Vibrato comes in after the note has settled.
                const double vib = t > 0.18 ? 1.0 + 0.006 * std::sin(2 * M_PI * 5.5 * t) : 1.0;
                // Phase is summed sample by sample, not computed from t, so a changing pitch bends
                // the wave without a jump.
                phase += f * vib * dt;
                s = pulse(phase, 0.25) * envelope(env, t, note.length);
                break;
            }
            case Voice::Harmony:
                phase += f * dt;
                s = pulse(phase, 0.125) * envelope(env, t, note.length);
                break;
            case Voice::Bass:
                phase += f * dt;
                s = triangle(phase) * envelope(env, t, note.length);
                break;
            case Voice::Bell:
                phase += f * dt;
                s = (pulse(phase, 0.5) * 0.5 + triangle(phase * 2) * 0.5) * envelope(env, t, note.length);
                break;
            case Voice::Sweep: {
                // A pitch that glides up an octave over the note.
                const double glide = std::pow(2.0, std::min(1.0, t / std::max(0.01, note.length)));
                // The glide factor stops at 2 and holds there through the release; the 0.01 floor
                // avoids dividing by a zero length.
                phase += f * glide * dt;
                s = pulse(phase, 0.5) * envelope(env, t, note.length);
                break;
            }
            case Voice::Kick: {
                // Falls from 160 Hz towards 50 Hz; after 0.025 s it is about 90 Hz.
                const double pitch = 50 + 110 * std::exp(-t * 40);
                phase += pitch * dt;
                s = triangle(phase) * std::exp(-t * 18);
                break;
            }
            case Voice::Snare:
                phase += 190 * dt;
                s = (noise.next(sr * 0.5, dt) * 0.75 + triangle(phase) * 0.25) * std::exp(-t * 24);
                break;
            case Voice::Hat:
                s = noise.next(sr, dt) * std::exp(-t * 90);
                break;
        }
        out[static_cast<std::size_t>(i)] += static_cast<float>(s * gain);
    }
}

}  // namespace

std::vector<float> ChipSynth::render(const Score& score) {
    // Rounding to whole samples here fixes the loop length, and the passes below are offset by
    // this count so that they line up exactly.
    const auto length = static_cast<std::size_t>(std::llround(score.length * kSampleRate));
    if (!score.loops) {
        double end = score.length;
        for (const Note& n : score.notes) end = std::max(end, n.start + n.length + tailOf(n));
        std::vector<float> out(static_cast<std::size_t>(std::ceil(end * kSampleRate)) + 1, 0.0f);
        std::uint32_t seed = 1;
        for (const Note& n : score.notes) addNote(out, n, 0, seed++);
        return out;
    }
    std::vector<float> three(length * 3, 0.0f);
    for (int pass = 0; pass < 3; ++pass) {
        // Restarting the seeds gives a note the same noise in each pass. A note must end before
        // twice the loop length, as the kept pass has only one pass before it.
        std::uint32_t seed = 1;
        for (const Note& n : score.notes)
            addNote(three, n, pass * static_cast<double>(length) / kSampleRate, seed++);
    }
    return std::vector<float>(three.begin() + static_cast<long>(length),
                              three.begin() + static_cast<long>(2 * length));
}

void ChipSynth::normalise(std::vector<float>& samples, float peak) {
    float most = 0;
    for (float s : samples) most = std::max(most, std::fabs(s));
    // Silence, or an empty buffer, stays as it is instead of dividing by zero.
    if (most <= 0) return;
    const float k = peak / most;
    for (float& s : samples) s *= k;
}

std::vector<std::int16_t> ChipSynth::toPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Values outside the range would not fit in 16 bits. Scaling by 32767 keeps both sides
        // equal, so -1 becomes -32767.
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return pcm;
}

}  // namespace assetgen
