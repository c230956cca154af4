/*
 * Turns a SongPlan into a Score of timed notes. compose() walks the form letter by letter and
 * makes a Section for each, then melody, harmony, bass, drums and, for a letter heard before, a
 * bell line append their notes to the same score, which therefore is not sorted by time. Chords
 * and tunes are handled as scale degrees, and pitchOf() turns them into midi notes only when a
 * note is written. Random draws shape only the melody's motifs, from generators named after the
 * plan and the letter.
 */
#include "tools/sound/Composer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/common/NameRandom.h"

namespace assetgen {

std::vector<int> Composer::major() {
    return {0, 2, 4, 5, 7, 9, 11};
}
std::vector<int> Composer::minor() {
    return {0, 2, 3, 5, 7, 8, 10};
}
// Minor with the seventh raised from 10 to 11, so the chord on degree 4 becomes major (7, 11, 14).
std::vector<int> Composer::harmonicMinor() {
    return {0, 2, 3, 5, 7, 8, 11};
}
std::vector<int> Composer::dorian() {
    return {0, 2, 3, 5, 7, 9, 10};
}
std::vector<int> Composer::mixolydian() {
    return {0, 2, 4, 5, 7, 9, 10};
}
std::vector<int> Composer::phrygian() {
    return {0, 1, 3, 5, 7, 8, 10};
}

namespace {

// One section as it is played this time: which letter, how often it came before, where it starts.
struct Section {
    char letter;
    // 0 the first time a letter is played; a higher count adds one more round of variation each.
    int occurrence;
    int firstBar;
    // Points into the plan, which has to outlive the section.
    const std::vector<int>* chords;
    bool bridge() const { return letter == 'C'; }
    // The bar counts from the section's start and wraps round the list: with four chords, bar 5
    // plays chord 1. The list must not be empty.
    int chordAt(int bar) const { return (*chords)[static_cast<std::size_t>(bar) % chords->size()]; }
};

// Pitch of a scale degree (may be negative or above 6), relative to the plan's tonic.
int pitchOf(const SongPlan& plan, int degree) {
    const int n = static_cast<int>(plan.scale.size());
    // Floor, not integer division, so negative degrees fall into the octave below: in C major,
    // degree -1 gives octave -1 and index 6, which is 60 - 12 + 11 = 59.
    const int octave = static_cast<int>(std::floor(static_cast<double>(degree) / n));
    const int index = degree - octave * n;
    return plan.root + octave * 12 + plan.scale[static_cast<std::size_t>(index)];
}

bool isChordTone(int degree, int chordRoot) {
    // Adding 7 before the second modulo keeps d in 0..6 for negative differences too. The 7
    // assumes a seven-degree scale.
    const int d = ((degree - chordRoot) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

int nearestChordTone(int degree, int chordRoot) {
    // Looks outward with the lower side first, so a tie goes down: over chord root 0, degree 1
    // becomes 0 and degree 6 becomes 7.
    for (int step = 0; step < 4; ++step) {
        if (isChordTone(degree - step, chordRoot)) return degree - step;
        if (isChordTone(degree + step, chordRoot)) return degree + step;
    }
    // Not reached in practice, since a chord tone is at most one step from any degree.
    return degree;
}

struct MotifNote {
    int step;    // in eighth notes from the motif's start
    int length;  // in eighth notes
    int move;    // scale steps from the previous note
};
using Motif = std::vector<MotifNote>;

int drawMove(NameRandom& rng) {
    // -1 and 1 are listed twice to favour small steps, and the entries add up to zero, so the tune
    // has no built-in drift. The bounds of the draw below must follow the table's size.
    static const int moves[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
    return moves[rng.between(0, 8)];
}

// A two-bar rhythm and contour, drawn from the seed.
Motif makeMotif(NameRandom& rng, const SongPlan& plan, double density) {
    // Each draw advances the generator, so adding or reordering draws changes the rest of the
    // motif and any motif drawn after it.
    Motif motif;
    const int eighths = plan.beatsPerBar * 2 * 2;
    int step = 0;
    while (step < eighths - 2) {
        const bool onBeat = step % 2 == 0;
        // Density thins only the off-beats; when the loop arrives on a beat, a note always starts
        // there.
        if (!onBeat && !rng.chance(density)) {
            ++step;
            continue;
        }
        int length = rng.chance(0.55) ? 1 : rng.chance(0.6) ? 2 : 3;
        // Cuts the note so that it ends before the last two eighths, which belong to the closing
        // note: with 16 eighths, a length of 3 at step 13 becomes 1.
        if (step + length > eighths - 2) length = eighths - 2 - step;
        motif.push_back({step, length, drawMove(rng)});
        step += length;
        // A sparse plan also leaves more rests of one eighth after its notes.
        if (rng.chance(1.0 - density)) ++step;
    }
    // Each motif ends on a held note so phrases breathe.
    motif.push_back({eighths - 2, 2, rng.chance(0.5) ? -1 : 1});
    return motif;
}

// A section heard again: about a third of its turns re-drawn and one long note split in two, so the
// tune is recognisably the same but not a copy.
Motif vary(const Motif& motif, NameRandom& rng) {
    Motif out;
    for (const MotifNote& n : motif) {
        MotifNote v = n;
        // The draw may land on the old move again, so fewer turns change than are re-drawn.
        if (rng.chance(0.4)) v.move = drawMove(rng);
        // The two parts fill exactly the old note's time, 3 becoming 1 + 2, so the other notes
        // keep their places.
        if (v.length >= 2 && rng.chance(0.35)) {
            out.push_back({v.step, 1, v.move});
            out.push_back({v.step + 1, v.length - 1, rng.chance(0.5) ? 1 : -1});
            continue;
        }
        out.push_back(v);
    }
    return out;
}

struct Motifs {
    Motif statement, answer;
};

Motifs motifsFor(const SongPlan& plan, const Section& s) {
    // The occurrence is left out of this seed, so each return of a letter starts from the same two
    // motifs.
    NameRandom rng(plan.name + "/" + s.letter);
    // The bridge plays about half as many off-beats; the B part plays more, but never above 0.9.
    const double density = s.bridge()        ? plan.density * 0.55
                           : s.letter == 'B' ? std::min(0.9, plan.density + 0.1)
                                             : plan.density;
    // A braced list is evaluated from left to right, so the statement is always drawn before the
    // answer.
    Motifs m{makeMotif(rng, plan, density), makeMotif(rng, plan, density)};
    // Variations pile up: the third hearing varies the second one, not the original.
    for (int k = 0; k < s.occurrence; ++k) {
        NameRandom variation(plan.name + "/" + s.letter + "/" + std::to_string(k + 1));
        m.statement = vary(m.statement, variation);
        m.answer = vary(m.answer, variation);
    }
    return m;
}

// Four two-bar phrases per eight bars: statement, statement from a new height, answer, statement
// closing home (the theme) or on the fifth (the parts that lead back into it).
void melody(Score& score, const SongPlan& plan, const Section& s) {
    const double eighth = 30.0 / plan.tempo;
    const int barEighths = plan.beatsPerBar * 2;
    const Motifs motifs = motifsFor(plan, s);
    const int lift = s.letter == 'B' ? 2 : s.bridge() ? -2 : 0;
    // Phrases are two bars long, so sectionBars should be even; an odd last bar gets no melody.
    const int phrases = plan.sectionBars / 2;
    for (int phrase = 0; phrase < phrases; ++phrase) {
        const int role = phrase % 4;
        const Motif& motif = role == 2 ? motifs.answer : motifs.statement;
        // Degree 7 is the tonic an octave up, so a phrase sets out from its third, or from its
        // fifth in the second phrase.
        int degree = (role == 1 ? 7 + 4 : 7 + 2) + lift;
        for (std::size_t i = 0; i < motif.size(); ++i) {
            const MotifNote& note = motif[i];
            const int inSection = phrase * 2 * barEighths + note.step;
            const int chord = s.chordAt(inSection / barEighths);
            degree += note.move;
            const bool cadence = role == 3 && i + 1 == motif.size();
            // Overrides the contour for the last note: the tonic for A, the fifth for other
            // letters. Both lie inside the clamp below for each value of lift.
            if (cadence) degree = s.letter == 'A' ? 7 : 7 + 4;
            degree = std::clamp(degree, 2 + lift, 14 + lift);
            const bool strong = note.step % 4 == 0;
            // Every fourth eighth is pulled onto the chord, but only in the sounding pitch; degree
            // keeps the unsnapped value, so the motif's contour carries on unchanged.
            const int pitchDegree = strong && !cadence ? nearestChordTone(degree, chord) : degree;
            const double start = (s.firstBar * barEighths + inSection) * eighth;
            score.notes.push_back(
                {start, note.length * eighth * 0.92, pitchOf(plan, pitchDegree), Voice::Lead, 1.0});
        }
    }
}

// A bell line over a section heard again: a chord tone high up on the first and third beat.
void counterLine(Score& score, const SongPlan& plan, const Section& s) {
    const double beat = 60.0 / plan.tempo;
    for (int bar = 0; bar < plan.sectionBars; ++bar) {
        const int chord = s.chordAt(bar);
        const double barStart = (s.firstBar + bar) * plan.beatsPerBar * beat;
        // The chord's fifth and third, two octaves up. The index below swaps their order every
        // bar: fifth then third in bar 0, third then fifth in bar 1.
        const int tones[] = {chord + 14 + 4, chord + 14 + 2};
        for (int b = 0; b < plan.beatsPerBar; b += 2)
            score.notes.push_back({barStart + b * beat, beat * 0.6, pitchOf(plan, tones[(bar + b / 2) % 2]),
                                   Voice::Bell, 0.45});
    }
}

void harmony(Score& score, const SongPlan& plan, const Section& s) {
    const double beat = 60.0 / plan.tempo, sixteenth = beat / 4;
    // The contrasting part swaps the theme's texture; the bridge holds soft chords.
    const bool arpeggio = s.letter == 'B' ? !plan.arpeggio : plan.arpeggio;
    for (int bar = 0; bar < plan.sectionBars; ++bar) {
        const int chord = s.chordAt(bar);
        const double barStart = (s.firstBar + bar) * plan.beatsPerBar * beat;
        // The fourth tone, the root an octave up, is used only by the arpeggio.
        const int tones[4] = {chord, chord + 2, chord + 4, chord + 7};
        if (s.bridge() || plan.pad) {
            for (int t = 0; t < 3; ++t)
                score.notes.push_back({barStart, plan.beatsPerBar * beat * 0.9, pitchOf(plan, tones[t]) - 12,
                                       Voice::Pad, s.bridge() ? 1.0 : 0.6});
            // In the bridge the pad is the whole harmony.
            if (s.bridge()) continue;
        }
        if (arpeggio) {
            static const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
            for (int k = 0; k < plan.beatsPerBar * 4; ++k)
                score.notes.push_back({barStart + k * sixteenth, sixteenth * 0.8,
                                       pitchOf(plan, tones[order[k % 8]]), Voice::Harmony, 0.8});
        } else {
            // Stabs start half a beat late and end at 0.8 of the beat, clear of the next one.
            for (int b = 0; b < plan.beatsPerBar; ++b)
                for (int t = 0; t < 3; ++t)
                    score.notes.push_back({barStart + b * beat + beat / 2, beat * 0.3,
                                           pitchOf(plan, tones[t]), Voice::Harmony, 0.7});
        }
    }
}

void bass(Score& score, const SongPlan& plan, const Section& s) {
    const double beat = 60.0 / plan.tempo, eighth = beat / 2;
    const BassStyle style = s.bridge() ? BassStyle::Pedal : plan.bass;
    for (int bar = 0; bar < plan.sectionBars; ++bar) {
        const int chord = s.chordAt(bar);
        // Wraps within this section's chords, so the last bar does not look ahead to the following
        // section.
        const int next = s.chordAt(bar + 1);
        const double barStart = (s.firstBar + bar) * plan.beatsPerBar * beat;
        // Two octaves under the chords for keys from C4 up, one for lower keys: every bass root lands
        // between C2 and B2, low enough to carry and high enough for small speakers.
        const int drop = plan.root >= 60 ? 24 : 12;
        const int low = pitchOf(plan, chord) - drop;
        const int fifth = pitchOf(plan, chord + 4) - drop;
        switch (style) {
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
                // Root, third, fifth, then a semitone beside the next bar's root. With root 50 in
                // mixolydian, going from chord 0 to chord 6 gives 38, 42, 45, 47, leading into 48.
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

void drums(Score& score, const SongPlan& plan, const Section& s) {
    const double beat = 60.0 / plan.tempo, eighth = beat / 2, sixteenth = beat / 4;
    const int bpb = plan.beatsPerBar;
    const Groove groove = s.bridge() ? (bpb == 3 ? Groove::Waltz : Groove::HalfTime) : plan.groove;
    for (int bar = 0; bar < plan.sectionBars; ++bar) {
        const double at = (s.firstBar + bar) * bpb * beat;
        // A fill closes every section; a returning A or B of eight bars also gets one in bar 3,
        // halfway through.
        const bool fill = bar == plan.sectionBars - 1 ||
                          (!s.bridge() && bar % 4 == 3 && bar % 8 != 7 && bar > 0 && s.occurrence > 0);
        auto hit = [&](double t, Voice v, double vel = 1.0) {
            score.notes.push_back({at + t, 0.05, 60, v, vel});
        };
        switch (groove) {
            case Groove::March:
                for (int b = 0; b < bpb; ++b) hit(b * beat, b % 2 == 0 ? Voice::Kick : Voice::Snare);
                for (int e = 0; e < bpb * 2; ++e) hit(e * eighth, Voice::Hat, e % 2 ? 0.6 : 1.0);
                break;
            // Written out for four beats; in a shorter bar its last hits would run into the next
            // one.
            case Groove::Rock:
                hit(0, Voice::Kick);
                hit(beat * 1.5, Voice::Kick, 0.8);
                hit(beat * 2, Voice::Kick);
                hit(beat, Voice::Snare);
                hit(beat * 3, Voice::Snare);
                for (int e = 0; e < 8; ++e) hit(e * eighth, Voice::Hat, e % 2 ? 0.5 : 0.9);
                break;
            case Groove::HalfTime:
                hit(0, Voice::Kick);
                hit(beat * 2, Voice::Snare, 0.8);
                for (int b = 0; b < bpb; ++b) hit(b * beat, Voice::Hat, 0.6);
                break;
            case Groove::Swing:
                for (int b = 0; b < bpb; ++b) {
                    hit(b * beat, b % 2 == 0 ? Voice::Kick : Voice::Snare, b % 2 == 0 ? 0.9 : 0.7);
                    hit(b * beat, Voice::Hat, 0.8);
                    // Two thirds into the beat, the last note of a triplet, which gives the
                    // shuffle.
                    hit(b * beat + beat * 2 / 3, Voice::Hat, 0.5);
                }
                break;
            case Groove::Gallop:
                for (int b = 0; b < bpb; ++b) {
                    hit(b * beat, b % 2 == 0 ? Voice::Kick : Voice::Snare);
                    hit(b * beat + sixteenth * 2, Voice::Kick, 0.6);
                    hit(b * beat + sixteenth * 3, Voice::Kick, 0.6);
                    hit(b * beat, Voice::Hat, 0.8);
                    hit(b * beat + eighth, Voice::Hat, 0.6);
                }
                break;
            case Groove::Waltz:
                hit(0, Voice::Kick);
                for (int b = 1; b < bpb; ++b) hit(b * beat, Voice::Hat, 0.7);
                break;
        }
        // Four snare sixteenths on the last beat, on top of the groove, growing from 0.5 to 0.86.
        if (fill && groove != Groove::Waltz)
            for (int k = 0; k < 4; ++k) hit((bpb - 1) * beat + k * sixteenth, Voice::Snare, 0.5 + k * 0.12);
    }
}

}  // namespace

Score Composer::compose(const SongPlan& plan) {
    Score score;
    score.loops = true;
    std::map<char, int> heard;
    int bar = 0;
    for (char letter : plan.form) {
        // Letters other than A and B take the bridge chords, but only 'C' gets the bridge's
        // textures.
        const std::vector<int>& chords = letter == 'A'   ? plan.chordsA
                                         : letter == 'B' ? plan.chordsB
                                                         : plan.chordsBridge;
        // The postfix increment hands over the count before this section: the A's in ABA get 0 and
        // 1.
        const Section s{letter, heard[letter]++, bar, &chords};
        melody(score, plan, s);
        harmony(score, plan, s);
        bass(score, plan, s);
        drums(score, plan, s);
        if (s.occurrence > 0) counterLine(score, plan, s);
        bar += plan.sectionBars;
    }
    // Six sections of eight bars in four at tempo 120 make 48 * 4 * 60 / 120 = 96 seconds.
    score.length = bar * plan.beatsPerBar * 60.0 / plan.tempo;
    return score;
}

}  // namespace assetgen
