/*
 * Draws the game's interface pictures onto a Canvas with cairo: buttons, panels, bars, badges,
 * chart pieces and small symbols. A painter takes the canvas's context and size, traces a shape,
 * fills and strokes it, then stacks further shapes on top, so the order of the blocks is the order
 * of the layers. Shapes::fill and Shapes::stroke leave the path in place, which lets one outline
 * be painted twice; cairo_new_path then has to clear it, or the next shape would be painted
 * together with the old one. The buttons share raisedBody for their relief, and glyph supplies the
 * symbols.
 */
#include "tools/art/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextPainter.h"

namespace assetgen {

// Maps a tone to its base colour. The button painters derive lip, gradient and caption outline
// from this one colour with darker and lighter, so a change here shifts the whole relief.
Color UiPainter::toneColor(Tone tone) {
    switch (tone) {
        case Tone::Orange:
            return Palette::orange();
        case Tone::Green:
            return Palette::green();
        case Tone::Red:
            return Palette::red();
        case Tone::Blue:
            return Palette::blue();
        case Tone::Grey:
            return Palette::grey();
        case Tone::Purple:
            return Palette::purple();
        case Tone::Gold:
            return Palette::gold().darker(0.05);
        case Tone::Navy:
            return Palette::navyLight();
    }
    // A value that no case lists falls through to orange, so the function returns a colour
    // whatever it is given.
    return Palette::orange();
}

namespace {

// The raised, rounded body shared by every button: a darker lip below, a gloss on top. Returns the face.
struct Face {
    // The upper plate without the lip, in canvas pixels. Callers centre captions and glyphs on it
    // rather than on the canvas, otherwise the content would sit too low by half the lip.
    double x, y, w, h;
};

// Two plates of equal size are drawn, the dark one shifted down by the lip, so just a strip of it
// shows under the face. With y = 2 and h = 100 the lip is 8: the face covers 2 to 94 and the dark
// plate 10 to 102.
Face raisedBody(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& base) {
    // The floor of 3 keeps the lip visible on low buttons: at h = 30 the share would be 2.4.
    const double lip = std::max(3.0, h * 0.08);
    const Face face{x, y, w, h - lip};
    Shapes::roundedRect(cr, x, y + lip, w, h - lip, radius);
    Shapes::fill(cr, base.darker(0.45));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    // The face must come after the dark plate, since it hides the upper part of that plate and its
    // outline.
    Shapes::roundedRect(cr, face.x, face.y, face.w, face.h, radius);
    Shapes::fillVertical(cr, face.y, face.y + face.h, base.lighter(0.35), base.darker(0.08));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    // Inner rim light.
    Shapes::roundedRect(cr, face.x + 4, face.y + 4, face.w - 8, face.h - 8, std::max(2.0, radius - 4));
    Shapes::stroke(cr, base.lighter(0.55).withAlpha(0.55), 2);
    cairo_new_path(cr);
    // Gloss.
    Shapes::roundedRect(cr, face.x + 8, face.y + 5, face.w - 16, face.h * 0.38, std::max(2.0, radius - 6));
    Shapes::fill(cr, Color::hex(0xffffff, 0.22));
    cairo_new_path(cr);
    return face;
}

}  // namespace

// The body is inset by 2 so that its 3-pixel outline, half of which lies outside the path, stays
// on the canvas. The caption is sized against the face: 14 pixels stay free at either side, and
// its ink may take up to 62% of the face's height.
void UiPainter::button(Canvas& c, const std::string& caption, Tone tone, double maxTextSize) {
    cairo_t* cr = c.cr();
    const Color base = toneColor(tone);
    // Corners grow with the height but stop at 26: a height of 50 gives 17, a height of 100 would
    // give 34 and is capped.
    const double radius = std::min(c.height() * 0.34, 26.0);
    const Face face = raisedBody(cr, 2, 2, c.width() - 4, c.height() - 4, radius, base);
    const double size = TextPainter::fit(cr, caption, maxTextSize, face.w - 28, face.h * 0.62);
    TextStyle style;
    style.fill = Palette::white();
    style.outline = base.darker(0.6);
    // The outline follows the text size, 3.6 at size 40, and stays at 2 for sizes below about 22.
    style.outlineWidth = std::max(2.0, size * 0.09);
    TextPainter::draw(cr, caption, size, face.x + face.w / 2, face.y + face.h / 2, style);
}

// Glyph and caption share the face by fixed fractions. On a face 100 high the glyph is at most 48
// tall around 37, so it ends near 61, and the caption is at most 26 tall around 79, so it starts
// near 66. Changing one fraction without the others makes them collide.
void UiPainter::iconCaptionButton(Canvas& c, const std::string& caption, Tone tone, int g) {
    cairo_t* cr = c.cr();
    const Color base = toneColor(tone);
    const double radius = std::min(c.width(), c.height()) * 0.2;
    const Face face = raisedBody(cr, 2, 2, c.width() - 4, c.height() - 4, radius, base);
    // The smaller of the two limits wins, so a narrow button shrinks the glyph by its width and a
    // low one by its height.
    const double glyphSize = std::min(face.w * 0.55, face.h * 0.48);
    // A soft disc behind the glyph lifts it off the face.
    Shapes::ellipse(cr, face.x + face.w / 2, face.y + face.h * 0.37, glyphSize * 0.68, glyphSize * 0.68);
    Shapes::fill(cr, base.darker(0.35).withAlpha(0.45));
    cairo_new_path(cr);
    glyph(cr, g, face.x + face.w / 2, face.y + face.h * 0.37, glyphSize, Palette::cream());
    const double size = TextPainter::fit(cr, caption, 34, face.w - 16, face.h * 0.26);
    TextStyle style;
    style.outline = base.darker(0.6);
    style.outlineWidth = std::max(2.0, size * 0.1);
    TextPainter::draw(cr, caption, size, face.x + face.w / 2, face.y + face.h * 0.79, style);
}

// Builds the same relief as raisedBody from ellipses. On a 100 x 100 canvas r is 47: the dark disc
// reaches down to 98 and the face to 94, which leaves a lip of 4 pixels at the bottom.
void UiPainter::roundButton(Canvas& c, Tone tone, int g) {
    cairo_t* cr = c.cr();
    const Color base = toneColor(tone);
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = std::min(cx, cy) - 3;
    Shapes::ellipse(cr, cx, cy + 2, r, r - 1);
    Shapes::fill(cr, base.darker(0.45));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    // One pixel up and slightly flattened, against two pixels down for the dark disc; the
    // difference between the two is the visible lip.
    Shapes::ellipse(cr, cx, cy - 1, r, r - 2);
    Shapes::fillVertical(cr, cy - r, cy + r, base.lighter(0.35), base.darker(0.05));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    Shapes::ellipse(cr, cx, cy - r * 0.45, r * 0.6, r * 0.3);
    Shapes::fill(cr, Color::hex(0xffffff, 0.25));
    cairo_new_path(cr);
    glyph(cr, g, cx, cy - 1, r * 1.05, Palette::white());
}

// Corner radius comes from the width alone while the glyph follows the smaller side of the face,
// so the symbol fits even if the canvas is not square.
void UiPainter::squareIcon(Canvas& c, Tone tone, int g) {
    cairo_t* cr = c.cr();
    const Color base = toneColor(tone);
    const Face face = raisedBody(cr, 2, 2, c.width() - 4, c.height() - 4, c.width() * 0.24, base);
    glyph(cr, g, face.x + face.w / 2, face.y + face.h / 2, std::min(face.w, face.h) * 0.62, Palette::white());
}

// Nested plates, each painted over the last, leave bands of dark gold, gold and ink around the
// navy field. From the outer plate to the navy one, inset plus radius stays 43 (3 + 40, 8 + 35, 14
// + 29, 17 + 26), so the corner arcs share one centre and the bands keep their width round the
// corner. Change an inset and its radius together.
void UiPainter::windowFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Outer ink, gold band, inner navy field: each edge constant along its length.
    Shapes::roundedRect(cr, 3, 3, w - 6, h - 6, 40);
    Shapes::fill(cr, Palette::goldDark());
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 8, 8, w - 16, h - 16, 35);
    Shapes::fill(cr, Palette::gold());
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 14, 14, w - 28, h - 28, 29);
    Shapes::fill(cr, Palette::ink());
    cairo_new_path(cr);
    // Laid 3 pixels inside the ink plate, which leaves an ink line between gold and navy. As the
    // navy is slightly transparent, a trace of that ink also shows through the field.
    Shapes::roundedRect(cr, 17, 17, w - 34, h - 34, 26);
    Shapes::fill(cr, Palette::navy().withAlpha(0.96));
    cairo_new_path(cr);
    // A faint inner line, straight along the edges.
    Shapes::roundedRect(cr, 24, 24, w - 48, h - 48, 20);
    Shapes::stroke(cr, Palette::navyLight().withAlpha(0.7), 2);
    cairo_new_path(cr);
    // Rivets in the four corners only (the corners are never stretched).
    const double d = 11;
    const double spots[4][2] = {{d, d}, {w - d, d}, {d, h - d}, {w - d, h - d}};
    for (const auto& s : spots) {
        // The sign test moves a rivet 6 pixels inwards from whichever edge it is near, so at width
        // 200 the centres are at x = 17 and x = 183. The spot (17, 17) lies about 37 from the
        // corner's centre (43, 43), which puts the rivet on the gold bands, whose radii run from
        // 40 down to 29.
        Shapes::ellipse(cr, s[0] + (s[0] < w / 2 ? 6 : -6), s[1] + (s[1] < h / 2 ? 6 : -6), 5, 5);
        Shapes::fill(cr, Palette::cream());
        Shapes::stroke(cr, Palette::goldDark(), 1.5);
        cairo_new_path(cr);
    }
}

