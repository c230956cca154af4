/*
 * Lays the screenshots out as a captioned grid on one cairo surface, filling rows from left to
 * right, and saves it as a PNG. The first picture that cannot be read ends the loop and leaves the
 * sheet unwritten. Success and failure share one way out, so the surfaces and the context are
 * released in both cases.
 */
#include "tests/journey/MilestoneSheet.h"

#include <cairo.h>

#include <algorithm>

namespace {

constexpr int kColumns = 4;
constexpr int kThumbWidth = 192;
constexpr int kThumbHeight = 256;
constexpr int kCaptionHeight = 36;
constexpr int kGap = 8;

}  // namespace

bool MilestoneSheet::write(const std::vector<Picture>& pictures, const std::string& outPath,
                           std::string* problem) {
    const int count = static_cast<int>(pictures.size());
    // The lower bound of 1 here and for the rows keeps the sheet at a real size when there are no
    // pictures.
    const int columns = std::max(1, std::min(kColumns, count));
    // Rounds up: 5 pictures give (5 + 3) / 4 = 2 rows.
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    const int cellWidth = kThumbWidth + kGap;
    const int cellHeight = kThumbHeight + kCaptionHeight + kGap;
    // Each cell brings one gap and the extra kGap closes the far edge: 4 columns and 2 rows make 4
    // * 200 + 8 = 808 by 2 * 300 + 8 = 608 pixels.
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cellWidth + kGap, rows * cellHeight + kGap);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.18);
    cairo_paint(cr);
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        const double x = kGap + (i % kColumns) * cellWidth;
        const double y = kGap + (i / kColumns) * cellHeight;
        cairo_surface_t* shot =
            cairo_image_surface_create_from_png(pictures[static_cast<std::size_t>(i)].path.c_str());
        // Cairo reports a failed load through the status of the surface it returns, not through a
        // null pointer, so the destroy below is right for both outcomes.
        if (cairo_surface_status(shot) != CAIRO_STATUS_SUCCESS) {
            *problem = pictures[static_cast<std::size_t>(i)].path + ": not a readable PNG";
            ok = false;
        } else {
            // Save and restore confine the shift and scale to this picture; without them the
            // caption and later cells would be drawn shifted and scaled too. Each axis is scaled
            // on its own, so a shot of another shape is stretched to fill the thumbnail.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, static_cast<double>(kThumbWidth) / cairo_image_surface_get_width(shot),
                        static_cast<double>(kThumbHeight) / cairo_image_surface_get_height(shot));
            cairo_set_source_surface(cr, shot, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(shot);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 13);
        // The milestone's name over its figures, each on its own line so long names stay in their cell.
        const std::string& caption = pictures[static_cast<std::size_t>(i)].caption;
        // The first double space separates name from figures. Without one, split is npos, substr
        // takes the whole caption and the second line is skipped.
        const std::size_t split = caption.find("  ");
        cairo_move_to(cr, x + 2, y + kThumbHeight + 15);
        cairo_show_text(cr, caption.substr(0, split).c_str());
        if (split != std::string::npos) {
            cairo_move_to(cr, x + 2, y + kThumbHeight + 31);
            cairo_show_text(cr, caption.substr(split + 2).c_str());
        }
    }
    cairo_destroy(cr);
    // Testing ok first keeps the reason of an earlier failed read from being overwritten.
    if (ok && cairo_surface_write_to_png(sheet, outPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        *problem = outPath + ": cannot be written";
        ok = false;
    }
    cairo_surface_destroy(sheet);
    return ok;
}
