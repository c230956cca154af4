/*
 * Turns a WAV or MP3 file into mono float samples and a sample rate. The file name alone picks the
 * reader; both readers collect interleaved samples and finish in foldDown, so callers see one
 * channel whatever the file held. A failed check in either reader gives an empty optional, not the
 * part decoded so far.
 */
#include "tools/sound/SoundDecoder.h"

#include <mpg123.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace assetgen {

namespace {

std::uint32_t le32(const unsigned char* p) {
    // The top byte is widened to unsigned first: as an int, a value of 0x80 or more shifted by 24
    // would run into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Averages each frame in place. The write index f is at most the read index f * channels, so no
// sample is overwritten before it is read: in stereo, frame 1 reads samples 2 and 3 and writes
// sample 1.
void foldDown(std::vector<float>& samples, int channels) {
    if (channels <= 1) return;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        samples[f] = sum / static_cast<float>(channels);
    }
    samples.resize(frames);
}

// 16-bit PCM WAV: walks the chunks, so extra chunks before "data" are skipped, not misread.
std::optional<SoundDecoder::Sound> readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // A file that could not be opened leaves bytes empty and is turned away here too.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    int channels = 0, bits = 0;
    SoundDecoder::Sound sound;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = le32(p + at + 4);
        const std::size_t body = at + 8;
        // The size comes from the file, so it is checked before anything in the body is read.
        if (body + size > bytes.size()) return std::nullopt;
        // The last field read here, bits, ends at byte 16 of the body.
        if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
            channels = le16(p + body + 2);
            sound.sampleRate = static_cast<int>(le32(p + body + 4));
            bits = le16(p + body + 14);
        } else if (bytes.compare(at, 4, "data") == 0) {
            // bits and channels are still 0 if no usable "fmt " chunk came first, so that order is
            // required.
            if (bits != 16 || channels < 1) return std::nullopt;
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1. An odd last
            // byte is ignored.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                sound.samples.push_back(static_cast<std::int16_t>(le16(p + body + i)) / 32768.0f);
            foldDown(sound.samples, channels);
            return sound;
        }
        // RIFF pads odd chunks to an even length: a 5-byte body at 20 puts the next chunk at 26,
        // not 25.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<SoundDecoder::Sound> readMp3(const std::string& path) {
    // The deleter frees the handle on every early return.
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(mpg123_new(nullptr, nullptr),
                                                                    mpg123_delete);
    if (!handle) return std::nullopt;
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // Clears the accepted output formats, so only the float ones added next remain; the copy into
    // samples below relies on that encoding.
    mpg123_format_none(handle.get());
    for (long rate : {44100L, 48000L, 32000L, 22050L})
        mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return std::nullopt;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) return std::nullopt;
    SoundDecoder::Sound sound;
    sound.sampleRate = static_cast<int>(rate);
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        std::size_t done = 0;
        const int status = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
        const std::size_t count = done / sizeof(float);
        const std::size_t old = sound.samples.size();
        // The data is stored before the status is looked at, because the call that reports the end
        // can still deliver samples.
        sound.samples.resize(old + count);
        std::memcpy(sound.samples.data() + old, buffer.data(), count * sizeof(float));
        if (status == MPG123_DONE) break;
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) return std::nullopt;
    }
    mpg123_close(handle.get());
    foldDown(sound.samples, channels);
    return sound;
}

}  // namespace

std::optional<SoundDecoder::Sound> SoundDecoder::read(const std::string& path) {
    // The match is case-sensitive, so a name ending in ".MP3" goes to the WAV reader.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0) return readMp3(path);
    return readWav(path);
}

}  // namespace assetgen
