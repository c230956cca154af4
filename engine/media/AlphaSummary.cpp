/*
 * Packs the alpha channel of an RGBA picture into two-bit classes once, at construction, then
 * answers rectangle questions from those bits alone. Both rectangle queries share one template,
 * which checks the bounds and then walks each row as loose pixels, whole bytes and loose pixels
 * again.
 */
#include "engine/media/AlphaSummary.h"

namespace engine {
namespace {

std::uint8_t coverOf(std::uint8_t alpha) {
    if (alpha == 0) return 0;
    if (alpha == 255) return 3;
    return alpha < 128 ? 1 : 2;
}

}  // namespace

AlphaSummary::AlphaSummary(const RgbaImage& image)
    : m_width(static_cast<int>(image.width)), m_height(static_cast<int>(image.height)) {
    // Fewer bytes than the stated size needs leaves the summary empty, so inside() turns down
    // every rectangle.
    if (image.pixels.size() < std::size_t{image.width} * image.height * 4) {
        m_width = m_height = 0;
        return;
    }
    // Rounded up: a width of 5 takes 2 bytes a row, and the three spare slots stay 0.
    m_stride = (std::size_t{image.width} + 3) / 4;
    m_bits.assign(m_stride * image.height, 0);
    const std::uint8_t* alpha = image.pixels.data() + 3;
    for (std::size_t row = 0; row < image.height; ++row) {
        std::uint8_t* bits = m_bits.data() + row * m_stride;
        for (std::size_t column = 0; column < image.width; ++column, alpha += 4)
            bits[column / 4] |= static_cast<std::uint8_t>(coverOf(*alpha) << (column % 4 * 2));
    }
}

// Does no range check; allOf() calls it only after inside() has passed. Pixel x = 6 sits in byte 1
// of its row, bits 4 and 5.
AlphaSummary::Cover AlphaSummary::at(int x, int y) const {
    const std::uint8_t byte =
        m_bits[static_cast<std::size_t>(y) * m_stride + static_cast<std::size_t>(x) / 4];
    return static_cast<Cover>((byte >> (x % 4 * 2)) & 3);
}

bool AlphaSummary::inside(int x, int y, int width, int height) const {
    return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= m_width && y + height <= m_height;
}

// Whole bytes inside the rectangle are compared at once against the byte four passing pixels make.
template <typename Pass>
bool AlphaSummary::allOf(int x, int y, int width, int height, Pass pass, std::uint8_t wholeByte) const {
    if (!inside(x, y, width, height)) return false;
    for (int row = y; row < y + height; ++row) {
        int column = x;
        const int end = x + width;
        for (; column < end && column % 4 != 0; ++column)
            if (!pass(at(column, row))) return false;
        const std::uint8_t* bits = m_bits.data() + static_cast<std::size_t>(row) * m_stride;
        for (; column + 4 <= end; column += 4) {
            const std::uint8_t byte = bits[column / 4];
            // A differing byte may still pass: 0xAA, four Mostly pixels, satisfies a least of
            // Mostly, so its pixels are tested singly.
            if (byte == wholeByte) continue;
            for (int k = 0; k < 4; ++k)
                if (!pass(static_cast<Cover>((byte >> (k * 2)) & 3))) return false;
        }
        for (; column < end; ++column)
            if (!pass(at(column, row))) return false;
    }
    return true;
}

// 0xFF is four Opaque pixels, which meet any least.
bool AlphaSummary::allAtLeast(int x, int y, int width, int height, Cover least) const {
    return allOf(
        x, y, width, height, [least](Cover cover) { return cover >= least; }, 0xFF);
}

bool AlphaSummary::allAtMost(int x, int y, int width, int height, Cover most) const {
    return allOf(
        x, y, width, height, [most](Cover cover) { return cover <= most; }, 0x00);
}

}  // namespace engine
