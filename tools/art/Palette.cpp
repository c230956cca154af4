/*
 * Three stateless switches give an attribute's main, light and dark tones, so a new attribute
 * needs a case in each or its tones mix families.
 */
#include "tools/art/Palette.h"

namespace assetgen {

Color Palette::attribute(int attr) {
    switch (attr) {
        case 1:
            return Color::hex(0xe8553e);
        case 2:
            return Color::hex(0x3f8ee0);
        case 3:
            return Color::hex(0x4fb34a);
        // Zero has no case of its own: 0, 4 and -1 all get this muted violet.
        default:
            return Color::hex(0x9a86b8);
    }
}

Color Palette::attributeLight(int attr) {
    switch (attr) {
        case 1:
            return Color::hex(0xffb347);
        case 2:
            return Color::hex(0x9fe3ff);
        case 3:
            return Color::hex(0xc7ec7a);
        default:
            return Color::hex(0xd9d0ea);
    }
}

Color Palette::attributeDark(int attr) {
    switch (attr) {
        case 1:
            return Color::hex(0x8e2a22);
        case 2:
            return Color::hex(0x1f4a8c);
        case 3:
            return Color::hex(0x2a6a2c);
        // Falls back for the same values as the other two, so an unknown attribute still gets
        // matching tones.
        default:
            return Color::hex(0x4f4466);
    }
}

}  // namespace assetgen
