#pragma once
#include <string>
#include <vector>

#include "tools/sound/Score.h"

namespace assetgen {

// The audio check: every generated file measured as the game's decoder hands it over, and every
// voice's test tone measured for mirror tones. quillmoor-sound --report prints it as a table.
class SoundReport {
  public:
    struct FileRow {
        std::string path;
        bool loops = false;
        bool decoded = false;
        double seconds = 0;
        double expectedSeconds = 0;  // what was rendered; a gapless decode gives exactly this
        double lufs = 0;
        double truePeak = 0;  // dBTP
        double dc = 0;
        double above12k = 0;  // dB of all power
        double seamJump = 0;  // loops only
        double largeStep = 0;
        double leadingSilence = 0;  // seconds to -40 dBFS
        double halfSimilarity = 0;  // loops only
    };
    struct ToneRow {
        Voice voice;
        std::string name;
        int midi = 0;
        double aliasing = 0;  // dB under the harmonics
    };

    static std::vector<FileRow> files(const std::string& assetDir);
    // The highest note each pitched voice plays in the music and effects, and one far above it.
    static std::vector<ToneRow> tones();
    static std::string table(const std::vector<FileRow>& files, const std::vector<ToneRow>& tones);
};

}  // namespace assetgen
