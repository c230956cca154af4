/*
 * Builds the full-screen backgrounds, the splash and share pictures and the dungeon art from
 * layered vector shapes, and registers them in a PictureList. addTo only stores painters with a
 * path and size; the drawing happens later, when a stored function is handed a Canvas. The
 * painters work from back to front, so the order of statements decides what covers what. Cairo
 * keeps its path, dash, clip and transform between calls, so painters clear the path between
 * shapes and put clips and transforms between save and restore. Scattered details come from
 * generators seeded with fixed names.
 */
#include "tools/art/ScenePictures.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "tools/art/AvatarPainter.h"
#include "tools/art/Palette.h"
#include "tools/art/SceneryPainter.h"
#include "tools/art/Shapes.h"
#include "tools/art/StoryPainter.h"
#include "tools/art/TextPainter.h"
#include "tools/art/UiPainter.h"
#include "tools/common/NameRandom.h"

namespace assetgen {

namespace {

// The ribbon's measures follow the requested size, even if the title is shrunk further on: at 100
// it is 500 by 60 with its centre 78 below cy.
void logo(cairo_t* cr, double cx, double cy, double size, const Wording& words) {
    // The title in gold with a thick ink rim and a ribbon underneath.
    const double ribbonW = size * 5.0, ribbonH = size * 0.6, ribbonY = cy + size * 0.78;
    // A corner radius of half the height makes the ends full half circles. The fill leaves the
    // path in place for the stroke that follows, so cairo_new_path has to clear it before anything
    // else is drawn.
    Shapes::roundedRect(cr, cx - ribbonW / 2, ribbonY - ribbonH / 2, ribbonW, ribbonH, ribbonH / 2);
    Shapes::fillVertical(cr, ribbonY - ribbonH / 2, ribbonY + ribbonH / 2, Palette::red().lighter(0.15),
                         Palette::red().darker(0.25));
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
    TextStyle sub;
    sub.outline = Palette::red().darker(0.6);
    sub.outlineWidth = 1.5;
    sub.weight = 0.3;
    // Longer words than the Japanese shrink to the ribbon and the picture; the Japanese fit as they are.
    const std::string tagline = words("〜借金1億Gの勇者〜");
    // Taking one ribbon height off the width keeps the words on the straight part between the
    // round ends: 440 of 500 pixels at size 100.
    TextPainter::draw(cr, tagline, TextPainter::fit(cr, tagline, size * 0.38, ribbonW - ribbonH, ribbonH), cx,
                      ribbonY, sub);

    const std::string name = words("クイルモア");
    // From here on size is the fitted one, so both outline widths shrink with the title.
    size = TextPainter::fit(cr, name, size, size * 6.4, size * 1.5);
    TextStyle shadow;
    shadow.fill = Palette::ink();
    shadow.outline = Palette::ink();
    shadow.outlineWidth = size * 0.13;
    TextPainter::draw(cr, name, size, cx + 4, cy + 6, shadow);
    TextStyle front;
    front.fill = Palette::gold().lighter(0.35);
    front.outline = Palette::orange().darker(0.45);
    front.outlineWidth = size * 0.08;
    TextPainter::draw(cr, name, size, cx, cy, front);
}

// Paints everything in a, then lays bands of b with gaps of the same width: 24 on a 768 wide
// picture gives 16 bands, one every 48 pixels.
void stripes(cairo_t* cr, double w, double h, const Color& a, const Color& b, double width) {
    Shapes::setColor(cr, a);
    cairo_paint(cr);
    for (double x = 0; x < w; x += width * 2) {
        cairo_rectangle(cr, x, 0, width, h);
        Shapes::fill(cr, b);
        cairo_new_path(cr);
    }
}

void titleBackground(Canvas& c, const Wording& words) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    SceneryPainter::landscape(cr, w, h, Theme::Meadow, "title", 0.6);
    AvatarPainter::drawHeroFigure(cr, w * 0.5, h * 0.66, 1.25);
    // The vignette shades scenery and hero alike; the logo comes after it and keeps its full
    // colour.
    SceneryPainter::vignette(cr, w, h, 0.35);
    logo(cr, w / 2, h * 0.27, 100, words);
}

void loadingBackground(Canvas& c, const Wording& words) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    SceneryPainter::landscape(cr, w, h, Theme::Castle, "loading", 0.62);
    SceneryPainter::vignette(cr, w, h, 0.5);
    logo(cr, w / 2, h * 0.3, 84, words);
    TextStyle style;
    style.outlineWidth = 3;
    TextPainter::draw(cr, "NOW LOADING…", 30, w / 2, h - 310, style);
    // The empty track of the loading bar; its frame is drawn over the bar, so the track lives here.
    Shapes::roundedRect(cr, w / 2 - 298, h - 250 - 20, 596, 40, 20);
    Shapes::fill(cr, Palette::navyDark().withAlpha(0.9));
    cairo_new_path(cr);
}

void mapBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // One seeded sequence feeds the islands and then the road, so adding, removing or reordering a
    // draw moves what comes after it.
    NameRandom rng("map");
    cairo_rectangle(cr, 0, 0, w, h);
    Shapes::fillRadial(cr, w / 2, h / 2, h * 0.7, Palette::paper().lighter(0.2),
                       Palette::paper().darker(0.25));
    cairo_new_path(cr);
    // Coastline islands, dotted roads and little landmarks.
    for (int i = 0; i < 6; ++i) {
        const double x = rng.range(0.1, 0.9) * w, y = rng.range(0.15, 0.9) * h, r = rng.range(60, 130);
        cairo_new_sub_path(cr);
        // Points every 30 degrees, with the radius drawn afresh between 0.75 and 1.1 of r, make
        // the coast ragged; the 0.7 on the vertical part flattens the island.
        for (int k = 0; k <= 12; ++k) {
            const double a = k * M_PI / 6, rr = r * rng.range(0.75, 1.1);
            if (k == 0)
                cairo_move_to(cr, x + rr, y);
            else
                cairo_line_to(cr, x + rr * std::cos(a), y + rr * 0.7 * std::sin(a));
        }
        cairo_close_path(cr);
        Shapes::fill(cr, Color::hex(0xa8c98a, 0.55));
        Shapes::stroke(cr, Color::hex(0x7a5a3a, 0.5), 3);
        cairo_new_path(cr);
    }
    // The road climbs from the lower left. Each leg rises 0.11 of the height and starts where the
    // last one ended, so the seven stars lie between 0.74 and 0.08 of the height.
    double px = w * 0.15, py = h * 0.85;
    for (int i = 0; i < 7; ++i) {
        const double nx = rng.range(0.1, 0.9) * w, ny = py - h * 0.11;
        cairo_move_to(cr, px, py);
        cairo_curve_to(cr, px + 60, py - 30, nx - 60, ny + 30, nx, ny);
        const double dash[] = {10, 10};
        cairo_set_dash(cr, dash, 2, 0);
        Shapes::stroke(cr, Color::hex(0x8a3a2a, 0.6), 4);
        // Dashes stay set in the cairo context, so they are switched off before a later stroke
        // picks them up.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_new_path(cr);
        Shapes::star(cr, nx, ny, 12, 5, 5);
        Shapes::fill(cr, Palette::red().withAlpha(0.7));
        cairo_new_path(cr);
        px = nx;
        py = ny;
    }
    // Compass rose.
    Shapes::star(cr, w * 0.84, h * 0.86, 60, 14, 4);
    Shapes::fill(cr, Color::hex(0x7a5a3a, 0.5));
    cairo_new_path(cr);
    SceneryPainter::vignette(cr, w, h, 0.45);
}

void shelfBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    NameRandom rng("library");
    stripes(cr, w, h, Color::hex(0x5a3a2a), Color::hex(0x533526), 24);
    const Color bookColors[] = {Palette::red(),    Palette::blue(), Palette::green(),
                                Palette::purple(), Palette::gold(), Palette::orange()};
    // Shelves repeat every 170 pixels: up to 140 for the books, 18 for the board they stand on and
    // 12 of open wall. On a 1024 high picture the sixth starts at 910, and its board falls below
    // the edge.
    for (double shelf = 60; shelf < h; shelf += 170) {
        double x = 10;
        while (x < w - 10) {
            const double bw = rng.range(18, 34), bh = rng.range(100, 140);
            cairo_rectangle(cr, x, shelf + 140 - bh, bw - 3, bh);
            // Top and bottom tones are drawn separately, so a spine may fade from one colour to
            // another. The 5 is the last index of bookColors and must change with the array.
            Shapes::fillVertical(cr, shelf, shelf + 140, bookColors[rng.between(0, 5)].darker(0.25),
                                 bookColors[rng.between(0, 5)].darker(0.5));
            Shapes::stroke(cr, Palette::ink().withAlpha(0.6), 2);
            cairo_new_path(cr);
            cairo_rectangle(cr, x + 3, shelf + 150 - bh, bw - 9, 6);
            Shapes::fill(cr, Palette::gold().withAlpha(0.6));
            cairo_new_path(cr);
            x += bw;
        }
        cairo_rectangle(cr, 0, shelf + 140, w, 18);
        Shapes::fillVertical(cr, shelf + 140, shelf + 158, Color::hex(0x8a5a3a), Color::hex(0x4a2a1a));
        cairo_new_path(cr);
    }
    cairo_rectangle(cr, 0, 0, w, h);
    Shapes::fill(cr, Color::hex(0x1a1020, 0.35));
    cairo_new_path(cr);
    SceneryPainter::vignette(cr, w, h, 0.55);
}

void officeBackground(Canvas& c, const Wording& words) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    stripes(cr, w, h, Color::hex(0x3a2a3a), Color::hex(0x352634), 40);
    // Window with night sky, a safe and a money sign on the wall.
    Shapes::roundedRect(cr, w * 0.08, h * 0.22, w * 0.34, h * 0.22, 12);
    Shapes::fillVertical(cr, h * 0.22, h * 0.44, Color::hex(0x1a2050), Color::hex(0x4a3a70));
    Shapes::stroke(cr, Color::hex(0x8a6a4a), 10);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.25, h * 0.22);
    cairo_line_to(cr, w * 0.25, h * 0.44);
    cairo_move_to(cr, w * 0.08, h * 0.33);
    cairo_line_to(cr, w * 0.42, h * 0.33);
    Shapes::stroke(cr, Color::hex(0x8a6a4a), 6);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, w * 0.06, h * 0.6, w * 0.3, h * 0.3, 12);
    Shapes::fillVertical(cr, h * 0.6, h * 0.9, Color::hex(0x6a7080), Color::hex(0x3a4050));
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
    Shapes::ellipse(cr, w * 0.21, h * 0.75, 40, 40);
    Shapes::stroke(cr, Palette::gold(), 6);
    cairo_new_path(cr);
    // The floor starts where the safe ends, at 0.6 + 0.3 of the height, and being painted later it
    // covers the lower half of the safe's bottom outline.
    cairo_rectangle(cr, 0, h * 0.9, w, h * 0.1);
    Shapes::fillVertical(cr, h * 0.9, h, Color::hex(0x5a3a2a), Color::hex(0x2a1a12));
    cairo_new_path(cr);
    TextStyle style;
    style.fill = Palette::gold().withAlpha(0.25);
    style.outlineWidth = 0;
    // The sign on the loan office's wall.
    const std::string sign = words("金");
    // Half the width centred on 0.7 spans 0.45 to 0.95 of the picture, so even the widest fitted
    // word stays clear of the window, which ends at 0.42.
    TextPainter::draw(cr, sign, TextPainter::fit(cr, sign, 260, w * 0.5, h), w * 0.7, h * 0.34, style);
    SceneryPainter::vignette(cr, w, h, 0.6);
}

void vaultBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    Shapes::fillRadial(cr, w / 2, h * 0.45, h * 0.75, Color::hex(0xffd27a), Color::hex(0x5a2a1a));
    cairo_new_path(cr);
    // Sixteen wedges start every 22.5 degrees and are 11.25 wide, so rays and gaps match. Their
    // length of 1200 exceeds the roughly 682 pixels to the farthest corner at 768 by 1024, which
    // keeps the outer ends out of sight.
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, w / 2, h * 0.45);
        cairo_line_to(cr, w / 2 + 1200 * std::cos(a0), h * 0.45 + 1200 * std::sin(a0));
        cairo_line_to(cr, w / 2 + 1200 * std::cos(a1), h * 0.45 + 1200 * std::sin(a1));
        cairo_close_path(cr);
        Shapes::fill(cr, Color::hex(0xffffff, 0.08));
        cairo_new_path(cr);
    }
    NameRandom rng("vault");
    for (int i = 0; i < 70; ++i) {
        const double x = rng.range(0, w), y = rng.range(h * 0.82, h);
        Shapes::ellipse(cr, x, y, 16, 7);
        Shapes::fillVertical(cr, y - 7, y + 7, Palette::gold().lighter(0.3), Palette::goldDark());
        Shapes::stroke(cr, Palette::ink().withAlpha(0.5), 1.5);
        cairo_new_path(cr);
    }
    SceneryPainter::vignette(cr, w, h, 0.55);
}

void innBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Stone wall with banners.
    Shapes::setColor(cr, Color::hex(0x6a5a6e));
    cairo_paint(cr);
    NameRandom rng("inn");
    for (double y = 0; y < h; y += 48) {
        // Odd rows shift by 48, half of the 96 pixel step, for a brick pattern; starting at
        // -offset leaves no hole at the left edge.
        const double offset = (static_cast<int>(y / 48) % 2) * 48;
        for (double x = -offset; x < w; x += 96) {
            Shapes::roundedRect(cr, x + 3, y + 3, 90, 42, 8);
            Shapes::fill(cr, Color::hex(0x7a6a80).mix(Color::hex(0x5a4a60), rng.uniform()));
            cairo_new_path(cr);
        }
    }
    for (double bx : {w * 0.18, w * 0.82}) {
        cairo_move_to(cr, bx - 50, 0);
        cairo_line_to(cr, bx + 50, 0);
        cairo_line_to(cr, bx + 50, h * 0.4);
        cairo_line_to(cr, bx, h * 0.34);
        cairo_line_to(cr, bx - 50, h * 0.4);
        cairo_close_path(cr);
        Shapes::fillVertical(cr, 0, h * 0.4, Palette::red(), Palette::red().darker(0.35));
        Shapes::stroke(cr, Palette::ink(), 4);
        cairo_new_path(cr);
        Shapes::star(cr, bx, h * 0.16, 26, 11, 5);
        Shapes::fill(cr, Palette::gold());
        cairo_new_path(cr);
    }
    cairo_rectangle(cr, 0, h * 0.88, w, h * 0.12);
    Shapes::fillVertical(cr, h * 0.88, h, Color::hex(0x8a5a3a), Color::hex(0x4a2a1a));
    cairo_new_path(cr);
    SceneryPainter::vignette(cr, w, h, 0.55);
}

// Draws one row of houses standing on baseY, from just off the left edge to past the right one.
// The caller's generator is passed by reference, so a second row carries on the sequence and gets
// other houses.
void townRow(cairo_t* cr, NameRandom& rng, double w, double baseY, double scale, const Color& wall,
             const Color& roof) {
    for (double x = -20; x < w + 40; x += rng.range(46, 70) * scale) {
        const double hw = rng.range(34, 52) * scale, hh = rng.range(40, 80) * scale;
        cairo_rectangle(cr, x, baseY - hh, hw, hh);
        Shapes::fill(cr, wall);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 6 * scale, baseY - hh);
        cairo_line_to(cr, x + hw / 2, baseY - hh - rng.range(18, 34) * scale);
        cairo_line_to(cr, x + hw + 6 * scale, baseY - hh);
        cairo_close_path(cr);
        Shapes::fill(cr, roof);
        cairo_new_path(cr);
        // Lit windows: the town lives again.
        for (int k = 0; k < 2; ++k) {
            // The draw is made before the skip, so a dark window uses up as much of the sequence
            // as a lit one.
            if (rng.uniform() < 0.35) continue;
            cairo_rectangle(cr, x + hw * (0.2 + 0.4 * k), baseY - hh * 0.7, 8 * scale, 10 * scale);
            Shapes::fill(cr, Color::hex(0xffe08a));
            cairo_new_path(cr);
        }
    }
}

