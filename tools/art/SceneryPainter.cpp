/*
 * Paints themed landscape backdrops onto a cairo context and chooses the theme for a place from
 * words in its name or file name, falling back on its id. A landscape is built from back to front:
 * sky, the theme's distant scenery, a ground band that hides the feet of that scenery, props at
 * the two sides, then any weather or lava on top. The random layout comes from one NameRandom
 * seeded with the caller's string and handed by reference to the helpers, so adding or removing a
 * draw shifts the ones after it. Helpers that paint leave the current path empty for the next one.
 * The vignette is a separate pass, meant to go over a finished picture.
 */
#include "tools/art/SceneryPainter.h"

#include <cmath>
#include <vector>

#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/common/NameRandom.h"

namespace assetgen {

namespace {

// The colour set for one theme. colorsOf fills it by position, so the order of these fields must
// match the order of the values in each of its return statements; swapping two fields would
// compile and recolour the scenery.
struct ThemeColors {
    // far and mid tint the backdrop, mostly far for the layer behind and mid for the ridge in
    // front of it. accent is the bright spot of a theme: the sun or moon, the lava in the crater,
    // crystals, castle windows or blossoms.
    Color skyTop, skyBottom, far, mid, groundTop, groundBottom, accent;
};

ThemeColors colorsOf(Theme theme) {
    switch (theme) {
        case Theme::Meadow:
            return {Color::hex(0x6cc3f2), Color::hex(0xd8f3ff), Color::hex(0x9ccfb8), Color::hex(0x7cc46a),
                    Color::hex(0x8fd16a), Color::hex(0x4f9a44), Color::hex(0xffe27a)};
        case Theme::Forest:
            return {Color::hex(0x3f8f8a), Color::hex(0xb9e6c8), Color::hex(0x2f6b52), Color::hex(0x2f7a44),
                    Color::hex(0x5aa24a), Color::hex(0x2c5e2e), Color::hex(0xf3e07a)};
        case Theme::Cave:
            return {Color::hex(0x1c1629), Color::hex(0x4a3b5c), Color::hex(0x3a2f4a), Color::hex(0x54466a),
                    Color::hex(0x6b5a78), Color::hex(0x3a3046), Color::hex(0x8fe3ff)};
        case Theme::Volcano:
            return {Color::hex(0x4a1420), Color::hex(0xf08a3c), Color::hex(0x5a2a2a), Color::hex(0x3f2226),
                    Color::hex(0x5b3b36), Color::hex(0x2c1b1e), Color::hex(0xffb347)};
        case Theme::Desert:
            return {Color::hex(0xf5a25a), Color::hex(0xffe6b0), Color::hex(0xe8b070), Color::hex(0xf0c27a),
                    Color::hex(0xf6d796), Color::hex(0xd09a58), Color::hex(0xfff3b0)};
        case Theme::Snow:
            return {Color::hex(0x8cb8e8), Color::hex(0xeaf6ff), Color::hex(0xc7dcf0), Color::hex(0xe6f0fa),
                    Color::hex(0xf7fbff), Color::hex(0xb8cfe6), Color::hex(0xffffff)};
        case Theme::Sea:
            return {Color::hex(0x4aa8e8), Color::hex(0xc9f0ff), Color::hex(0x2f7fc8), Color::hex(0x3fa0d8),
                    Color::hex(0xf2dca0), Color::hex(0xd6b878), Color::hex(0xffffff)};
        case Theme::Ruins:
            return {Color::hex(0xe08a6a), Color::hex(0xffd9a8), Color::hex(0xb28a7a), Color::hex(0xa8907c),
                    Color::hex(0xcab89a), Color::hex(0x8f7a64), Color::hex(0xfff0c8)};
        case Theme::Castle:
            return {Color::hex(0x2a2356), Color::hex(0x8a6fb8), Color::hex(0x3a3266), Color::hex(0x4b4278),
                    Color::hex(0x7a7290), Color::hex(0x4a4460), Color::hex(0xffe27a)};
        case Theme::Graveyard:
            return {Color::hex(0x1f2a3a), Color::hex(0x5a6f80), Color::hex(0x2d3a48), Color::hex(0x38483e),
                    Color::hex(0x4e5f4a), Color::hex(0x2a3428), Color::hex(0xd8f0ff)};
        case Theme::Sky:
            return {Color::hex(0x3f7fe0), Color::hex(0xfff2d8), Color::hex(0xffffff), Color::hex(0xb8d8ff),
                    Color::hex(0xc9e8a0), Color::hex(0x7aa860), Color::hex(0xfff0a0)};
        case Theme::Swamp:
            return {Color::hex(0x3a4a3a), Color::hex(0x9ab08a), Color::hex(0x4a5a44), Color::hex(0x56684a),
                    Color::hex(0x6a7a4a), Color::hex(0x3a442a), Color::hex(0xc8e070)};
        case Theme::Jungle:
            return {Color::hex(0x1f4a4a), Color::hex(0x7ab89a), Color::hex(0x1a3a30), Color::hex(0x2a5a3a),
                    Color::hex(0x4a7a3a), Color::hex(0x1f3a1f), Color::hex(0xd070e0)};
        case Theme::Undersea:
            return {Color::hex(0x0a2a5a), Color::hex(0x3a8ac8), Color::hex(0x1a4a80), Color::hex(0x2a5a90),
                    Color::hex(0xc8c0a0), Color::hex(0x6a7a8a), Color::hex(0xc8f0ff)};
        case Theme::IceCave:
            return {Color::hex(0x1a3050), Color::hex(0x6aa8d8), Color::hex(0x3a6a9a), Color::hex(0x5a8ab8),
                    Color::hex(0xd8ecff), Color::hex(0x7aa0c8), Color::hex(0xbff4ff)};
        case Theme::DemonCastle:
            return {Color::hex(0x1a0610), Color::hex(0xa02a3a), Color::hex(0x2a0a1a), Color::hex(0x3a1424),
                    Color::hex(0x4a3040), Color::hex(0x1a0a14), Color::hex(0xff6a4a)};
        case Theme::Nest:
            return {Color::hex(0x7a4a5a), Color::hex(0xf0a878), Color::hex(0x5a4040), Color::hex(0x6a5048),
                    Color::hex(0x8a7060), Color::hex(0x4a3a34), Color::hex(0xfff0c8)};
        // Abyss shares its palette with default, so a value that has no case of its own, such as
        // Theme::Count, still gets a complete set of colours.
        case Theme::Abyss:
        default:
            return {Color::hex(0x0c0614), Color::hex(0x5a1a3a), Color::hex(0x2a1030), Color::hex(0x3a1438),
                    Color::hex(0x4a2040), Color::hex(0x1a0a1e), Color::hex(0xff5a7a)};
    }
}

// Fills the whole picture, but the gradient is finished at three quarters of the height: with h
// 620 it reaches skyBottom at y 465. The lower part is later covered by the scenery and the
// ground.
void sky(cairo_t* cr, double w, double h, const ThemeColors& c) {
    cairo_rectangle(cr, 0, 0, w, h);
    Shapes::fillVertical(cr, 0, h * 0.75, c.skyTop, c.skyBottom);
    // The path has to be cleared by hand. The fill helpers leave it in place, which the tree and
    // rock painters use to outline the very shape they have just filled; a leftover path would
    // become part of the next shape.
    cairo_new_path(cr);
}

// A rounded ridge of hills across the width.
void ridge(cairo_t* cr, double w, double baseY, double amplitude, int bumps, NameRandom& rng,
           const Color& color, double bottom) {
    // The outline starts and ends 10 units outside the picture so that its vertical sides never
    // show. It reaches down to bottom, so a ridge also covers the feet of whatever was painted
    // before it.
    cairo_move_to(cr, -10, bottom);
    cairo_line_to(cr, -10, baseY);
    // The 20 extra units spread the bumps over the overhang as well. With w 1000 and 4 bumps a
    // step is 255, so they start at -10, 245, 500 and 755 and the last one ends at 1010.
    const double step = (w + 20) / bumps;
    for (int i = 0; i < bumps; ++i) {
        const double x0 = -10 + i * step, x1 = x0 + step;
        const double peak = baseY - amplitude * rng.range(0.4, 1.0);
        // Each curve begins where the previous one ended, so neighbouring hills join without a gap
        // although the height of each valley is random. Both control points lie at peak, which the
        // curve only approaches: with baseY 400, both ends at 400 and peak 360, the hilltop is at
        // 370.
        cairo_curve_to(cr, x0 + step * 0.25, peak, x1 - step * 0.25, peak, x1,
                       baseY - amplitude * rng.range(0.0, 0.25));
    }
    cairo_line_to(cr, w + 10, bottom);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, baseY - amplitude, bottom, color.lighter(0.08), color.darker(0.12));
    cairo_new_path(cr);
}

// Paints a row of separate peaks from left to right, later ones over earlier ones. baseY is the
// foot line and height the greatest rise; each peak takes 60 to 100 percent of it. Callers paint a
// ridge, crags or the ground band afterwards to cover the feet.
void mountains(cairo_t* cr, double w, double baseY, double height, NameRandom& rng, const Color& color,
               bool snowCaps) {
    const int count = rng.between(3, 5);
    for (int i = 0; i < count; ++i) {
        // Each peak is placed at random within its own slot of the width, which keeps peaks from
        // bunching up. With 4 peaks on a width of 1000, the second one lands between 300 and 450.
        const double cx = w * (i + rng.range(0.2, 0.8)) / count, half = w * rng.range(0.16, 0.26),
                     top = baseY - height * rng.range(0.6, 1.0);
        cairo_move_to(cr, cx - half, baseY + 4);
        // The last control point is level with the summit, and the next curve leaves it level too,
        // so the top is rounded instead of ending in a spike.
        cairo_curve_to(cr, cx - half * 0.4, baseY - (baseY - top) * 0.6, cx - 18, top, cx, top);
        cairo_curve_to(cr, cx + 18, top, cx + half * 0.4, baseY - (baseY - top) * 0.6, cx + half, baseY + 4);
        cairo_close_path(cr);
        Shapes::fillVertical(cr, top, baseY, color.lighter(0.1), color.darker(0.1));
        cairo_new_path(cr);
        if (snowCaps) {
            // The cap reaches 28 percent of the way down: a summit at 300 over a foot line at 400
            // has its snow line at 328.
            const double capY = top + (baseY - top) * 0.28;
            cairo_move_to(cr, cx - half * 0.33, capY);
            cairo_curve_to(cr, cx - 16, top + 4, cx - 10, top, cx, top);
            cairo_curve_to(cr, cx + 10, top, cx + 16, top + 4, cx + half * 0.33, capY);
            // The lower edge runs back from right to left with one control point 8 above the snow
            // line and the other 8 below, which gives the snow a wavy rim.
            cairo_curve_to(cr, cx + half * 0.1, capY - 8, cx - half * 0.1, capY + 8, cx - half * 0.33, capY);
            Shapes::fill(cr, Color::hex(0xffffff, 0.9));
            cairo_new_path(cr);
        }
    }
}

// Builds a cloud about 112 * s wide from four overlapping ellipses. They are filled together as
// one path, so a translucent colour covers the overlaps once and they don't show up as denser
// patches.
void cloud(cairo_t* cr, double x, double y, double s, const Color& color) {
    Shapes::ellipse(cr, x, y, 40 * s, 18 * s);
    Shapes::ellipse(cr, x - 30 * s, y + 4 * s, 26 * s, 14 * s);
    Shapes::ellipse(cr, x + 32 * s, y + 5 * s, 24 * s, 12 * s);
    Shapes::ellipse(cr, x + 6 * s, y - 12 * s, 26 * s, 18 * s);
    // The winding rule merges the overlapping ellipses into one area; the even-odd rule would
    // leave holes where two of them cross. The setting stays on the context until landscape
    // restores its saved state.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Shapes::fill(cr, color);
    cairo_new_path(cr);
}

// Paints a tree standing on y = ground, 100 * s tall. The trunk goes first because the crown
// reaches down to ground - 30 * s and must cover the top of the 40 * s trunk. Outline widths are
// given in plain units and don't grow with s.
void roundTree(cairo_t* cr, double x, double ground, double s, const Color& leaf) {
    cairo_rectangle(cr, x - 7 * s, ground - 40 * s, 14 * s, 40 * s);
    Shapes::fill(cr, Color::hex(0x7a4a2a));
    Shapes::stroke(cr, Palette::ink().withAlpha(0.6), 2);
    cairo_new_path(cr);
    Shapes::ellipse(cr, x, ground - 66 * s, 34 * s, 34 * s);
    Shapes::ellipse(cr, x - 22 * s, ground - 50 * s, 22 * s, 20 * s);
    Shapes::ellipse(cr, x + 22 * s, ground - 50 * s, 22 * s, 20 * s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The gradient spans exactly the height of the crown: the top ellipse ends at 66 + 34 = 100
    // above the ground and the side ones at 50 - 20 = 30. Moving an ellipse means adjusting these
    // limits too.
    Shapes::fillVertical(cr, ground - 100 * s, ground - 30 * s, leaf.lighter(0.2), leaf.darker(0.2));
    // The stroke follows all three ellipses, including the arcs inside the crown, so the crown
    // reads as separate clumps of leaves.
    Shapes::stroke(cr, Palette::ink().withAlpha(0.6), 2);
    cairo_new_path(cr);
    Shapes::ellipse(cr, x - 10 * s, ground - 78 * s, 10 * s, 7 * s);
    Shapes::fill(cr, Color::hex(0xffffff, 0.25));
    cairo_new_path(cr);
}

// Stacks three triangles from the bottom up, each painted over the tip of the one below. At s 1
// their lower edges are 14, 36 and 58 above the ground, their half widths 32, 24 and 16, and the
// top of the tree is at 58 + 36 = 94.
void pineTree(cairo_t* cr, double x, double ground, double s, const Color& leaf, bool snow) {
    cairo_rectangle(cr, x - 5 * s, ground - 18 * s, 10 * s, 18 * s);
    Shapes::fill(cr, Color::hex(0x6a4028));
    cairo_new_path(cr);
    for (int tier = 0; tier < 3; ++tier) {
        const double bottom = ground - 14 * s - tier * 22 * s, half = (32 - tier * 8) * s;
        cairo_move_to(cr, x - half, bottom);
        cairo_line_to(cr, x, bottom - 36 * s);
        cairo_line_to(cr, x + half, bottom);
        cairo_close_path(cr);
        Shapes::fillVertical(cr, bottom - 36 * s, bottom, leaf.lighter(0.1), leaf.darker(0.25));
        Shapes::stroke(cr, Palette::ink().withAlpha(0.5), 2);
        cairo_new_path(cr);
        if (snow) {
            // The snow is the top 16 of the tier's 36 units of height. The tier's half width at
            // that depth is 16 / 36, or about 0.44, of its full half width, so the factor 0.45
            // keeps the edges of the snow on the slopes.
            cairo_move_to(cr, x - half * 0.45, bottom - 20 * s);
            cairo_line_to(cr, x, bottom - 36 * s);
            cairo_line_to(cr, x + half * 0.45, bottom - 20 * s);
            cairo_close_path(cr);
            Shapes::fill(cr, Color::hex(0xffffff, 0.9));
            cairo_new_path(cr);
        }
    }
}

// Paints a lopsided boulder with a flat base 60 * s wide on y = ground. The curves bulge slightly
// beyond the base, and the gradient runs from light on top to dark at the foot.
void rock(cairo_t* cr, double x, double ground, double s, const Color& color) {
    cairo_move_to(cr, x - 30 * s, ground);
    cairo_curve_to(cr, x - 34 * s, ground - 30 * s, x - 6 * s, ground - 40 * s, x + 8 * s, ground - 34 * s);
    cairo_curve_to(cr, x + 30 * s, ground - 28 * s, x + 34 * s, ground - 10 * s, x + 30 * s, ground);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, ground - 40 * s, ground, color.lighter(0.15), color.darker(0.25));
    Shapes::stroke(cr, Palette::ink().withAlpha(0.6), 2);
    cairo_new_path(cr);
}

// Paints a cluster of three shards fanning out from one spot. They go from left to right, so the
// right shard overlaps the tall middle one.
void crystal(cairo_t* cr, double x, double ground, double s, const Color& color) {
    for (int i = -1; i <= 1; ++i) {
        // For i of -1, 0 and 1 the heights are 38, 60 and 38 and the lean is -8, 0 and 8, all
        // times s. The lean moves only the shoulders and the tip, so the bases stay flat on the
        // ground.
        const double h = (i == 0 ? 60 : 38) * s, cx = x + i * 14 * s, lean = i * 8 * s;
        cairo_move_to(cr, cx - 8 * s, ground);
        cairo_line_to(cr, cx - 8 * s + lean, ground - h * 0.8);
        cairo_line_to(cr, cx + lean, ground - h);
        cairo_line_to(cr, cx + 8 * s + lean, ground - h * 0.8);
        cairo_line_to(cr, cx + 8 * s, ground);
        cairo_close_path(cr);
        Shapes::fillVertical(cr, ground - h, ground, color.lighter(0.5), color.darker(0.1));
        Shapes::stroke(cr, Palette::ink().withAlpha(0.6), 2);
        cairo_new_path(cr);
    }
}

// broken is the share of the column still standing: 1.0 gives the full 150 * s and 0.5 a stump of
// 75 * s.
void pillar(cairo_t* cr, double x, double ground, double s, double broken, const Color& color) {
    const double h = 150 * s * broken;
    cairo_rectangle(cr, x - 18 * s, ground - h, 36 * s, h);
    Shapes::fillVertical(cr, ground - h, ground, color.lighter(0.2), color.darker(0.15));
    Shapes::stroke(cr, Palette::ink().withAlpha(0.6), 2);
    cairo_new_path(cr);
    for (int i = 1; i < 4; ++i) {
        // The three flutes lie at -9, 0 and +9 times s from the axis, which divides the shaft of
        // 36 * s into four equal strips.
        cairo_move_to(cr, x - 18 * s + i * 9 * s, ground - h + 4);
        cairo_line_to(cr, x - 18 * s + i * 9 * s, ground - 4);
    }
    Shapes::stroke(cr, color.darker(0.3).withAlpha(0.6), 2);
    cairo_new_path(cr);
    // The foot block is painted after the flutes so that it covers their lower ends. It shares one
    // path with the capital, and both are filled and outlined together.
    cairo_rectangle(cr, x - 24 * s, ground - 12 * s, 48 * s, 12 * s);
    // Only a column that is practically whole carries a capital; a shorter one ends in a bare
    // stump. The slab reaches 2 * s down over the shaft, which hides the shaft's top edge.
    if (broken >= 0.99) cairo_rectangle(cr, x - 24 * s, ground - h - 10 * s, 48 * s, 12 * s);
    Shapes::fill(cr, color.lighter(0.1));
    Shapes::stroke(cr, Palette::ink().withAlpha(0.6), 2);
    cairo_new_path(cr);
}

// Paints an upright slab with a rounded top and a cross cut into its face. The control points of
// the arch are at 62 * s, but the curve itself peaks at about 56.5 * s above the ground.
void tombstone(cairo_t* cr, double x, double ground, double s, const Color& color) {
    cairo_move_to(cr, x - 20 * s, ground);
    cairo_line_to(cr, x - 20 * s, ground - 40 * s);
    cairo_curve_to(cr, x - 20 * s, ground - 62 * s, x + 20 * s, ground - 62 * s, x + 20 * s, ground - 40 * s);
    cairo_line_to(cr, x + 20 * s, ground);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, ground - 60 * s, ground, color.lighter(0.25), color.darker(0.2));
    Shapes::stroke(cr, Palette::ink().withAlpha(0.7), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x, ground - 46 * s);
    cairo_line_to(cr, x, ground - 22 * s);
    cairo_move_to(cr, x - 9 * s, ground - 38 * s);
    cairo_line_to(cr, x + 9 * s, ground - 38 * s);
    Shapes::stroke(cr, color.darker(0.4), 3);
    cairo_new_path(cr);
}

