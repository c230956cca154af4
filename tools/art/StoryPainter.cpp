/*
 * Draws the story scenes' speakers and the emotion marks beside them as cairo vector paths. A
 * portrait's file name is searched for mood words to choose a face, then the hero or the loan
 * shark is painted from back to front, with features adding the eyes, brows and mouth. Emotion
 * marks search the file name separately, with their own word list. All helpers share the context's
 * current path: fills and strokes keep it, so a finished shape is dropped with cairo_new_path
 * before the next one begins. Later shapes cover earlier ones, so the order of the drawing calls
 * is part of the picture.
 */
#include "tools/art/StoryPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextPainter.h"

namespace assetgen {

namespace {

// Normal has no case of its own in features and takes the default branches. A new value would do
// the same until it is added there: open eyes, level brows and a slight smile.
enum class Face { Normal, Smile, Angry, Sad, Surprised, Troubled, Smug, Tired };

// A plain, case-sensitive substring search: the word may sit anywhere in the name, even inside a
// longer word, and "Angry" does not match "angry".
bool has(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// The first matching group wins, so the order of the tests settles names with several moods:
// "evil_laugh" is Smug because that group is tried before Smile, and "angry_cry" is Angry. A name
// with no known word gives Normal.
Face faceFor(const std::string& f) {
    if (has(f, "angry") || has(f, "anger") || has(f, "mad") || has(f, "ikari") || has(f, "okori") ||
        has(f, "rage"))
        return Face::Angry;
    if (has(f, "smug") || has(f, "grin") || has(f, "niyari") || has(f, "doya") || has(f, "evil"))
        return Face::Smug;
    if (has(f, "smile") || has(f, "happy") || has(f, "joy") || has(f, "laugh") || has(f, "warai") ||
        has(f, "glad"))
        return Face::Smile;
    if (has(f, "sad") || has(f, "cry") || has(f, "tear") || has(f, "naki")) return Face::Sad;
    if (has(f, "surpris") || has(f, "shock") || has(f, "odoroki") || has(f, "wow")) return Face::Surprised;
    if (has(f, "trouble") || has(f, "worry") || has(f, "panic") || has(f, "sweat") || has(f, "komari") ||
        has(f, "aseri") || has(f, "fear"))
        return Face::Troubled;
    if (has(f, "tired") || has(f, "down") || has(f, "gakkari") || has(f, "sigh") || has(f, "sleep"))
        return Face::Tired;
    return Face::Normal;
}

// Strokes the current path and leaves it in place, so the caller must clear it before starting
// another shape.
void ink(cairo_t* cr, double width = 5) {
    Shapes::stroke(cr, Palette::ink(), width);
}

// Eyes, brows and mouth of a face centred at (cx, cy), looking left, at size s (1 = hero head).
void features(cairo_t* cr, Face face, double cx, double cy, double s, bool glasses) {
    // The eyes are set unevenly about cx to turn the face left. For the hero, who passes 186 for
    // both cx and cy at s = 1, they land at x 142 and 204, with ey at 190.
    const double ex[2] = {cx - 44 * s, cx + 18 * s}, ey = cy + 4 * s;
    if (glasses) {
        // Dark round glasses; the brows tell the mood.
        for (double x : ex) {
            Shapes::roundedRect(cr, x - 24 * s, ey - 14 * s, 48 * s, 30 * s, 12 * s);
            Shapes::fillVertical(cr, ey - 14 * s, ey + 16 * s, Color::hex(0x3a3a5a), Palette::ink());
            ink(cr, 4);
            // The lens path has to go before the glint is drawn, or the pale stroke would run
            // round the whole lens as well.
            cairo_new_path(cr);
            cairo_move_to(cr, x - 14 * s, ey - 6 * s);
            cairo_line_to(cr, x - 4 * s, ey - 8 * s);
            Shapes::stroke(cr, Color::hex(0xffffff, 0.6), 3);
            cairo_new_path(cr);
        }
        // The bridge joins the lenses' facing edges, each 24 * s from its eye's centre; with the
        // eyes 62 * s apart that leaves a gap of 14 * s.
        cairo_move_to(cr, ex[0] + 24 * s, ey - 4 * s);
        cairo_line_to(cr, ex[1] - 24 * s, ey - 4 * s);
        ink(cr, 4);
        cairo_new_path(cr);
    } else {
        for (double x : ex) {
            // Both moods get closed eyes curved upwards; the mouth and brows tell them apart.
            if (face == Face::Smile || face == Face::Smug) {
                cairo_move_to(cr, x - 12 * s, ey + 2 * s);
                cairo_curve_to(cr, x - 6 * s, ey - 10 * s, x + 6 * s, ey - 10 * s, x + 12 * s, ey + 2 * s);
                ink(cr, 6);
                cairo_new_path(cr);
            } else if (face == Face::Tired) {
                cairo_move_to(cr, x - 12 * s, ey);
                cairo_line_to(cr, x + 12 * s, ey);
                ink(cr, 6);
                cairo_new_path(cr);
            } else {
                // Surprise enlarges the eye from 10 x 15 to 12.5 x 18.75 (radii, at s = 1); the
                // highlight keeps its size.
                const double open = face == Face::Surprised ? 1.25 : 1.0;
                Shapes::ellipse(cr, x, ey, 10 * s * open, 15 * s * open);
                Shapes::fill(cr, Palette::ink());
                cairo_new_path(cr);
                Shapes::ellipse(cr, x - 3 * s, ey - 5 * s, 3.5 * s, 4.5 * s);
                Shapes::fill(cr, Palette::white());
                cairo_new_path(cr);
            }
        }
    }
    // Brows.
    for (int i = 0; i < 2; ++i) {
        const double x = ex[i], y = ey - (glasses ? 26 : 26) * s;
        // Offsets for the brow's two ends, where positive means lower because y grows downwards.
        // Angry puts the inner end 8 down and the outer end 6 up, so the brows slope in towards
        // the nose; zero for both gives a level brow.
        double inner = 0, outer = 0;
        switch (face) {
            case Face::Angry:
                inner = 8;
                outer = -6;
                break;
            case Face::Sad:
            case Face::Troubled:
            case Face::Tired:
                inner = -6;
                outer = 6;
                break;
            case Face::Surprised:
                inner = -6;
                outer = -6;
                break;
            case Face::Smug:
                // The two brows differ on purpose of the expression: the left one slants down
                // towards the nose, the right one has its inner end raised.
                inner = i == 0 ? 4 : -4;
                outer = i == 0 ? -4 : 2;
                break;
            default:
                break;
        }
        // Inner end is the one towards the other eye.
        const double innerX = i == 0 ? x + 14 * s : x - 14 * s, outerX = i == 0 ? x - 14 * s : x + 14 * s;
        cairo_move_to(cr, outerX, y + outer * s);
        cairo_line_to(cr, innerX, y + inner * s);
        ink(cr, 6);
        cairo_new_path(cr);
    }
    // Mouth, left of centre since the face turns left.
    const double mx = cx - 14 * s, my = cy + 44 * s;
    switch (face) {
        case Face::Smile:
        case Face::Smug:
            // Both moods share the curve, but Smug lifts the right corner to 10 * s above my
            // instead of 4 * s, which makes the grin lopsided.
            cairo_move_to(cr, mx - 18 * s, my - 4 * s);
            cairo_curve_to(cr, mx - 10 * s, my + 14 * s, mx + 10 * s, my + 14 * s, mx + 18 * s,
                           my - (face == Face::Smug ? 10 : 4) * s);
            // Closing the path adds the straight upper edge of an open, filled mouth. Smug skips
            // this and stays a single line.
            if (face == Face::Smile) {
                cairo_close_path(cr);
                Shapes::fill(cr, Color::hex(0xb03a4a));
            }
            ink(cr, 4.5);
            cairo_new_path(cr);
            break;
        case Face::Angry:
            Shapes::roundedRect(cr, mx - 16 * s, my - 6 * s, 32 * s, 14 * s, 5 * s);
            Shapes::fill(cr, Palette::white());
            ink(cr, 4);
            cairo_new_path(cr);
            // The line between the teeth is a new path, so its thinner stroke does not retrace the
            // mouth's outline.
            cairo_move_to(cr, mx - 16 * s, my + 1 * s);
            cairo_line_to(cr, mx + 16 * s, my + 1 * s);
            ink(cr, 2.5);
            cairo_new_path(cr);
            break;
        case Face::Surprised:
            Shapes::ellipse(cr, mx, my + 2 * s, 9 * s, 12 * s);
            Shapes::fill(cr, Color::hex(0x8a2a3a));
            ink(cr, 4);
            cairo_new_path(cr);
            break;
        case Face::Sad:
        case Face::Tired:
        case Face::Troubled:
            cairo_move_to(cr, mx - 14 * s, my + 6 * s);
            // The control points lie above the ends, so the middle rises and the corners hang; the
            // default mouth below bends the other way.
            cairo_curve_to(cr, mx - 6 * s, my - 6 * s, mx + 6 * s, my - 6 * s, mx + 14 * s, my + 6 * s);
            ink(cr, 4.5);
            cairo_new_path(cr);
            break;
        default:
            cairo_move_to(cr, mx - 12 * s, my);
            cairo_curve_to(cr, mx - 4 * s, my + 6 * s, mx + 4 * s, my + 6 * s, mx + 12 * s, my);
            ink(cr, 4.5);
            cairo_new_path(cr);
            break;
    }
    // One tear under the left eye. It lies outside the glasses branch, so a sad face with glasses
    // gets it too.
    if (face == Face::Sad) {
        Shapes::ellipse(cr, ex[0] - 2 * s, ey + 26 * s, 5 * s, 9 * s);
        Shapes::fill(cr, Palette::sky());
        ink(cr, 2.5);
        cairo_new_path(cr);
    }
}

// The hero's blue cloth headband over the fringe, its tails flying behind him, as he wears it on the
// title screen and in battle.
void headband(cairo_t* cr, double cx, double cy, double r) {
    // The band and its tail are each stroked twice along one path, wide in ink and then narrower
    // in blue. Widths 26 and 18 leave 4 units of ink showing on either side. Sizes follow r, the
    // head's radius.
    const Color band = Palette::blue();
    cairo_move_to(cr, cx - r * 0.97, cy - r * 0.42);
    cairo_curve_to(cr, cx - r * 0.45, cy - r * 0.8, cx + r * 0.45, cy - r * 0.8, cx + r * 0.97,
                   cy - r * 0.42);
    Shapes::stroke(cr, Palette::ink(), 26);
    Shapes::stroke(cr, band, 18);
    cairo_new_path(cr);
    // The tail starts just inside the band's right end, at 0.95 * r against 0.97 * r, so the two
    // join without a gap. Right is behind him, since he faces left.
    cairo_move_to(cr, cx + r * 0.95, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 1.3, cy - r * 0.55, cx + r * 1.45, cy - r * 0.2, cx + r * 1.62, cy - r * 0.1);
    Shapes::stroke(cr, Palette::ink(), 22);
    Shapes::stroke(cr, band, 14);
    cairo_new_path(cr);
}

// The legendary wooden stick the hero carries on his back, price tag still on.
void stickOnBack(cairo_t* cr) {
    // Fixed coordinates that match the hero's body. The stick must be painted before the clothes,
    // which then hide its middle.
    cairo_move_to(cr, 330, 196);
    cairo_line_to(cr, 70, 590);
    Shapes::stroke(cr, Palette::ink(), 34);
    Shapes::stroke(cr, Color::hex(0xb07a44), 26);
    cairo_new_path(cr);
    cairo_move_to(cr, 336, 206);
    cairo_line_to(cr, 356, 250);
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 336, 248, 38, 26, 5);
    Shapes::fill(cr, Palette::cream());
    ink(cr, 4);
    cairo_new_path(cr);
}

// A sleeve from the shoulder down the side, the hand at its end: the same arms as the battle sprite.
void arm(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& sleeve) {
    // The sleeve is one thick line, 62 wide in ink under 52 in cloth, which leaves a 5 unit rim.
    // The hand comes afterwards and overlaps the cuff: for y1 = 500 it spans y 502 to 550.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Shapes::stroke(cr, Palette::ink(), 62);
    Shapes::stroke(cr, sleeve, 52);
    cairo_new_path(cr);
    Shapes::ellipse(cr, x1, y1 + 26, 26, 24);
    Shapes::fill(cr, Palette::skin());
    ink(cr, 5);
    cairo_new_path(cr);
}

// Painted from back to front at fixed coordinates, with the body centred on x = 196: stick,
// trousers, shirt, strap, belt, arms, neck, then the head. Moving a part means checking what
// covers its edges.
void hero(cairo_t* cr, Face face) {
    const double cx = 196, cy = 178;
    const Color shirt = Color::hex(0xf4efe6), pants = Color::hex(0x3e4a7a);
    stickOnBack(cr);
    // The sprite's clothes: white shirt, navy trousers, brown belt, and the stick's strap across the chest.
    Shapes::roundedRect(cr, 96, 520, 200, 90, 20);
    Shapes::fill(cr, pants);
    ink(cr, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 86, 540);
    cairo_curve_to(cr, 80, 330, 110, 250, 196, 244);
    cairo_curve_to(cr, 282, 250, 312, 330, 306, 540);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, 244, 540, shirt, shirt.darker(0.14));
    ink(cr, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 160, 252);
    cairo_line_to(cr, 196, 310);
    cairo_line_to(cr, 232, 252);
    // The collar opening is left unclosed: cairo closes it for the fill, but the ink follows only
    // the two sides of the V and leaves the top edge bare.
    Shapes::fill(cr, Palette::skin().darker(0.08));
    ink(cr, 5);
    cairo_new_path(cr);
    // The strap goes on before the belt and the arms so that they cover its ends.
    cairo_move_to(cr, 290, 270);
    cairo_line_to(cr, 110, 520);
    Shapes::stroke(cr, Palette::ink(), 22);
    Shapes::stroke(cr, Color::hex(0x7a4a2a), 15);
    cairo_new_path(cr);
    // The belt spans y 514 to 540 and hides the seam where the shirt's hem at 540 overlaps the
    // trousers' top at 520.
    cairo_rectangle(cr, 86, 514, 220, 26);
    Shapes::fill(cr, Color::hex(0x7a4a2a));
    ink(cr, 4);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 182, 512, 28, 30, 5);
    Shapes::fill(cr, Palette::gold());
    ink(cr, 4);
    cairo_new_path(cr);
    // The arms mirror each other about x = 196: shoulders 92 units out, wrists 134. They lie over
    // the shirt's side edges.
    arm(cr, 104, 300, 62, 500, shirt.darker(0.06));
    arm(cr, 288, 300, 330, 500, shirt.darker(0.06));
    // Neck, hair behind, head, fringe. The head is scaled into the top of the picture: the story's text
    // window covers the picture from about a third of its height down.
    Shapes::roundedRect(cr, 172, 190, 48, 60, 16);
    Shapes::fill(cr, Palette::skin().darker(0.08));
    ink(cr, 5);
    cairo_new_path(cr);
    cairo_save(cr);
    // Moving to cx, scaling and moving back shrinks the head about x = 196 and the top edge, so it
    // stays centred and rises. The face's centre goes from y 178 to about 135 and its chin from
    // 280 to about 213, which overlaps the neck starting at 190. Everything up to cairo_restore
    // uses the unscaled coordinates.
    cairo_translate(cr, cx, 0);
    cairo_scale(cr, 0.76, 0.76);
    cairo_translate(cr, -cx, 0);
    const Color hair = Color::hex(0xe0893a);
    // The back hair is one spiky outline whose lower middle is covered by the face, so only the
    // rim of spikes stays visible.
    cairo_move_to(cr, 92, 210);
    const double spikes[][2] = {{52, 150},  {80, 110},  {70, 70},   {118, 60}, {130, 18},
                                {180, 44},  {220, 8},   {244, 50},  {300, 36}, {296, 86},
                                {346, 104}, {322, 150}, {342, 196}, {300, 230}};
    for (const auto& p : spikes) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, 40, 230, hair.lighter(0.2), hair.darker(0.2));
    ink(cr, 5);
    cairo_new_path(cr);
    Shapes::ellipse(cr, cx, cy, 104, 102);
    Shapes::fillVertical(cr, cy - 100, cy + 100, Palette::skin().lighter(0.2), Palette::skin().darker(0.05));
    ink(cr, 6);
    cairo_new_path(cr);
    // The fringe runs along the top of the head in one curve and comes back over the brow in
    // zigzags to form the strands. It has to follow the face, and the headband has to follow it.
    cairo_move_to(cr, 94, 170);
    cairo_curve_to(cr, 96, 60, 250, 50, 300, 150);
    cairo_line_to(cr, 262, 128);
    cairo_line_to(cr, 250, 160);
    cairo_line_to(cr, 214, 118);
    cairo_line_to(cr, 188, 150);
    cairo_line_to(cr, 156, 112);
    cairo_line_to(cr, 128, 150);
    cairo_line_to(cr, 110, 130);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, 60, 170, hair.lighter(0.3), hair);
    ink(cr, 5);
    cairo_new_path(cr);
    headband(cr, cx, cy, 104);
    // Only one ear is drawn, on the right, because the face turns left. It comes after the
    // headband and so lies over it.
    Shapes::ellipse(cr, 292, 196, 18, 26);
    Shapes::fill(cr, Palette::skin());
    ink(cr, 5);
    cairo_new_path(cr);
    Shapes::ellipse(cr, cx - 20, cy + 40, 16, 10);
    Shapes::fill(cr, Palette::pink().withAlpha(0.5));
    cairo_new_path(cr);
    // Shifting the features 10 left and 8 down from the head's centre strengthens the turn to the
    // left.
    features(cr, face, cx - 10, cy + 8, 1.0, false);
    cairo_restore(cr);
}

