#pragma once
#include <string>
#include <vector>

#include "tools/sound/Score.h"

namespace assetgen {

enum class Groove { March, Rock, HalfTime, Swing, Gallop, Waltz };
enum class BassStyle { RootFifth, Octaves, Walking, Pedal };

// What a piece should be: key, mode, speed, chords and feel. The melody is written from the name's
// seed: a two-bar motif, repeated and bent to each chord, with a contrasting middle.
struct SongPlan {
    std::string name;
    double tempo = 120;            // beats per minute
    int root = 60;                 // midi note of the key's tonic
    std::vector<int> scale;        // semitones above the tonic, seven degrees
    std::vector<int> progression;  // one chord root per bar, as scale degrees 0..6 (repeats to fill)
    int bars = 8;
    Groove groove = Groove::Rock;
    BassStyle bass = BassStyle::RootFifth;
    bool arpeggio = true;  // sixteenth-note broken chords in the harmony voice
    double density = 0.6;  // share of eighth notes the melody plays
    int beatsPerBar = 4;
};

class Composer {
  public:
    static Score compose(const SongPlan& plan);
    static std::vector<int> major();
    static std::vector<int> minor();
    static std::vector<int> harmonicMinor();
    static std::vector<int> dorian();
    static std::vector<int> mixolydian();
};

}  // namespace assetgen