// Paints a castle as a flat silhouette: three towers and a curtain wall go into one path and are
// filled once, then windows and gate are painted on top. cx is the middle of the building and
// ground its foot line.
void castle(cairo_t* cr, double cx, double ground, double s, const Color& color, const Color& window) {
    // Adds one tower to the current path without painting it. width and height arrive already
    // multiplied by s. The three battlements are a fifth of the width each with equal gaps, so a
    // tower 40 wide has them at 0 to 8, 16 to 24 and 32 to 40; the roof rests on them and the sky
    // shows through the gaps.
    auto tower = [&](double x, double width, double height) {
        cairo_rectangle(cr, x - width / 2, ground - height, width, height);
        for (int i = 0; i < 3; ++i)
            cairo_rectangle(cr, x - width / 2 + i * width / 2.5, ground - height - 10 * s, width / 5, 10 * s);
        cairo_move_to(cr, x - width / 2 - 4 * s, ground - height - 10 * s);
        cairo_line_to(cr, x, ground - height - 50 * s);
        cairo_line_to(cr, x + width / 2 + 4 * s, ground - height - 10 * s);
        cairo_close_path(cr);
    };
    tower(cx - 80 * s, 44 * s, 130 * s);
    tower(cx + 80 * s, 44 * s, 130 * s);
    tower(cx, 64 * s, 190 * s);
    cairo_rectangle(cr, cx - 80 * s, ground - 90 * s, 160 * s, 90 * s);
    // Towers and wall overlap, and the winding rule joins them into one area. That works because
    // the outlines run the same way round; a part added in the opposite direction would cut a hole
    // where it overlaps.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Shapes::fill(cr, color);
    cairo_new_path(cr);
    // One window per tower, from 92 to 110 above the ground times s. That is just above the
    // curtain wall, which is 90 * s high.
    for (double wx : {cx - 80 * s, cx, cx + 80 * s}) {
        Shapes::roundedRect(cr, wx - 6 * s, ground - 110 * s, 12 * s, 18 * s, 5 * s);
        Shapes::fill(cr, window);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, cx - 20 * s, ground);
    cairo_line_to(cr, cx - 20 * s, ground - 30 * s);
    cairo_curve_to(cr, cx - 20 * s, ground - 52 * s, cx + 20 * s, ground - 52 * s, cx + 20 * s,
                   ground - 30 * s);
    cairo_line_to(cr, cx + 20 * s, ground);
    cairo_close_path(cr);
    Shapes::fill(cr, color.darker(0.4));
    cairo_new_path(cr);
}

