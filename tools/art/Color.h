#pragma once
#include <cstdint>

namespace assetgen {

// A straight-alpha colour with components in 0..1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static Color hex(std::uint32_t rgb, double alpha = 1.0);
    // Hue in degrees, saturation and value in 0..1.
    static Color hsv(double hue, double saturation, double value, double alpha = 1.0);

    Color mix(const Color& other, double t) const;
    Color lighter(double amount) const { return mix(hex(0xffffff, a), amount); }
    Color darker(double amount) const { return mix(hex(0x000000, a), amount); }
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Same lightness family, hue turned by degrees.
    Color rotated(double degrees) const;
};

}  // namespace assetgen