// The size of the figure comes from s, while width, height and headShare place it: headShare puts
// the middle of the head at that share of the height, and the jacket runs down to height. Most
// outlines passed to ink keep a fixed width, so they do not thin out as s shrinks.
void loanShark(cairo_t* cr, Face face, double width, double height, double headShare, double s) {
    // A big man in a white double-breasted suit over a purple shirt, a gold chain, slicked-back hair and
    // dark glasses; broad square shoulders and heavy arms with a gold ring.
    const double cx = width * 0.52, headY = height * headShare, neckY = headY + 0.19 * 600 * s;
    const Color suit = Color::hex(0xf4f0f8), suitShade = Color::hex(0xb8b0c8);
    // Draws one arm with its hand and ring; side is -1 for left and 1 for right and mirrors the
    // arm about cx. The ink is 6 units wider than the cloth at any scale, a rim of 3 on either
    // side. The hand reaches 16 * s below height, so it runs past the bottom edge.
    auto sleeve = [&](double side) {
        const double x0 = cx + side * 150 * s, x1 = cx + side * 176 * s;
        cairo_move_to(cr, x0, neckY + 50 * s);
        cairo_line_to(cr, x1, height - 40 * s);
        Shapes::stroke(cr, Palette::ink(), 92 * s + 6);
        Shapes::stroke(cr, suit.mix(suitShade, 0.35), 92 * s);
        cairo_new_path(cr);
        Shapes::ellipse(cr, x1, height - 14 * s, 34 * s, 30 * s);
        Shapes::fill(cr, Color::hex(0xe8b890));
        ink(cr, 5);
        cairo_new_path(cr);
        Shapes::roundedRect(cr, x1 - 20 * s, height - 30 * s, 18 * s, 12 * s, 4 * s);
        Shapes::fill(cr, Palette::gold());
        ink(cr, 3);
        cairo_new_path(cr);
    };
    cairo_move_to(cr, cx - 150 * s, height);
    cairo_line_to(cr, cx - 156 * s, neckY + 50 * s);
    cairo_curve_to(cr, cx - 150 * s, neckY + 8 * s, cx - 110 * s, neckY, cx, neckY);
    cairo_curve_to(cr, cx + 110 * s, neckY, cx + 150 * s, neckY + 8 * s, cx + 156 * s, neckY + 50 * s);
    cairo_line_to(cr, cx + 150 * s, height);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, neckY, height, suit, suitShade);
    ink(cr, 6);
    cairo_new_path(cr);
    // The shirt shows as a V from the collar to 120 * s below neckY. The lapels come next and
    // overlap its sides.
    cairo_move_to(cr, cx - 60 * s, neckY + 6 * s);
    cairo_line_to(cr, cx, neckY + 0.2 * 600 * s);
    cairo_line_to(cr, cx + 60 * s, neckY + 6 * s);
    cairo_close_path(cr);
    Shapes::fill(cr, Color::hex(0x6a2a8a));
    ink(cr, 5);
    cairo_new_path(cr);
    // Lapels folding back from the collar to the buttons.
    for (int side = -1; side <= 1; side += 2) {
        // The lapel's path is not closed, so the fill covers all of it, but the inner edge from
        // the lower tip back to the collar gets no ink.
        cairo_move_to(cr, cx + side * 60 * s, neckY + 6 * s);
        cairo_line_to(cr, cx + side * 96 * s, neckY + 70 * s);
        cairo_line_to(cr, cx + side * 70 * s, neckY + 84 * s);
        cairo_line_to(cr, cx + side * 14 * s, neckY + 0.26 * 600 * s);
        Shapes::fill(cr, suit.darker(0.06));
        ink(cr, 5);
        cairo_new_path(cr);
    }
    for (int row = 0; row < 2; ++row)
        for (int side = -1; side <= 1; side += 2) {
            // Two rows of two buttons, at 190 * s and 250 * s below neckY, 26 * s to each side of
            // the middle.
            Shapes::ellipse(cr, cx + side * 26 * s, neckY + (190 + row * 60) * s, 8 * s, 8 * s);
            Shapes::fill(cr, Palette::gold());
            ink(cr, 3);
            cairo_new_path(cr);
        }
    cairo_move_to(cr, cx + 76 * s, neckY + 120 * s);
    cairo_line_to(cr, cx + 86 * s, neckY + 100 * s);
    cairo_line_to(cr, cx + 100 * s, neckY + 122 * s);
    cairo_close_path(cr);
    Shapes::fill(cr, Palette::red());
    ink(cr, 3);
    cairo_new_path(cr);
    // The sleeves follow the jacket and its details to cover the jacket's sides.
    sleeve(-1);
    sleeve(1);
    // The chain's ends lie within the neck block drawn next, which covers them; the loop sags to
    // about 186 * s below headY, past the neck's lower edge at 150 * s, and so stays visible.
    cairo_move_to(cr, cx - 46 * s, (headY + 0.22 * 600 * s));
    cairo_curve_to(cr, cx - 30 * s, (headY + 0.34 * 600 * s), cx + 30 * s, (headY + 0.34 * 600 * s),
                   cx + 46 * s, (headY + 0.22 * 600 * s));
    Shapes::stroke(cr, Palette::ink(), 12 * s);
    Shapes::stroke(cr, Palette::gold(), 8 * s);
    cairo_new_path(cr);
    // Thick neck and square head.
    Shapes::roundedRect(cr, cx - 50 * s, headY + 80 * s, 100 * s, 70 * s, 20 * s);
    Shapes::fill(cr, Color::hex(0xe8b890));
    ink(cr, 5);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, cx - 110 * s, headY - 110 * s, 220 * s, 230 * s, 80 * s);
    Shapes::fillVertical(cr, headY - 110 * s, headY + 120 * s, Color::hex(0xf0c8a0), Color::hex(0xd8a070));
    ink(cr, 6);
    cairo_new_path(cr);
    // The hair's lower edge curves back across the forehead, leaving the brow free below a
    // receding hairline.
    cairo_move_to(cr, cx - 112 * s, headY - 10 * s);
    cairo_curve_to(cr, cx - 120 * s, headY - 150 * s, cx + 120 * s, headY - 150 * s, cx + 112 * s,
                   headY - 10 * s);
    cairo_curve_to(cr, cx + 80 * s, headY - 70 * s, cx - 60 * s, headY - 80 * s, cx - 112 * s,
                   headY - 10 * s);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, headY - 130 * s, headY, Color::hex(0x3a3a4a), Palette::ink());
    ink(cr, 5);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        // The three strands start 30 * s apart and run together at one end point, which gives the
        // combed-back look.
        cairo_move_to(cr, cx - 80 * s + i * 30 * s, headY - 90 * s);
        cairo_curve_to(cr, cx - 20 * s + i * 30 * s, headY - 110 * s, cx + 40 * s + i * 20 * s,
                       headY - 100 * s, cx + 90 * s, headY - 60 * s);
        Shapes::stroke(cr, Color::hex(0x6a6a8a), 3);
        cairo_new_path(cr);
    }
    // Scar across the cheek.
    cairo_move_to(cr, cx + 50 * s, headY + 40 * s);
    cairo_line_to(cr, cx + 80 * s, headY + 70 * s);
    Shapes::stroke(cr, Color::hex(0xb06a5a), 5 * s);
    cairo_new_path(cr);
    // The glasses replace the eyes, so the mood shows in the brows, the mouth and the tear. In the
    // portrait, s = 0.78 makes the face's scale 0.975.
    features(cr, face, cx, headY + 6 * s, 1.25 * s, true);
    // Cigar.
    cairo_move_to(cr, cx - 30 * s, headY + 64 * s);
    cairo_line_to(cr, cx - 86 * s, headY + 74 * s);
    Shapes::stroke(cr, Palette::ink(), 16 * s);
    Shapes::stroke(cr, Color::hex(0x8a5a32), 11 * s);
    cairo_new_path(cr);
    Shapes::ellipse(cr, cx - 88 * s, headY + 74 * s, 5 * s, 5 * s);
    Shapes::fill(cr, Palette::orange());
    cairo_new_path(cr);
}

