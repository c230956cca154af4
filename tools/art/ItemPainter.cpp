/*
 * Paints an item's picture from nothing but its file name. The public draw maps a 200 by 200
 * design square onto the wanted box, then picks one of the helpers by looking for words in the
 * name. The helpers use fixed coordinates in that square and share the cairo context, so they
 * follow one pattern: build a path, fill it, ink its outline, then clear it before the next shape.
 * Later shapes cover earlier ones, which makes the order of the steps part of the picture. Names
 * that match nothing become a gem whose look is derived from the name.
 */
#include "tools/art/ItemPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextPainter.h"
#include "tools/common/NameRandom.h"

namespace assetgen {

namespace {

bool has(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// Outlines whatever path is still current, so it has to run after the fill and before
// cairo_new_path.
void ink(cairo_t* cr, double width = 4) {
    Shapes::stroke(cr, Palette::ink(), width);
}

void potion(cairo_t* cr, const Color& liquid, double bulb) {
    // Bottle: round belly, neck, cork; liquid fills the lower two thirds.
    const double cx = 100, cy = 124;
    cairo_new_sub_path(cr);
    // The arc leaves a gap of 0.45 radians on both sides of the top. For a bulb of 56 the open
    // ends lie about 24 from the middle, and the lines run from there to the neck, 14 from the
    // middle at y = 42.
    cairo_arc(cr, cx, cy, bulb, -M_PI / 2 + 0.45, 1.5 * M_PI - 0.45);
    cairo_line_to(cr, cx - 14, cy - bulb - 26);
    cairo_line_to(cr, cx + 14, cy - bulb - 26);
    cairo_close_path(cr);
    Shapes::fill(cr, Color::hex(0xe8f4ff, 0.85));
    cairo_new_path(cr);
    // The clip keeps the liquid's flat-topped rectangle inside the round belly. A clip can only be
    // narrowed, so it takes the save and restore to lift it again for the outline and the cork.
    cairo_save(cr);
    Shapes::ellipse(cr, cx, cy, bulb - 5, bulb - 5);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - bulb, cy - bulb * 0.3, bulb * 2, bulb * 2);
    Shapes::fillVertical(cr, cy - bulb * 0.3, cy + bulb, liquid.lighter(0.3), liquid.darker(0.25));
    cairo_new_path(cr);
    cairo_restore(cr);
    // The bottle is traced a second time because its first path was dropped after the glass was
    // filled, and the ink must lie on top of the liquid.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, bulb, -M_PI / 2 + 0.45, 1.5 * M_PI - 0.45);
    cairo_line_to(cr, cx - 14, cy - bulb - 26);
    cairo_line_to(cr, cx + 14, cy - bulb - 26);
    cairo_close_path(cr);
    ink(cr, 5);
    cairo_new_path(cr);
    // The cork reaches 4 below the neck's top edge, so it hides the line there and looks pushed
    // in.
    Shapes::roundedRect(cr, cx - 18, cy - bulb - 44, 36, 22, 6);
    Shapes::fillVertical(cr, cy - bulb - 44, cy - bulb - 22, Color::hex(0xd8a060), Color::hex(0x8a5a30));
    ink(cr, 4);
    cairo_new_path(cr);
    Shapes::ellipse(cr, cx - bulb * 0.45, cy - bulb * 0.35, bulb * 0.16, bulb * 0.28);
    Shapes::fill(cr, Color::hex(0xffffff, 0.75));
    cairo_new_path(cr);
}

void herb(cairo_t* cr, const Color& leaf, int leaves) {
    for (int i = 0; i < leaves; ++i) {
        // Leaves fan out evenly around straight up, 0.55 radians apart: three of them stand at
        // -0.55, 0 and 0.55, five reach from -1.1 to 1.1. An even number leaves no leaf in the
        // middle.
        const double a = -M_PI / 2 + (i - (leaves - 1) / 2.0) * 0.55;
        cairo_save(cr);
        cairo_translate(cr, 100, 160);
        cairo_rotate(cr, a + M_PI / 2);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -34, -40, -24, -100, 0, -120);
        cairo_curve_to(cr, 24, -100, 34, -40, 0, 0);
        cairo_close_path(cr);
        Shapes::fillVertical(cr, -120, 0, leaf.lighter(0.3), leaf.darker(0.2));
        ink(cr, 4);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -6);
        cairo_line_to(cr, 0, -104);
        Shapes::stroke(cr, leaf.darker(0.4), 3);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    // The red band comes last because it hides the point at (100, 160) where the leaves meet.
    Shapes::roundedRect(cr, 86, 150, 28, 24, 8);
    Shapes::fill(cr, Palette::red());
    ink(cr, 3);
    cairo_new_path(cr);
}

void book(cairo_t* cr) {
    Shapes::roundedRect(cr, 40, 40, 120, 130, 14);
    Shapes::fillVertical(cr, 40, 170, Palette::blue().lighter(0.2), Palette::navy());
    ink(cr, 5);
    cairo_new_path(cr);
    // The pages begin 16 to the right of the cover's left edge, so a strip of blue stays visible
    // as the spine. The band drawn next covers their lower end.
    Shapes::roundedRect(cr, 56, 40, 104, 116, 10);
    Shapes::fill(cr, Palette::cream());
    ink(cr, 3);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 40, 140, 120, 30, 10);
    Shapes::fillVertical(cr, 140, 170, Palette::blue(), Palette::navy());
    ink(cr, 4);
    cairo_new_path(cr);
    TextStyle style;
    style.fill = Palette::blue();
    style.outline = Palette::ink();
    style.outlineWidth = 3;
    // The letters are the same in every language, so the book is not among the pictures that
    // hasWords reports.
    TextPainter::draw(cr, "EXP", 40, 108, 86, style);
    Shapes::star(cr, 108, 122, 14, 6, 5);
    Shapes::fill(cr, Palette::gold());
    ink(cr, 2.5);
    cairo_new_path(cr);
}

