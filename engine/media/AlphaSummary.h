#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/TextureContainer.h"

namespace engine {

// What a picture's alpha channel says, two bits a pixel: clear, faint, mostly covering or opaque. A
// sixteenth of the pixels' size, it answers the questions asked of a picture after its pixels have gone to
// the renderer: does a part of it show nothing, does it cover what is beneath, where is its body.
class AlphaSummary {
  public:
    enum class Cover : std::uint8_t {
        Clear = 0,   // alpha 0
        Faint = 1,   // alpha 1..127
        Mostly = 2,  // alpha 128..254
        Opaque = 3,  // alpha 255
    };

    AlphaSummary() = default;
    explicit AlphaSummary(const RgbaImage& image);

    bool empty() const { return m_width == 0 || m_height == 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Pixel coordinates, origin top-left; the pixel must lie inside the picture.
    Cover at(int x, int y) const;
    // Whether every pixel of the rectangle is at least `least`, or at most `most`. False for a rectangle
    // that leaves the picture or is empty.
    bool allAtLeast(int x, int y, int width, int height, Cover least) const;
    bool allAtMost(int x, int y, int width, int height, Cover most) const;
    std::size_t byteSize() const { return m_bits.size(); }

  private:
    bool inside(int x, int y, int width, int height) const;
    template <typename Pass>
    bool allOf(int x, int y, int width, int height, Pass pass, std::uint8_t wholeByte) const;

    int m_width = 0;
    int m_height = 0;
    std::size_t m_stride = 0;          // bytes a row: each row starts on a byte of its own
    std::vector<std::uint8_t> m_bits;  // four pixels a byte, the leftmost in the low bits
};

}  // namespace engine