// Alpha applies to the navy gradient only; outline and trim keep their own strength, so a faint
// panel still has a crisp edge.
void UiPainter::panel(Canvas& c, double radius, double alpha, bool trim) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Shapes::roundedRect(cr, 2, 2, w - 4, h - 4, radius);
    Shapes::fillVertical(cr, 0, h, Palette::navy().withAlpha(alpha), Palette::navyDark().withAlpha(alpha));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    if (trim) {
        // Inset grows by 4 and the radius shrinks by 4, which keeps the trim parallel to the
        // outline; the floor of 2 takes over for radii below 6.
        Shapes::roundedRect(cr, 6, 6, w - 12, h - 12, std::max(2.0, radius - 4));
        Shapes::stroke(cr, Palette::gold().withAlpha(0.85), 2);
        cairo_new_path(cr);
    }
}

// Paints a panel, then two soft lights inside it: sky blue behind the figure and a flat gold glow
// at its feet. feetY is in canvas pixels and has to match the height at which the figure is
// placed.
void UiPainter::avatarFrame(Canvas& c, double feetY) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    panel(c, 24, 0.8);
    cairo_save(cr);
    Shapes::roundedRect(cr, 8, 8, w - 16, h - 16, 18);
    // The clip keeps both lights within the inner rounded area. Cairo clips can only shrink by
    // further clipping, so the save before it and the restore at the end are what free the canvas
    // for later drawing.
    cairo_clip(cr);
    // The ellipse is wider than the frame (0.55 of the width to either side), so its sides are cut
    // by the clip rather than showing a rim.
    Shapes::ellipse(cr, w / 2, h * 0.42, w * 0.55, h * 0.5);
    Shapes::fillRadial(cr, w / 2, h * 0.38, w * 0.6, Palette::sky().withAlpha(0.35),
                       Palette::sky().withAlpha(0));
    cairo_new_path(cr);
    Shapes::ellipse(cr, w / 2, feetY, w * 0.36, 12);
    Shapes::fillRadial(cr, w / 2, feetY, w * 0.36, Palette::gold().withAlpha(0.55),
                       Palette::gold().withAlpha(0.05));
    cairo_new_path(cr);
    cairo_restore(cr);
}

