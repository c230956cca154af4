/*
 * Paints the program icon in three layers, tile, coin and sword, each over the last, and registers
 * one picture per entry of kSizes. Measures are fractions of one side length, so the same drawing
 * code serves 16 pixels and 512. Line widths also have a floor in pixels, which keeps the outlines
 * visible at the small sizes.
 */
#include "tools/art/IconPainter.h"

#include <cmath>
#include <string>

#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"

namespace assetgen {
namespace {

void tile(cairo_t* cr, double size) {
    // The inset leaves room for the outline, which straddles the edge: at size 100 the tile starts
    // at 4 and its stroke, 3 wide, reaches out to 2.5.
    const double inset = size * 0.04;
    Shapes::roundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, size * 0.2);
    Shapes::fillVertical(cr, inset, size - inset, Palette::navyLight(), Palette::navyDark());
    Shapes::stroke(cr, Palette::ink(), std::max(1.0, size * 0.03));
    cairo_new_path(cr);
}

void coin(cairo_t* cr, double size) {
    const double centre = size * 0.5;
    const double radius = size * 0.3;
    Shapes::ellipse(cr, centre, centre, radius, radius);
    Shapes::fillRadial(cr, centre - radius * 0.3, centre - radius * 0.3, radius * 1.3,
                       Palette::gold().lighter(0.3), Palette::goldDark());
    Shapes::stroke(cr, Palette::ink(), std::max(1.0, size * 0.025));
    cairo_new_path(cr);
    Shapes::ellipse(cr, centre, centre, radius * 0.72, radius * 0.72);
    Shapes::stroke(cr, Palette::goldDark(), std::max(1.0, size * 0.02));
    cairo_new_path(cr);
}

// A straight sword from the lower left to the upper right: blade, guard and grip.
void sword(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_translate(cr, size * 0.5, size * 0.5);
    // The shapes below are laid out upright around the centre; this turn of 45 degrees clockwise
    // makes -y point to the upper right. The tip lies 0.43 of the size from the centre, still
    // inside the tile.
    cairo_rotate(cr, M_PI / 4);
    const double blade = size * 0.36;
    const double width = std::max(1.5, size * 0.07);
    const double outline = std::max(1.0, size * 0.018);
    cairo_move_to(cr, -width / 2, size * 0.08);
    cairo_line_to(cr, -width / 2, -blade);
    cairo_line_to(cr, 0, -blade - width);
    cairo_line_to(cr, width / 2, -blade);
    cairo_line_to(cr, width / 2, size * 0.08);
    cairo_close_path(cr);
    Shapes::fill(cr, Palette::cream());
    Shapes::stroke(cr, Palette::ink(), outline);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, -size * 0.14, size * 0.08, size * 0.28, std::max(1.5, size * 0.05), size * 0.02);
    Shapes::fill(cr, Palette::red());
    Shapes::stroke(cr, Palette::ink(), outline);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, -width * 0.4, size * 0.13, width * 0.8, size * 0.14, size * 0.02);
    Shapes::fill(cr, Palette::purple());
    Shapes::stroke(cr, Palette::ink(), outline);
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace

void IconPainter::draw(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // On a canvas that is not square the icon takes the shorter side and sits at the top left.
    const double size = std::min(canvas.width(), canvas.height());
    tile(cr, size);
    coin(cr, size);
    sword(cr, size);
}

void IconPainter::addTo(PictureList& list) {
    for (int size : kSizes)
        list.add("icons/quillmoor-" + std::to_string(size) + ".png", size, size, [](Canvas& c) { draw(c); });
}

}  // namespace assetgen
