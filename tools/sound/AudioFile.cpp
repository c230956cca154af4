/*
 * Turns 16-bit mono samples into a WAV file, written field by field behind a 44-byte header. For a
 * path ending in ".mp3", write() makes a temporary WAV beside the target, has a child process run
 * lame on it, then deletes it. Failures come back as false.
 */
#include "tools/sound/AudioFile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assetgen {

namespace {

// Shifting fixes the order as low byte first on any host: 0x01020304 goes out as 04 03 02 01.
void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Runs lame directly (no shell), so paths with spaces or quotes are safe.
bool runLame(const std::string& wav, const std::string& mp3, int kbps) {
    const std::string bitRate = std::to_string(kbps);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execl(QUILLMOOR_LAME, "lame", "--quiet", "--noreplaygain", "-m", "m", "-b", bitRate.c_str(),
              wav.c_str(), mp3.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent, which reads 127 as failure.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool AudioFile::writeWav(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate) {
    std::error_code ec;
    // The error is ignored because a missing folder makes the open below fail, which the final
    // check reports.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header,
    // then the samples; 100 samples give 236.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t s : pcm) put16(out, static_cast<std::uint16_t>(s));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool AudioFile::write(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate,
                      int mp3Kbps) {
    if (!endsWith(path, ".mp3")) return writeWav(path, pcm, sampleRate);
    const std::string temporary = path + ".tmp.wav";
    // The stream closes when writeWav returns, so lame reads a complete file.
    if (!writeWav(temporary, pcm, sampleRate)) return false;
    const bool ok = runLame(temporary, path, mp3Kbps);
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    if (!ok) std::fprintf(stderr, "lame could not encode %s\n", path.c_str());
    return ok;
}

}  // namespace assetgen