// The bright counterpart of panel, opaque, with a trim line that is always drawn. Here the trim is
// 5 pixels further in with a radius smaller by 5, so both lines stay parallel.
void UiPainter::lightPanel(Canvas& c, double radius) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Shapes::roundedRect(cr, 2, 2, w - 4, h - 4, radius);
    Shapes::fillVertical(cr, 0, h, Palette::cream(), Palette::paper());
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 7, 7, w - 14, h - 14, std::max(2.0, radius - 5));
    Shapes::stroke(cr, Palette::goldDark().withAlpha(0.6), 2);
    cairo_new_path(cr);
}

// Layers run from back to front: ribbon tails, gold band, navy field, gloss. The tails must come
// first because the band starts at x = 22 and covers their inner ends, which reach x = 42.
void UiPainter::header(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A banner: gold band with a navy field, ribbon tails at both ends.
    for (int side = 0; side < 2; ++side) {
        // dir mirrors the tail: the left one runs from 2 to 42 with its notch at 16, the right one
        // from w - 2 to w - 42 with its notch at w - 16.
        const double x0 = side == 0 ? 2 : w - 2, dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, h * 0.22);
        cairo_line_to(cr, x0 + dir * 40, h * 0.22);
        cairo_line_to(cr, x0 + dir * 40, h * 0.9);
        cairo_line_to(cr, x0, h * 0.9);
        cairo_line_to(cr, x0 + dir * 14, h * 0.56);
        cairo_close_path(cr);
        Shapes::fill(cr, Palette::goldDark().darker(0.15));
        Shapes::stroke(cr, Palette::ink(), 3);
        cairo_new_path(cr);
    }
    Shapes::roundedRect(cr, 22, 4, w - 44, h - 16, 22);
    Shapes::fill(cr, Palette::gold());
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 29, 10, w - 58, h - 28, 16);
    Shapes::fillVertical(cr, 10, h - 18, Palette::navyLight(), Palette::navyDark());
    Shapes::stroke(cr, Palette::ink(), 2);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 36, 14, w - 72, (h - 28) * 0.35, 10);
    Shapes::fill(cr, Color::hex(0xffffff, 0.12));
    cairo_new_path(cr);
}

// A gold line that fades out over the outer 12% at both ends, with a four-pointed star on its
// middle. The gradient has more than two stops and runs sideways, so it is set up directly with
// cairo.
void UiPainter::separator(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cy = h / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    const Color g = Palette::gold();
    // The outer stops use the same gold with alpha 0 rather than another colour, so the line fades
    // without changing hue.
    cairo_pattern_add_color_stop_rgba(p, 0, g.r, g.g, g.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.12, g.r, g.g, g.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.88, g.r, g.g, g.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, g.r, g.g, g.b, 0);
    cairo_rectangle(cr, 0, cy - h * 0.18, w, h * 0.36);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this releases the one obtained
    // at creation; leaving it out would leak the pattern. cairo_fill has already cleared the path.
    cairo_pattern_destroy(p);
    Shapes::star(cr, w / 2, cy, h * 0.5, h * 0.2, 4);
    Shapes::fill(cr, Palette::cream());
    cairo_new_path(cr);
}

// Body and tail are filled together first and outlined separately afterwards, because stroking
// both as one path would draw lines across the joint. The tail points right and takes 46 pixels,
// so the body ends at w - 46.
void UiPainter::speechBubble(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double tail = 46;
    Shapes::roundedRect(cr, 4, 4, w - tail - 4, h - 8, 34);
    // The tail's base lies 20 pixels inside the body, so the two fills overlap and no gap can open
    // between them.
    cairo_move_to(cr, w - tail - 20, h * 0.42);
    cairo_line_to(cr, w - 4, h * 0.56);
    cairo_line_to(cr, w - tail - 20, h * 0.66);
    cairo_close_path(cr);
    Shapes::fill(cr, Palette::cream());
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 4, 4, w - tail - 4, h - 8, 34);
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
    // Left open on the body side: the two slanted edges get ink, the base does not.
    cairo_move_to(cr, w - tail - 2, h * 0.45);
    cairo_line_to(cr, w - 4, h * 0.56);
    cairo_line_to(cr, w - tail - 2, h * 0.63);
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
    // Cover the bubble's outline where the tail joins it.
    cairo_move_to(cr, w - tail - 8, h * 0.455);
    cairo_line_to(cr, w - tail + 6, h * 0.56);
    cairo_line_to(cr, w - tail - 8, h * 0.62);
    cairo_close_path(cr);
    Shapes::fill(cr, Palette::cream());
    cairo_new_path(cr);
}

// Both radii are half the height of their own rectangle, h - 4 and h - 14, so the ends are full
// half circles and the inner line runs parallel to the rim.
void UiPainter::namePlate(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Shapes::roundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    Shapes::fillVertical(cr, 0, h, Palette::orange().lighter(0.1), Palette::orange().darker(0.3));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 7, 7, w - 14, h - 14, h / 2 - 7);
    Shapes::stroke(cr, Palette::cream().withAlpha(0.7), 2);
    cairo_new_path(cr);
}

// An inset of 1.5 is half the line width of 3, so the outline's outer edge falls exactly on the
// canvas border and nothing is cut off.
void UiPainter::barFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Shapes::roundedRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2 - 1.5);
    Shapes::fill(cr, Palette::navyDark().withAlpha(0.92));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 4.5, 4.5, w - 9, h - 9, h / 2 - 4.5);
    Shapes::stroke(cr, Palette::gold().withAlpha(0.8), 1.5);
    cairo_new_path(cr);
}

// Draws only a rim: the middle stays transparent, so whatever lies beneath the frame shows through
// it.
void UiPainter::hollowBarFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Shapes::roundedRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2 - 1.5);
    Shapes::roundedRect(cr, 6, 6, w - 12, h - 12, h / 2 - 6);
    // With even-odd, the area inside both outlines counts as outside, so the gold fills just the
    // ring between insets 1.5 and 6.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Shapes::fillVertical(cr, 0, h, Palette::gold().lighter(0.2), Palette::goldDark());
    cairo_new_path(cr);
    // The fill rule is state of the context and outlives the path, so it is set back to winding
    // here; otherwise later shapes on this canvas would be filled by even-odd.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The two outlines are traced again one at a time because they get different line widths.
    Shapes::roundedRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2 - 1.5);
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 6, 6, w - 12, h - 12, h / 2 - 6);
    Shapes::stroke(cr, Palette::ink(), 2);
    cairo_new_path(cr);
}

