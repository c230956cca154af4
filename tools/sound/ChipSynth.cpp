#include "tools/sound/ChipSynth.h"

#include <algorithm>
#include <cmath>

#include "tools/sound/WaveTables.h"

namespace assetgen {

namespace {

constexpr double kShortestAttack = 0.003;  // seconds; anything faster clicks
constexpr double kShortestRelease = 0.012;
constexpr double kDcPole = 0.9985;  // a 10 Hz high-pass: removes drift, keeps the bass

// Attack, decay and release are in seconds; sustain is a level from 0 to 1.
struct Envelope {
    double attack, decay, sustain, release;
};

Envelope envelopeOf(Voice v) {
    switch (v) {
        case Voice::Lead:
            return {0.008, 0.09, 0.62, 0.07};
        case Voice::Harmony:
            return {0.005, 0.06, 0.45, 0.05};
        case Voice::Bass:
            return {0.006, 0.05, 0.8, 0.04};
        case Voice::Bell:
            return {0.003, 0.35, 0.0, 0.3};
        case Voice::Sweep:
            return {0.01, 0.1, 0.7, 0.08};
        case Voice::Pad:
            return {0.12, 0.3, 0.7, 0.35};
        default:
            return {kShortestAttack, 0.0, 1.0, kShortestRelease};
    }
}

double gainOf(Voice v) {
    switch (v) {
        case Voice::Lead:
            return 0.24;
        case Voice::Harmony:
            return 0.12;
        case Voice::Bass:
            return 0.34;
        case Voice::Kick:
            return 0.42;
        case Voice::Snare:
            return 0.2;
        case Voice::Hat:
            return 0.07;
        case Voice::Bell:
            return 0.2;
        case Voice::Sweep:
            return 0.2;
        case Voice::Pad:
            return 0.1;
    }
    return 0.2;
}

double frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Attack, decay to sustain, and a release from wherever the level was when the key let go.
double envelope(const Envelope& e, double t, double held) {
    auto pressed = [&e](double at) {
        if (at < e.attack) return at / e.attack;
        if (at < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (at - e.attack) / e.decay;
        return e.sustain;
    };
    if (t <= held) return pressed(t);
    const double r = 1.0 - (t - held) / std::max(e.release, kShortestRelease);
    return r > 0 ? pressed(held) * r : 0;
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

double tailOf(const Note& n) {
    switch (n.voice) {
        case Voice::Kick:
            return 0.2;
        case Voice::Snare:
            return 0.18;
        case Voice::Hat:
            return 0.06;
        default:
            return std::max(envelopeOf(n.voice).release, kShortestRelease);
    }
}

// Drums decay exponentially; the last few milliseconds are faded so the cut at the tail's end is silent.
double drumFade(double t, double tail) {
    const double left = tail - t;
    return left >= 0.01 ? 1.0 : std::max(0.0, left / 0.01);
}

// The note's sound at t seconds after its start; phase and filter state live in the caller.
struct VoiceState {
    int band = 0;  // the wave table band of the note's own pitch, looked up once
    double phase = 0;
    double lowpass = 0, highpass = 0, previous = 0;
    Noise noise;
};

// `performed` is false for the bare test tone: no envelope, vibrato or glide, only the oscillator.
double voiceSample(const Note& note, VoiceState& v, double t, double f, bool performed) {
    const bool modulate = performed;
    const WaveTables& tables = WaveTables::shared();
    const double dt = 1.0 / ChipSynth::kSampleRate;
    const Envelope env = envelopeOf(note.voice);
    const double level = performed ? envelope(env, t, note.length) : 1.0;
    switch (note.voice) {
        case Voice::Lead: {
            // Vibrato comes in after the note has settled.
            const double vib = modulate && t > 0.18 ? 1.0 + 0.006 * std::sin(2 * M_PI * 5.5 * t) : 1.0;
            v.phase += f * vib * dt;
            return tables.sample(Wave::Pulse25, v.band, v.phase) * level;
        }
        case Voice::Harmony:
            v.phase += f * dt;
            return tables.sample(Wave::Pulse12, v.band, v.phase) * level;
        case Voice::Bass:
            v.phase += f * dt;
            return tables.sample(Wave::Triangle, v.band, v.phase) * level;
        case Voice::Pad:
            v.phase += f * dt;
            return tables.sample(Wave::Saw, v.band, v.phase) * level;
        case Voice::Bell: {
            // Both partials read the band of the octave above, where the triangle sounds.
            v.phase += f * dt;
            return (tables.sample(Wave::Square, v.band, v.phase) * 0.5 +
                    tables.sample(Wave::Triangle, v.band, v.phase * 2) * 0.5) *
                   level;
        }
        case Voice::Sweep: {
            // A pitch that glides up an octave over the note.
            const double glide =
                modulate ? std::pow(2.0, std::min(1.0, t / std::max(0.01, note.length))) : 1.0;
            v.phase += f * glide * dt;
            return tables.sample(Wave::Square, WaveTables::bandFor(f * glide), v.phase) * level;
        }
        case Voice::Kick: {
            const double pitch = 50 + 110 * std::exp(-t * 40);
            v.phase += pitch * dt;
            const double attack = std::min(1.0, t / kShortestAttack);
            return tables.sample(Wave::Triangle, 0, v.phase) * std::exp(-t * 18) * attack *
                   drumFade(t, tailOf(note));
        }
        case Voice::Snare: {
            // The noise is smoothed above about 8 kHz: a snare's crack, not a hiss to the band edge.
            v.phase += 190 * dt;
            v.lowpass += 0.7 * (v.noise.next(ChipSynth::kSampleRate * 0.5, dt) - v.lowpass);
            const double attack = std::min(1.0, t / kShortestAttack);
            return (v.lowpass * 0.85 + tables.sample(Wave::Triangle, v.band, v.phase) * 0.25) *
                   std::exp(-t * 24) * attack * drumFade(t, tailOf(note));
        }
        case Voice::Hat: {
            // White noise through a band-pass (high-pass minus its own top), so the hat sits around
            // 7-10 kHz instead of hissing up to the band edge.
            const double white = v.noise.next(ChipSynth::kSampleRate, dt);
            v.highpass = 0.55 * (v.highpass + white - v.previous);
            v.previous = white;
            v.lowpass += 0.6 * (v.highpass - v.lowpass);
            const double attack = std::min(1.0, t / kShortestAttack);
            return v.lowpass * 2.2 * std::exp(-t * 80) * attack * drumFade(t, tailOf(note));
        }
    }
    return 0;
}

VoiceState startVoice(Voice voice, double f) {
    VoiceState v;
    switch (voice) {
        case Voice::Bell:
            v.band = WaveTables::bandFor(2 * f);
            break;
        case Voice::Snare:
            v.band = WaveTables::bandFor(190);
            break;
        case Voice::Kick:
            v.band = 0;
            break;
        default:
            v.band = WaveTables::bandFor(f);
    }
    return v;
}

// Adds one note into out; a looping score wraps the note's samples around the end.
void addNote(std::vector<float>& out, const Note& note, std::uint32_t seed, bool wrap) {
    const double sr = ChipSynth::kSampleRate;
    const auto size = static_cast<long>(out.size());
    const long first = static_cast<long>(std::ceil(note.start * sr));
    long last = static_cast<long>(std::ceil((note.start + note.length + tailOf(note)) * sr));
    if (!wrap) last = std::min(last, size);
    const double f = frequency(note.midi), gain = gainOf(note.voice) * note.velocity;
    VoiceState v = startVoice(note.voice, f);
    v.noise.state = seed * 2654435761u + 12345u;
    for (long i = std::max(0L, first); i < last; ++i) {
        const double s = voiceSample(note, v, i / sr - note.start, f, true);
        const long at = wrap ? ((i % size) + size) % size : i;
        out[static_cast<std::size_t>(at)] += static_cast<float>(s * gain);
    }
}

// A one-pole DC blocker. For a loop the filter runs over it twice and the second pass is kept: its
// state at the start is then the state the end leaves, so the filtered loop is periodic too.
void blockDc(std::vector<float>& samples, bool periodic) {
    double x1 = 0, y1 = 0;
    for (int pass = periodic ? 0 : 1; pass < 2; ++pass) {
        for (float& s : samples) {
            const double y = s - x1 + kDcPole * y1;
            x1 = s;
            y1 = y;
            if (pass == 1) s = static_cast<float>(y);
        }
    }
}

}  // namespace

std::size_t ChipSynth::renderedLength(const Score& score) {
    if (score.loops) return static_cast<std::size_t>(std::llround(score.length * kSampleRate));
    double end = score.length;
    for (const Note& n : score.notes) end = std::max(end, n.start + n.length + tailOf(n));
    return static_cast<std::size_t>(std::ceil(end * kSampleRate)) + 1;
}

std::vector<float> ChipSynth::render(const Score& score) {
    std::vector<float> out(renderedLength(score), 0.0f);
    if (out.empty()) return out;
    std::uint32_t seed = 1;
    for (const Note& n : score.notes) addNote(out, n, seed++, score.loops);
    blockDc(out, score.loops);
    return out;
}

std::vector<float> ChipSynth::renderTone(Voice voice, int midi, double seconds) {
    const Note note{0, seconds, midi, voice, 1.0};
    std::vector<float> out(static_cast<std::size_t>(seconds * kSampleRate));
    const double f = frequency(midi);
    VoiceState v = startVoice(voice, f);
    v.noise.state = 1;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(voiceSample(note, v, static_cast<double>(i) / kSampleRate, f, false));
    return out;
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