void koban(cairo_t* cr, const Wording& words) {
    // The lucky oval coin.
    Shapes::ellipse(cr, 100, 104, 56, 76);
    Shapes::fillRadial(cr, 84, 80, 90, Palette::gold().lighter(0.5), Palette::goldDark());
    ink(cr, 5);
    cairo_new_path(cr);
    Shapes::ellipse(cr, 100, 104, 44, 62);
    Shapes::stroke(cr, Palette::goldDark(), 3);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 74, 64 + i * 20);
        cairo_line_to(cr, 126, 64 + i * 20);
    }
    Shapes::stroke(cr, Palette::goldDark().withAlpha(0.6), 2.5);
    cairo_new_path(cr);
    TextStyle style;
    style.fill = Palette::red();
    style.outline = Palette::cream();
    style.outlineWidth = 3;
    // The coin's good-luck sign; another language's word shrinks to the coin's face.
    const std::string luck = words("福");
    // The width limit of 80 keeps the text inside the inner ring, which is 88 across.
    TextPainter::draw(cr, luck, TextPainter::fit(cr, luck, 48, 80, 200), 100, 104, style);
}

void stone(cairo_t* cr, const Color& color, bool sword) {
    cairo_move_to(cr, 100, 30);
    cairo_line_to(cr, 160, 80);
    cairo_line_to(cr, 140, 168);
    cairo_line_to(cr, 60, 168);
    cairo_line_to(cr, 40, 80);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, 30, 168, color.lighter(0.5), color.darker(0.3));
    ink(cr, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 100, 30);
    cairo_line_to(cr, 100, 168);
    cairo_move_to(cr, 40, 80);
    cairo_line_to(cr, 100, 100);
    cairo_line_to(cr, 160, 80);
    Shapes::stroke(cr, color.darker(0.4).withAlpha(0.6), 3);
    cairo_new_path(cr);
    Shapes::ellipse(cr, 70, 72, 8, 14);
    Shapes::fill(cr, Color::hex(0xffffff, 0.7));
    cairo_new_path(cr);
    // The emblem says which equipment it strengthens.
    cairo_save(cr);
    // From here the emblem is drawn around its own centre. The disc has a radius of 26, so its
    // lower edge is at 168, level with the foot of the stone.
    cairo_translate(cr, 138, 142);
    Shapes::ellipse(cr, 0, 0, 26, 26);
    Shapes::fill(cr, Palette::cream());
    ink(cr, 3.5);
    cairo_new_path(cr);
    if (sword) {
        cairo_move_to(cr, -12, 12);
        cairo_line_to(cr, 12, -12);
        Shapes::stroke(cr, Palette::ink(), 6);
        cairo_new_path(cr);
        // The short guard crosses the blade at a right angle at (-8, 8), near its lower end, which
        // leaves a small grip below.
        cairo_move_to(cr, -14, 2);
        cairo_line_to(cr, -2, 14);
        Shapes::stroke(cr, Palette::ink(), 5);
        cairo_new_path(cr);
    } else {
        cairo_move_to(cr, -13, -13);
        cairo_line_to(cr, 13, -13);
        cairo_line_to(cr, 13, 0);
        cairo_curve_to(cr, 13, 10, 0, 16, 0, 16);
        cairo_curve_to(cr, 0, 16, -13, 10, -13, 0);
        cairo_close_path(cr);
        Shapes::fill(cr, Palette::blue());
        ink(cr, 3);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

void goldPile(cairo_t* cr) {
    // A money bag with coins spilling out.
    cairo_move_to(cr, 80, 60);
    cairo_curve_to(cr, 30, 90, 30, 176, 100, 176);
    cairo_curve_to(cr, 170, 176, 170, 90, 120, 60);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, 60, 176, Color::hex(0xd8a868), Color::hex(0x8a5a30));
    ink(cr, 5);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 76, 38, 48, 26, 10);
    Shapes::fillVertical(cr, 38, 64, Color::hex(0xd8a868), Color::hex(0x8a5a30));
    ink(cr, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 78, 62);
    cairo_line_to(cr, 122, 62);
    Shapes::stroke(cr, Palette::red(), 7);
    cairo_new_path(cr);
    TextStyle style;
    style.fill = Palette::gold();
    style.outline = Palette::ink();
    style.outlineWidth = 4;
    TextPainter::draw(cr, "G", 60, 100, 122, style);
    for (int i = 0; i < 4; ++i) {
        // The coins stand 36 apart at x = 44, 80, 116 and 152, and every second one is 6 higher,
        // so the row looks scattered. They are drawn after the bag so that they lie in front of
        // it.
        const double x = 44 + i * 36, y = 178 - (i % 2) * 6;
        Shapes::ellipse(cr, x, y, 18, 9);
        Shapes::fillVertical(cr, y - 9, y + 9, Palette::gold().lighter(0.4), Palette::goldDark());
        ink(cr, 3);
        cairo_new_path(cr);
    }
}

