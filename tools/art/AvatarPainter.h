#pragma once
#include <cairo.h>

#include "tools/art/GearPainter.h"

namespace assetgen {

// The hero's avatar frames on the shared 156 x 230 canvas: body, armor and weapon of one pose drawn
// separately but on one skeleton, so they line up when drawn at the same centre. Poses: 0 stand,
// 1 wind-up, 2 strike.
class AvatarPainter {
  public:
    static constexpr int kWidth = 156;
    static constexpr int kHeight = 230;

    static void body(cairo_t* cr, int pose);
    static void armor(cairo_t* cr, const GearStyle& style, int pose);
    static void weapon(cairo_t* cr, const GearStyle& style, int pose);
    // The slash arc of the strike; variant 0 "weapon_e.png" (battle), 1 "weapon00_e.png" (preview).
    static void slash(cairo_t* cr, int variant);

    // The head of every pose together, in canvas pixels (y down): where no text may sit.
    struct Box {
        double x, y, width, height;
    };
    static Box headBox();

    // The standing hero with starter gear, feet at (x, bottom), for backgrounds.
    static void drawHeroFigure(cairo_t* cr, double x, double bottom, double scale);
};

}  // namespace assetgen
