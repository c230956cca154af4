#pragma once
#include <vector>

namespace assetgen {

// Lead: 25 % pulse with vibrato; Harmony: 12.5 % pulse; Bass: triangle; Bell: square and triangle an
// octave up; Sweep: square gliding up an octave; Pad: soft saw; Kick, Snare, Hat: drums.
enum class Voice { Lead, Harmony, Bass, Kick, Snare, Hat, Bell, Sweep, Pad };

struct Note {
    double start = 0;   // seconds
    double length = 0;  // seconds the key is held; the release rings on after it
    int midi = 60;      // pitch (ignored by the drums)
    Voice voice = Voice::Lead;
    double velocity = 1.0;
};

// A piece as notes on a time line. A loop repeats after length seconds; notes ringing past the end
// sound again at the start of the next pass, which is what makes the seam inaudible.
struct Score {
    std::vector<Note> notes;
    double length = 0;
    bool loops = false;
};

}  // namespace assetgen