// A crooked mansion: gabled wings leaning on a tall middle, a few lit windows, one shutter hanging.
void hauntedHouse(cairo_t* cr, double cx, double ground, double s, const Color& color, const Color& window) {
    // Adds one wing with a pointed roof to the current path. width and height are already scaled,
    // while lean is multiplied by s here. Lean moves only the roof point, so walls stay upright
    // and the roof looks crooked. The roof rises 0.55 of the width: the middle wing is 190 high
    // and 120 wide, so it peaks at 256.
    auto gable = [&](double x, double width, double height, double lean) {
        cairo_move_to(cr, x - width / 2, ground);
        cairo_line_to(cr, x - width / 2, ground - height);
        cairo_line_to(cr, x + lean * s, ground - height - width * 0.55);
        cairo_line_to(cr, x + width / 2, ground - height);
        cairo_line_to(cr, x + width / 2, ground);
        cairo_close_path(cr);
    };
    gable(cx - 110 * s, 110 * s, 110 * s, -6);
    gable(cx + 110 * s, 110 * s, 96 * s, 8);
    gable(cx, 120 * s, 190 * s, 4);
    cairo_rectangle(cr, cx + 26 * s, ground - 300 * s, 16 * s, 60 * s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Shapes::fill(cr, color);
    cairo_new_path(cr);
    // Each pair is the middle of a window across and a reference height above the ground, both in
    // units of s from cx. The pair {-130, 70} gives a pane from -139 to -121 across and from 58 to
    // 84 above the ground.
    const double windows[][2] = {{-130, 70}, {-92, 70}, {-18, 150}, {18, 150}, {0, 90}, {96, 60}, {128, 60}};
    for (const auto& wnd : windows) {
        Shapes::roundedRect(cr, cx + (wnd[0] - 9) * s, ground - (wnd[1] + 14) * s, 18 * s, 26 * s, 3 * s);
        Shapes::fill(cr, window);
        cairo_new_path(cr);
    }
    // The shutter is a slanted quadrilateral painted after the windows, because it has to hang
    // over part of the last one, the pane around 128.
    cairo_move_to(cr, cx + 118 * s, ground - 76 * s);
    cairo_line_to(cr, cx + 140 * s, ground - 60 * s);
    cairo_line_to(cr, cx + 136 * s, ground - 34 * s);
    cairo_line_to(cr, cx + 116 * s, ground - 48 * s);
    cairo_close_path(cr);
    Shapes::fill(cr, color.darker(0.3));
    cairo_new_path(cr);
}

// A tall tower rising through the clouds: tapered stone, ringed balconies, a pointed spire.
void skyTower(cairo_t* cr, double cx, double ground, double top, double s, const Color& stone) {
    const double halfBase = 46 * s, halfTop = 26 * s;
    cairo_move_to(cr, cx - halfBase, ground);
    cairo_line_to(cr, cx - halfTop, top + 40 * s);
    cairo_line_to(cr, cx + halfTop, top + 40 * s);
    cairo_line_to(cr, cx + halfBase, ground);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, top, ground, stone.lighter(0.25), stone.darker(0.15));
    cairo_new_path(cr);
    for (int i = 1; i < 5; ++i) {
        const double y = top + 40 * s + (ground - top - 40 * s) * i / 5.0;
        // The half width is interpolated with the same fraction as the height, so each balcony
        // follows the taper and sticks out 8 * s on both sides. The first one, a fifth of the way
        // down, has a body half width of 26 + 20 / 5 = 30, times s.
        const double half = halfTop + (halfBase - halfTop) * i / 5.0;
        Shapes::roundedRect(cr, cx - half - 8 * s, y - 6 * s, (half + 8 * s) * 2, 10 * s, 4 * s);
        Shapes::fill(cr, stone.darker(0.2));
        cairo_new_path(cr);
        Shapes::roundedRect(cr, cx - 6 * s, y - 34 * s, 12 * s, 20 * s, 5 * s);
        Shapes::fill(cr, Color::hex(0xfff0a0));
        cairo_new_path(cr);
    }
    // The spire starts 2 * s below the top of the body and is wider than it, so no seam shows
    // between the two.
    cairo_move_to(cr, cx - halfTop - 8 * s, top + 42 * s);
    cairo_line_to(cr, cx, top - 30 * s);
    cairo_line_to(cr, cx + halfTop + 8 * s, top + 42 * s);
    cairo_close_path(cr);
    Shapes::fill(cr, Color::hex(0x4a6ab0));
    cairo_new_path(cr);
}

