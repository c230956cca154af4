#pragma once
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// Reads a generated sound back as mono floats: MP3 through libmpg123 (the decoder under the desktop's
// mixer, with its gapless handling, so encoder delay and padding are dropped as the game drops them),
// WAV as the 16-bit PCM the generator writes. Nothing when the file is missing or not such a file.
class SoundDecoder {
  public:
    struct Sound {
        std::vector<float> samples;  // mono; a stereo file is folded down
        int sampleRate = 0;
    };
    static std::optional<Sound> read(const std::string& path);
};

}  // namespace assetgen
