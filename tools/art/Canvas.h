#pragma once
#include <cairo.h>

#include "engine/base/TextureContainer.h"

namespace assetgen {

// A transparent ARGB drawing surface with its cairo context; owns both for its whole life.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }

    // Straight-alpha RGBA pixels, rows top to bottom (what the texture container stores).
    engine::RgbaImage toRgba() const;
    // Draws other with its top-left corner at (x, y).
    void paint(const Canvas& other, double x, double y, double alpha = 1.0);

  private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

}  // namespace assetgen
