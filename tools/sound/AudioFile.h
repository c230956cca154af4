#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes mono 16-bit sound as a WAV file, or as an MP3 through the lame encoder when the name ends in
// ".mp3"; makes the folders. Returns false (with a line on standard error) when writing fails.
class AudioFile {
  public:
    static bool write(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate);
    static bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate);
};

}  // namespace assetgen
