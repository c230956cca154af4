/*
 * Packs an RGBA image into a keyed container and unpacks it again. A plain header is followed by
 * an encrypted payload: a fixed check word, then the zlib-compressed pixels. decode() undoes the
 * steps of encode() in reverse, testing sizes and key before it allocates the picture. Both use
 * the key passed to them; the process-wide key set by setKey() is only stored here for callers to
 * fetch.
 */
#include "engine/base/TextureContainer.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace engine {
namespace {

constexpr char kMagic[4] = {'Q', 'M', 'T', 'X'};
constexpr std::uint32_t kVersion = 1;
// Four magic bytes plus five 32-bit fields in this order: version, width, height, raw size, CRC.
constexpr std::size_t kHeaderSize = 24;
// Encrypted at the front of the payload, so a wrong key shows up before anything is decompressed.
constexpr char kKeyCheck[8] = {'Q', 'M', 'K', 'E', 'Y', 'O', 'K', '!'};
// Refuse absurd sizes before allocating: 8192 x 8192 RGBA is far beyond any atlas of ours.
constexpr std::uint64_t kMaxPixels = 8192ull * 8192ull;
constexpr std::uint32_t kMaxDeflateRatio = 1032;

TextureKey g_key{};
bool g_hasKey = false;

// Lowest byte first whatever the host's byte order: 258 is stored as 2, 1, 0, 0. getU32() must
// match.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t getU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// XTEA, 32 cycles, on one 64-bit block.
void xteaEncrypt(std::uint32_t v[2], const TextureKey& key) {
    std::uint32_t v0 = v[0], v1 = v[1], sum = 0;
    constexpr std::uint32_t delta = 0x9E3779B9u;
    for (int i = 0; i < 32; ++i) {
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
        // The sum has to grow between the two halves, as both use it to select a key word. The
        // additions rely on 32-bit wraparound.
        sum += delta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
    }
    v[0] = v0;
    v[1] = v1;
}

// Counter mode: the same call encrypts and decrypts.
void applyKeystream(std::uint8_t* data, std::size_t size, const TextureKey& key) {
    std::uint8_t stream[8];
    for (std::size_t offset = 0; offset < size; offset += 8) {
        const std::uint64_t counter = offset / 8;
        std::uint32_t block[2] = {static_cast<std::uint32_t>(counter),
                                  static_cast<std::uint32_t>(counter >> 32)};
        xteaEncrypt(block, key);
        for (int i = 0; i < 4; ++i) {
            stream[i] = static_cast<std::uint8_t>(block[0] >> (8 * i));
            stream[4 + i] = static_cast<std::uint8_t>(block[1] >> (8 * i));
        }
        // The last block may be short: of 20 bytes, the third block covers only 4.
        const std::size_t n = std::min<std::size_t>(8, size - offset);
        for (std::size_t i = 0; i < n; ++i) data[offset + i] ^= stream[i];
    }
}

bool fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

// Expects width * height * 4 bytes of pixels and between 1 and kMaxPixels pixels, since decode()
// refuses anything else.
std::vector<std::uint8_t> TextureContainer::encode(const RgbaImage& image, const TextureKey& key) {
    uLongf compressedSize = compressBound(static_cast<uLong>(image.pixels.size()));
    std::vector<std::uint8_t> payload(sizeof kKeyCheck + compressedSize);
    std::memcpy(payload.data(), kKeyCheck, sizeof kKeyCheck);
    compress2(payload.data() + sizeof kKeyCheck, &compressedSize, image.pixels.data(),
              static_cast<uLong>(image.pixels.size()), Z_BEST_COMPRESSION);
    // compress2() has replaced the worst-case bound with the real length, so the unused tail is
    // cut off before encryption.
    payload.resize(sizeof kKeyCheck + compressedSize);
    applyKeystream(payload.data(), payload.size(), key);

    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    putU32(out, kVersion);
    putU32(out, image.width);
    putU32(out, image.height);
    putU32(out, static_cast<std::uint32_t>(image.pixels.size()));
    putU32(out,
           static_cast<std::uint32_t>(crc32(0, image.pixels.data(), static_cast<uInt>(image.pixels.size()))));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::optional<RgbaImage> TextureContainer::decode(std::span<const std::uint8_t> file, const TextureKey& key,
                                                  std::string* error) {
    // The length test comes first, so the header and check word can be read without running past
    // the end.
    if (file.size() < kHeaderSize + sizeof kKeyCheck || std::memcmp(file.data(), kMagic, 4) != 0) {
        fail(error, "not a texture container");
        return std::nullopt;
    }
    const std::uint8_t* header = file.data();
    if (getU32(header + 4) != kVersion) {
        fail(error, "unsupported texture container version");
        return std::nullopt;
    }
    RgbaImage image;
    image.width = getU32(header + 8);
    image.height = getU32(header + 12);
    const std::uint32_t rawSize = getU32(header + 16);
    const std::uint32_t expectedCrc = getU32(header + 20);
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32.
    const std::uint64_t pixelCount = std::uint64_t(image.width) * image.height;
    if (pixelCount == 0 || pixelCount > kMaxPixels || rawSize != pixelCount * 4) {
        fail(error, "texture container has an impossible size");
        return std::nullopt;
    }

    std::vector<std::uint8_t> payload(file.begin() + kHeaderSize, file.end());
    applyKeystream(payload.data(), payload.size(), key);
    if (std::memcmp(payload.data(), kKeyCheck, sizeof kKeyCheck) != 0) {
        fail(error, "wrong texture key");
        return std::nullopt;
    }
    // Deflate packs at most 1032 bytes into one, so a short stream declaring a huge picture is damaged;
    // refusing it here spares allocating the picture first.
    const std::size_t streamSize = payload.size() - sizeof kKeyCheck;
    // For 256 x 256 pixels, 262144 / 1032 rounds down to 254, so a stream of 253 bytes or fewer is
    // refused.
    if (rawSize / kMaxDeflateRatio > streamSize) {
        fail(error, "texture container data is damaged");
        return std::nullopt;
    }
    image.pixels.resize(rawSize);
    // Holds the room available on the way in and the bytes written on the way out, so a stream
    // that ends early is caught below.
    uLongf outSize = rawSize;
    const int status = uncompress(image.pixels.data(), &outSize, payload.data() + sizeof kKeyCheck,
                                  static_cast<uLong>(streamSize));
    if (status != Z_OK || outSize != rawSize) {
        fail(error, "texture container data is damaged");
        return std::nullopt;
    }
    if (crc32(0, image.pixels.data(), rawSize) != expectedCrc) {
        fail(error, "texture container checksum mismatch");
        return std::nullopt;
    }
    return image;
}

void TextureContainer::setKey(std::uint32_t part0, std::uint32_t part1, std::uint32_t part2,
                              std::uint32_t part3) {
    g_key = {part0, part1, part2, part3};
    g_hasKey = true;
}

// Returns a reference to the stored key, so a later setKey() shows through it. hasKey() tells
// whether one was set.
const TextureKey& TextureContainer::key() {
    return g_key;
}

bool TextureContainer::hasKey() {
    return g_hasKey;
}

}  // namespace engine
