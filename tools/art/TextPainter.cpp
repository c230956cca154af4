/*
 * Lays captions out with pango and paints them as cairo paths, so the same glyph outlines can be
 * stroked, filled and thickened. Measuring and drawing build their layout through one helper, so a
 * size found by fitting matches what is later painted. No state is kept between calls.
 */
#include "tools/art/TextPainter.h"

#include <pango/pangocairo.h>

#include "tools/art/Shapes.h"

namespace assetgen {

namespace {

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, double sizePx) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("MotoyaLMaru");
    pango_font_description_set_absolute_size(font, sizePx * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);
    // Hinting off keeps the glyph outlines identical whatever the machine's font settings are.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // The font options were changed on the context after the layout was made; without this call
    // pango may keep using stale measurements.
    pango_layout_context_changed(layout);
    return layout;
}

}  // namespace

void TextPainter::measure(cairo_t* cr, const std::string& text, double sizePx, double* width,
                          double* height) {
    PangoLayout* layout = makeLayout(cr, text, sizePx);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    if (width) *width = ink.width;
    if (height) *height = logical.height > ink.height ? (ink.height + logical.height) / 2.0 : ink.height;
    g_object_unref(layout);
}

// Tries sizes downward in steps of 1 and gives up at 8 or below, so the result may still be too
// big: 30.5 can end at 7.5.
double TextPainter::fit(cairo_t* cr, const std::string& text, double maxSize, double maxWidth,
                        double maxHeight) {
    double size = maxSize;
    while (size > 8) {
        double w = 0, h = 0;
        measure(cr, text, size, &w, &h);
        if (w <= maxWidth && h <= maxHeight) break;
        size -= 1;
    }
    return size;
}

void TextPainter::draw(cairo_t* cr, const std::string& text, double sizePx, double cx, double cy,
                       const TextStyle& style) {
    PangoLayout* layout = makeLayout(cr, text, sizePx);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    cairo_save(cr);
    // Horizontally by ink; vertically by the line box so captions with and without descenders sit alike.
    const double x = cx - (ink.x + ink.width / 2.0);
    const double y = cy - (logical.y + logical.height / 2.0) - sizePx * 0.02;
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.outlineWidth > 0) {
        // A stroke straddles the path, so its inner half ends up under the fill. Width 3 with
        // weight 0.6 strokes 6.6 and reaches 3.3 out; the weight stroke then covers 0.3 and leaves
        // 3 visible.
        Shapes::stroke(cr, style.outline, style.outlineWidth * 2 + style.weight);
    }
    Shapes::fill(cr, style.fill);
    if (style.weight > 0) Shapes::stroke(cr, style.fill, style.weight);
    cairo_new_path(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

}  // namespace assetgen
