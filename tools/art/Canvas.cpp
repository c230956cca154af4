/*
 * Creates and releases the cairo surface and context, copies one canvas onto another and converts
 * the pixels for export. Cairo keeps colour multiplied by alpha, so the export divides it out
 * again.
 */
#include "tools/art/Canvas.h"

namespace assetgen {

// The context is created from the surface, so m_surface must stay declared before m_cr; members
// are initialised in declaration order. Strokes start with round joins and caps, which the
// painters' limbs rely on.
Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

engine::RgbaImage Canvas::toRgba() const {
    cairo_surface_flush(m_surface);
    engine::RgbaImage image;
    image.width = static_cast<std::uint32_t>(m_width);
    image.height = static_cast<std::uint32_t>(m_height);
    image.pixels.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = 0; y < m_height; ++y) {
        // Rows are found by the stride, since cairo may pad them. Pixels are read as whole
        // native-endian words, so the shifts work on either byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < m_width; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            unsigned r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
            // Divides alpha out with rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199.
            // Alpha 0 would divide by zero, and alpha 255 needs no change.
            if (a > 0 && a < 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            std::uint8_t* out = &image.pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
            // A component larger than its alpha would come out above 255 and wrap in the cast, so
            // it is capped.
            out[0] = static_cast<std::uint8_t>(r > 255 ? 255 : r);
            out[1] = static_cast<std::uint8_t>(g > 255 ? 255 : g);
            out[2] = static_cast<std::uint8_t>(b > 255 ? 255 : b);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

void Canvas::paint(const Canvas& other, double x, double y, double alpha) {
    cairo_surface_flush(other.m_surface);
    cairo_save(m_cr);
    cairo_set_source_surface(m_cr, other.m_surface, x, y);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
}

}  // namespace assetgen
