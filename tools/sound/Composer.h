#pragma once
#include <string>
#include <vector>

#include "tools/sound/Score.h"

namespace assetgen {

enum class Groove { March, Rock, HalfTime, Swing, Gallop, Waltz };
enum class BassStyle { RootFifth, Octaves, Walking, Pedal };

// What a piece should be: key, mode, speed, feel, and its form. A form is a string of section letters:
// 'A' the theme, 'B' the contrasting part, 'C' the bridge. Each section has its own chords and its
// own seeded motif; a letter that comes back is varied (melody re-drawn in part, register, counter
// line), so no two sections and no two halves of the loop are copies.
struct SongPlan {
    std::string name;
    double tempo = 120;      // beats per minute
    int root = 60;           // midi note of the key's tonic
    std::vector<int> scale;  // semitones above the tonic, seven degrees
    // One chord root per bar, as scale degrees 0..6 (repeated to fill the section).
    std::vector<int> chordsA, chordsB, chordsBridge;
    std::string form = "ABACBA";
    int sectionBars = 8;
    Groove groove = Groove::Rock;
    BassStyle bass = BassStyle::RootFifth;
    bool arpeggio = true;  // sixteenth-note broken chords in the harmony voice (else off-beat stabs)
    double density = 0.6;  // share of eighth notes the melody plays
    int beatsPerBar = 4;
    bool pad = false;  // sustained saw chords under the A and B sections too, not only the bridge
};

class Composer {
  public:
    static Score compose(const SongPlan& plan);
    static std::vector<int> major();
    static std::vector<int> minor();
    static std::vector<int> harmonicMinor();
    static std::vector<int> dorian();
    static std::vector<int> mixolydian();
    static std::vector<int> phrygian();
};

}  // namespace assetgen
