/*
 * Assembles the music as a list of pieces, each pairing a path relative to the output directory
 * with a score. Seven of the eight go through plan() and Composer::compose, which turns the
 * settings into notes; the defeat jingle is spelled out note by note instead. SoundGenerator
 * renders the list, joins each path to its output directory and reads each score's loops flag to
 * pick the level and to decide whether the ends are faded.
 */
#include "tools/sound/SongBook.h"

#include "tools/sound/Composer.h"

namespace assetgen {

namespace {

// Gathers the settings by position. Root and bars are both ints, tempo and density both doubles,
// so a swapped pair would still compile. The two lists arrive by value and are moved on, not
// copied again.
SongPlan plan(const char* name, double tempo, int root, std::vector<int> scale, std::vector<int> chords,
              int bars, Groove groove, BassStyle bass, bool arpeggio, double density) {
    SongPlan p;
    p.name = name;
    p.tempo = tempo;
    p.root = root;
    p.scale = std::move(scale);
    p.progression = std::move(chords);
    p.bars = bars;
    p.groove = groove;
    p.bass = bass;
    p.arpeggio = arpeggio;
    p.density = density;
    return p;
}

// Defeat: a slow falling phrase that settles on a low tonic and stops.
Score loseJingle() {
    Score s;
    const double beat = 60.0 / 72;
    // Pairs of MIDI pitch and length in beats. The lengths add up to 12 beats, matching the four
    // three-beat chords below; if one side changes, the other must follow.
    const int melody[][2] = {{69, 1}, {67, 1}, {65, 1}, {64, 2}, {62, 1}, {60, 1}, {59, 1}, {57, 4}};
    double t = 0;
    for (const auto& m : melody) {
        // The key is let go after nine tenths of the slot, which parts it from the next note,
        // while t still advances by whole beats.
        s.notes.push_back({t, m[1] * beat * 0.9, m[0], Voice::Lead, 1.0});
        t += m[1] * beat;
    }
    const int chords[][3] = {{57, 60, 64}, {53, 57, 60}, {52, 55, 59}, {45, 52, 57}};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k)
            s.notes.push_back({i * 3 * beat, 3 * beat * 0.95, chords[i][k], Voice::Harmony, 0.7});
        // The first pitch of each chord is its lowest, and the bass doubles it an octave down: 57
        // becomes 45.
        s.notes.push_back({i * 3 * beat, 3 * beat * 0.95, chords[i][0] - 12, Voice::Bass, 1.0});
    }
    // One beat is left after the last slot for the release: 13 beats at 72 a minute, about 10.8
    // seconds.
    s.length = t + beat;
    s.loops = false;
    return s;
}

}  // namespace

std::vector<Piece> SongBook::all() {
    std::vector<Piece> pieces;
    // Title: bright, heroic march in C major.
    pieces.push_back({"bgm/title.mp3",
                      Composer::compose(plan("title", 128, 60, Composer::major(), {0, 3, 4, 0, 5, 3, 1, 4},
                                             16, Groove::March, BassStyle::RootFifth, true, 0.55))});
    // Ordinary battles: driving A minor.
    pieces.push_back({"bgm/normal_battle.mp3",
                      Composer::compose(plan("normal_battle", 150, 57, Composer::minor(), {0, 5, 6, 4}, 16,
                                             Groove::Rock, BassStyle::Octaves, true, 0.7))});
    // Hard battles: faster, harmonic minor, galloping drums.
    pieces.push_back(
        {"bgm/hard_battle.mp3",
         Composer::compose(plan("hard_battle", 168, 52, Composer::harmonicMinor(), {0, 0, 5, 4, 0, 3, 5, 4},
                                16, Groove::Gallop, BassStyle::Octaves, true, 0.75))});
    pieces.push_back({"bgm/lose.mp3", loseJingle()});
    // Treasure after a clear: triumphant and bouncy in F major.
    pieces.push_back(
        {"bgm/win_treasurebox.mp3",
         Composer::compose(plan("win_treasurebox", 132, 53, Composer::major(), {0, 4, 5, 3, 0, 4, 3, 4}, 16,
                                Groove::Rock, BassStyle::RootFifth, true, 0.6))});
    // Shop: relaxed mixolydian shuffle.
    pieces.push_back(
        {"bgm/shop.mp3", Composer::compose(plan("shop", 108, 50, Composer::mixolydian(), {0, 6, 3, 0}, 12,
                                                Groove::Swing, BassStyle::Walking, false, 0.45))});
    // The loan shark's office: shady dorian swing.
    pieces.push_back(
        {"bgm/debt.mp3", Composer::compose(plan("debt", 96, 55, Composer::dorian(), {0, 3, 0, 4}, 12,
                                                Groove::Swing, BassStyle::Walking, false, 0.4))});
    // Boost running: fast and sparkling.
    pieces.push_back(
        {"bgm/boost.mp3", Composer::compose(plan("boost", 172, 52, Composer::major(), {0, 5, 3, 4}, 20,
                                                 Groove::Rock, BassStyle::Octaves, true, 0.75))});
    return pieces;
}

}  // namespace assetgen