// Jagged crags, and on the highest a great nest of sticks holding eggs.
void dragonNest(cairo_t* cr, double w, double groundY, double s, const Color& rockColor, NameRandom& rng) {
    for (int i = 0; i < 6; ++i) {
        // Six crags in even slots across the width, each moved by up to 20 units. On a width of
        // 1200 the slots are centred on 100, 300, 500 and so on.
        const double x = w * (i + 0.5) / 6 + rng.range(-20, 20), top = groundY - rng.range(120, 260) * s,
                     half = rng.range(40, 70) * s;
        // The feet go 4 units below groundY so that the ground band, painted later, covers them.
        cairo_move_to(cr, x - half, groundY + 4);
        cairo_line_to(cr, x - half * 0.4, top + 30 * s);
        cairo_line_to(cr, x - half * 0.1, top);
        cairo_line_to(cr, x + half * 0.3, top + 24 * s);
        cairo_line_to(cr, x + half, groundY + 4);
        cairo_close_path(cr);
        Shapes::fillVertical(cr, top, groundY, rockColor.lighter(0.15), rockColor.darker(0.2));
        cairo_new_path(cr);
    }
    // The crag with the nest has a fixed place, 22 percent across and 250 * s above the ground,
    // and is painted after the random ones so that it stands in front of them.
    const double nx = w * 0.22, ny = groundY - 250 * s;
    cairo_move_to(cr, nx - 90 * s, ny + 60 * s);
    cairo_line_to(cr, nx - 40 * s, ny + 20 * s);
    cairo_line_to(cr, nx + 50 * s, ny + 20 * s);
    cairo_line_to(cr, nx + 100 * s, ny + 70 * s);
    cairo_line_to(cr, nx + 80 * s, groundY);
    cairo_line_to(cr, nx - 70 * s, groundY);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, ny, groundY, rockColor.darker(0.05), rockColor.darker(0.35));
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        // The eggs come before the nest, whose body and sticks then hide their lower halves. The
        // middle egg is raised by 8 * s, which is why the gradient starts at ny - 24 * s: 2 - 8 -
        // 18 = -24.
        Shapes::ellipse(cr, nx - 20 * s + i * 22 * s, ny + 2 * s - (i == 1 ? 8 * s : 0), 14 * s, 18 * s);
        Shapes::fillVertical(cr, ny - 24 * s, ny + 20 * s, Color::hex(0xfff8e8), Color::hex(0xd8c8a8));
        cairo_new_path(cr);
    }
    Shapes::ellipse(cr, nx, ny + 18 * s, 70 * s, 18 * s);
    Shapes::fill(cr, Color::hex(0x7a5a3a));
    cairo_new_path(cr);
    for (int i = 0; i < 14; ++i) {
        // Each stick starts at a random point in the nest and runs 20 to 40 units of s to the
        // right with a small tilt. Each is stroked on its own, so later sticks lie over earlier
        // ones.
        const double x0 = nx + rng.range(-72, 60) * s, y0 = ny + rng.range(4, 30) * s;
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x0 + rng.range(20, 40) * s, y0 + rng.range(-10, 10) * s);
        Shapes::stroke(cr, Color::hex(0x5a3a22), 4 * s);
        cairo_new_path(cr);
    }
}

// The demon lord's keep: horned spires around a tall central fang, a glowing eye over the gate.
void demonKeep(cairo_t* cr, double cx, double ground, double s, const Color& color, const Color& glow) {
    // Adds one horned spire to the current path. width and height are already scaled, while curl
    // is multiplied by s here. Its sign chooses the side: -30 puts the tip 42 * s to the left of
    // the axis. The callers mirror the values so that the outer horns bend away from the middle
    // spire, which has no curl.
    auto spire = [&](double x, double width, double height, double curl) {
        cairo_move_to(cr, x - width / 2, ground);
        cairo_line_to(cr, x - width / 2, ground - height);
        cairo_curve_to(cr, x - width / 2, ground - height - 40 * s, x + curl * s, ground - height - 60 * s,
                       x + curl * 1.4 * s, ground - height - 90 * s);
        cairo_curve_to(cr, x + width / 4, ground - height - 40 * s, x + width / 2, ground - height - 20 * s,
                       x + width / 2, ground - height);
        cairo_line_to(cr, x + width / 2, ground);
        cairo_close_path(cr);
    };
    spire(cx - 150 * s, 40 * s, 120 * s, -30);
    spire(cx - 80 * s, 50 * s, 170 * s, -20);
    spire(cx + 80 * s, 50 * s, 170 * s, 20);
    spire(cx + 150 * s, 40 * s, 120 * s, 30);
    spire(cx, 70 * s, 250 * s, 0);
    // The wall joins the same path as the spires. Its zigzag top has nine points alternating
    // between 100 and 80 times s, starting and ending on a high one, so both ends look alike.
    cairo_move_to(cr, cx - 170 * s, ground);
    cairo_line_to(cr, cx - 170 * s, ground - 80 * s);
    for (int i = 0; i < 9; ++i)
        cairo_line_to(cr, cx - 170 * s + (i + 0.5) * 340 * s / 9, ground - (i % 2 ? 80 : 100) * s);
    cairo_line_to(cr, cx + 170 * s, ground - 80 * s);
    cairo_line_to(cr, cx + 170 * s, ground);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Shapes::fill(cr, color);
    cairo_new_path(cr);
    // The eye sits on the middle spire, which is 250 * s high, and so has to be painted after the
    // silhouette. The pupil is then filled in the keep's own colour, as if it were a slit through
    // the glow.
    Shapes::ellipse(cr, cx, ground - 180 * s, 22 * s, 12 * s);
    Shapes::fillRadial(cr, cx, ground - 180 * s, 24 * s, Color::hex(0xfff0a0), glow);
    cairo_new_path(cr);
    Shapes::ellipse(cr, cx, ground - 180 * s, 5 * s, 10 * s);
    Shapes::fill(cr, color);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 30 * s, ground);
    cairo_line_to(cr, cx - 30 * s, ground - 40 * s);
    // The gate's upper edge has five points 12 * s apart, at -24, -12, 0, 12 and 24 from the
    // middle, alternating between 58 and 40 times s.
    for (int i = 0; i < 5; ++i)
        cairo_line_to(cr, cx - 30 * s + (i + 0.5) * 12 * s, ground - (i % 2 ? 40 : 58) * s);
    cairo_line_to(cr, cx + 30 * s, ground - 40 * s);
    cairo_line_to(cr, cx + 30 * s, ground);
    cairo_close_path(cr);
    Shapes::fill(cr, glow.darker(0.3));
    cairo_new_path(cr);
}