// The gloss lies over 12% to 42% of the height and runs the full width, so a cut at any point
// leaves the same cross-section.
void UiPainter::bar(Canvas& c, const Color& top, const Color& bottom) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Square ends: the bar is cut by a progress timer, rounded ends would look clipped.
    cairo_rectangle(cr, 0, 0, w, h);
    Shapes::fillVertical(cr, 0, h, top, bottom);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h * 0.12, w, h * 0.3);
    Shapes::fill(cr, Color::hex(0xffffff, 0.35));
    cairo_new_path(cr);
}

// The knob sits half a height from the end it is switched to, and the label is centred in the
// space left over. At 120 x 50 and on, the knob covers 77 to 113 and the label may use 12 to 70;
// switched off, the knob covers 7 to 43 and the label may use 50 to 108.
void UiPainter::toggle(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Color base = on ? Palette::green() : Palette::grey().darker(0.1);
    Shapes::roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    // Dark above and light below, the reverse of a button's face, which makes the track look
    // sunken while the knob on it looks raised.
    Shapes::fillVertical(cr, 0, h, base.darker(0.15), base.lighter(0.15));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    const double knobR = h / 2 - 7;
    const double knobX = on ? w - h / 2 : h / 2;
    Shapes::ellipse(cr, knobX, h / 2, knobR, knobR);
    Shapes::fillVertical(cr, h / 2 - knobR, h / 2 + knobR, Palette::white(), Palette::paper());
    Shapes::stroke(cr, Palette::ink(), 2.5);
    cairo_new_path(cr);
    const std::string label = on ? "ON" : "OFF";
    // The shift of 6 moves the label from the middle of the free part towards the knob when on,
    // and likewise when off; it goes with the 12 pixels taken off the allowed width below.
    const double textCx = on ? (w - h) / 2 + 6 : w - (w - h) / 2 - 6;
    const double size = TextPainter::fit(cr, label, h * 0.5, w - h - 12, h * 0.6);
    TextStyle style;
    style.outline = base.darker(0.6);
    style.outlineWidth = 2;
    TextPainter::draw(cr, label, size, textCx, h / 2, style);
}

// An ordinary button whose caption is limited to size 30, so captions short enough to reach that
// limit come out at one size.
void UiPainter::modeToggle(Canvas& c, const std::string& caption, Tone tone) {
    button(c, caption, tone, 30);
}

// One routine serves both directions by swapping the heights of tip and base.
void UiPainter::triangle(Canvas& c, bool up) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Here top is the height of the tip, not of the upper edge: when pointing down it is h - 5,
    // near the bottom of the canvas. The gradient ignores this and runs from light to dark
    // downwards in both cases.
    const double top = up ? 5 : h - 5, base = up ? h - 5 : 5;
    cairo_move_to(cr, w / 2, top);
    cairo_line_to(cr, w - 6, base);
    cairo_line_to(cr, 6, base);
    cairo_close_path(cr);
    const Color color = up ? Palette::orange() : Palette::blue();
    Shapes::fillVertical(cr, 0, h, color.lighter(0.3), color.darker(0.1));
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
}

// The shaft takes the middle 40% of the width and turns into the head at 48% of the height, so the
// arrow stretches with the canvas; the margin of 4 leaves room for the outline.
void UiPainter::arrowDown(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, w * 0.3, 4);
    cairo_line_to(cr, w * 0.7, 4);
    cairo_line_to(cr, w * 0.7, h * 0.48);
    cairo_line_to(cr, w - 4, h * 0.48);
    cairo_line_to(cr, w / 2, h - 4);
    cairo_line_to(cr, 4, h * 0.48);
    cairo_line_to(cr, w * 0.3, h * 0.48);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, 0, h, Palette::gold().lighter(0.3), Palette::orange().darker(0.1));
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
    // A single white stroke near the shaft's left side acts as the highlight. It ends at 45% of
    // the height, just before the head begins.
    cairo_move_to(cr, w * 0.4, 10);
    cairo_line_to(cr, w * 0.4, h * 0.45);
    Shapes::stroke(cr, Color::hex(0xffffff, 0.6), 4);
    cairo_new_path(cr);
}

// The pill is left blank: no digits are drawn here, so the picture does not depend on a count.
void UiPainter::countBadge(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Shapes::roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    Shapes::fillVertical(cr, 0, h, Palette::red().lighter(0.2), Palette::red().darker(0.2));
    Shapes::stroke(cr, Palette::ink(), 2.5);
    cairo_new_path(cr);
}

// Draws the text twice for depth: first a copy in the outline colour, 3 pixels lower with a wide
// ink edge, then the real caption over it. The given size is an upper limit, and text too large
// for the canvas is shrunk.
void UiPainter::captionPicture(Canvas& c, const std::string& text, const Color& fill, const Color& outline,
                               double size) {
    cairo_t* cr = c.cr();
    size = TextPainter::fit(cr, text, size, c.width() - 16, c.height() - 8);
    TextStyle back;
    back.fill = outline;
    back.outline = Palette::ink();
    // Twice the front outline, so the ink shows all round it: at size 50 the back gets 7 pixels
    // and the front 3.5.
    back.outlineWidth = size * 0.14;
    TextPainter::draw(cr, text, size, c.width() / 2.0, c.height() / 2.0 + 3, back);
    TextStyle front;
    front.fill = fill;
    front.outline = outline;
    front.outlineWidth = size * 0.07;
    TextPainter::draw(cr, text, size, c.width() / 2.0, c.height() / 2.0, front);
}

// Paints nothing, so the picture stays as the canvas was handed over.
void UiPainter::transparent(Canvas&) {}

