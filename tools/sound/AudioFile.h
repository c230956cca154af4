#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes mono 16-bit sound as a WAV file, or as an MP3 through the lame encoder when the name ends in
// ".mp3" (at mp3Kbps); makes the folders. Returns false (with a line on standard error) when writing fails.
class AudioFile {
  public:
    static constexpr int kMp3Kbps = 96;
    static bool write(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate,
                      int mp3Kbps = kMp3Kbps);
    static bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate);
};

}  // namespace assetgen
