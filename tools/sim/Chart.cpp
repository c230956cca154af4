/*
 * Draws a 900 by 520 pixel chart on a cairo image surface and writes it out as a PNG. The
 * constructor paints the background and title and fixes the data ranges, and px and py then map
 * data values to pixels. Each call paints straight onto the shared surface, so later calls cover
 * earlier ones. Colour and line width persist in the cairo context, which is why the drawing
 * methods set their own.
 */
#include "tools/sim/Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 520;
constexpr double kLeft = 90, kRight = 30, kTop = 50, kBottom = 70;
constexpr const char* kFont = "DejaVu Sans";

}  // namespace

// An empty or reversed range is widened to one unit, so that px and py do not divide by zero. With
// logY, yMin must be above zero because its logarithm is taken.
Chart::Chart(const std::string& title, double xMin, double xMax, double yMin, double yMax, bool logY)
    : m_xMin(xMin),
      m_xMax(xMax > xMin ? xMax : xMin + 1),
      m_yMin(yMin),
      m_yMax(yMax > yMin ? yMax : yMin + 1),
      m_logY(logY) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    m_cairo = cairo_create(m_surface);
    cairo_set_source_rgb(m_cairo, 1, 1, 1);
    cairo_paint(m_cairo);
    cairo_select_font_face(m_cairo, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(m_cairo, 0, 0, 0);
    text(kWidth / 2.0, 30, title, 18, true);
    // Only the title is bold; all later words use the face chosen here.
    cairo_select_font_face(m_cairo, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

Chart::~Chart() {
    cairo_destroy(m_cairo);
    cairo_surface_destroy(m_surface);
}

double Chart::px(double x) const {
    // The plot is 780 pixels wide, so in a range of 0 to 10 the value 5 falls at 90 + 0.5 * 780 =
    // 480. Unlike py, this does not clamp.
    return kLeft + (x - m_xMin) / (m_xMax - m_xMin) * (kWidth - kLeft - kRight);
}

double Chart::py(double y) const {
    double share;
    if (m_logY) {
        // Zero and negative values are raised to the lower bound, which keeps them out of the
        // logarithm and puts them on the bottom edge.
        const double value = std::max(y, m_yMin);
        share = (std::log10(value) - std::log10(m_yMin)) / (std::log10(m_yMax) - std::log10(m_yMin));
    } else {
        share = (y - m_yMin) / (m_yMax - m_yMin);
    }
    // Pixel rows count downwards from the top, so the share is taken off the plot's bottom edge:
    // 0.5 gives 450 - 0.5 * 400 = 250. Values beyond the range stick to the nearest edge.
    return kHeight - kBottom - std::clamp(share, 0.0, 1.0) * (kHeight - kTop - kBottom);
}

void Chart::text(double x, double y, const std::string& words, double size, bool centred, bool rotated) {
    cairo_save(m_cairo);
    cairo_set_font_size(m_cairo, size);
    cairo_text_extents_t extents;
    cairo_text_extents(m_cairo, words.c_str(), &extents);
    // The anchor becomes the origin before any rotation, so the words turn about that point.
    // Without centring they end at the anchor, as the value labels need.
    cairo_translate(m_cairo, x, y);
    if (rotated) cairo_rotate(m_cairo, -M_PI / 2);
    cairo_move_to(m_cairo, centred ? -extents.width / 2 : -extents.width, extents.height / 2);
    cairo_show_text(m_cairo, words.c_str());
    cairo_restore(m_cairo);
}

void Chart::axes(const std::string& xLabel, const std::string& yLabel, double xStep) {
    cairo_set_source_rgb(m_cairo, 0.85, 0.85, 0.85);
    cairo_set_line_width(m_cairo, 1);
    std::vector<double> ticks;
    if (m_logY) {
        // Starts at the first power of ten at or above m_yMin. The small tolerance keeps the top
        // tick despite rounding in the repeated multiplication.
        for (double y = std::pow(10, std::ceil(std::log10(m_yMin))); y <= m_yMax * 1.0001; y *= 10)
            ticks.push_back(y);
    } else {
        const double span = m_yMax - m_yMin;
        // A span of 100 gives a step of 10 and keeps it, as 100 / 10 is not above 10. A span of
        // 150 also gives 10, but 15 intervals are too many, so the step doubles to 20.
        const double step = std::pow(10, std::floor(std::log10(span / 2)));
        const double nice = span / step > 10 ? step * 2 : step;
        for (double y = std::ceil(m_yMin / nice) * nice; y <= m_yMax + 1e-9; y += nice) ticks.push_back(y);
    }
    // The grid goes first so that the labels and the frame lie on top of it.
    for (double y : ticks) {
        cairo_move_to(m_cairo, kLeft, py(y));
        cairo_line_to(m_cairo, kWidth - kRight, py(y));
        cairo_stroke(m_cairo);
    }
    cairo_set_source_rgb(m_cairo, 0, 0, 0);
    for (double y : ticks) {
        char label[32];
        if (m_logY)
            std::snprintf(label, sizeof label, "1e%d", static_cast<int>(std::lround(std::log10(y))));
        else
            std::snprintf(label, sizeof label, "%g", y);
        text(kLeft - 8, py(y), label, 12, false);
    }
    // A step of zero or less leaves this row empty, which is where categories writes its names.
    if (xStep > 0) {
        for (double x = m_xMin; x <= m_xMax + 1e-9; x += xStep) {
            char label[32];
            std::snprintf(label, sizeof label, "%g", x);
            text(px(x), kHeight - kBottom + 14, label, 12, true);
        }
    }
    cairo_set_line_width(m_cairo, 1.5);
    cairo_rectangle(m_cairo, kLeft, kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom);
    cairo_stroke(m_cairo);
    text((kLeft + kWidth - kRight) / 2, kHeight - 22, xLabel, 14, true);
    text(22, (kTop + kHeight - kBottom) / 2, yLabel, 14, true, true);
}

void Chart::categories(const std::vector<std::string>& names) {
    cairo_set_source_rgb(m_cairo, 0, 0, 0);
    // Name i stands at x = i, so the x range must cover 0 to names.size() - 1 to keep them under
    // the plot.
    for (std::size_t i = 0; i < names.size(); ++i)
        text(px(static_cast<double>(i)), kHeight - kBottom + 14, names[i], 11, true);
}

void Chart::line(const std::vector<double>& xs, const std::vector<double>& ys, Color color, double width) {
    bool drawing = false;
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
        // A NaN ends the current piece, and the next valid point starts a new one with move_to, so
        // gaps stay open.
        if (std::isnan(ys[i])) {
            drawing = false;
            continue;
        }
        if (drawing)
            cairo_line_to(m_cairo, px(xs[i]), py(ys[i]));
        else
            cairo_move_to(m_cairo, px(xs[i]), py(ys[i]));
        drawing = true;
    }
    cairo_set_source_rgb(m_cairo, color.r, color.g, color.b);
    cairo_set_line_width(m_cairo, width);
    cairo_stroke(m_cairo);
}

void Chart::band(const std::vector<double>& xs, const std::vector<double>& lows,
                 const std::vector<double>& highs, Color color) {
    // Points lacking either bound are left out and the band runs straight across them, unlike
    // line. Both bound lists need at least as many entries as xs.
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (!std::isnan(lows[i]) && !std::isnan(highs[i])) shown.push_back(i);
    if (shown.size() < 2) return;
    cairo_move_to(m_cairo, px(xs[shown[0]]), py(highs[shown[0]]));
    for (std::size_t i : shown) cairo_line_to(m_cairo, px(xs[i]), py(highs[i]));
    // The highs run forwards and the lows backwards, so the path goes once round the area.
    for (auto i = shown.rbegin(); i != shown.rend(); ++i) cairo_line_to(m_cairo, px(xs[*i]), py(lows[*i]));
    cairo_close_path(m_cairo);
    cairo_set_source_rgba(m_cairo, color.r, color.g, color.b, 0.25);
    cairo_fill(m_cairo);
}

void Chart::bar(double x, double width, double value, Color color) {
    if (std::isnan(value)) return;
    // On a linear axis bars stand on zero if it is in range, otherwise on the lower bound: -5 to
    // 10 gives 0, and 2 to 10 gives 2.
    const double base = m_logY ? m_yMin : std::max(m_yMin, 0.0);
    const double left = px(x - width / 2), right = px(x + width / 2);
    cairo_rectangle(m_cairo, left, py(value), right - left, py(base) - py(value));
    cairo_set_source_rgb(m_cairo, color.r, color.g, color.b);
    cairo_fill(m_cairo);
}

void Chart::whisker(double y, double low, double middle, double high, Color color) {
    cairo_set_source_rgb(m_cairo, color.r, color.g, color.b);
    cairo_set_line_width(m_cairo, 2);
    if (!std::isnan(low) && !std::isnan(high)) {
        cairo_move_to(m_cairo, px(low), py(y));
        cairo_line_to(m_cairo, px(high), py(y));
        cairo_stroke(m_cairo);
    }
    // The dot does not depend on the ends, so a known middle shows even without a bar.
    if (!std::isnan(middle)) {
        cairo_arc(m_cairo, px(middle), py(y), 5, 0, 2 * M_PI);
        cairo_fill(m_cairo);
    }
}

void Chart::level(double y, Color color, const std::string& words) {
    const double dash[] = {6, 4};
    // The save and restore keep the dash pattern away from lines drawn later.
    cairo_save(m_cairo);
    cairo_set_dash(m_cairo, dash, 2, 0);
    cairo_set_source_rgb(m_cairo, color.r, color.g, color.b);
    cairo_set_line_width(m_cairo, 1.5);
    cairo_move_to(m_cairo, kLeft, py(y));
    cairo_line_to(m_cairo, kWidth - kRight, py(y));
    cairo_stroke(m_cairo);
    cairo_restore(m_cairo);
    // The restore brought back the former colour, so the label needs it set again.
    cairo_set_source_rgb(m_cairo, color.r, color.g, color.b);
    text(kWidth - kRight - 4, py(y) - 9, words, 12, false);
}

void Chart::legend(const std::vector<std::pair<std::string, Color>>& entries) {
    // Rows run down from the plot's upper left corner, 20 pixels apart. Draw the legend last, or
    // curves will cover it.
    double y = kTop + 16;
    for (const auto& [name, color] : entries) {
        cairo_set_source_rgb(m_cairo, color.r, color.g, color.b);
        cairo_rectangle(m_cairo, kLeft + 12, y - 6, 18, 12);
        cairo_fill(m_cairo);
        cairo_set_source_rgb(m_cairo, 0, 0, 0);
        cairo_save(m_cairo);
        cairo_set_font_size(m_cairo, 13);
        cairo_move_to(m_cairo, kLeft + 36, y + 5);
        cairo_show_text(m_cairo, name.c_str());
        cairo_restore(m_cairo);
        y += 20;
    }
}

bool Chart::save(const std::string& path) const {
    // Pending drawing has to reach the pixels before they are written.
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