// The last episode's hill above the rebuilt town at sunset, the hero and the loan shark looking down on it.
void endingBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Layers run from far to near: sky, stars, sun, castle wall, houses, ground, hill, figures. A
    // later layer hides what it overlaps, so moving a block changes the depth.
    cairo_rectangle(cr, 0, 0, w, h);
    Shapes::fillVertical(cr, 0, h * 0.62, Color::hex(0x2a2a6a), Color::hex(0xff9a5a));
    cairo_new_path(cr);
    NameRandom rng("ending");
    for (int i = 0; i < 40; ++i) {
        Shapes::ellipse(cr, rng.range(0, w), rng.range(0, h * 0.25), 1.6, 1.6);
        Shapes::fill(cr, Color::hex(0xffffff, rng.range(0.4, 0.9)));
        cairo_new_path(cr);
    }
    Shapes::ellipse(cr, w * 0.7, h * 0.5, 70, 70);
    Shapes::fillRadial(cr, w * 0.7, h * 0.5, 70, Color::hex(0xfff2b0), Color::hex(0xffb060));
    cairo_new_path(cr);
    // Castle wall and three rows of houses, farther rows paler.
    cairo_rectangle(cr, 0, h * 0.52, w, h * 0.05);
    Shapes::fill(cr, Color::hex(0x7a5a6a));
    cairo_new_path(cr);
    for (double x = 0; x < w; x += 36) {
        cairo_rectangle(cr, x, h * 0.5, 20, h * 0.02);
        Shapes::fill(cr, Color::hex(0x7a5a6a));
        cairo_new_path(cr);
    }
    townRow(cr, rng, w, h * 0.6, 0.8, Color::hex(0x8a6a7a), Color::hex(0xa04a4a));
    townRow(cr, rng, w, h * 0.66, 1.0, Color::hex(0x6a4a5a), Color::hex(0x8a3a3a));
    cairo_rectangle(cr, 0, h * 0.66, w, h * 0.1);
    Shapes::fillVertical(cr, h * 0.66, h * 0.76, Color::hex(0x4a3a4a), Color::hex(0x2a2a3a));
    cairo_new_path(cr);
    // The hill in front.
    cairo_move_to(cr, 0, h * 0.78);
    cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.6, h * 0.72, w, h * 0.8);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, h * 0.7, h, Color::hex(0x4a7a3a), Color::hex(0x1a3a1a));
    cairo_new_path(cr);
    AvatarPainter::drawHeroFigure(cr, w * 0.36, h * 0.86, 0.9);
    cairo_save(cr);
    // Lifting the origin by the figure's height puts the bottom of its 118 by 236 box at 0.86 of
    // the height, the same line the hero is given. The restore undoes the shift before the
    // vignette, which works in picture coordinates.
    cairo_translate(cr, w * 0.5, h * 0.86 - 236);
    StoryPainter::loanSharkStanding(cr, 118, 236);
    cairo_restore(cr);
    SceneryPainter::vignette(cr, w, h, 0.45);
}

void overlay(Canvas& c) {
    // Drawn over every background (and under the battle stage): a soft frame of shade.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    SceneryPainter::vignette(cr, w, h, 0.45);
    // The first pass shades the top 40 pixels and the second the bottom 40, with the gradient
    // turned round so that its dark end lies on the picture's edge both times.
    for (int i = 0; i < 2; ++i) {
        const double y0 = i == 0 ? 0 : h - 40;
        cairo_rectangle(cr, 0, y0, w, 40);
        Shapes::fillVertical(cr, y0, y0 + 40, Color::hex(0x140c20, i == 0 ? 0.35 : 0),
                             Color::hex(0x140c20, i == 0 ? 0 : 0.35));
        cairo_new_path(cr);
    }
}

