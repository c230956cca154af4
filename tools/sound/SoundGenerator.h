#pragma once
#include <string>

#include "tools/sound/Mastering.h"
#include "tools/sound/SongBook.h"

namespace assetgen {

// Renders every piece of music and every effect into outDir ("bgm/...", "se/...").
class SoundGenerator {
  public:
    // All music sits at one loudness; the effects, matched among themselves, a fixed step under it,
    // so a click never jumps out over the battle music. Peaks stay under the ceiling after encoding.
    static constexpr double kMusicLufs = -16.0;
    static constexpr double kEffectsUnderMusic = 4.0;
    static constexpr double kCeiling = -1.5;

    static Mastering::Target targetOf(const Piece& piece);
    static bool run(const std::string& outDir);
};

}  // namespace assetgen
