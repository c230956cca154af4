#include "tools/sound/SongBook.h"

#include "tools/sound/Composer.h"

namespace assetgen {

namespace {

struct Feel {
    Groove groove;
    BassStyle bass;
    bool arpeggio;
    double density;
};

SongPlan plan(const char* name, double tempo, int root, std::vector<int> scale, std::vector<int> a,
              std::vector<int> b, std::vector<int> bridge, Feel feel) {
    SongPlan p;
    p.name = name;
    p.tempo = tempo;
    p.root = root;
    p.scale = std::move(scale);
    p.chordsA = std::move(a);
    p.chordsB = std::move(b);
    p.chordsBridge = std::move(bridge);
    p.groove = feel.groove;
    p.bass = feel.bass;
    p.arpeggio = feel.arpeggio;
    p.density = feel.density;
    return p;
}

SongPlan withPad(SongPlan p) {
    p.pad = true;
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
    using C = Composer;
    std::vector<Piece> pieces;
    auto add = [&pieces](const char* path, const SongPlan& p) {
        pieces.push_back({path, Composer::compose(p)});
    };
    // Title: bright, heroic march in C major.
    add("bgm/title.mp3", plan("title", 128, 60, C::major(), {0, 3, 4, 0, 5, 3, 1, 4}, {5, 3, 0, 4},
                              {3, 4, 2, 5}, {Groove::March, BassStyle::RootFifth, true, 0.55}));
    // Battles of the first five dungeons (meadow to old castle): driving A minor.
    add("bgm/normal_battle.mp3", plan("normal_battle", 150, 57, C::minor(), {0, 5, 6, 4}, {5, 6, 0, 0},
                                      {3, 4, 5, 4}, {Groove::Rock, BassStyle::Octaves, true, 0.7}));
    // The middle five (swamp to sky tower): D dorian, off-beat stabs, sixteenths in the second part.
    add("bgm/normal_battle2.mp3", plan("normal_battle2", 156, 62, C::dorian(), {0, 3, 0, 6}, {2, 3, 4, 4},
                                       {5, 3, 6, 4}, {Groove::Rock, BassStyle::RootFifth, false, 0.65}));
    // The last five (undersea temple to the abyss): C minor on four-to-the-floor, with a pad.
    add("bgm/normal_battle3.mp3",
        withPad(plan("normal_battle3", 162, 60, C::minor(), {0, 6, 5, 6}, {3, 2, 1, 4}, {5, 5, 6, 6},
                     {Groove::March, BassStyle::Octaves, true, 0.7})));
    // Hard mode: faster, harmonic minor, galloping drums.
    add("bgm/hard_battle.mp3",
        plan("hard_battle", 168, 52, C::harmonicMinor(), {0, 0, 5, 4, 0, 3, 5, 4}, {3, 4, 0, 5}, {5, 6, 4, 4},
             {Groove::Gallop, BassStyle::Octaves, true, 0.75}));
    // Boss floors: phrygian menace over a gallop and a dark pad.
    add("bgm/boss_battle.mp3", withPad(plan("boss_battle", 176, 54, C::phrygian(), {0, 1, 0, 6}, {5, 6, 1, 0},
                                            {3, 4, 1, 1}, {Groove::Gallop, BassStyle::Octaves, false, 0.8})));
    pieces.push_back({"bgm/lose.mp3", loseJingle()});
    // Treasure after a clear: triumphant and bouncy in F major.
    add("bgm/win_treasurebox.mp3",
        plan("win_treasurebox", 132, 53, C::major(), {0, 4, 5, 3, 0, 4, 3, 4}, {3, 4, 5, 5}, {1, 4, 0, 5},
             {Groove::Rock, BassStyle::RootFifth, true, 0.6}));
    // Shop: relaxed mixolydian shuffle.
    add("bgm/shop.mp3", plan("shop", 108, 50, C::mixolydian(), {0, 6, 3, 0}, {3, 3, 0, 4}, {1, 4, 6, 4},
                             {Groove::Swing, BassStyle::Walking, false, 0.45}));
    // The loan shark's office: shady dorian swing.
    SongPlan debt = plan("debt", 96, 55, C::dorian(), {0, 3, 0, 4}, {5, 3, 1, 4}, {3, 2, 5, 4},
                         {Groove::Swing, BassStyle::Walking, false, 0.4});
    debt.form = "ABACA";
    add("bgm/debt.mp3", debt);
    // Boost running: fast and sparkling.
    add("bgm/boost.mp3", plan("boost", 172, 52, C::major(), {0, 5, 3, 4}, {1, 4, 0, 0}, {5, 2, 3, 4},
                              {Groove::Rock, BassStyle::Octaves, true, 0.75}));
    // The credits: a warm B-flat waltz with a pad.
    SongPlan ending = withPad(plan("ending", 92, 58, C::major(), {0, 5, 3, 4}, {3, 0, 1, 4}, {5, 2, 3, 4},
                                   {Groove::Waltz, BassStyle::RootFifth, true, 0.5}));
    ending.beatsPerBar = 3;
    add("bgm/ending.mp3", ending);
    return pieces;
}

}  // namespace assetgen