// The gold plates share the corner centre (27, 27), from 3 + 24 and 8 + 19. equippedMarker follows
// the same corner with 4 + 23, so both have to change together if the marker is to stay on this
// rim.
void UiPainter::iconFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Shapes::roundedRect(cr, 3, 3, w - 6, h - 6, 24);
    Shapes::fill(cr, Palette::goldDark());
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 8, 8, w - 16, h - 16, 19);
    Shapes::fill(cr, Palette::gold());
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 13, 13, w - 26, h - 26, 15);
    Shapes::fillRadial(cr, w / 2, h * 0.42, w * 0.62, Palette::navyLight(), Palette::navyDark());
    Shapes::stroke(cr, Palette::ink(), 2);
    cairo_new_path(cr);
}

namespace {

// A drop standing on its round end, its point size above the centre.
void teardrop(cairo_t* cr, double cx, double cy, double size) {
    // For size 100 the tip is 100 above the centre, the widest part is 35 below it with a half
    // width of 55, and the lowest point is 90 below. The curves end exactly where the half circle
    // begins and ends, so the outline has no kink there. Only the path is built; the caller paints
    // and clears it.
    const double r = size * 0.55, bottom = cy + size * 0.35;
    cairo_move_to(cr, cx, cy - size);
    cairo_curve_to(cr, cx + r * 0.3, cy - size * 0.45, cx + r, bottom - r * 0.6, cx + r, bottom);
    cairo_arc(cr, cx, bottom, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, bottom - r * 0.6, cx - r * 0.3, cy - size * 0.45, cx, cy - size);
    cairo_close_path(cr);
}

// Draws the sign for attr 1, 2 or 3 and nothing for other values. The rim is stroked before the
// white fill, so the fill hides its inner half; that is why the width is doubled: at size 20, line
// is 3.2, the stroke 6.4 and the visible rim 3.2.
void elementSign(cairo_t* cr, int attr, double cx, double cy, double size, const Color& rim) {
    const double line = std::max(1.5, size * 0.16);
    if (attr == 1) {  // a flame: a tongue of fire with a hot core
        teardrop(cr, cx, cy - size * 0.05, size * 0.95);
        Shapes::stroke(cr, rim, line * 2);
        Shapes::fill(cr, Palette::white());
        cairo_new_path(cr);
        teardrop(cr, cx, cy + size * 0.3, size * 0.45);
        Shapes::fill(cr, Palette::gold().lighter(0.2));
        cairo_new_path(cr);
    } else if (attr == 2) {  // a drop with its glint
        teardrop(cr, cx, cy - size * 0.05, size * 0.95);
        Shapes::stroke(cr, rim, line * 2);
        Shapes::fill(cr, Palette::white());
        cairo_new_path(cr);
        Shapes::ellipse(cr, cx - size * 0.2, cy + size * 0.3, size * 0.12, size * 0.18);
        Shapes::fill(cr, rim.withAlpha(0.6));
        cairo_new_path(cr);
    } else if (attr == 3) {  // a leaf on its stalk, leaning right
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Y points down, so this positive angle turns clockwise and the leaf's upper tip moves to
        // the right. The shape itself is drawn upright around the origin.
        cairo_rotate(cr, M_PI / 4);
        cairo_move_to(cr, 0, -size * 0.9);
        cairo_curve_to(cr, size * 0.75, -size * 0.45, size * 0.75, size * 0.45, 0, size * 0.8);
        cairo_curve_to(cr, -size * 0.75, size * 0.45, -size * 0.75, -size * 0.45, 0, -size * 0.9);
        cairo_close_path(cr);
        Shapes::stroke(cr, rim, line * 2);
        Shapes::fill(cr, Palette::white());
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -size * 0.6);
        // The vein runs to 1.05 of the size while the blade ends at 0.8, and the part that sticks
        // out forms the stalk.
        cairo_line_to(cr, 0, size * 1.05);
        Shapes::stroke(cr, rim, line);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
}

}  // namespace

// A coloured disc with a pale inner ring, then either a drawn sign or a character, depending on
// the wording's language. Without Japanese, attr 0 ends up as the plain disc, since elementSign
// has no sign for it.
void UiPainter::attributeBadge(Canvas& c, int attr, double cx, double cy, double r, const Wording& words) {
    cairo_t* cr = c.cr();
    Shapes::ellipse(cr, cx, cy, r, r);
    Shapes::fillVertical(cr, cy - r, cy + r, Palette::attributeLight(attr), Palette::attribute(attr));
    Shapes::stroke(cr, Palette::ink(), std::max(2.0, r * 0.12));
    cairo_new_path(cr);
    Shapes::ellipse(cr, cx, cy, r * 0.8, r * 0.8);
    Shapes::stroke(cr, Palette::white().withAlpha(0.6), std::max(1.0, r * 0.06));
    cairo_new_path(cr);
    if (!words.isJapanese()) {
        elementSign(cr, attr, cx, cy, r * 0.6, Palette::attributeDark(attr));
        return;
    }
    static const char* names[] = {"無", "火", "水", "木"};
    TextStyle style;
    style.outline = Palette::attributeDark(attr);
    style.outlineWidth = std::max(1.5, r * 0.12);
    // The clamp keeps the index within the four names: -1 uses the first and 7 the last.
    TextPainter::draw(cr, names[std::clamp(attr, 0, 3)], r * 1.15, cx, cy, style);
}

// The inside is left unpainted, so this can lie over a framed icon without hiding it.
void UiPainter::equippedMarker(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A bright rim round the whole frame and an "E" tag in its top-left corner.
    Shapes::roundedRect(cr, 4, 4, w - 8, h - 8, 23);
    Shapes::stroke(cr, Palette::ink(), 8);
    Shapes::stroke(cr, Palette::leaf(), 4);
    cairo_new_path(cr);
    // The tag scales with the width: at 120 the radius is 18 and the disc covers 4 to 40 in both
    // directions, so it starts level with the rim's path.
    const double r = w * 0.15;
    Shapes::ellipse(cr, r + 4, r + 4, r, r);
    Shapes::fillVertical(cr, 4, 4 + 2 * r, Palette::leaf(), Palette::green().darker(0.2));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    TextStyle style;
    style.outline = Palette::green().darker(0.6);
    style.outlineWidth = 2.5;
    TextPainter::draw(cr, "E", r * 1.35, r + 4, r + 4, style);
}