// Paints the floor from groundY to the bottom and scatters speckles on it. It has to come after
// the backdrop, because it hides the feet of the scenery. groundY must lie more than 10 units
// above h, as the speckles start 10 below the horizon.
void groundBand(cairo_t* cr, double w, double h, double groundY, const ThemeColors& c, NameRandom& rng) {
    cairo_move_to(cr, -10, h + 10);
    cairo_line_to(cr, -10, groundY);
    cairo_curve_to(cr, w * 0.3, groundY - 12, w * 0.7, groundY + 10, w + 10, groundY - 4);
    cairo_line_to(cr, w + 10, h + 10);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, groundY - 12, h, c.groundTop, c.groundBottom);
    cairo_new_path(cr);
    // Speckles give the floor some texture.
    for (int i = 0; i < 90; ++i) {
        const double x = rng.range(0, w), y = rng.range(groundY + 10, h);
        // Speckles grow towards the viewer: the factor goes from just over 0.6 near the horizon to
        // 1.6 at the bottom edge. A speckle drawn as 2 comes out at about 1.2 far away and 3.2 in
        // front.
        const double r = rng.range(1.5, 4.0) * (0.6 + (y - groundY) / (h - groundY));
        Shapes::ellipse(cr, x, y, r * 1.6, r);
        Shapes::fill(
            cr, (rng.chance(0.5) ? c.groundTop.lighter(0.2) : c.groundBottom.darker(0.2)).withAlpha(0.35));
        cairo_new_path(cr);
    }
}

}  // namespace

// Searches both strings for the words in the table and returns the theme of the first rule that
// fits. "魔王城" becomes DemonCastle because "魔王" stands before both "城" and "魔". The search is
// exact, so a capital letter doesn't match: "Forest.jpg" misses "forest". A new word belongs above
// any shorter word it contains.
Theme SceneryPainter::themeFor(const std::string& name, const std::string& fileName, int id) {
    struct Rule {
        const char* word;
        Theme theme;
    };
    // First match wins, so the more particular words come first ("樹海" before "海", "氷" before "窟").
    static const Rule rules[] = {
        {"樹海", Theme::Jungle},
        {"jungle", Theme::Jungle},
        {"海底", Theme::Undersea},
        {"undersea", Theme::Undersea},
        {"temple", Theme::Undersea},
        {"魔王", Theme::DemonCastle},
        {"demoncastle", Theme::DemonCastle},
        {"氷", Theme::IceCave},
        {"icecave", Theme::IceCave},
        {"ゆうれい", Theme::Graveyard},
        {"屋敷", Theme::Graveyard},
        {"mansion", Theme::Graveyard},
        // A dragon's lair is among ruins it has burnt, not a second volcano.
        {"竜", Theme::Nest},
        {"dragon", Theme::Nest},
        {"草原", Theme::Meadow},
        {"平原", Theme::Meadow},
        {"丘", Theme::Meadow},
        {"grass", Theme::Meadow},
        {"plain", Theme::Meadow},
        {"meadow", Theme::Meadow},
        {"森", Theme::Forest},
        {"林", Theme::Forest},
        {"forest", Theme::Forest},
        {"wood", Theme::Forest},
        {"雪", Theme::Snow},
        {"snow", Theme::Snow},
        {"ice", Theme::Snow},
        {"洞", Theme::Cave},
        {"窟", Theme::Cave},
        {"鉱", Theme::Cave},
        {"地下", Theme::Cave},
        {"cave", Theme::Cave},
        {"mine", Theme::Cave},
        {"火山", Theme::Volcano},
        {"溶岩", Theme::Volcano},
        {"炎", Theme::Volcano},
        {"volcano", Theme::Volcano},
        {"lava", Theme::Volcano},
        {"砂", Theme::Desert},
        {"desert", Theme::Desert},
        {"sand", Theme::Desert},
        {"海", Theme::Sea},
        {"湖", Theme::Sea},
        {"浜", Theme::Sea},
        {"滝", Theme::Sea},
        {"川", Theme::Sea},
        {"sea", Theme::Sea},
        {"lake", Theme::Sea},
        {"beach", Theme::Sea},
        {"遺跡", Theme::Ruins},
        {"神殿", Theme::Ruins},
        {"ruin", Theme::Ruins},
        {"城", Theme::Castle},
        {"宮", Theme::Castle},
        {"castle", Theme::Castle},
        {"墓", Theme::Graveyard},
        {"霊", Theme::Graveyard},
        {"grave", Theme::Graveyard},
        {"塔", Theme::Sky},
        {"天", Theme::Sky},
        {"空", Theme::Sky},
        {"雲", Theme::Sky},
        {"tower", Theme::Sky},
        {"sky", Theme::Sky},
        {"沼", Theme::Swamp},
        {"湿", Theme::Swamp},
        {"swamp", Theme::Swamp},
        {"魔", Theme::Abyss},
        {"闇", Theme::Abyss},
        {"獄", Theme::Abyss},
        {"淵", Theme::Abyss},
        {"abyss", Theme::Abyss},
        {"dark", Theme::Abyss},
    };
    // Both strings are tested against a rule before the next rule is tried, so an early rule that
    // fits only the file name wins over a later one that fits the name.
    for (const auto& rule : rules)
        if (name.find(rule.word) != std::string::npos || fileName.find(rule.word) != std::string::npos)
            return rule.theme;
    // Without a matching word the id decides. The same id gives the same theme each time, and
    // consecutive ids step through the themes, starting again after Count of them.
    return static_cast<Theme>(id % static_cast<int>(Theme::Count));
}

