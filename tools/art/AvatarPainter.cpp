/*
 * Draws the hero as separate body, armor, weapon and slash layers, using cairo vector shapes. The
 * joint positions come from one fixed table with an entry per pose, so layers drawn for the same
 * pose line up when stacked body first, then armor, then weapon. Small helpers paint limbs, boots,
 * hands, torso and head, and each clears the cairo path when done so that nothing leaks into the
 * next shape. The slash does not use the table; it has its own fixed geometry. The hero figure for
 * backgrounds stacks the three standing layers under one transform.
 */
#include "tools/art/AvatarPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"

namespace assetgen {

namespace {

struct Point {
    double x, y;
};

// One skeleton per pose; everything of a pose is placed from it.
struct Rig {
    // (torsoX, torsoTop) is the middle of the torso's top edge and also the pivot of the lean.
    // With lean 0.16 the bottom edge, 58 below, swings about 9 pixels left, which puts the
    // shoulders ahead of the hips.
    double torsoX, torsoTop, lean;  // lean: radians, positive leans forward (right)
    Point head;
    Point frontShoulder, frontElbow, frontHand;
    Point backShoulder, backElbow, backHand;
    Point backHip, backKnee, backFoot;
    Point frontHip, frontKnee, frontFoot;
    // The weapon turns around frontHand. 0.35 is about 20 degrees to the right of upright, -1.25
    // about 72 degrees to the left, and 2.6 about 149 degrees, so pointing down and to the right.
    double weaponAngle;  // radians clockwise from straight up
};

const Rig& rig(int pose) {
    // The values are matched to the fields of Rig by position alone. Reordering the fields without
    // reordering all three entries would still compile but move the joints.
    static const Rig rigs[3] = {
        // Standing, weapon resting forward.
        {76,
         118,
         0.0,
         {78, 84},
         {90, 126},
         {98, 146},
         {104, 162},
         {62, 126},
         {55, 146},
         {54, 162},
         {68, 172},
         {64, 198},
         {63, 222},
         {84, 172},
         {88, 198},
         {90, 222},
         0.35},
        // Wind-up: leaning back, weapon raised over the shoulder.
        {72,
         120,
         -0.12,
         {66, 88},
         {88, 128},
         {112, 102},
         {102, 54},
         {60, 128},
         {74, 148},
         {88, 152},
         {64, 174},
         {58, 198},
         {54, 222},
         {80, 174},
         {90, 198},
         {98, 222},
         -1.25},
        // Strike: lunging forward, weapon swung down and forward.
        {82,
         122,
         0.16,
         {90, 90},
         {96, 130},
         {108, 142},
         {112, 154},
         {68, 130},
         {58, 148},
         {50, 158},
         {74, 176},
         {62, 198},
         {52, 222},
         {90, 176},
         {102, 198},
         {106, 222},
         2.6},
    };
    // Out-of-range poses fall back to the nearest one: -1 gives standing, 7 gives the strike. The
    // table is static, so the returned reference stays valid.
    return rigs[std::clamp(pose, 0, 2)];
}

const Color kHair = Color::hex(0xe0893a);
const Color kShirt = Color::hex(0xf4efe6);
const Color kPants = Color::hex(0x3e4a7a);
const Color kBoots = Color::hex(0x7a4a2a);

// Strokes the same a-b-c path twice, the wide ink line first, so the colour on top leaves an
// outline. Width 11 gives ink of width 16, which is a rim of 2.5 on each side. The path has to
// survive the first stroke for this to work.
void limb(cairo_t* cr, Point a, Point b, Point c, double width, const Color& color) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    Shapes::stroke(cr, Palette::ink(), width + 5);
    Shapes::stroke(cr, color, width);
    cairo_new_path(cr);
}

// foot.y is the sole, and the boot reaches further right than left, so the toes point forward. A
// foot at (90, 222) gives a boot from x 81 to 103 and y 210 to 222.
void boot(cairo_t* cr, Point foot) {
    Shapes::roundedRect(cr, foot.x - 9, foot.y - 12, 22, 12, 5);
    Shapes::fillVertical(cr, foot.y - 12, foot.y, kBoots.lighter(0.2), kBoots.darker(0.2));
    Shapes::stroke(cr, Palette::ink(), 2.5);
    cairo_new_path(cr);
}

void hand(cairo_t* cr, Point p) {
    Shapes::ellipse(cr, p.x, p.y, 7, 7);
    Shapes::fill(cr, Palette::skin());
    Shapes::stroke(cr, Palette::ink(), 2.5);
    cairo_new_path(cr);
}

// Translating before rotating makes the top middle of the shirt the pivot. The save and restore
// keep the tilt away from the limbs and head drawn afterwards.
void torso(cairo_t* cr, const Rig& r) {
    cairo_save(cr);
    cairo_translate(cr, r.torsoX, r.torsoTop);
    cairo_rotate(cr, r.lean);
    Shapes::roundedRect(cr, -24, 0, 48, 58, 14);
    Shapes::fillVertical(cr, 0, 58, kShirt, kShirt.darker(0.12));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    cairo_restore(cr);
}

// The layers depend on order: back hair, face, fringe, headband, then the features. The radius of
// 34 is repeated in headBox() and in the headgear call of armor(), so all three must change
// together.
void head(cairo_t* cr, const Rig& r, bool withHair) {
    const double cx = r.head.x, cy = r.head.y, radius = 34;
    if (withHair) {
        // Spiky hair behind the head.
        cairo_new_sub_path(cr);
        // Offsets from the head centre in multiples of the radius, with negative y upwards. The
        // tallest spike, {-0.25, -1.32}, lies 8.5 pixels left of the centre and about 45 above it.
        const double spikes[][2] = {{-1.25, 0.1}, {-1.15, -0.55}, {-0.85, -1.05}, {-0.25, -1.32},
                                    {0.4, -1.22}, {0.95, -0.85},  {1.1, -0.3}};
        cairo_move_to(cr, cx - radius * 0.9, cy + radius * 0.3);
        for (const auto& s : spikes) cairo_line_to(cr, cx + radius * s[0], cy + radius * s[1]);
        cairo_line_to(cr, cx + radius * 0.9, cy);
        cairo_close_path(cr);
        Shapes::fillVertical(cr, cy - radius * 1.3, cy + radius * 0.3, kHair.lighter(0.2), kHair.darker(0.2));
        Shapes::stroke(cr, Palette::ink(), 3);
        cairo_new_path(cr);
    }
    Shapes::ellipse(cr, cx, cy, radius, radius * 0.95);
    Shapes::fillVertical(cr, cy - radius, cy + radius, Palette::skin().lighter(0.2),
                         Palette::skin().darker(0.05));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    if (withHair) {
        // Fringe over the forehead, swept forward.
        cairo_move_to(cr, cx - radius * 0.95, cy - radius * 0.1);
        cairo_curve_to(cr, cx - radius * 0.9, cy - radius * 1.1, cx + radius * 0.7, cy - radius * 1.15,
                       cx + radius * 0.98, cy - radius * 0.3);
        cairo_line_to(cr, cx + radius * 0.55, cy - radius * 0.45);
        cairo_line_to(cr, cx + radius * 0.45, cy - radius * 0.2);
        cairo_line_to(cr, cx + radius * 0.15, cy - radius * 0.5);
        cairo_line_to(cr, cx - radius * 0.1, cy - radius * 0.25);
        cairo_line_to(cr, cx - radius * 0.45, cy - radius * 0.5);
        cairo_line_to(cr, cx - radius * 0.7, cy - radius * 0.1);
        cairo_close_path(cr);
        Shapes::fillVertical(cr, cy - radius * 1.1, cy, kHair.lighter(0.3), kHair);
        Shapes::stroke(cr, Palette::ink(), 2.5);
        cairo_new_path(cr);
    }
    if (withHair) {
        // The blue headband of the story portraits, its tails flying behind him.
        cairo_move_to(cr, cx - radius * 0.97, cy - radius * 0.3);
        cairo_curve_to(cr, cx - radius * 0.45, cy - radius * 0.72, cx + radius * 0.45, cy - radius * 0.72,
                       cx + radius * 0.97, cy - radius * 0.3);
        Shapes::stroke(cr, Palette::ink(), 10);
        Shapes::stroke(cr, Palette::blue(), 6);
        cairo_new_path(cr);
        // The tail ends 1.5 radii, or 51 pixels, behind the head centre. In the wind-up, where the
        // head is furthest left at x 66, that is x 15, still on the canvas.
        cairo_move_to(cr, cx - radius * 0.95, cy - radius * 0.34);
        cairo_curve_to(cr, cx - radius * 1.25, cy - radius * 0.4, cx - radius * 1.35, cy - radius * 0.1,
                       cx - radius * 1.5, cy);
        Shapes::stroke(cr, Palette::ink(), 8);
        Shapes::stroke(cr, Palette::blue(), 4);
        cairo_new_path(cr);
    }
    // Eyes look right, towards the monster.
    for (double ex : {cx + radius * 0.18, cx + radius * 0.62}) {
        Shapes::ellipse(cr, ex, cy + radius * 0.12, 4.5, 7);
        Shapes::fill(cr, Palette::ink());
        cairo_new_path(cr);
        Shapes::ellipse(cr, ex + 1.2, cy + radius * 0.02, 1.8, 2.4);
        Shapes::fill(cr, Palette::white());
        cairo_new_path(cr);
    }
    Shapes::ellipse(cr, cx - radius * 0.02, cy + radius * 0.45, 6, 3.5);
    Shapes::fill(cr, Palette::pink().withAlpha(0.55));
    cairo_new_path(cr);
    cairo_move_to(cr, cx + radius * 0.3, cy + radius * 0.55);
    cairo_curve_to(cr, cx + radius * 0.38, cy + radius * 0.66, cx + radius * 0.5, cy + radius * 0.66,
                   cx + radius * 0.56, cy + radius * 0.52);
    Shapes::stroke(cr, Palette::ink(), 2.5);
    cairo_new_path(cr);
}

Point add(Point p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

}  // namespace

// Joins the head circles of the three poses. The box starts inverted so that the first pose sets
// every edge. The centres (78, 84), (66, 88) and (90, 90) give x 32 to 124 and y 50 to 124, so a
// box 92 wide and 74 high. Hair spikes and headband tails are not counted.
AvatarPainter::Box AvatarPainter::headBox() {
    constexpr double kRadius = 34;  // the head's, as head() draws it
    double left = kWidth, top = kHeight, right = 0, bottom = 0;
    for (int pose = 0; pose < 3; ++pose) {
        const Point c = rig(pose).head;
        left = std::min(left, c.x - kRadius);
        right = std::max(right, c.x + kRadius);
        top = std::min(top, c.y - kRadius);
        bottom = std::max(bottom, c.y + kRadius);
    }
    return {left, top, right - left, bottom - top};
}

void AvatarPainter::body(cairo_t* cr, int pose) {
    const Rig& r = rig(pose);
    cairo_save(cr);
    // Ground shadow, back limbs, torso, front limbs, head.
    Shapes::ellipse(cr, (r.backFoot.x + r.frontFoot.x) / 2 + 4, 224, 40, 5);
    Shapes::fill(cr, Color::hex(0x000000, 0.25));
    cairo_new_path(cr);
    limb(cr, r.backShoulder, r.backElbow, r.backHand, 11, Palette::skin().darker(0.08));
    hand(cr, r.backHand);
    // The leg stops 8 above the sole, inside the 12 high boot, which is painted next and covers
    // its end.
    limb(cr, r.backHip, r.backKnee, add(r.backFoot, 0, -8), 14, kPants.darker(0.15));
    boot(cr, r.backFoot);
    limb(cr, r.frontHip, r.frontKnee, add(r.frontFoot, 0, -8), 14, kPants);
    boot(cr, r.frontFoot);
    // Both legs come before the torso so that the shirt hides the hip joints: standing, the hips
    // are at y 172 and the shirt ends at 176. The front arm follows, to pass in front of the
    // shirt.
    torso(cr, r);
    limb(cr, r.frontShoulder, r.frontElbow, r.frontHand, 11, Palette::skin());
    hand(cr, r.frontHand);
    head(cr, r, true);
    cairo_restore(cr);
}

void AvatarPainter::armor(cairo_t* cr, const GearStyle& style, int pose) {
    const Rig& r = rig(pose);
    cairo_save(cr);
    GearPainter::drawSleeve(cr, style, r.backShoulder.x, r.backShoulder.y, r.backElbow.x, r.backElbow.y,
                            r.backHand.x, r.backHand.y);
    cairo_save(cr);
    // Uses the same pivot and lean as torso(), only 2 pixels lower, so the chest piece tilts with
    // the shirt in each pose.
    cairo_translate(cr, r.torsoX, r.torsoTop + 2);
    cairo_rotate(cr, r.lean);
    GearPainter::drawChest(cr, style, 54);
    cairo_restore(cr);
    GearPainter::drawSleeve(cr, style, r.frontShoulder.x, r.frontShoulder.y, r.frontElbow.x, r.frontElbow.y,
                            r.frontHand.x, r.frontHand.y);
    // The hands stay bare over the sleeves.
    hand(cr, r.backHand);
    hand(cr, r.frontHand);
    cairo_save(cr);
    cairo_translate(cr, r.head.x, r.head.y);
    GearPainter::drawHeadgear(cr, style, 34);
    cairo_restore(cr);
    cairo_restore(cr);
}

void AvatarPainter::weapon(cairo_t* cr, const GearStyle& style, int pose) {
    const Rig& r = rig(pose);
    double forward = 0, back = 0;
    GearPainter::weaponExtent(style, &forward, &back);
    // Every weapon is scaled to the same reach so the longest stays inside the canvas in every pose.
    const double scale = std::min(0.8, 78.0 / forward);
    cairo_save(cr);
    cairo_translate(cr, r.frontHand.x, r.frontHand.y);
    cairo_rotate(cr, r.weaponAngle);
    cairo_scale(cr, scale, scale);
    GearPainter::drawWeapon(cr, style);
    cairo_restore(cr);
    // Fingers closed over the grip.
    Shapes::ellipse(cr, r.frontHand.x, r.frontHand.y, 5.5, 4.5);
    Shapes::fill(cr, Palette::skin());
    Shapes::stroke(cr, Palette::ink(), 2);
    cairo_new_path(cr);
}

void AvatarPainter::slash(cairo_t* cr, int variant) {
    const Color glow = variant == 0 ? Color::hex(0xfff3b0) : Color::hex(0xbfe8ff);
    const Color core = Palette::white();
    cairo_save(cr);
    // A crescent sweeping from above the head down past the front hand, drawn at a size whose far edge
    // and stars stay inside the frame (the sweep reaches x = 178 unscaled, the frame is kWidth wide).
    const double cx = 86, cy = 120;
    constexpr double kFit = 0.82;
    // The shift of 21.6 keeps y 120 in place under the scaling, as 21.6 + 0.82 * 120 = 120.
    // Horizontally the picture shrinks towards x 0, so 178 becomes about 146.
    cairo_translate(cr, 0, cy * (1 - kFit));
    cairo_scale(cr, kFit, kFit);
    for (int layer = 0; layer < 3; ++layer) {
        // Each layer is narrower than the one below: outer radii 92, 88, 84 against inner radii
        // 70, 76, 82. This leaves a thin white core inside two bands of glow.
        const double outer = 92 - layer * 4, inner = 70 + layer * 6;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, outer, -1.45, 1.05);
        // The second arc runs back the other way around a shifted centre, so the two arcs enclose
        // a crescent instead of an even ring.
        cairo_arc_negative(cr, cx - 8, cy + 4, inner, 0.95, -1.3);
        cairo_close_path(cr);
        const Color c = layer == 0 ? glow.withAlpha(0.45) : layer == 1 ? glow.withAlpha(0.8) : core;
        Shapes::fill(cr, c);
        cairo_new_path(cr);
    }
    for (int i = 0; i < 4; ++i) {
        // The angles -1.1, -0.5, 0.1 and 0.7 all lie within the sweep of the outer arc, which
        // spreads the stars along its edge.
        const double a = -1.1 + i * 0.6;
        Shapes::star(cr, cx + 100 * std::cos(a) - 10, cy + 100 * std::sin(a), 9, 2.5, 4);
        Shapes::fill(cr, glow);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

void AvatarPainter::drawHeroFigure(cairo_t* cr, double x, double bottom, double scale) {
    GearStyle sword = GearPainter::weaponStyle("剣", "title_sword", 2, 10);
    GearStyle cloth = GearPainter::armorStyle("服", "title_cloth", 0, 10);
    cloth.main = Palette::blue();
    cloth.light = Palette::sky();
    cloth.dark = Palette::navy();
    cairo_save(cr);
    cairo_translate(cr, x, bottom);
    cairo_scale(cr, scale, scale);
    // Frame point (78, 226) lands on (x, bottom), in frame units because the scale is already set.
    // The soles at y 222 therefore sit 4 * scale above bottom, and the shadow ends 3 * scale below
    // it.
    cairo_translate(cr, -kWidth / 2.0, -226);
    // The order matters, as each layer covers part of the one before, and all three need the same
    // pose to line up.
    body(cr, 0);
    armor(cr, cloth, 0);
    weapon(cr, sword, 0);
    cairo_restore(cr);
}

}  // namespace assetgen