void UiPainter::questionIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The half-transparent disc is 4 pixels lower than the question mark and is drawn first, so it
    // acts as a soft backing for it.
    Shapes::ellipse(cr, w / 2, h / 2 + 4, w * 0.36, h * 0.36);
    Shapes::fill(cr, Palette::ink().withAlpha(0.55));
    cairo_new_path(cr);
    TextStyle style;
    style.fill = Palette::cream();
    style.outline = Palette::ink();
    style.outlineWidth = 5;
    TextPainter::draw(cr, "?", h * 0.62, w / 2, h / 2, style);
}

// The panel is inset by 2, so a radius of half the height less 2 gives it fully round ends.
void UiPainter::chartBackground(Canvas& c) {
    panel(c, c.height() / 2.0 - 2, 0.85, true);
}

// The line starts and stops 30 pixels from the canvas ends. Stroking the path with 10 and then 5
// leaves 2.5 pixels of ink along both sides.
void UiPainter::chartLine(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, 30, h / 2);
    cairo_line_to(cr, w - 30, h / 2);
    Shapes::stroke(cr, Palette::ink(), 10);
    Shapes::stroke(cr, Palette::paper().darker(0.15), 5);
    cairo_new_path(cr);
}

void UiPainter::chartNode(Canvas& c) {
    cairo_t* cr = c.cr();
    // Taken from the width alone, so the canvas is expected to be at least as high as it is wide.
    // The 3 pixels taken off leave room for the outline.
    const double r = c.width() / 2.0 - 3;
    Shapes::ellipse(cr, c.width() / 2.0, c.height() / 2.0, r, r);
    Shapes::fillVertical(cr, 0, c.height(), Palette::cream(), Palette::paper().darker(0.15));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
}

// The inner radius is half the outer one, which gives the star its broad points; as in chartNode,
// the size follows the width only.
void UiPainter::chartMarker(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 3;
    Shapes::star(cr, cx, cy + 1, r, r * 0.5, 5);
    Shapes::fillVertical(cr, cy - r, cy + r, Palette::gold().lighter(0.4), Palette::orange());
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
}

// Places the badges first by calculation, draws the arrows between them, and paints the badges
// last. An arrow from one badge to the next means that the first beats the second.
void UiPainter::attributeChart(Canvas& c, const Wording& words) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    panel(c, 16, 0.8, false);
    // Fire beats wood, wood beats water, water beats fire: three badges on a ring of arrows.
    const double r = std::min(w, h) * 0.16;
    const double cx = w / 2, cy = h / 2 + 2, ring = std::min(w * 0.3, h * 0.3);
    // The order is a cycle and not the numeric order of the attributes: each entry beats the one
    // after it and the last beats the first. Swapping two entries would reverse all the arrows'
    // meaning.
    const int order[3] = {1, 3, 2};  // fire -> wood -> water -> fire
    double px[3], py[3];
    for (int i = 0; i < 3; ++i) {
        // Starts at the top and moves a third of a turn clockwise each time: top, lower right,
        // lower left. The factor 1.45 widens the ring sideways. On a 300 x 200 canvas ring is 60,
        // and the centres are about (150, 42), (225, 132) and (75, 132).
        const double a = -M_PI / 2 + i * 2 * M_PI / 3;
        px[i] = cx + ring * 1.45 * std::cos(a);
        py[i] = cy + ring * std::sin(a);
    }
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const double dx = px[j] - px[i], dy = py[j] - py[i], len = std::hypot(dx, dy);
        // The unit vector along the arrow lets the gaps below be given in pixels whatever the
        // distance between the badges.
        const double ux = dx / len, uy = dy / len;
        // The line starts 3 pixels outside the first badge and ends 5 outside the next. In the 300
        // x 200 example r is 32 and the first two centres are about 117 apart, so some 45 pixels
        // remain for the arrow.
        const double sx = px[i] + ux * (r + 3), sy = py[i] + uy * (r + 3);
        const double ex = px[j] - ux * (r + 5), ey = py[j] - uy * (r + 5);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, ex, ey);
        Shapes::stroke(cr, Palette::cream(), 3);
        cairo_new_path(cr);
        cairo_move_to(cr, ex, ey);
        // The head's base lies 9 pixels back along the arrow and 6 to either side; (-uy, ux) is
        // the direction at right angles to it, so the head turns with the line.
        cairo_line_to(cr, ex - ux * 9 - uy * 6, ey - uy * 9 + ux * 6);
        cairo_line_to(cr, ex - ux * 9 + uy * 6, ey - uy * 9 - ux * 6);
        cairo_close_path(cr);
        Shapes::fill(cr, Palette::cream());
        cairo_new_path(cr);
    }
    for (int i = 0; i < 3; ++i) attributeBadge(c, order[i], px[i], py[i], r, words);
}

