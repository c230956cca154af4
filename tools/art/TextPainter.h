#pragma once
#include <cairo.h>

#include <string>

#include "tools/art/Color.h"

namespace assetgen {

struct TextStyle {
    Color fill = Color::hex(0xffffff);
    Color outline = Color::hex(0x2a1f3d);
    double outlineWidth = 0;  // pixels around each glyph; 0 draws no outline
    double weight = 0.6;      // extra stroke in the fill colour: the font has one weight, captions want more
};

// Japanese captions in the game's rounded font, laid out with pango.
class TextPainter {
  public:
    // Centres the text's ink box on (cx, cy); several lines are centred line by line.
    static void draw(cairo_t* cr, const std::string& text, double sizePx, double cx, double cy,
                     const TextStyle& style);
    // The largest size up to maxSize whose ink fits in maxWidth x maxHeight.
    static double fit(cairo_t* cr, const std::string& text, double maxSize, double maxWidth,
                      double maxHeight);
    // Ink width and height of the text at a size.
    static void measure(cairo_t* cr, const std::string& text, double sizePx, double* width, double* height);
};

}  // namespace assetgen