// Draws one mark around (x, y); the first matching word group wins, so "angry_sweat" gives the
// anger mark. The groups differ from those of faceFor: "happy" gives a music note here and a Smile
// there, "shock" the jagged lines here and Surprised there. The path should be empty on entry, as
// some branches add to it directly.
void mark(cairo_t* cr, const std::string& f, double x, double y) {
    TextStyle style;
    style.outline = Palette::ink();
    style.outlineWidth = 5;
    if (has(f, "anger") || has(f, "angry") || has(f, "ikari") || has(f, "vein")) {
        for (int i = 0; i < 4; ++i) {
            // The four arms, turned to 45, 135, 225 and 315 degrees, gather in one path. Cairo
            // fixes points when they are added and cairo_restore keeps the path, so both strokes
            // can wait until after the loop. Stroking arm by arm would lay later ink over earlier
            // red.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
            cairo_move_to(cr, 10, -8);
            cairo_curve_to(cr, 14, -2, 14, 2, 10, 8);
            cairo_move_to(cr, 10, 0);
            cairo_line_to(cr, 30, 0);
            cairo_restore(cr);
        }
        Shapes::stroke(cr, Palette::ink(), 13);
        Shapes::stroke(cr, Palette::red(), 8);
        cairo_new_path(cr);
    } else if (has(f, "sweat") || has(f, "ase") || has(f, "panic") || has(f, "trouble")) {
        for (int i = 0; i < 2; ++i) {
            // The second drop sits 34 right of the first and 30 below it.
            const double dx = x + i * 34, dy = y + i * 30;
            cairo_move_to(cr, dx, dy - 30);
            cairo_curve_to(cr, dx + 22, dy, dx + 16, dy + 16, dx, dy + 16);
            cairo_curve_to(cr, dx - 16, dy + 16, dx - 22, dy, dx, dy - 30);
            Shapes::fillVertical(cr, dy - 30, dy + 16, Palette::white(), Palette::sky());
            ink(cr, 4);
            cairo_new_path(cr);
        }
    } else if (has(f, "question") || has(f, "hatena") || has(f, "what")) {
        style.fill = Palette::sky();
        TextPainter::draw(cr, "?", 90, x, y, style);
    } else if (has(f, "heart") || has(f, "love")) {
        // Starts and ends at the bottom tip; the two curves meet in the notch at y - 16.
        cairo_move_to(cr, x, y + 30);
        cairo_curve_to(cr, x - 50, y - 4, x - 26, y - 40, x, y - 16);
        cairo_curve_to(cr, x + 26, y - 40, x + 50, y - 4, x, y + 30);
        Shapes::fillVertical(cr, y - 40, y + 30, Palette::pink().lighter(0.3), Palette::red());
        ink(cr, 5);
        cairo_new_path(cr);
    } else if (has(f, "note") || has(f, "music") || has(f, "onpu") || has(f, "happy")) {
        style.fill = Palette::gold();
        TextPainter::draw(cr, "♪", 80, x, y, style);
    } else if (has(f, "shock") || has(f, "gloom") || has(f, "zun") || has(f, "depress")) {
        // The stunned "gaan" lines: a fan of jagged strokes over the head.
        for (int i = 0; i < 4; ++i) {
            // The bolts start at -54, -18, 18 and 54 from x, evenly about the middle. They too
            // share one path, so all the ink lies under all the purple.
            const double bx = x - 54 + i * 36;
            cairo_move_to(cr, bx, y - 50);
            cairo_line_to(cr, bx + 10, y - 18);
            cairo_line_to(cr, bx - 4, y + 4);
            cairo_line_to(cr, bx + 8, y + 44);
        }
        Shapes::stroke(cr, Palette::ink(), 11);
        Shapes::stroke(cr, Palette::purple().lighter(0.2), 6);
        cairo_new_path(cr);
    } else if (has(f, "dots") || has(f, "silence") || has(f, "ellipsis")) {
        for (int i = 0; i < 3; ++i) {
            Shapes::ellipse(cr, x - 44 + i * 36, y + 10, 11, 11);
            Shapes::fill(cr, Palette::ink());
            Shapes::stroke(cr, Palette::white(), 3);
            cairo_new_path(cr);
        }
    } else if (has(f, "tear") || has(f, "cry")) {
        for (int i = 0; i < 3; ++i) {
            // The middle drop hangs 34 lower than its neighbours because i % 2 is 1 only for it.
            const double dx = x - 40 + i * 36, dy = y + (i % 2) * 34;
            cairo_move_to(cr, dx, dy - 26);
            cairo_curve_to(cr, dx + 20, dy, dx + 14, dy + 16, dx, dy + 16);
            cairo_curve_to(cr, dx - 14, dy + 16, dx - 20, dy, dx, dy - 26);
            Shapes::fillVertical(cr, dy - 26, dy + 16, Palette::white(), Palette::blue().lighter(0.2));
            ink(cr, 4);
            cairo_new_path(cr);
        }
    } else if (has(f, "sleep") || has(f, "zzz")) {
        style.fill = Palette::sky();
        TextPainter::draw(cr, "Zz", 70, x, y, style);
    } else if (has(f, "sparkle") || has(f, "kira") || has(f, "shine") || has(f, "star")) {
        for (int i = 0; i < 3; ++i) {
            // Four-pointed stars with outer radii 26, 22 and 18; the middle one sits 30 lower than
            // the others.
            Shapes::star(cr, x + i * 30 - 30, y + (i % 2) * 30 - 15, 26 - i * 4, 7, 4);
            Shapes::fill(cr, Palette::gold().lighter(0.4));
            ink(cr, 3.5);
            cairo_new_path(cr);
        }
    } else {
        // "!" for shock, surprise, exclamation and anything unnamed.
        style.fill = Palette::gold();
        TextPainter::draw(cr, "!", 100, x, y, style);
    }
}

}  // namespace

