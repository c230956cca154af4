#pragma once
#include "tools/art/Color.h"

namespace assetgen {

// The one palette every picture is drawn from: deep ink outlines, navy panels, cream paper, gold trim,
// and four attribute families (none, fire, water, wood).
struct Palette {
    static Color ink() { return Color::hex(0x2a1f3d); }
    static Color navy() { return Color::hex(0x2e3a66); }
    static Color navyDark() { return Color::hex(0x1d2545); }
    static Color navyLight() { return Color::hex(0x4a5a93); }
    static Color cream() { return Color::hex(0xfff5de); }
    static Color paper() { return Color::hex(0xf2dfb8); }
    static Color gold() { return Color::hex(0xf5bf4f); }
    static Color goldDark() { return Color::hex(0xc0812b); }
    static Color orange() { return Color::hex(0xf08a3c); }
    static Color red() { return Color::hex(0xe2544e); }
    static Color pink() { return Color::hex(0xef7fa3); }
    static Color green() { return Color::hex(0x5dbb5a); }
    static Color leaf() { return Color::hex(0x8fd16a); }
    static Color blue() { return Color::hex(0x4a8fdc); }
    static Color sky() { return Color::hex(0x8fd3f4); }
    static Color purple() { return Color::hex(0x8a63c9); }
    static Color grey() { return Color::hex(0x8d8aa0); }
    static Color white() { return Color::hex(0xffffff); }
    static Color skin() { return Color::hex(0xffd9b3); }

    // Main, light and dark tones of an attribute (0 none, 1 fire, 2 water, 3 wood).
    static Color attribute(int attr);
    static Color attributeLight(int attr);
    static Color attributeDark(int attr);
};

}  // namespace assetgen
