/*
 * Builds colours from hex or HSV values and derives new ones by blending or turning the hue. A hue
 * turn goes to HSV and back through hsv(), which also brings the angle into range.
 */
#include "tools/art/Color.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Color Color::hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Accepts a hue of any size or sign: -30 becomes 330, then 5.5, which is sector 5 with f = 0.5.
// Sector 5 is handled by the default case.
Color Color::hsv(double hue, double s, double v, double alpha) {
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    const int sector = static_cast<int>(hue);
    const double f = hue - sector;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

// Blends alpha along with the colour. t is not clamped: 0 gives this colour, 1 the other, and
// values beyond that overshoot.
Color Color::mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// Saturation, value and alpha are kept. A grey has delta 0, so its saturation is 0 and turning it
// changes nothing. The hue may come out negative for reds leaning to blue; hsv() wraps it.
Color Color::rotated(double degrees) const {
    const double maxc = std::max({r, g, b}), minc = std::min({r, g, b});
    const double v = maxc, delta = maxc - minc;
    const double s = maxc > 0 ? delta / maxc : 0;
    double h = 0;
    if (delta > 0) {
        if (maxc == r)
            h = 60 * std::fmod((g - b) / delta, 6.0);
        else if (maxc == g)
            h = 60 * ((b - r) / delta + 2);
        else
            h = 60 * ((r - g) / delta + 4);
    }
    return hsv(h + degrees, s, v, a);
}

}  // namespace assetgen
