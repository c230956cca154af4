#pragma once
#include <cairo.h>

#include "tools/art/Color.h"

namespace assetgen {

// Path and fill helpers over cairo: the rounded shapes everything is built from.
struct Shapes {
    static void setColor(cairo_t* cr, const Color& c);
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
    static void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
    static void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                     double rotation = 0);
    // Fills the current path with a top-to-bottom gradient and keeps the path.
    static void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);
    static void fillRadial(cairo_t* cr, double cx, double cy, double radius, const Color& inner,
                           const Color& outer);
    static void fill(cairo_t* cr, const Color& c);                  // keeps the path
    static void stroke(cairo_t* cr, const Color& c, double width);  // keeps the path
    // The standard look: filled with a gradient, outlined in ink.
    static void inked(cairo_t* cr, const Color& top, const Color& bottom, double y0, double y1,
                      double outline);
};

}  // namespace assetgen
