/*
 * Adds an alpha byte to the three colour channels and converts to and from Color3B, so a tint and
 * an opacity can be joined into one value.
 */
#pragma once
#include <cstdint>

#include "engine/core/Color3B.h"

namespace engine {

// An 8-bit RGBA colour (straight alpha: a = 255 is opaque).
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Color3B& rgb, uint8_t alpha) : r(rgb.r), g(rgb.g), b(rgb.b), a(alpha) {}
    constexpr bool operator==(const Color4B& other) const = default;
    // Drops alpha without scaling the channels: {10, 20, 30, 0} still gives {10, 20, 30}.
    constexpr Color3B rgb() const { return {r, g, b}; }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

}  // namespace engine
