/*
 * Holds a tint as three bytes with compile-time comparison and blending. The named constants are
 * declared inside the struct and defined after it, because the type is still incomplete within its
 * own body.
 */
#pragma once
#include <cstdint>

namespace engine {

// An opaque 8-bit RGB colour; used as a node's tint (white leaves pictures unchanged).
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& other) const = default;

    // Channel-wise product, as tints combine down the tree.
    constexpr Color3B modulate(const Color3B& other) const {
        // The product is computed as int, so it can't overflow a byte, and the division truncates:
        // 200 with 128 gives 25600 / 255 = 100. A channel of 255 leaves the other unchanged.
        return {static_cast<uint8_t>(r * other.r / 255), static_cast<uint8_t>(g * other.g / 255),
                static_cast<uint8_t>(b * other.b / 255)};
    }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B GRAY;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B ORANGE;
    static const Color3B MAGENTA;
};

// Being inline lets many source files include these definitions without clashing at link time.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};

}  // namespace engine
