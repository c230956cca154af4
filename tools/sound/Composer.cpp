/*
 * Writes a looping score from a song plan in four layers: melody, chords, bass and drums. The
 * layers share the plan's tempo and chord progression, but only the melody draws random numbers.
 * Pitches are handled as scale degrees and turned into midi notes by pitchOf, so one pattern fits
 * different keys and modes. Notes are appended layer by layer, not in time order.
 */
#include "tools/sound/Composer.h"

#include <algorithm>
#include <cmath>

#include "tools/common/NameRandom.h"

namespace assetgen {

// Offsets rise within one octave, and there must be seven: chord tests count in sevens, while
// pitchOf uses the vector's size and would divide by zero on an empty one.
std::vector<int> Composer::major() {
    return {0, 2, 4, 5, 7, 9, 11};
}
std::vector<int> Composer::minor() {
    return {0, 2, 3, 5, 7, 8, 10};
}
std::vector<int> Composer::harmonicMinor() {
    return {0, 2, 3, 5, 7, 8, 11};
}
std::vector<int> Composer::dorian() {
    return {0, 2, 3, 5, 7, 9, 10};
}
std::vector<int> Composer::mixolydian() {
    return {0, 2, 4, 5, 7, 9, 10};
}

namespace {

// Pitch of a scale degree (may be negative or above 6), relative to the plan's tonic.
int pitchOf(const SongPlan& plan, int degree) {
    const int n = static_cast<int>(plan.scale.size());
    // Floor, unlike integer division, rounds negative degrees down, so the index stays in the
    // scale. With root 60 in major, degree -1 gives octave -1 and index 6: 60 - 12 + 11 = 59.
    // Degree 9 gives 60 + 12 + 4 = 76.
    const int octave = static_cast<int>(std::floor(static_cast<double>(degree) / n));
    const int index = degree - octave * n;
    return plan.root + octave * 12 + plan.scale[static_cast<std::size_t>(index)];
}

bool isChordTone(int degree, int chordRoot) {
    // The second modulo brings negative differences into 0..6. Distances 0, 2 and 4 are the root,
    // third and fifth of the chord.
    const int d = ((degree - chordRoot) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

// Looks outwards and tries the lower side first, so a tie goes down: degree 8 over chord 0 becomes
// 7. Chord tones are at most three degrees apart, so one step is enough, and the result can pass
// the melody's limits by one.
int nearestChordTone(int degree, int chordRoot) {
    for (int step = 0; step < 4; ++step) {
        if (isChordTone(degree - step, chordRoot)) return degree - step;
        if (isChordTone(degree + step, chordRoot)) return degree + step;
    }
    return degree;
}

struct MotifNote {
    int step;    // in eighth notes from the motif's start
    int length;  // in eighth notes
    int move;    // scale steps from the previous note
};

// A two-bar rhythm and contour, drawn from the seed.
std::vector<MotifNote> makeMotif(NameRandom& rng, const SongPlan& plan) {
    std::vector<MotifNote> motif;
    // Two bars in eighths, 16 for four beats. The loop stops two short to leave room for the
    // closing note. Draws happen in a fixed order, so adding or moving one changes the tunes that
    // existing names produce.
    const int eighths = plan.beatsPerBar * 2 * 2;
    int step = 0;
    while (step < eighths - 2) {
        const bool onBeat = step % 2 == 0;
        // Notes may always start on a beat; density thins out the off-beat ones.
        if (!onBeat && !rng.chance(plan.density)) {
            ++step;
            continue;
        }
        int length = rng.chance(0.55) ? 1 : rng.chance(0.6) ? 2 : 3;
        // A note that would run into the closing one is shortened: at step 13 of 16, length 3
        // becomes 1.
        if (step + length > eighths - 2) length = eighths - 2 - step;
        static const int moves[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
        motif.push_back({step, length, moves[rng.between(0, 8)]});
        step += length;
        if (rng.chance(1.0 - plan.density)) ++step;
    }
    // Each motif ends on a held note so phrases breathe.
    motif.push_back({eighths - 2, 2, rng.chance(0.5) ? -1 : 1});
    return motif;
}

void melody(Score& score, const SongPlan& plan, NameRandom& rng) {
    const double eighth = 30.0 / plan.tempo;
    const int barEighths = plan.beatsPerBar * 2;
    const std::vector<MotifNote> a = makeMotif(rng, plan), b = makeMotif(rng, plan);
    // Phrase plan per two bars: A A' B A'' (then again with the octave up in long pieces).
    int degree = 7 + 2;
    // Phrases take two bars, so an odd last bar gets no melody.
    const int phrases = plan.bars / 2;
    for (int phrase = 0; phrase < phrases; ++phrase) {
        const int role = phrase % 4;
        const std::vector<MotifNote>& motif = role == 2 ? b : a;
        const int lift = (phrase / 4) % 2 == 1 ? 2 : 0;
        // Starting afresh each phrase keeps the contour from drifting. The lift is two scale
        // steps, on for phrases 4 to 7 and off again for 8 to 11.
        degree = role == 1 ? 7 + 4 + lift : 7 + 2 + lift;
        for (std::size_t i = 0; i < motif.size(); ++i) {
            const MotifNote& note = motif[i];
            const int absolute = phrase * 2 * barEighths + note.step;
            const int bar = absolute / barEighths;
            // The progression must not be empty, or the modulo divides by zero.
            const int chord = plan.progression[static_cast<std::size_t>(bar) % plan.progression.size()];
            degree += note.move;
            // The closing note sits at step eighths - 2, which is never a multiple of 4, so the
            // chord snap below leaves it on the tonic.
            if (role == 3 && i + 1 == motif.size()) degree = 7;  // the last phrase comes home
            degree = std::clamp(degree, 4, 15);
            const bool strong = note.step % 4 == 0;
            // Only the sounded pitch snaps to the chord; the contour goes on from the unsnapped
            // degree. Over chord 4, degree 7 sounds as 6, but the next move still counts from 7.
            const int pitchDegree = strong ? nearestChordTone(degree, chord) : degree;
            score.notes.push_back({absolute * eighth, note.length * eighth * 0.92, pitchOf(plan, pitchDegree),
                                   Voice::Lead, 1.0});
        }
    }
}

void harmony(Score& score, const SongPlan& plan) {
    const double beat = 60.0 / plan.tempo, sixteenth = beat / 4;
    for (int bar = 0; bar < plan.bars; ++bar) {
        const int chord = plan.progression[static_cast<std::size_t>(bar) % plan.progression.size()];
        const double barStart = bar * plan.beatsPerBar * beat;
        // The fourth tone is the chord root an octave up.
        const int tones[4] = {chord, chord + 2, chord + 4, chord + 7};
        if (plan.arpeggio) {
            static const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
            // The eight-step order runs twice in a four-beat bar; in three beats the second run
            // stops halfway.
            for (int s = 0; s < plan.beatsPerBar * 4; ++s)
                score.notes.push_back({barStart + s * sixteenth, sixteenth * 0.8,
                                       pitchOf(plan, tones[order[s % 8]]), Voice::Harmony, 0.8});
        } else {
            // Off-beat chord stabs.
            for (int b = 0; b < plan.beatsPerBar; ++b)
                for (int t = 0; t < 3; ++t)
                    score.notes.push_back({barStart + b * beat + beat / 2, beat * 0.3,
                                           pitchOf(plan, tones[t]), Voice::Harmony, 0.7});
        }
    }
}

void bass(Score& score, const SongPlan& plan) {
    const double beat = 60.0 / plan.tempo, eighth = beat / 2;
    for (int bar = 0; bar < plan.bars; ++bar) {
        const int chord = plan.progression[static_cast<std::size_t>(bar) % plan.progression.size()];
        // In the last bar this is the first chord again when the bar count is a multiple of the
        // progression's length, so a walking line leads back into the loop.
        const int next = plan.progression[static_cast<std::size_t>(bar + 1) % plan.progression.size()];
        const double barStart = bar * plan.beatsPerBar * beat;
        // Two octaves under the chords for keys from C4 up, one for lower keys: every bass root lands
        // between C2 and B2, low enough to carry and high enough for small speakers.
        const int drop = plan.root >= 60 ? 24 : 12;
        const int low = pitchOf(plan, chord) - drop;
        const int fifth = pitchOf(plan, chord + 4) - drop;
        switch (plan.bass) {
            case BassStyle::RootFifth:
                for (int b = 0; b < plan.beatsPerBar; ++b)
                    score.notes.push_back(
                        {barStart + b * beat, beat * 0.85, b % 2 == 0 ? low : fifth, Voice::Bass, 1.0});
                break;
            case BassStyle::Octaves:
                for (int e = 0; e < plan.beatsPerBar * 2; ++e)
                    score.notes.push_back(
                        {barStart + e * eighth, eighth * 0.8, e % 2 == 0 ? low : low + 12, Voice::Bass, 1.0});
                break;
            case BassStyle::Walking: {
                const int target = pitchOf(plan, next) - drop;
                // Root, third, fifth, then a semitone short of the next root, coming from the
                // fifth's side. In C major from chord 0 to chord 3 this gives 36, 40, 43, 42, and
                // the next bar starts on 41. Three-beat bars end on the fifth.
                const int walk[4] = {low, pitchOf(plan, chord + 2) - drop, fifth,
                                     target + (target > fifth ? -1 : 1)};
                for (int b = 0; b < plan.beatsPerBar; ++b)
                    score.notes.push_back({barStart + b * beat, beat * 0.8, walk[b % 4], Voice::Bass, 1.0});
                break;
            }
            case BassStyle::Pedal:
                score.notes.push_back({barStart, plan.beatsPerBar * beat * 0.95, low, Voice::Bass, 1.0});
                break;
        }
    }
}

void drums(Score& score, const SongPlan& plan) {
    const double beat = 60.0 / plan.tempo, eighth = beat / 2, sixteenth = beat / 4;
    for (int bar = 0; bar < plan.bars; ++bar) {
        const double s = bar * plan.beatsPerBar * beat;
        // Every fourth bar, March, Rock and Gallop add a snare roll that grows louder over the
        // fourth beat.
        const bool fill = bar % 4 == 3;
        // Times are relative to the bar. The pitch of 60 is a filler, since ChipSynth's drum
        // voices don't use it, and their sound outlasts the 0.05 s through tailOf.
        auto hit = [&](double t, Voice v, double vel = 1.0) {
            score.notes.push_back({s + t, 0.05, 60, v, vel});
        };
        // March, Swing and Gallop follow beatsPerBar, but Rock and HalfTime place hits for four
        // beats, Waltz for three, and the fills need a fourth beat.
        switch (plan.groove) {
            case Groove::March:
                for (int b = 0; b < plan.beatsPerBar; ++b)
                    hit(b * beat, b % 2 == 0 ? Voice::Kick : Voice::Snare);
                for (int e = 0; e < plan.beatsPerBar * 2; ++e) hit(e * eighth, Voice::Hat, e % 2 ? 0.6 : 1.0);
                if (fill)
                    for (int k = 0; k < 4; ++k) hit(3 * beat + k * sixteenth, Voice::Snare, 0.5 + k * 0.15);
                break;
            case Groove::Rock:
                hit(0, Voice::Kick);
                hit(beat * 1.5, Voice::Kick, 0.8);
                hit(beat * 2, Voice::Kick);
                hit(beat, Voice::Snare);
                hit(beat * 3, Voice::Snare);
                for (int e = 0; e < 8; ++e) hit(e * eighth, Voice::Hat, e % 2 ? 0.5 : 0.9);
                if (fill)
                    for (int k = 0; k < 4; ++k) hit(3 * beat + k * sixteenth, Voice::Snare, 0.6 + k * 0.1);
                break;
            case Groove::HalfTime:
                hit(0, Voice::Kick);
                hit(beat * 2, Voice::Snare);
                for (int b = 0; b < 4; ++b) hit(b * beat, Voice::Hat, 0.7);
                break;
            case Groove::Swing:
                for (int b = 0; b < plan.beatsPerBar; ++b) {
                    hit(b * beat, b % 2 == 0 ? Voice::Kick : Voice::Snare, b % 2 == 0 ? 0.9 : 0.7);
                    hit(b * beat, Voice::Hat, 0.8);
                    // Two thirds of the way through the beat gives the swung, triplet feel: at
                    // tempo 120, 0.33 s after the beat.
                    hit(b * beat + beat * 2 / 3, Voice::Hat, 0.5);
                }
                break;
            case Groove::Gallop:
                for (int b = 0; b < plan.beatsPerBar; ++b) {
                    hit(b * beat, b % 2 == 0 ? Voice::Kick : Voice::Snare);
                    // Kicks at 0, 1/2 and 3/4 of the beat make the long-short-short gallop.
                    hit(b * beat + sixteenth * 2, Voice::Kick, 0.6);
                    hit(b * beat + sixteenth * 3, Voice::Kick, 0.6);
                    hit(b * beat, Voice::Hat, 0.8);
                    hit(b * beat + eighth, Voice::Hat, 0.6);
                }
                if (fill)
                    for (int k = 0; k < 4; ++k) hit(3 * beat + k * sixteenth, Voice::Snare, 0.6 + k * 0.1);
                break;
            case Groove::Waltz:
                hit(0, Voice::Kick);
                hit(beat, Voice::Hat, 0.7);
                hit(beat * 2, Voice::Hat, 0.7);
                break;
        }
    }
}

}  // namespace

Score Composer::compose(const SongPlan& plan) {
    Score score;
    score.loops = true;
    // Eight bars of four beats at tempo 120 last 16 s. Tempo must be above zero, as the layers
    // divide by it too.
    score.length = plan.bars * plan.beatsPerBar * 60.0 / plan.tempo;
    NameRandom rng(plan.name);
    // ChipSynth seeds noise by a note's place in the list, so changing the order of these layers,
    // or the notes before the drums, also alters the drum noise.
    melody(score, plan, rng);
    harmony(score, plan);
    bass(score, plan);
    drums(score, plan);
    return score;
}

}  // namespace assetgen