void splash(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    Shapes::fillRadial(cr, w / 2, h * 0.45, h * 0.7, Palette::cream(), Palette::paper());
    cairo_new_path(cr);
    // A quill dipped in an ink pot.
    const double cx = w / 2, cy = h * 0.42;
    // The quill is drawn in its own coordinates, with the nib at the origin and the tip at -250.
    // The turn of 0.45 radians, about 26 degrees, leans the tip to the right because y points
    // down.
    cairo_save(cr);
    cairo_translate(cr, cx + 8, cy + 40);
    cairo_rotate(cr, 0.45);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -46, -80, -40, -190, 6, -250);
    cairo_curve_to(cr, 40, -190, 44, -80, 0, 0);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, -250, 0, Palette::white(), Palette::sky());
    Shapes::stroke(cr, Palette::ink(), 5);
    cairo_new_path(cr);
    // The feather's outline is traced again because the path was just cleared, this time as a clip
    // that keeps the barbs inside it. The inner save and restore lifts the clip before the shaft
    // is drawn.
    cairo_save(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -46, -80, -40, -190, 6, -250);
    cairo_curve_to(cr, 40, -190, 44, -80, 0, 0);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int i = 1; i < 7; ++i) {
        const double y = -30 - i * 30;
        cairo_move_to(cr, 2, y);
        cairo_line_to(cr, -28 + i * 1.5, y + 22);
        cairo_move_to(cr, 3, y - 8);
        cairo_line_to(cr, 30 - i * 1.5, y + 12);
    }
    Shapes::stroke(cr, Palette::blue().withAlpha(0.45), 2.5);
    cairo_new_path(cr);
    cairo_restore(cr);
    cairo_move_to(cr, 0, 10);
    cairo_curve_to(cr, 2, -80, 4, -170, 6, -246);
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    cairo_restore(cr);
    // The pot is painted after the quill and hides the nib, which ends 10 pixels below the pot's
    // top; that overlap makes the quill look dipped in.
    Shapes::roundedRect(cr, cx - 80, cy + 30, 160, 110, 34);
    Shapes::fillVertical(cr, cy + 30, cy + 140, Palette::navyLight(), Palette::navyDark());
    Shapes::stroke(cr, Palette::ink(), 5);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, cx - 60, cy + 20, 120, 24, 10);
    Shapes::fillVertical(cr, cy + 20, cy + 44, Palette::gold().lighter(0.3), Palette::goldDark());
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
    Shapes::ellipse(cr, cx - 40, cy + 80, 12, 24);
    Shapes::fill(cr, Color::hex(0xffffff, 0.25));
    cairo_new_path(cr);
    TextStyle style;
    style.fill = Palette::navy();
    style.outlineWidth = 0;
    style.weight = 1.5;
    TextPainter::draw(cr, "QUILLMOOR WORKS", 52, cx, cy + 220, style);
    style.weight = 0.5;
    TextPainter::draw(cr, "presents", 28, cx, cy + 280, style);
}

void sharePicture(Canvas& c, const Wording& words) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    SceneryPainter::landscape(cr, w, h, Theme::Meadow, "share", 0.72);
    AvatarPainter::drawHeroFigure(cr, w * 0.18, h * 0.95, 0.9);
    SceneryPainter::vignette(cr, w, h, 0.35);
    logo(cr, w * 0.58, h * 0.36, 64, words);
    TextStyle style;
    style.outline = Palette::red().darker(0.5);
    style.outlineWidth = 4;
    const std::string debt = words("借金総額1億G!?");
    TextPainter::draw(cr, debt, TextPainter::fit(cr, debt, 40, w * 0.76, 60), w * 0.6, h * 0.74, style);
}

void stage(Canvas& c, Theme theme, const std::string& seed) {
    SceneryPainter::landscape(c.cr(), c.width(), c.height(), theme, seed, 0.7);
    SceneryPainter::vignette(c.cr(), c.width(), c.height(), 0.3);
    // Fade the bottom edge into the dark command area below the stage.
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, c.height() - 60, c.width(), 60);
    Shapes::fillVertical(cr, c.height() - 60, c.height(), Color::hex(0x140c20, 0), Color::hex(0x140c20, 0.7));
    cairo_new_path(cr);
}