void gem(cairo_t* cr, const std::string& seed) {
    // The name is the seed, and the hue is drawn before the rotation. Changing that order, or
    // drawing another number in between, would change the gems.
    NameRandom rng(seed);
    const Color c = Color::hsv(rng.range(0, 360), 0.6, 0.95);
    Shapes::star(cr, 100, 104, 70, 56, 6, rng.range(0, 1));
    Shapes::fillVertical(cr, 30, 170, c.lighter(0.4), c.darker(0.3));
    ink(cr, 5);
    cairo_new_path(cr);
}

}  // namespace

// The caller uses this to choose how a picture is added, and draw uses it to choose the coin, so
// both agree. A new picture that reads the wording must be named here as well.
bool ItemPainter::hasWords(const std::string& f) {
    return has(f, "money_boost") || has(f, "koban");
}

void ItemPainter::draw(cairo_t* cr, double w, double h, const std::string& f, const Wording& words) {
    cairo_save(cr);
    // The smaller side sets the scale and the rest is split evenly: a box of 98.8 by 96.2 gives
    // 0.481 and a shift of 1.3 to the right. Line widths shrink by the same factor.
    const double scale = std::min(w, h) / 200.0;
    cairo_translate(cr, (w - 200 * scale) / 2, (h - 200 * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The order matters because the words overlap. "potion_s" and "potion_m" must be tested before
    // "potion", and the coin's "money_boost" before the plain "money" of the bag. "exp_boost.png"
    // ends at the book and "gold.png" at the bag.
    if (has(f, "potion_s") || has(f, "herb"))
        herb(cr, Palette::green(), 3);
    else if (has(f, "potion_m"))
        herb(cr, Palette::sky().darker(0.2), 5);
    else if (has(f, "potion"))
        potion(cr, Palette::pink().darker(0.1), 56);
    else if (has(f, "exp"))
        book(cr);
    else if (hasWords(f))
        koban(cr, words);
    else if (has(f, "weapon_stone"))
        stone(cr, Palette::red(), true);
    else if (has(f, "armor_stone"))
        stone(cr, Palette::blue(), false);
    else if (has(f, "gold") || has(f, "money"))
        goldPile(cr);
    else
        gem(cr, f);
    cairo_restore(cr);
}

}  // namespace assetgen
