#pragma once
#include <cstdint>
#include <vector>

#include "tools/sound/Score.h"

namespace assetgen {

// A small chiptune synthesiser: band-limited pulse, square, saw and triangle voices and noise drums,
// each note shaped by an envelope that starts and ends at zero, mixed to mono and freed of DC.
class ChipSynth {
  public:
    static constexpr int kSampleRate = 44100;

    // A looping score wraps: notes ringing past its end sound at its start, and the DC filter runs
    // in its settled state, so the samples are exactly periodic and loop without a seam.
    static std::vector<float> render(const Score& score);
    // How many samples render() gives: a loop's own length, otherwise until the last release has rung out.
    static std::size_t renderedLength(const Score& score);
    // One note held for `seconds` through a voice, without vibrato or glide: the test tone that shows
    // what the voice's oscillator puts out.
    static std::vector<float> renderTone(Voice voice, int midi, double seconds);
    // 16-bit signed little-endian samples.
    static std::vector<std::int16_t> toPcm16(const std::vector<float>& samples);
};

}  // namespace assetgen