// The key is described lying flat in a box of about 100 units around the origin, then turned by
// -45 degrees so that its shaft points to the upper right. size is therefore roughly its length in
// pixels, and the line width of 4 scales along with it.
void UiPainter::keyIcon(Canvas& c, double cx, double cy, double size) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    const double s = size / 100.0;
    cairo_scale(cr, s, s);
    // Bow (ring), shaft, two teeth.
    cairo_new_sub_path(cr);
    cairo_arc(cr, -24, 0, 22, 0, 2 * M_PI);
    // Starting a new subpath stops cairo_arc_negative from drawing a line from the end of the
    // outer circle to the start of the inner one.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, -24, 0, 10, 2 * M_PI, 0);
    Shapes::roundedRect(cr, -4, -7, 52, 14, 5);
    Shapes::roundedRect(cr, 26, 3, 9, 18, 3);
    Shapes::roundedRect(cr, 39, 3, 9, 14, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Shapes::fillVertical(cr, -22, 22, Palette::gold().lighter(0.4), Palette::goldDark());
    cairo_set_line_width(cr, 4);
    Shapes::setColor(cr, Palette::ink());
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Painted from back to front: ground shadow, body, lid, gold bands, rim, lock, shine. Positions
// are mostly fractions of the canvas, but line widths, band widths and the lock are fixed pixels,
// so the box looks more delicate on a larger canvas.
void UiPainter::treasureBox(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double x = w * 0.08, bw = w * 0.84, lidTop = h * 0.16, lidBottom = h * 0.48, bottom = h * 0.92;
    Shapes::ellipse(cr, w / 2, bottom, bw * 0.5, h * 0.05);
    Shapes::fill(cr, Color::hex(0x000000, 0.3));
    cairo_new_path(cr);
    const Color wood = Color::hex(0xb5652e);
    // Body.
    Shapes::roundedRect(cr, x, lidBottom - 4, bw, bottom - lidBottom, 10);
    Shapes::fillVertical(cr, lidBottom, bottom, wood.lighter(0.1), wood.darker(0.3));
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
    // Lid: a rounded dome.
    cairo_move_to(cr, x, lidBottom);
    cairo_line_to(cr, x, lidTop + 30);
    // Both control points lie above the lid, but the curve stays below them: its highest point is
    // a quarter of lidTop + 30 plus three quarters of lidTop - 6, which is lidTop + 3.
    cairo_curve_to(cr, x, lidTop - 6, x + bw, lidTop - 6, x + bw, lidTop + 30);
    cairo_line_to(cr, x + bw, lidBottom);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, lidTop, lidBottom, wood.lighter(0.3), wood.darker(0.1));
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
    // Gold bands and lock.
    for (double bx : {x + bw * 0.18, x + bw * 0.82}) {
        // The bands run over lid and body in one piece, which is why they are drawn after both and
        // before the rim that crosses them.
        cairo_rectangle(cr, bx - 9, lidTop + 2, 18, bottom - lidTop - 4);
        Shapes::fillVertical(cr, lidTop, bottom, Palette::gold().lighter(0.3), Palette::goldDark());
        Shapes::stroke(cr, Palette::ink(), 3);
        cairo_new_path(cr);
    }
    cairo_rectangle(cr, x, lidBottom - 7, bw, 12);
    Shapes::fillVertical(cr, lidBottom - 7, lidBottom + 5, Palette::gold(), Palette::goldDark());
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, w / 2 - 16, lidBottom - 18, 32, 38, 8);
    Shapes::fillVertical(cr, lidBottom - 18, lidBottom + 20, Palette::gold().lighter(0.4),
                         Palette::goldDark());
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    Shapes::ellipse(cr, w / 2, lidBottom - 2, 4, 5);
    cairo_move_to(cr, w / 2, lidBottom);
    cairo_line_to(cr, w / 2, lidBottom + 10);
    Shapes::stroke(cr, Palette::ink(), 4);
    cairo_new_path(cr);
    // Shine.
    Shapes::star(cr, x + bw * 0.88, lidTop + 8, 12, 3, 4);
    Shapes::fill(cr, Palette::white());
    cairo_new_path(cr);
}