// Paints a whole w by h scene. groundShare is the fraction of the height at which the floor
// begins: 0.7 on a height of 600 puts groundY at 420. Within each theme the order of the calls is
// the order of depth, so moving a call changes what hides what.
void SceneryPainter::landscape(cairo_t* cr, double w, double h, Theme theme, const std::string& seed,
                               double groundShare) {
    NameRandom rng(seed);
    const ThemeColors c = colorsOf(theme);
    const double groundY = h * groundShare;
    sky(cr, w, h, c);
    // The helpers change the fill rule and other drawing settings on the caller's context. This
    // save, paired with the restore at the end, keeps those changes from reaching later drawing.
    cairo_save(cr);

    switch (theme) {
        case Theme::Meadow:
        case Theme::Sky: {
            Shapes::ellipse(cr, w * 0.8, h * 0.16, h * 0.07, h * 0.07);
            Shapes::fill(cr, c.accent);
            cairo_new_path(cr);
            // Sizes are tied to a picture 620 high: the factor h / 620 is 1 there and 2 at a
            // height of 1240, so the helpers keep their proportions in larger pictures.
            for (int i = 0; i < 4; ++i)
                cloud(cr, rng.range(0, w), rng.range(h * 0.08, h * 0.38), rng.range(0.6, 1.2) * h / 620,
                      Color::hex(0xffffff, 0.85));
            // The tower goes in after the clouds and before the mountains and the ridge, so it
            // rises in front of the clouds while its foot is hidden behind the hills.
            if (theme == Theme::Sky)
                skyTower(cr, w * 0.62, groundY - h * 0.02, h * 0.06, h / 620, Color::hex(0xd8d0c0));
            if (theme == Theme::Sky) {
                for (int i = 0; i < 3; ++i) {
                    const double x = w * (0.2 + i * 0.3), y = h * rng.range(0.3, 0.45),
                                 s = rng.range(0.5, 0.8) * h / 620;
                    // A floating island is a flat turf ellipse with a bowl of soil hung from its
                    // two ends. The bowl is filled second and covers the lower half of the turf.
                    // Its control points are 70 * s down, which makes it about 52 * s deep.
                    Shapes::ellipse(cr, x, y, 70 * s, 16 * s);
                    Shapes::fill(cr, c.groundTop);
                    cairo_new_path(cr);
                    cairo_move_to(cr, x - 70 * s, y);
                    cairo_curve_to(cr, x - 40 * s, y + 70 * s, x + 40 * s, y + 70 * s, x + 70 * s, y);
                    Shapes::fill(cr, Color::hex(0x9a7a5a));
                    cairo_new_path(cr);
                }
            }
            mountains(cr, w, groundY - h * 0.08, h * 0.28, rng, c.far, true);
            ridge(cr, w, groundY - h * 0.02, h * 0.08, 4, rng, c.mid, h);
            break;
        }
        case Theme::Forest:
            ridge(cr, w, groundY - h * 0.2, h * 0.1, 5, rng, c.far, h);
            // These pines stand between the far ridge and the near one. Their colour is close to
            // that of the far ridge, so they read as distant woods behind the larger trees added
            // as props.
            for (int i = 0; i < 9; ++i)
                pineTree(cr, rng.range(0, w), groundY - h * 0.05, rng.range(1.2, 1.8) * h / 620,
                         c.far.darker(0.1), false);
            ridge(cr, w, groundY - h * 0.02, h * 0.05, 4, rng, c.mid, h);
            break;
        case Theme::Cave:
        case Theme::Abyss: {
            // Ceiling with stalactites, walls closing in.
            cairo_move_to(cr, -10, -10);
            cairo_line_to(cr, w + 10, -10);
            cairo_line_to(cr, w + 10, h * 0.12);
            for (int i = 12; i >= 0; --i) {
                // The ceiling's edge is traced from right to left, with a long tip half a slot to
                // the right of each short notch. On a width of 1200, i = 11 adds a tip at 1150 and
                // a notch at 1100. The first tip lies beyond the right edge, so the row isn't cut
                // off there.
                const double x = w * i / 12.0;
                cairo_line_to(cr, x + w / 24, h * rng.range(0.14, 0.3));
                cairo_line_to(cr, x, h * rng.range(0.06, 0.12));
            }
            cairo_close_path(cr);
            Shapes::fill(cr, c.far.darker(0.2));
            cairo_new_path(cr);
            ridge(cr, w, groundY - h * 0.12, h * 0.14, 5, rng, c.far, h);
            if (theme == Theme::Abyss) {
                for (int i = 0; i < 6; ++i) {
                    const double x = rng.range(0, w), y = rng.range(h * 0.3, h * 0.5);
                    // In the Abyss, flat glowing ovals float in the dark over the far ridge. They
                    // come before the near ridge, which may cover the lowest ones.
                    Shapes::ellipse(cr, x, y, 9, 4);
                    Shapes::fill(cr, c.accent.withAlpha(0.8));
                    cairo_new_path(cr);
                }
            }
            ridge(cr, w, groundY - h * 0.02, h * 0.05, 4, rng, c.mid, h);
            break;
        }
        case Theme::Volcano: {
            // The cone, its crater, the lava streams and the smoke are placed relative to this one
            // random centre, so they move together. The flat summit is 0.16 of the width, the same
            // as the crater ellipse painted on it.
            const double cx = w * rng.range(0.35, 0.65);
            cairo_move_to(cr, cx - w * 0.45, groundY);
            cairo_line_to(cr, cx - w * 0.08, h * 0.2);
            cairo_line_to(cr, cx + w * 0.08, h * 0.2);
            cairo_line_to(cr, cx + w * 0.45, groundY);
            cairo_close_path(cr);
            Shapes::fillVertical(cr, h * 0.2, groundY, c.far.lighter(0.1), c.far.darker(0.3));
            cairo_new_path(cr);
            Shapes::ellipse(cr, cx, h * 0.2, w * 0.08, h * 0.025);
            Shapes::fill(cr, c.accent);
            cairo_new_path(cr);
            for (int i = 0; i < 3; ++i) {
                // The factor i - 1 is -1, 0 and 1, so the outer streams bend away to the left and
                // right and the middle one runs straight down.
                cairo_move_to(cr, cx + (i - 1) * 18, h * 0.2);
                cairo_curve_to(cr, cx + (i - 1) * 30, h * 0.3, cx + (i - 1) * 10, h * 0.4, cx + (i - 1) * 40,
                               groundY - 20);
                Shapes::stroke(cr, Palette::orange().withAlpha(0.9), 6);
                cairo_new_path(cr);
            }
            for (int i = 0; i < 5; ++i)
                cloud(cr, cx + rng.range(-120, 120), h * rng.range(0.02, 0.14), rng.range(0.7, 1.1) * h / 620,
                      Color::hex(0x3a2a30, 0.8));
            ridge(cr, w, groundY - h * 0.02, h * 0.06, 4, rng, c.mid, h);
            break;
        }
        case Theme::Desert:
            Shapes::ellipse(cr, w * 0.75, h * 0.2, h * 0.09, h * 0.09);
            Shapes::fill(cr, c.accent);
            cairo_new_path(cr);
            // The pyramid stands on the same base line as the first dune ridge, which is painted
            // next and rises above that line, so its foot looks buried in sand.
            cairo_move_to(cr, w * 0.15, groundY - h * 0.06);
            cairo_line_to(cr, w * 0.28, groundY - h * 0.32);
            cairo_line_to(cr, w * 0.41, groundY - h * 0.06);
            cairo_close_path(cr);
            Shapes::fillVertical(cr, groundY - h * 0.32, groundY, c.far.lighter(0.1), c.far.darker(0.2));
            cairo_new_path(cr);
            ridge(cr, w, groundY - h * 0.06, h * 0.08, 3, rng, c.far, h);
            ridge(cr, w, groundY - h * 0.01, h * 0.05, 3, rng, c.mid, h);
            break;
        case Theme::Snow:
            for (int i = 0; i < 3; ++i)
                cloud(cr, rng.range(0, w), rng.range(h * 0.05, h * 0.25), h / 620, Color::hex(0xffffff, 0.7));
            mountains(cr, w, groundY - h * 0.05, h * 0.4, rng, c.far, true);
            for (int i = 0; i < 6; ++i)
                pineTree(cr, rng.range(0, w), groundY - h * 0.02, rng.range(0.9, 1.4) * h / 620,
                         Color::hex(0x3f7a6a), true);
            ridge(cr, w, groundY - h * 0.01, h * 0.04, 4, rng, c.mid, h);
            break;
        case Theme::Sea: {
            for (int i = 0; i < 4; ++i)
                cloud(cr, rng.range(0, w), rng.range(h * 0.05, h * 0.3), rng.range(0.7, 1.2) * h / 620,
                      Color::hex(0xffffff, 0.85));
            // The horizon lies 16 percent of the height above the floor. The water is filled down
            // to the bottom edge, and the sand-coloured ground band then covers everything below
            // groundY, which turns the floor into a beach.
            const double sea = groundY - h * 0.16;
            cairo_rectangle(cr, 0, sea, w, h - sea);
            Shapes::fillVertical(cr, sea, groundY, c.far.lighter(0.2), c.mid);
            cairo_new_path(cr);
            for (int row = 0; row < 4; ++row)
                for (int i = 0; i < 8; ++i) {
                    // Odd rows are shifted by half a spacing so that the wave crests don't line
                    // up. On a width of 800 the crests start at 0, 100, 200 in even rows and at
                    // 50, 150, 250 in odd ones.
                    const double x = (i + (row % 2) * 0.5) * w / 8, y = sea + 10 + row * (groundY - sea) / 4;
                    cairo_move_to(cr, x, y);
                    cairo_curve_to(cr, x + 12, y - 6, x + 24, y - 6, x + 36, y);
                    Shapes::stroke(cr, Color::hex(0xffffff, 0.6), 2.5);
                    cairo_new_path(cr);
                }
            break;
        }
        case Theme::Nest:
            mountains(cr, w, groundY - h * 0.1, h * 0.2, rng, c.far, false);
            dragonNest(cr, w, groundY, h / 620, c.mid, rng);
            break;
        // The backdrop is just mountains and one ridge; the ruins themselves are the pillars added
        // as props after the ground band.
        case Theme::Ruins:
            mountains(cr, w, groundY - h * 0.05, h * 0.22, rng, c.far, false);
            ridge(cr, w, groundY - h * 0.02, h * 0.04, 4, rng, c.mid, h);
            break;
        case Theme::Castle: {
            for (int i = 0; i < 40; ++i) {
                // Stars are kept to the upper 45 percent of the picture and painted before the
                // moon and the castle, so none of them shines through either.
                Shapes::ellipse(cr, rng.range(0, w), rng.range(0, h * 0.45), 1.5, 1.5);
                Shapes::fill(cr, Color::hex(0xffffff, rng.range(0.4, 0.9)));
                cairo_new_path(cr);
            }
            Shapes::ellipse(cr, w * 0.2, h * 0.14, h * 0.06, h * 0.06);
            Shapes::fill(cr, Color::hex(0xfff4c8));
            cairo_new_path(cr);
            castle(cr, w * 0.6, groundY - h * 0.03, 1.3 * h / 620, c.far.darker(0.2), c.accent);
            ridge(cr, w, groundY - h * 0.01, h * 0.04, 4, rng, c.mid, h);
            break;
        }
        case Theme::Graveyard:
            Shapes::ellipse(cr, w * 0.75, h * 0.16, h * 0.08, h * 0.08);
            Shapes::fill(cr, c.accent);
            cairo_new_path(cr);
            // The crescent is a full disc partly covered by a second one, shifted right and
            // slightly up, in a mix of the two sky colours. The mix has to stay close to the sky
            // at that height, or the covering disc becomes visible.
            Shapes::ellipse(cr, w * 0.75 + h * 0.03, h * 0.15, h * 0.07, h * 0.07);
            Shapes::fill(cr, c.skyTop.mix(c.skyBottom, 0.3));
            cairo_new_path(cr);
            ridge(cr, w, groundY - h * 0.08, h * 0.1, 5, rng, c.far, h);
            hauntedHouse(cr, w * 0.52, groundY - h * 0.03, 1.2 * h / 620, c.far.darker(0.35),
                         Color::hex(0xe8f070, 0.9));
            for (int i = 0; i < 4; ++i) {
                const double x = rng.range(0, w), ground = groundY - h * 0.04;
                // A bare tree is three lines in a single path, a trunk and a branch to each side,
                // stroked together. Its foot is covered by the ridge painted after the loop.
                cairo_move_to(cr, x, ground);
                cairo_line_to(cr, x + 6, ground - 90);
                cairo_move_to(cr, x + 4, ground - 50);
                cairo_line_to(cr, x + 30, ground - 80);
                cairo_move_to(cr, x + 5, ground - 70);
                cairo_line_to(cr, x - 20, ground - 96);
                Shapes::stroke(cr, c.far.darker(0.4), 6);
                cairo_new_path(cr);
            }
            ridge(cr, w, groundY - h * 0.02, h * 0.04, 4, rng, c.mid, h);
            break;
        case Theme::Swamp:
            ridge(cr, w, groundY - h * 0.1, h * 0.1, 5, rng, c.far, h);
            for (int i = 0; i < 5; ++i) {
                const double x = rng.range(0, w), ground = groundY - h * 0.04;
                cairo_move_to(cr, x - 8, ground);
                cairo_curve_to(cr, x, ground - 60, x - 14, ground - 100, x + 4, ground - 140);
                cairo_move_to(cr, x - 6, ground - 80);
                cairo_line_to(cr, x + 26, ground - 110);
                Shapes::stroke(cr, c.far.darker(0.5), 7);
                cairo_new_path(cr);
            }
            ridge(cr, w, groundY - h * 0.02, h * 0.04, 4, rng, c.mid, h);
            break;
        case Theme::Jungle:
            ridge(cr, w, groundY - h * 0.2, h * 0.12, 5, rng, c.far, h);
            for (int i = 0; i < 7; ++i)
                roundTree(cr, rng.range(0, w), groundY - h * 0.04, rng.range(1.3, 1.9) * h / 620,
                          c.far.lighter(0.1));
            // Vines hanging from the canopy.
            for (int i = 0; i < 9; ++i) {
                const double x = rng.range(0, w), len = rng.range(0.15, 0.4) * h;
                cairo_move_to(cr, x, -5);
                // The vine starts above the picture and swings first to the right, then to the
                // left. It ends at (x + 6, len), and the blossom uses that same point, so the two
                // must be changed together.
                cairo_curve_to(cr, x + 20, len * 0.4, x - 20, len * 0.7, x + 6, len);
                Shapes::stroke(cr, c.far.darker(0.3), 5);
                cairo_new_path(cr);
                Shapes::ellipse(cr, x + 6, len, 9, 6);
                Shapes::fill(cr, c.accent.withAlpha(0.9));
                cairo_new_path(cr);
            }
            ridge(cr, w, groundY - h * 0.02, h * 0.05, 4, rng, c.mid, h);
            break;
        case Theme::Undersea: {
            for (int i = 0; i < 5; ++i) {
                const double x = rng.range(0, w);
                // A shaft of light is 60 wide at the surface and 80 wide at the floor, slanting to
                // the right. Each is filled on its own at a very low alpha, so places where shafts
                // cross become brighter.
                cairo_move_to(cr, x - 30, 0);
                cairo_line_to(cr, x + 30, 0);
                cairo_line_to(cr, x + 120, groundY);
                cairo_line_to(cr, x + 40, groundY);
                cairo_close_path(cr);
                Shapes::fill(cr, Color::hex(0xffffff, 0.07));
                cairo_new_path(cr);
            }
            mountains(cr, w, groundY - h * 0.04, h * 0.2, rng, c.far, false);
            // These columns take a random share of 0.5 to 1.0 of their height, so most stand
            // without a capital, as a sunken ruin would.
            for (int i = 0; i < 3; ++i)
                pillar(cr, rng.range(0.25, 0.75) * w, groundY - h * 0.03, 0.9 * h / 620, rng.range(0.5, 1.0),
                       c.mid.lighter(0.3));
            for (int i = 0; i < 26; ++i) {
                const double r = rng.range(2, 7);
                Shapes::ellipse(cr, rng.range(0, w), rng.range(0, groundY), r, r);
                Shapes::stroke(cr, Color::hex(0xffffff, 0.5), 1.5);
                cairo_new_path(cr);
            }
            ridge(cr, w, groundY - h * 0.02, h * 0.04, 4, rng, c.mid, h);
            break;
        }
        case Theme::IceCave:
        case Theme::DemonCastle: {
            // Both themes share this case, but the DemonCastle branch ends with its own break, so
            // the ice ceiling and the glitter below are reached for IceCave only.
            if (theme == Theme::DemonCastle) {
                Shapes::ellipse(cr, w * 0.22, h * 0.16, h * 0.08, h * 0.08);
                Shapes::fill(cr, c.accent);
                cairo_new_path(cr);
                demonKeep(cr, w * 0.58, groundY - h * 0.03, 1.3 * h / 620, c.far.darker(0.3), c.accent);
                for (int i = 0; i < 6; ++i) {
                    const double x = rng.range(0, w), y = rng.range(h * 0.05, h * 0.35);
                    // A bat is two mirrored curves, 24 wide in all, that meet in a shallow dip at
                    // (x, y + 2).
                    cairo_move_to(cr, x - 12, y);
                    cairo_curve_to(cr, x - 6, y - 6, x - 2, y - 2, x, y + 2);
                    cairo_curve_to(cr, x + 2, y - 2, x + 6, y - 6, x + 12, y);
                    Shapes::stroke(cr, Palette::ink(), 3);
                    cairo_new_path(cr);
                }
                ridge(cr, w, groundY - h * 0.01, h * 0.04, 4, rng, c.mid, h);
                break;
            }
            // Ice cave: a ceiling of icicles and glittering walls.
            cairo_move_to(cr, -10, -10);
            cairo_line_to(cr, w + 10, -10);
            cairo_line_to(cr, w + 10, h * 0.1);
            for (int i = 16; i >= 0; --i) {
                // Traced from right to left like the cave ceiling, but with 16 slots instead of
                // 12, which gives narrower and denser icicles.
                const double x = w * i / 16.0;
                cairo_line_to(cr, x + w / 32, h * rng.range(0.12, 0.32));
                cairo_line_to(cr, x, h * rng.range(0.05, 0.1));
            }
            cairo_close_path(cr);
            Shapes::fillVertical(cr, 0, h * 0.3, c.far.lighter(0.3), c.far);
            Shapes::stroke(cr, Color::hex(0xffffff, 0.6), 2);
            cairo_new_path(cr);
            ridge(cr, w, groundY - h * 0.1, h * 0.14, 5, rng, c.mid, h);
            for (int i = 0; i < 30; ++i) {
                Shapes::star(cr, rng.range(0, w), rng.range(h * 0.2, groundY), rng.range(3, 7), 1.2, 4);
                Shapes::fill(cr, Color::hex(0xffffff, 0.8));
                cairo_new_path(cr);
            }
            // The near ridge uses a slightly darker groundTop instead of mid, since mid already
            // colours the wall behind it; this way it blends into the icy floor.
            ridge(cr, w, groundY - h * 0.02, h * 0.04, 4, rng, c.groundTop.darker(0.1), h);
            break;
        }
        // A theme without a case gets no backdrop and no props, only the sky and the ground band
        // in the default palette.
        default:
            break;
    }

    // This has to follow the whole backdrop and precede the props: it hides the lower edges of the
    // hills and buildings, while the props must stand on top of it.
    groundBand(cr, w, h, groundY, c, rng);

    // Props on the floor, kept to the sides so the middle stays clear for the fighters.
    const double s = h / 620;
    // Even numbers go to the left edge and odd ones to the right, so four props make two per side.
    // On a width of 1000 they fall between 20 and 200 or between 800 and 980.
    auto sideX = [&](int i) { return i % 2 == 0 ? rng.range(0.02, 0.2) * w : rng.range(0.8, 0.98) * w; };
    for (int i = 0; i < 4; ++i) {
        // The foot is put 1 to 8 percent of the height below the horizon, so that a prop stands on
        // the floor and not on its upper edge.
        const double x = sideX(i), ground = groundY + rng.range(0.01, 0.08) * h;
        switch (theme) {
            case Theme::Meadow:
                roundTree(cr, x, ground, rng.range(0.9, 1.3) * s, c.mid);
                break;
            case Theme::Forest:
                roundTree(cr, x, ground, rng.range(1.2, 1.6) * s, c.mid.darker(0.1));
                break;
            case Theme::Cave:
                crystal(cr, x, ground, rng.range(0.8, 1.2) * s, c.accent);
                break;
            case Theme::Abyss:
                crystal(cr, x, ground, rng.range(0.8, 1.2) * s, c.accent.darker(0.2));
                break;
            case Theme::Volcano:
                rock(cr, x, ground, rng.range(1.0, 1.5) * s, c.mid.lighter(0.1));
                break;
            case Theme::Desert:
                rock(cr, x, ground, rng.range(0.6, 1.0) * s, c.groundBottom);
                break;
            case Theme::Snow:
                pineTree(cr, x, ground, rng.range(1.0, 1.4) * s, Color::hex(0x3f7a6a), true);
                break;
            case Theme::Sea:
                rock(cr, x, ground, rng.range(0.7, 1.1) * s, Color::hex(0x9a8a7a));
                break;
            case Theme::Ruins:
                // About half the columns are whole and get a capital; the others are stumps of 40
                // to 70 percent. The second number is drawn only for a stump.
                pillar(cr, x, ground, s, rng.chance(0.5) ? 1.0 : rng.range(0.4, 0.7),
                       c.groundTop.lighter(0.2));
                break;
            case Theme::Castle:
                pillar(cr, x, ground, s, 1.0, c.mid.lighter(0.3));
                break;
            case Theme::Graveyard:
                tombstone(cr, x, ground, rng.range(0.9, 1.3) * s, Color::hex(0x8a8f9a));
                break;
            case Theme::Sky:
                cloud(cr, x, ground - 10 * s, 0.9 * s, Color::hex(0xffffff, 0.9));
                break;
            case Theme::Swamp:
                rock(cr, x, ground, rng.range(0.6, 1.0) * s, c.mid.darker(0.2));
                break;
            case Theme::Jungle:
                roundTree(cr, x, ground, rng.range(1.1, 1.5) * s, c.mid.darker(0.2));
                break;
            case Theme::Undersea: {
                // Seaweed swaying up from the floor.
                for (int k = 0; k < 3; ++k) {
                    cairo_move_to(cr, x + k * 12, ground);
                    cairo_curve_to(cr, x + k * 12 - 20, ground - 40 * s, x + k * 12 + 20, ground - 80 * s,
                                   x + k * 12, ground - 120 * s);
                    // The same path is stroked twice: the wide ink line first, then the green one,
                    // 4 units narrower, which leaves a dark border of 2 units on each side.
                    Shapes::stroke(cr, Palette::ink(), 10);
                    Shapes::stroke(cr, Palette::green(), 6);
                    cairo_new_path(cr);
                }
                break;
            }
            case Theme::IceCave:
                crystal(cr, x, ground, rng.range(0.9, 1.3) * s, c.accent);
                break;
            case Theme::DemonCastle:
                pillar(cr, x, ground, s, 1.0, c.mid.lighter(0.2));
                break;
            case Theme::Nest:
                rock(cr, x, ground, rng.range(0.9, 1.3) * s, c.mid.darker(0.1));
                break;
            default:
                break;
        }
    }
    if (theme == Theme::Volcano) {
        // The lava pool takes up 52 percent of the width in the middle of the floor. It is painted
        // after the ground band, which would otherwise cover it.
        Shapes::ellipse(cr, w * 0.5, groundY + h * 0.22, w * 0.26, h * 0.03);
        Shapes::fill(cr, Palette::orange().withAlpha(0.7));
        cairo_new_path(cr);
    }
    // The snowflakes come last and are spread over the full height, so they fall in front of the
    // trees and the floor as well as the sky.
    if (theme == Theme::Snow) {
        for (int i = 0; i < 60; ++i) {
            Shapes::ellipse(cr, rng.range(0, w), rng.range(0, h), 2.5, 2.5);
            Shapes::fill(cr, Color::hex(0xffffff, 0.8));
            cairo_new_path(cr);
        }
    }
    cairo_restore(cr);
}

// Darkens the picture towards its corners. strength is the alpha at the outer circle, which lies
// beyond the corners, so they don't quite reach it. At 800 by 600 the circles have radii 210 and
// 600 and a corner is 500 from the centre, which gives about 0.74 of strength.
void SceneryPainter::vignette(cairo_t* cr, double w, double h, double strength) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.35, w / 2, h / 2,
                                                     std::hypot(w, h) * 0.6);
    // Inside the inner circle the gradient continues its first colour, which is fully transparent,
    // so the middle of the picture stays unchanged.
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.02, 0.1, strength);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // This gives up only the reference held here. The context keeps its own for as long as the
    // pattern is its source. cairo_fill has already cleared the path, so no cairo_new_path is
    // needed.
    cairo_pattern_destroy(p);
}

}  // namespace assetgen
