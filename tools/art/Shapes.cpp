/*
 * Builds closed cairo paths and paints them with solid colours, gradients and outlines. A caller
 * adds a shape to the current path, then fills and strokes it in turn, since the plain fills and
 * the stroke leave the path in place. That path must then be cleared with cairo_new_path, or the
 * next shape is painted together with it; inked does this itself.
 */
#include "tools/art/Shapes.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Palette.h"

namespace assetgen {

void Shapes::setColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void Shapes::roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Caps the radius at half the shorter side so opposite corners can't overlap: 48 by 30 with
    // radius 20 uses 15, and a negative radius becomes 0.
    radius = std::max(0.0, std::min({radius, w / 2, h / 2}));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Shapes::ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The radii come from scaling a unit circle. Restoring the matrix before any stroke keeps the
    // outline equally wide all round, and the path already built stays as it is.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void Shapes::star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                  double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Vertices alternate between the outer and inner radius, starting straight up; with points
        // = 4 the eight vertices lie 45 degrees apart.
        const double angle = rotation - M_PI / 2 + i * M_PI / points;
        const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Shapes::fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    // The context keeps its own reference to its source, so only ours is dropped.
    cairo_pattern_destroy(pattern);
}

void Shapes::fillRadial(cairo_t* cr, double cx, double cy, double radius, const Color& inner,
                        const Color& outer) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void Shapes::fill(cairo_t* cr, const Color& c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
}

void Shapes::stroke(cairo_t* cr, const Color& c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

void Shapes::inked(cairo_t* cr, const Color& top, const Color& bottom, double y0, double y1, double outline) {
    fillVertical(cr, y0, y1, top, bottom);
    if (outline > 0) stroke(cr, Palette::ink(), outline);
    cairo_new_path(cr);
}

}  // namespace assetgen