// The symbols are drawn in a box of about 100 units centred on the origin and scaled to size, so
// coordinates and line widths below are percentages of size rather than pixels. Each case builds
// its path and calls finish; a number without a case draws nothing.
void UiPainter::glyph(cairo_t* cr, int g, double cx, double cy, double size, const Color& color) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double s = size / 100.0;
    cairo_scale(cr, s, s);
    const Color ink = Palette::ink();
    // Strokes first and fills second, so the fill covers the inner half of the line and any edges
    // between overlapping parts. With outline 8 and size 50 the stroke is 4 pixels wide and 2
    // remain visible. cairo_fill also clears the path, so details can follow straight away.
    auto finish = [&](double outline) {
        Shapes::setColor(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_stroke_preserve(cr);
        Shapes::setColor(cr, color);
        cairo_fill(cr);
    };
    switch (g) {
        case Cross:
            for (int i = 0; i < 2; ++i) {
                cairo_save(cr);
                cairo_rotate(cr, M_PI / 4 + i * M_PI / 2);
                Shapes::roundedRect(cr, -36, -10, 72, 20, 10);
                // Undoes just the rotation. The path is not part of what cairo_save stores, so the
                // rotated bar stays, and the two bars end up at 45 and 135 degrees in one path.
                cairo_restore(cr);
            }
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            finish(8);
            break;
        case Gear: {
            cairo_new_sub_path(cr);
            const int teeth = 8;
            for (int i = 0; i < teeth * 2; ++i) {
                const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
                // Sixteen arcs of 22.5 degrees alternate between radius 44 and 33. cairo_arc joins
                // an arc to the previous point with a straight line, and those joins form the
                // sides of the eight teeth.
                const double r = i % 2 == 0 ? 44 : 33;
                cairo_arc(cr, 0, 0, r, a0, a1);
            }
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, 14, 2 * M_PI, 0);
            // Even-odd turns the inner circle into the hub's hole, through which the background
            // shows.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            finish(7);
            break;
        }
        case Star:
            Shapes::star(cr, 0, 4, 48, 22, 5);
            finish(7);
            break;
        case Bird:
            // A round little bird: body, head, wing and beak.
            Shapes::ellipse(cr, -4, 10, 34, 26);
            Shapes::ellipse(cr, 22, -14, 18, 18);
            cairo_move_to(cr, 36, -18);
            cairo_line_to(cr, 52, -12);
            cairo_line_to(cr, 36, -6);
            cairo_close_path(cr);
            cairo_move_to(cr, -34, 4);
            cairo_line_to(cr, -52, -10);
            cairo_line_to(cr, -44, 20);
            cairo_close_path(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            finish(6);
            break;
        case LetterF:
            cairo_move_to(cr, -6, 46);
            cairo_line_to(cr, -6, -12);
            cairo_curve_to(cr, -6, -40, 6, -46, 30, -44);
            cairo_line_to(cr, 30, -26);
            cairo_curve_to(cr, 14, -28, 12, -22, 12, -12);
            cairo_line_to(cr, 12, -6);
            cairo_line_to(cr, 28, -6);
            cairo_line_to(cr, 26, 12);
            cairo_line_to(cr, 12, 12);
            cairo_line_to(cr, 12, 46);
            cairo_close_path(cr);
            // After the shift, the small block covers -24 to -6 in the earlier coordinates, so it
            // touches the stem's left edge and completes the crossbar. The ink on the shared edge
            // vanishes under the fill.
            cairo_translate(cr, -12, 0);
            cairo_move_to(cr, -12, -6);
            cairo_line_to(cr, 6, -6);
            cairo_line_to(cr, 6, 12);
            cairo_line_to(cr, -12, 12);
            cairo_close_path(cr);
            finish(6);
            break;
        case Bubble:
            Shapes::ellipse(cr, 0, -4, 46, 36);
            cairo_move_to(cr, -18, 26);
            cairo_line_to(cr, -26, 46);
            cairo_line_to(cr, 2, 30);
            cairo_close_path(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            finish(6);
            {
                TextStyle style;
                style.fill = Palette::green().darker(0.2);
                style.outlineWidth = 0;
                style.weight = 1.5;
                // Drawn after finish so it lies on the bubble, and centred at -4 like the ellipse.
                // The size of 24 is in glyph units and shrinks or grows with the symbol.
                TextPainter::draw(cr, "LINE", 24, 0, -4, style);
            }
            break;
        case Play:
            cairo_move_to(cr, -26, -36);
            cairo_line_to(cr, 38, 0);
            cairo_line_to(cr, -26, 36);
            cairo_close_path(cr);
            finish(8);
            break;
        case Sword:
            cairo_move_to(cr, 38, -44);
            cairo_line_to(cr, 46, -46);
            cairo_line_to(cr, 44, -38);
            cairo_line_to(cr, -8, 14);
            cairo_line_to(cr, -14, 8);
            cairo_close_path(cr);
            cairo_move_to(cr, -26, -2);
            cairo_line_to(cr, 4, 28);
            cairo_line_to(cr, -2, 34);
            cairo_line_to(cr, -32, 4);
            cairo_close_path(cr);
            cairo_move_to(cr, -14, 20);
            cairo_line_to(cr, -36, 42);
            cairo_line_to(cr, -42, 36);
            cairo_line_to(cr, -20, 14);
            cairo_close_path(cr);
            // Blade, guard and grip are separate outlines in one path, so a single finish inks and
            // fills them together.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            finish(7);
            break;
        case Book:
            Shapes::roundedRect(cr, -40, -34, 38, 70, 6);
            Shapes::roundedRect(cr, 2, -34, 38, 70, 6);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            finish(7);
            // The text lines need their own path and stroke: inside the page path they would be
            // inked and then covered by the fill.
            cairo_move_to(cr, -30, -16);
            cairo_line_to(cr, -12, -16);
            cairo_move_to(cr, -30, 0);
            cairo_line_to(cr, -12, 0);
            cairo_move_to(cr, 12, -16);
            cairo_line_to(cr, 30, -16);
            cairo_move_to(cr, 12, 0);
            cairo_line_to(cr, 30, 0);
            Shapes::stroke(cr, ink, 5);
            cairo_new_path(cr);
            break;
        case Coin:
            Shapes::ellipse(cr, 0, 0, 42, 42);
            finish(7);
            Shapes::ellipse(cr, 0, 0, 30, 30);
            Shapes::stroke(cr, ink, 4);
            cairo_new_path(cr);
            {
                TextStyle style;
                style.fill = ink;
                style.outlineWidth = 0;
                style.weight = 2;
                // The letter is in ink, not in the passed colour, so it stays readable on the
                // coin's face.
                TextPainter::draw(cr, "G", 44, 0, 0, style);
            }
            break;
        case Bag:
            cairo_move_to(cr, -16, -30);
            cairo_curve_to(cr, -54, 0, -50, 44, 0, 44);
            cairo_curve_to(cr, 50, 44, 54, 0, 16, -30);
            cairo_close_path(cr);
            Shapes::roundedRect(cr, -22, -46, 44, 18, 8);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            finish(7);
            break;
        case Shirt:
            cairo_move_to(cr, -16, -40);
            cairo_line_to(cr, -48, -22);
            cairo_line_to(cr, -36, 0);
            cairo_line_to(cr, -26, -6);
            cairo_line_to(cr, -26, 42);
            cairo_line_to(cr, 26, 42);
            cairo_line_to(cr, 26, -6);
            cairo_line_to(cr, 36, 0);
            cairo_line_to(cr, 48, -22);
            cairo_line_to(cr, 16, -40);
            cairo_curve_to(cr, 8, -28, -8, -28, -16, -40);
            cairo_close_path(cr);
            finish(7);
            break;
        case Door:
            cairo_move_to(cr, -34, 44);
            cairo_line_to(cr, -34, -16);
            cairo_curve_to(cr, -34, -56, 34, -56, 34, -16);
            cairo_line_to(cr, 34, 44);
            cairo_close_path(cr);
            finish(7);
            Shapes::ellipse(cr, 18, 8, 5, 5);
            Shapes::fill(cr, ink);
            cairo_new_path(cr);
            break;
        case Hammer:
            cairo_save(cr);
            cairo_rotate(cr, -M_PI / 4);
            Shapes::roundedRect(cr, -7, -20, 14, 70, 5);
            Shapes::roundedRect(cr, -34, -46, 68, 32, 8);
            // The rotation ends before finish, as in the cross. Head and handle overlap by 6
            // units, and filling them together hides the line between them.
            cairo_restore(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            finish(7);
            break;
        case Scroll:
            Shapes::roundedRect(cr, -34, -40, 68, 80, 10);
            finish(7);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, -20, -18 + i * 16);
                cairo_line_to(cr, 20, -18 + i * 16);
            }
            Shapes::stroke(cr, ink, 5);
            cairo_new_path(cr);
            break;
        default:
            break;
    }
    // Takes back the scale, the fill rule, the line width and the extra shift of the LetterF case,
    // so a caller can go on drawing in its own coordinates.
    cairo_restore(cr);
}

}  // namespace assetgen
