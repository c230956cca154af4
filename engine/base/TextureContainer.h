#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Straight (not premultiplied) RGBA8888 pixels, rows top to bottom.
struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

using TextureKey = std::array<std::uint32_t, 4>;

// The ".pvr.ccz" container: zlib-compressed RGBA, encrypted with the 128-bit texture key.
// Layout and cipher are documented in docs/texture-container.md; the asset tools write it with encode().
class TextureContainer {
  public:
    static std::vector<std::uint8_t> encode(const RgbaImage& image, const TextureKey& key);
    // Fails (with a readable reason) on a wrong key, a damaged file or a foreign format; never crashes.
    static std::optional<RgbaImage> decode(std::span<const std::uint8_t> file, const TextureKey& key,
                                           std::string* error = nullptr);

    // The key the engine decrypts atlases with; set once at start-up, before any texture loads.
    static void setKey(std::uint32_t part0, std::uint32_t part1, std::uint32_t part2, std::uint32_t part3);
    static const TextureKey& key();
    static bool hasKey();
};

}  // namespace engine