// The hero is drawn at fixed coordinates, while the loan shark is fitted to kWidth and kHeight, so
// a change to those constants moves only him.
void StoryPainter::portrait(cairo_t* cr, const std::string& fileName, bool isLoanShark) {
    const Face face = faceFor(fileName);
    if (isLoanShark)
        loanShark(cr, face, kWidth, kHeight, 0.22, 0.78);
    else
        hero(cr, face);
}

void StoryPainter::emotion(cairo_t* cr, const std::string& fileName, bool isLoanShark) {
    // One mark serves both speakers (the loan shark's is mirrored with him). Both face left, so the
    // mark sits up and behind the head, on the right.
    (void)isLoanShark;
    const double x = kWidth * 0.82, y = kHeight * 0.09;
    cairo_save(cr);
    // The mark is drawn around the origin and enlarged 1.4 times there, so scaling does not shift
    // its place: an anger arm reaching 30 units comes out at 42. The save and restore give the
    // caller its own transform back.
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.4, 1.4);
    mark(cr, fileName, 0, 0);
    cairo_restore(cr);
}

// Draws him with a fixed Smug face. The width alone sets his scale, 1 at w = 380 and 0.5 at 190; h
// places the head at a fifth of the height and the jacket's hem at the bottom, so a taller box
// stretches the body and not the head.
void StoryPainter::loanSharkStanding(cairo_t* cr, double w, double h) {
    loanShark(cr, Face::Smug, w, h, 0.2, w / 380.0);
}

}  // namespace assetgen