void thumbnail(Canvas& c, Theme theme, const std::string& seed) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Shapes::roundedRect(cr, 3, 3, w - 6, h - 6, 18);
    Shapes::fill(cr, Palette::gold());
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
    cairo_save(cr);
    Shapes::roundedRect(cr, 9, 9, w - 18, h - 18, 13);
    cairo_clip(cr);
    // The offset comes before the scale so that its 9 pixels are not shrunk too.
    cairo_translate(cr, 9, 9);
    // The same landscape as the stage, drawn at stage size and scaled down so it reads as the same place.
    const double scale = (w - 18) / 768.0;
    cairo_scale(cr, scale, scale);
    // The seed and the 0.7 must match those in stage, or the two pictures drift apart. On a 220 by
    // 160 thumbnail the scale is 202 / 768, about 0.263, so the height that fills the frame is
    // about 540 stage pixels, not the stage's 620.
    SceneryPainter::landscape(cr, 768, (h - 18) / scale, theme, seed, 0.7);
    cairo_restore(cr);
    // Traced after the restore, this line is neither scaled down nor cut in half by the clip.
    Shapes::roundedRect(cr, 9, 9, w - 18, h - 18, 13);
    Shapes::stroke(cr, Palette::ink(), 2);
    cairo_new_path(cr);
}

}  // namespace

// Registers the fixed pictures first, then two per dungeon. Dungeon rows that share an id or a
// file name overwrite each other's entries in the list.
void ScenePictures::addTo(PictureList& list, const ContentTables& tables) {
    list.addWorded("Title/title_bg.jpg", 768, 1024, titleBackground);
    list.addWorded("Load/loading_bg.jpg", 768, 1024, loadingBackground);
    list.add("DungeonSelect/stage_select_bg.jpg", 768, 1024, mapBackground);
    list.add("Dic/zukan_bg.jpg", 768, 1024, shelfBackground);
    list.addWorded("Debt/return_bg.jpg", 768, 1024, officeBackground);
    list.add("Result/result_bg.jpg", 768, 1024, vaultBackground);
    list.add("avatar/bg.jpg", 768, 1024, innBackground);
    list.add("Battle/l_bg.png", 768, 1024, overlay);
    list.add("splash.png", 768, 1024, splash);
    list.add("Ending/ending_bg.jpg", 768, 1024, endingBackground);
    list.addWorded("sns/sns.png", 600, 315, sharePicture);
    list.add("Debt/yamikin.png", 380, 760,
             [](Canvas& c) { StoryPainter::loanSharkStanding(c.cr(), c.width(), c.height()); });

    // Two dungeons never share a landscape: a theme already taken passes to the next free one.
    std::set<Theme> taken;
    // Earlier rows get first pick, so reordering or inserting a dungeon can change the landscapes
    // of the rows after it.
    for (const auto& dungeon : tables.dungeons) {
        Theme theme = SceneryPainter::themeFor(dungeon.name, dungeon.fileName, dungeon.id);
        const int count = static_cast<int>(Theme::Count);
        // The walk wraps from the last theme to the first. After count steps it is back where it
        // began, so with all themes taken the loop still ends and the dungeon keeps the theme it
        // started with.
        for (int step = 0; step < count && taken.count(theme) > 0; ++step)
            theme = static_cast<Theme>((static_cast<int>(theme) + 1) % count);
        taken.insert(theme);
        const std::string seed = "dungeon:" + dungeon.fileName;
        char stageName[64];
        std::snprintf(stageName, sizeof stageName, "Battle/stage_bg%02d.jpg", dungeon.id);
        // Both lambdas copy theme and seed, because they are called when this loop's variables are
        // gone.
        list.add(stageName, 768, 620, [theme, seed](Canvas& c) { stage(c, theme, seed); });
        list.add("DungeonSelect/" + dungeon.fileName, 220, 160,
                 [theme, seed](Canvas& c) { thumbnail(c, theme, seed); });
    }
}

}  // namespace assetgen
