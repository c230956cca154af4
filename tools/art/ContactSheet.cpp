/*
 * Collects the pictures below a directory, sorts them by relative path and draws each one scaled
 * over a checkerboard with its name and size beneath. The number of files fixes the grid, so the
 * whole list is gathered before the sheet is created.
 */
#include "tools/art/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "tools/art/Canvas.h"
#include "tools/art/ImageFile.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextPainter.h"

namespace assetgen {

int ContactSheet::write(const std::string& assetDir, const std::string& outPath, const std::string& filter,
                        int cell) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    // With an error code passed in, a directory that cannot be opened gives an empty walk instead
    // of an exception, and the result is a blank sheet and a count of 0.
    for (const auto& entry : fs::recursive_directory_iterator(assetDir, ec)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".png" && ext != ".jpg") continue;
        const std::string rel = fs::relative(entry.path(), assetDir).string();
        // The filter is matched against the path below assetDir, so the name of the directory
        // itself cannot match.
        if (!filter.empty() && rel.find(filter) == std::string::npos) continue;
        files.push_back(rel);
    }
    // Directory order is unspecified; sorting keeps the layout the same between runs.
    std::sort(files.begin(), files.end());
    const int label = 34,
              columns = std::max(1, std::min(10, static_cast<int>(std::ceil(std::sqrt(files.size() * 1.4)))));
    // Rounds up: 20 files give ceil(sqrt(28)) = 6 columns and 25 / 6 = 4 rows. With no files the
    // single column avoids a division by zero, and the sheet is still one cell high.
    const int rows = static_cast<int>((files.size() + columns - 1) / columns);
    Canvas sheet(columns * cell, std::max(1, rows) * (cell + label));
    cairo_t* cr = sheet.cr();
    Shapes::setColor(cr, Color::hex(0x55606e));
    cairo_paint(cr);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int x = static_cast<int>(i % columns) * cell,
                  y = static_cast<int>(i / columns) * (cell + label);
        // A checkerboard shows transparency.
        for (int cy = 0; cy < cell - 8; cy += 16)
            for (int cx = 0; cx < cell - 8; cx += 16) {
                cairo_rectangle(cr, x + 4 + cx, y + 4 + cy, 16, 16);
                Shapes::setColor(cr, ((cx + cy) / 16) % 2 ? Color::hex(0x9aa3ad) : Color::hex(0x7c8590));
                cairo_fill(cr);
            }
        // A picture that fails to load keeps its checkerboard and name, without a size, and still
        // counts in the result.
        auto picture = ImageFile::load(assetDir + "/" + files[i]);
        if (picture) {
            // Shrinks to fit but never enlarges: in a 220 cell a 300 pixel picture is scaled by
            // 208 / 300, while a 100 pixel one stays at its own size.
            const double scale = std::min(1.0, (cell - 12.0) / std::max(picture->width(), picture->height()));
            cairo_save(cr);
            cairo_translate(cr, x + (cell - picture->width() * scale) / 2,
                            y + (cell - picture->height() * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, picture->surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        TextStyle style;
        style.fill = Palette::white();
        style.weight = 0;
        const std::string name =
            files[i] +
            (picture ? " " + std::to_string(picture->width()) + "x" + std::to_string(picture->height()) : "");
        const double size = TextPainter::fit(cr, name, 14, cell - 6, label - 4);
        TextPainter::draw(cr, name, size, x + cell / 2.0, y + cell + label / 2.0, style);
    }
    ImageFile::save(sheet, outPath);
    return static_cast<int>(files.size());
}

}  // namespace assetgen
