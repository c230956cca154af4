/*
 * Works in two stages: first a row's words and rank are settled into a GearStyle, then cairo
 * routines draw from that style without deciding anything about it again. Weapons are drawn around
 * the hand at the origin, with the business end towards negative y, and chest pieces hang down
 * from their top edge at y = 0. The two icon functions only measure, place and scale, then call
 * the same drawing functions as any other user of the style. Filling and stroking leave the
 * current path in place so one shape can be filled and then outlined, which is why the path is
 * cleared before the next shape begins.
 */
#include "tools/art/GearPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/common/NameRandom.h"

namespace assetgen {

namespace {

// The three tones of one surface: metalFill runs from light through main to dark, and other parts
// pick single tones for details.
struct Material {
    Color main, light, dark;
};

// Metals by tier, weakest first: wood, bronze, iron, steel, silver, gold, mythril, crimson, obsidian,
// starlight.
Material tierMaterial(int tier) {
    static const std::uint32_t tones[10][3] = {
        {0xb07a46, 0xdcae78, 0x6e4424}, {0xc8874a, 0xf0c08a, 0x7a4a22}, {0x9aa0aa, 0xd6dbe2, 0x5a606c},
        {0x8ab0d0, 0xd8ecff, 0x4a6a8a}, {0xc8d0dc, 0xffffff, 0x7a8494}, {0xf0c040, 0xfff0a0, 0xa87a1a},
        {0x6ad8d0, 0xd0fff8, 0x2a8a8a}, {0xe04a5a, 0xffa0a8, 0x8a1a2a}, {0x6a4a9a, 0xb8a0e8, 0x30204a},
        {0xfff0c0, 0xffffff, 0xc0a040},
    };
    // The clamp keeps the index inside the ten rows even if a caller passes a tier outside 0 to 9.
    const auto& t = tones[std::clamp(tier, 0, 9)];
    return {Color::hex(t[0]), Color::hex(t[1]), Color::hex(t[2])};
}

// A word in the name or file name may decide the material ("炎の剣" burns, "silver_sword" shines).
bool materialFromWords(const std::string& name, const std::string& stem, Material* out) {
    // Both the name and the stem are searched for the word, so a row can match through either one.
    struct Rule {
        const char* word;
        std::uint32_t main, light, dark;
    };
    static const Rule rules[] = {
        {"月", 0xa8c8f0, 0xf0f8ff, 0x4a6a9a},       {"妖", 0x8a3aa8, 0xe0a0f8, 0x3a1050},
        {"影", 0x4a4a6a, 0x9a9ac0, 0x1a1a2a},       {"炎", 0xe8553e, 0xffb347, 0x8e2a22},
        {"火", 0xe8553e, 0xffb347, 0x8e2a22},       {"フレイム", 0xe8553e, 0xffb347, 0x8e2a22},
        {"fire", 0xe8553e, 0xffb347, 0x8e2a22},     {"flame", 0xe8553e, 0xffb347, 0x8e2a22},
        {"氷", 0x7fd0f0, 0xe0f8ff, 0x3a7aa8},       {"水", 0x3f8ee0, 0x9fe3ff, 0x1f4a8c},
        {"アクア", 0x3f8ee0, 0x9fe3ff, 0x1f4a8c},   {"ice", 0x7fd0f0, 0xe0f8ff, 0x3a7aa8},
        {"water", 0x3f8ee0, 0x9fe3ff, 0x1f4a8c},    {"aqua", 0x3f8ee0, 0x9fe3ff, 0x1f4a8c},
        {"森", 0x4fb34a, 0xc7ec7a, 0x2a6a2c},       {"リーフ", 0x4fb34a, 0xc7ec7a, 0x2a6a2c},
        {"leaf", 0x4fb34a, 0xc7ec7a, 0x2a6a2c},     {"聖", 0xfff0c0, 0xffffff, 0xc0a040},
        {"光", 0xfff0c0, 0xffffff, 0xc0a040},       {"holy", 0xfff0c0, 0xffffff, 0xc0a040},
        {"闇", 0x6a4a9a, 0xb8a0e8, 0x30204a},       {"魔", 0x6a4a9a, 0xb8a0e8, 0x30204a},
        {"dark", 0x6a4a9a, 0xb8a0e8, 0x30204a},     {"金", 0xf0c040, 0xfff0a0, 0xa87a1a},
        {"ゴールド", 0xf0c040, 0xfff0a0, 0xa87a1a}, {"gold", 0xf0c040, 0xfff0a0, 0xa87a1a},
        {"銀", 0xc8d0dc, 0xffffff, 0x7a8494},       {"シルバー", 0xc8d0dc, 0xffffff, 0x7a8494},
        {"silver", 0xc8d0dc, 0xffffff, 0x7a8494},   {"鉄", 0x9aa0aa, 0xd6dbe2, 0x5a606c},
        {"アイアン", 0x9aa0aa, 0xd6dbe2, 0x5a606c}, {"iron", 0x9aa0aa, 0xd6dbe2, 0x5a606c},
        {"銅", 0xc8874a, 0xf0c08a, 0x7a4a22},       {"ブロンズ", 0xc8874a, 0xf0c08a, 0x7a4a22},
        {"bronze", 0xc8874a, 0xf0c08a, 0x7a4a22},   {"copper", 0xc8874a, 0xf0c08a, 0x7a4a22},
        {"木", 0xb07a46, 0xdcae78, 0x6e4424},       {"ウッド", 0xb07a46, 0xdcae78, 0x6e4424},
        {"wood", 0xb07a46, 0xdcae78, 0x6e4424},     {"ミスリル", 0x6ad8d0, 0xd0fff8, 0x2a8a8a},
        {"mithril", 0x6ad8d0, 0xd0fff8, 0x2a8a8a},  {"mythril", 0x6ad8d0, 0xd0fff8, 0x2a8a8a},
        {"竜", 0xe04a5a, 0xffa0a8, 0x8a1a2a},       {"ドラゴン", 0xe04a5a, 0xffa0a8, 0x8a1a2a},
        {"dragon", 0xe04a5a, 0xffa0a8, 0x8a1a2a},
    };
    // The first matching rule wins, so table order is priority: a name holding both 炎 and 銀 gets
    // the fire colours. The search is a case-sensitive substring match.
    for (const auto& rule : rules) {
        if (name.find(rule.word) != std::string::npos || stem.find(rule.word) != std::string::npos) {
            *out = {Color::hex(rule.main), Color::hex(rule.light), Color::hex(rule.dark)};
            return true;
        }
    }
    // Without a match the output is left untouched. makeStyle depends on this, because it passes
    // in the tier material and expects to keep it.
    return false;
}

// Returns the kind of the first rule whose word occurs in the name or stem. Longer words must
// therefore stand before shorter ones they contain: 短剣 includes 剣, and is a dagger only because
// its rule comes earlier. The fallback is used when nothing matches.
template <typename Kind>
Kind kindFromWords(const std::string& name, const std::string& stem,
                   const std::pair<const char*, Kind>* rules, std::size_t count, Kind fallback) {
    for (std::size_t i = 0; i < count; ++i)
        if (name.find(rules[i].first) != std::string::npos || stem.find(rules[i].first) != std::string::npos)
            return rules[i].second;
    return fallback;
}

// Spreads ranks over ten tiers with integer division. With 4 rows, ranks 0 to 3 give tiers 0, 2, 5
// and 7, so small tables skip tiers, and tier 9 needs at least ten rows. A table of one row gets
// tier 0, and the same test avoids dividing by zero.
int tierOf(int rank, int count) {
    return count <= 1 ? 0 : std::clamp(rank * 10 / count, 0, 9);
}

// Builds the part of the style that weapons and armor share. The kind is stored as a plain int
// with no record of which enum it came from, so a weapon style must go only to the weapon
// functions and an armor style only to the armor functions.
GearStyle makeStyle(const std::string& name, const std::string& stem, int rank, int count, int kind) {
    GearStyle style;
    style.kind = kind;
    style.tier = tierOf(rank, count);
    style.seed = NameRandom::hash(stem);
    Material m = tierMaterial(style.tier);
    // A telling word replaces the colours but not the tier, so a wooden sword ranked at the top
    // still gets the gem, gold fittings and glow of its tier.
    materialFromWords(name, stem, &m);
    style.main = m.main;
    style.light = m.light;
    style.dark = m.dark;
    NameRandom rng(stem, 7);
    static const std::uint32_t accents[] = {0xe2544e, 0x4a8fdc, 0x5dbb5a, 0x8a63c9, 0xf5bf4f, 0xef7fa3};
    // Accent and gem come from one random sequence, accent first. Swapping these two draws, or
    // adding one before them, would recolour existing gear.
    style.accent = Color::hex(accents[rng.between(0, 5)]);
    style.gem = Color::hex(accents[rng.between(0, 5)]).lighter(0.2);
    return style;
}

// Outlines the current path and leaves it in place. Callers clear it afterwards, or the next shape
// would be added to this one and both would be painted together.
void ink(cairo_t* cr, double width = 3) {
    Shapes::stroke(cr, Palette::ink(), width);
}

// Fills the current path with light at x0, main halfway and dark at x1. Passing the shape's own
// left and right edges gives it the full range of tones.
void metalFill(cairo_t* cr, const GearStyle& s, double x0, double x1) {
    // Light from the upper left: a sideways gradient reads as a bevelled edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, s.light.r, s.light.g, s.light.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, s.main.r, s.main.g, s.main.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, s.dark.r, s.dark.g, s.dark.b, 1);
    cairo_set_source(cr, p);
    // The path has to survive the fill because callers outline it next.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so dropping this one here does not take
    // the source away.
    cairo_pattern_destroy(p);
}

// Draws a round gem whose bright centre sits 0.3 of the radius up and to the left, matching the
// light on the metal.
void gemAt(cairo_t* cr, const GearStyle& s, double x, double y, double r) {
    Shapes::ellipse(cr, x, y, r, r);
    Shapes::fillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.3, s.gem.lighter(0.6), s.gem.darker(0.2));
    ink(cr, 2);
    cairo_new_path(cr);
}

// Draws a bar centred on x from y0 down to y1, so y0 must be the smaller value. The corner radius
// is half the width, which makes both ends fully round.
void woodGrip(cairo_t* cr, double x, double y0, double y1, double width, const Color& color) {
    Shapes::roundedRect(cr, x - width / 2, y0, width, y1 - y0, width / 2);
    Shapes::fill(cr, color);
    ink(cr, 2.5);
    cairo_new_path(cr);
}

// Adds slanted cords to a grip, one every 5 units, stopping before the rounded end. The sword's
// grip from 1 to 14 gets two, starting at y = 5 and 10; the katana's from -1 to 22 gets four.
void wrapGrip(cairo_t* cr, double y0, double y1, const Color& color) {
    woodGrip(cr, 0, y0, y1, 9, color);
    for (double y = y0 + 4; y < y1 - 2; y += 5) {
        cairo_move_to(cr, -4, y);
        cairo_line_to(cr, 4, y + 3);
    }
    Shapes::stroke(cr, color.darker(0.45), 1.5);
    cairo_new_path(cr);
}

// Draws a blade from base to tip, where tip is the smaller y. The curve value pushes the points
// sideways more and more towards the tip: 0 gives a straight sword, while the katana's 7 puts its
// tip at x = 11.2.
void blade(cairo_t* cr, const GearStyle& s, double base, double tip, double halfWidth, double curve) {
    cairo_move_to(cr, -halfWidth, base);
    cairo_curve_to(cr, -halfWidth + curve, (base + tip) / 2, -halfWidth * 0.7 + curve * 1.4, tip + 16,
                   curve * 1.6, tip);
    cairo_curve_to(cr, halfWidth * 0.8 + curve * 1.4, tip + 18, halfWidth + curve, (base + tip) / 2,
                   halfWidth, base);
    cairo_close_path(cr);
    metalFill(cr, s, -halfWidth, halfWidth);
    ink(cr);
    cairo_new_path(cr);
    // The white streak follows the same bend as the blade and stops 14 units before the point, so
    // it stays inside the outline.
    cairo_move_to(cr, curve * 0.2, base - 4);
    cairo_curve_to(cr, curve * 0.8, (base + tip) / 2, curve * 1.2, tip + 20, curve * 1.4, tip + 14);
    Shapes::stroke(cr, Color::hex(0xffffff, 0.65), 2);
    cairo_new_path(cr);
}

// Serves both swords and daggers: length and guard width vary, while the hilt stays the same size.
// Parts are layered from the blade back, so the guard hides the blade's flat base and the pommel
// covers the end of the grip.
void sword(cairo_t* cr, const GearStyle& s, double length, double guard) {
    // The blade widens with the tier, from a half width of 7.5 at tier 0 to 10.2 at tier 9.
    blade(cr, s, -4, -length, 7.5 + s.tier * 0.3, 0);
    Shapes::roundedRect(cr, -guard, -8, guard * 2, 9, 4);
    Shapes::fillVertical(cr, -8, 1, s.tier >= 5 ? Palette::gold().lighter(0.3) : s.accent.lighter(0.2),
                         s.tier >= 5 ? Palette::goldDark() : s.accent.darker(0.3));
    ink(cr, 2.5);
    cairo_new_path(cr);
    wrapGrip(cr, 1, 14, Color::hex(0x7a4a2a));
    Shapes::ellipse(cr, 0, 17, 5.5, 5.5);
    Shapes::fill(cr, s.tier >= 5 ? Palette::gold() : s.dark.lighter(0.2));
    ink(cr, 2);
    cairo_new_path(cr);
    // Tier 3 is the lowest with a gem, and its radius grows from 4.1 there to 5.3 at tier 9.
    // Drawing it last puts it over the guard.
    if (s.tier >= 3) gemAt(cr, s, 0, -3.5, 3.5 + s.tier * 0.2);
}

// Reuses the sword's blade with a bend and a narrower width. The guard is drawn after the blade to
// cover its base, and the grip follows to cover the guard's middle.
void katana(cairo_t* cr, const GearStyle& s) {
    blade(cr, s, -4, -84, 5.5, 7);
    Shapes::ellipse(cr, 0, -5, 11, 4.5);
    Shapes::fill(cr, Palette::gold().darker(0.2));
    ink(cr, 2.5);
    cairo_new_path(cr);
    wrapGrip(cr, -1, 22, s.accent.darker(0.3));
}

void axe(cairo_t* cr, const GearStyle& s) {
    // The haft goes first, so the head overlaps it. The blade starts at x = 2 and the rear spike
    // at x = -2, which leaves a strip of the 8-wide haft showing between them.
    woodGrip(cr, 0, -82, 18, 8, Color::hex(0x8a5a32));
    cairo_move_to(cr, 2, -78);
    cairo_curve_to(cr, 26, -90, 40, -78, 40, -62);
    cairo_curve_to(cr, 40, -46, 26, -36, 2, -46);
    cairo_close_path(cr);
    metalFill(cr, s, 0, 42);
    ink(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -2, -72);
    cairo_line_to(cr, -18, -62);
    cairo_line_to(cr, -2, -54);
    cairo_close_path(cr);
    // The spike has its own gradient range; with the blade's 0 to 42 it would lie wholly on the
    // light side and look flat.
    metalFill(cr, s, -18, 0);
    ink(cr, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 36, -74);
    cairo_curve_to(cr, 41, -66, 41, -56, 36, -50);
    Shapes::stroke(cr, Color::hex(0xffffff, 0.7), 2);
    cairo_new_path(cr);
    if (s.tier >= 3) gemAt(cr, s, 12, -62, 4);
}

void spear(cairo_t* cr, const GearStyle& s) {
    woodGrip(cr, 0, -70, 28, 7, s.tier >= 5 ? s.dark.lighter(0.1) : Color::hex(0x8a5a32));
    cairo_move_to(cr, 0, -104);
    cairo_curve_to(cr, 10, -92, 10, -80, 4, -70);
    cairo_line_to(cr, -4, -70);
    cairo_curve_to(cr, -10, -80, -10, -92, 0, -104);
    cairo_close_path(cr);
    metalFill(cr, s, -9, 9);
    ink(cr);
    cairo_new_path(cr);
    // The collar spans y = -72 to -66, hiding the joint where the head meets the shaft at -70.
    Shapes::roundedRect(cr, -7, -72, 14, 6, 3);
    Shapes::fill(cr, s.accent);
    ink(cr, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -68);
    cairo_curve_to(cr, -8, -60, -12, -54, -10, -46);
    // A second move starts a separate strand in the same path, so one stroke paints both tassels.
    cairo_move_to(cr, 0, -68);
    cairo_curve_to(cr, -4, -60, -4, -52, -2, -46);
    Shapes::stroke(cr, s.accent, 3);
    cairo_new_path(cr);
}

void hammer(cairo_t* cr, const GearStyle& s) {
    woodGrip(cr, 0, -70, 18, 8, Color::hex(0x8a5a32));
    Shapes::roundedRect(cr, -26, -96, 52, 30, 7);
    metalFill(cr, s, -26, 26);
    ink(cr);
    cairo_new_path(cr);
    // Both end caps are put in one path and painted together. Each overlaps the head by 2 units,
    // leaving no gap at the ends.
    Shapes::roundedRect(cr, -30, -92, 6, 22, 3);
    Shapes::roundedRect(cr, 24, -92, 6, 22, 3);
    Shapes::fill(cr, s.dark);
    ink(cr, 2);
    cairo_new_path(cr);
    // The head runs from y = -96 to -66, so -81 is its exact middle.
    if (s.tier >= 3) gemAt(cr, s, 0, -81, 5);
}

void staff(cairo_t* cr, const GearStyle& s) {
    woodGrip(cr, 0, -72, 24, 7, Color::hex(0x9a6a3a).mix(s.dark, 0.3));
    // Starting a new sub-path before each circle stops cairo from joining the two with a straight
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -86, 14, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, -86, 9, 2 * M_PI, 0);
    // Even-odd filling leaves the inner circle of radius 9 empty, making a ring. The orb drawn
    // next has radius 8, so it fits inside the hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    metalFill(cr, s, -14, 14);
    ink(cr, 2.5);
    cairo_new_path(cr);
    // The fill rule stays set on the context, so it is put back before any later shape is filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Shapes::ellipse(cr, 0, -86, 8, 8);
    Shapes::fillRadial(cr, -2, -88, 10, s.gem.lighter(0.7), s.gem.darker(0.1));
    ink(cr, 2);
    cairo_new_path(cr);
    // The side factor mirrors one curve to left and right; the two prongs cradle the ring.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 4, -72);
        cairo_curve_to(cr, side * 16, -74, side * 20, -84, side * 14, -96);
        Shapes::stroke(cr, s.main.darker(0.2), 3);
        cairo_new_path(cr);
    }
}

void bow(cairo_t* cr, const GearStyle& s) {
    // The string comes first so that the limb tips, drawn next, cover its ends.
    cairo_move_to(cr, -2, -52);
    cairo_line_to(cr, -2, 52);
    Shapes::stroke(cr, Palette::cream(), 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -2, -54);
    // The outer edge reaches x = 22 at the middle and the inner edge, curving back, reaches 16.
    // The handle drawn later spans 14 to 24, so it wraps the wood on both sides.
    cairo_curve_to(cr, 30, -40, 30, 40, -2, 54);
    cairo_curve_to(cr, 22, 36, 22, -36, -2, -54);
    cairo_close_path(cr);
    metalFill(cr, s, -2, 30);
    ink(cr, 2.5);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 14, -9, 10, 18, 4);
    Shapes::fill(cr, s.accent);
    ink(cr, 2);
    cairo_new_path(cr);
}

// Tapers from 5 units either side at the bottom of the grip to 13 at the head, where the curve
// rounds off the top.
void club(cairo_t* cr, const GearStyle& s) {
    cairo_move_to(cr, -5, 16);
    cairo_line_to(cr, -13, -66);
    cairo_curve_to(cr, -14, -84, 14, -84, 13, -66);
    cairo_line_to(cr, 5, 16);
    cairo_close_path(cr);
    metalFill(cr, s, -14, 14);
    ink(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        // Studs alternate left and right down the club: y = -64, -52, -40 and -28 with x = -5, 5,
        // -5 and 5.
        const double y = -64 + i * 12, x = (i % 2 ? 5 : -5);
        Shapes::star(cr, x, y, 4.5, 2, 4);
        Shapes::fill(cr, s.dark.lighter(0.3));
        ink(cr, 1.5);
        cairo_new_path(cr);
    }
}

}  // namespace

// Settles a weapon's kind by its words, then leaves tier and colours to makeStyle. The generic
// sword words stand last so that more specific kinds get the first chance to match.
GearStyle GearPainter::weaponStyle(const std::string& name, const std::string& stem, int rank, int count) {
    static const std::pair<const char*, WeaponKind> rules[] = {
        {"短剣", WeaponKind::Dagger},    {"ナイフ", WeaponKind::Dagger},   {"ダガー", WeaponKind::Dagger},
        {"dagger", WeaponKind::Dagger},  {"knife", WeaponKind::Dagger},    {"刀", WeaponKind::Katana},
        {"katana", WeaponKind::Katana},  {"斧", WeaponKind::Axe},          {"アックス", WeaponKind::Axe},
        {"axe", WeaponKind::Axe},        {"槍", WeaponKind::Spear},        {"スピア", WeaponKind::Spear},
        {"ランス", WeaponKind::Spear},   {"spear", WeaponKind::Spear},     {"lance", WeaponKind::Spear},
        {"槌", WeaponKind::Hammer},      {"ハンマー", WeaponKind::Hammer}, {"hammer", WeaponKind::Hammer},
        {"mace", WeaponKind::Hammer},    {"杖", WeaponKind::Staff},        {"ロッド", WeaponKind::Staff},
        {"スタッフ", WeaponKind::Staff}, {"staff", WeaponKind::Staff},     {"rod", WeaponKind::Staff},
        {"wand", WeaponKind::Staff},     {"弓", WeaponKind::Bow},          {"ボウ", WeaponKind::Bow},
        {"bow", WeaponKind::Bow},        {"棒", WeaponKind::Club},         {"こん棒", WeaponKind::Club},
        {"棍", WeaponKind::Club},        {"club", WeaponKind::Club},       {"stick", WeaponKind::Club},
        {"剣", WeaponKind::Sword},       {"ソード", WeaponKind::Sword},    {"ブレード", WeaponKind::Sword},
        {"sword", WeaponKind::Sword},    {"blade", WeaponKind::Sword},
    };
    NameRandom rng(stem, 3);
    // The fallback depends on the stem and not on the rank, so adding rows to the table does not
    // change the kind of a weapon without a telling word. Subtracting 1 keeps Count itself from
    // being drawn.
    const auto fallback = static_cast<WeaponKind>(rng.between(0, static_cast<int>(WeaponKind::Count) - 1));
    const WeaponKind kind = kindFromWords(name, stem, rules, std::size(rules), fallback);
    return makeStyle(name, stem, rank, count, static_cast<int>(kind));
}

// Settles an armor's kind and then adjusts the colours for cloth, robes and leather. Kinds named
// by a special trait come before plate, so 竜の鎧 is Dragon although 鎧 alone means Plate.
GearStyle GearPainter::armorStyle(const std::string& name, const std::string& stem, int rank, int count) {
    static const std::pair<const char*, ArmorKind> rules[] = {
        {"ローブ", ArmorKind::Robe},     {"法衣", ArmorKind::Robe},      {"robe", ArmorKind::Robe},
        {"マント", ArmorKind::Robe},     {"cloak", ArmorKind::Robe},     {"竜", ArmorKind::Dragon},
        {"ドラゴン", ArmorKind::Dragon}, {"dragon", ArmorKind::Dragon},  {"鱗", ArmorKind::Dragon},
        {"scale", ArmorKind::Dragon},    {"鎖", ArmorKind::Chain},       {"チェイン", ArmorKind::Chain},
        {"チェーン", ArmorKind::Chain},  {"chain", ArmorKind::Chain},    {"mail", ArmorKind::Chain},
        {"革", ArmorKind::Leather},      {"皮", ArmorKind::Leather},     {"レザー", ArmorKind::Leather},
        {"leather", ArmorKind::Leather}, {"服", ArmorKind::Cloth},       {"シャツ", ArmorKind::Cloth},
        {"着", ArmorKind::Cloth},        {"cloth", ArmorKind::Cloth},    {"shirt", ArmorKind::Cloth},
        {"鎧", ArmorKind::Plate},        {"アーマー", ArmorKind::Plate}, {"プレート", ArmorKind::Plate},
        {"armor", ArmorKind::Plate},     {"plate", ArmorKind::Plate},
    };
    // Without a telling word, weaker rows are cloth and leather and stronger ones metal.
    static const ArmorKind byTier[10] = {
        ArmorKind::Cloth, ArmorKind::Leather, ArmorKind::Leather, ArmorKind::Chain,  ArmorKind::Chain,
        ArmorKind::Plate, ArmorKind::Robe,    ArmorKind::Plate,   ArmorKind::Dragon, ArmorKind::Plate};
    // The tier computed here is the same one makeStyle stores, since both come from the same rank
    // and count.
    const ArmorKind kind = kindFromWords(name, stem, rules, std::size(rules), byTier[tierOf(rank, count)]);
    GearStyle style = makeStyle(name, stem, rank, count, static_cast<int>(kind));
    if (kind == ArmorKind::Cloth || kind == ArmorKind::Robe) {
        // Cloth takes its colour from the accent, not from metal.
        Material m{};
        // This call only asks whether a word set the colour; makeStyle has already applied it. A
        // stem such as "silver_robe" keeps its silver, while a plain "robe" takes the accent.
        if (!materialFromWords(name, stem, &m)) {
            style.main = style.accent;
            style.light = style.accent.lighter(0.45);
            style.dark = style.accent.darker(0.4);
        }
    } else if (kind == ArmorKind::Leather) {
        // Leather follows the same test but falls back to a fixed brown, whatever its tier. Chain,
        // plate and dragon keep the colours from makeStyle.
        Material m{};
        if (!materialFromWords(name, stem, &m)) {
            style.main = Color::hex(0xa8683a);
            style.light = Color::hex(0xd89a62);
            style.dark = Color::hex(0x5e3618);
        }
    }
    return style;
}

// Gives how far a weapon reaches ahead of and behind the hand, in drawing units. weaponIcon sizes
// and centres from these numbers and drawWeapon places the glow with them, so changing a weapon's
// shape means changing its entry too. Either pointer may be null if the caller needs only one
// distance.
void GearPainter::weaponExtent(const GearStyle& style, double* forward, double* back) {
    // These starting values remain in force for a kind the switch does not know.
    double f = 92, b = 22;
    switch (static_cast<WeaponKind>(style.kind)) {
        case WeaponKind::Sword:
            // The blade is drawn 90 long, and 2 more leave room for its outline. Behind the hand,
            // the pommel ends at 22.5.
            f = 92;
            b = 23;
            break;
        case WeaponKind::Dagger:
            f = 56;
            // Same value as the sword, because both share one hilt.
            b = 23;
            break;
        case WeaponKind::Axe:
            f = 90;
            b = 18;
            break;
        case WeaponKind::Spear:
            f = 104;
            b = 28;
            break;
        case WeaponKind::Hammer:
            f = 96;
            b = 18;
            break;
        case WeaponKind::Staff:
            f = 100;
            b = 24;
            break;
        case WeaponKind::Bow:
            // The bow is held at its middle, so both distances are equal.
            f = 54;
            b = 54;
            break;
        case WeaponKind::Club:
            // The rounded top peaks at 79.5, just inside this value.
            f = 80;
            b = 16;
            break;
        case WeaponKind::Katana:
            f = 84;
            b = 22;
            break;
        default:
            break;
    }
    if (forward) *forward = f;
    if (back) *back = b;
}

// Draws a weapon with the hand at the current origin; callers move, turn and scale the context
// beforehand. Save and restore keep the line join and other settings from leaking to the caller.
void GearPainter::drawWeapon(cairo_t* cr, const GearStyle& s) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (s.tier >= 8) {
        // Legendary gear glows.
        double f = 0, b = 0;
        weaponExtent(s, &f, &b);
        // The halo must be painted before the weapon to lie behind it. For a sword, with 92 ahead
        // of the hand, the ellipse is centred at y = -46 and runs from -106 to 14. Tier 8 first
        // occurs in tables of five rows or more.
        Shapes::ellipse(cr, 0, -f / 2, 26, f / 2 + 14);
        Shapes::fillRadial(cr, 0, -f / 2, f / 2 + 20, s.light.withAlpha(0.55), s.light.withAlpha(0));
        cairo_new_path(cr);
    }
    switch (static_cast<WeaponKind>(s.kind)) {
        case WeaponKind::Sword:
            sword(cr, s, 90, 19);
            break;
        case WeaponKind::Dagger:
            sword(cr, s, 54, 13);
            break;
        case WeaponKind::Axe:
            axe(cr, s);
            break;
        case WeaponKind::Spear:
            spear(cr, s);
            break;
        case WeaponKind::Hammer:
            hammer(cr, s);
            break;
        case WeaponKind::Staff:
            staff(cr, s);
            break;
        case WeaponKind::Bow:
            bow(cr, s);
            break;
        case WeaponKind::Club:
            club(cr, s);
            break;
        case WeaponKind::Katana:
            katana(cr, s);
            break;
        // An unknown kind is drawn as a sword, so a weapon is always visible.
        default:
            sword(cr, s, 90, 19);
            break;
    }
    cairo_restore(cr);
}

// Draws a chest piece of width w, centred on x = 0. Layers go from the body outwards: pattern,
// belt or sash, gem, shoulder guards, then trim. Changing that order changes what covers what.
void GearPainter::drawChest(cairo_t* cr, const GearStyle& s, double w) {
    const auto kind = static_cast<ArmorKind>(s.kind);
    const double half = w / 2;
    // armorIcon repeats these two lengths to work out its scale, so both places must change
    // together.
    const double bottom = kind == ArmorKind::Robe ? 86 : 58;
    cairo_save(cr);
    // Body of the piece: a rounded trapezoid from shoulders to waist (or knees for robes).
    cairo_move_to(cr, -half + 4, 0);
    // Robes flare 6 units past the shoulder width at the hem, while other kinds narrow by 3. With
    // w = 60, the bottom edge runs from -36 to 36 for a robe and from -27 to 27 otherwise.
    cairo_curve_to(cr, -half - 2, 10, -half, bottom * 0.6, -half + (kind == ArmorKind::Robe ? -6 : 3),
                   bottom);
    cairo_line_to(cr, half - (kind == ArmorKind::Robe ? -6 : 3), bottom);
    cairo_curve_to(cr, half, bottom * 0.6, half + 2, 10, half - 4, 0);
    cairo_close_path(cr);
    if (kind == ArmorKind::Cloth || kind == ArmorKind::Robe || kind == ArmorKind::Leather)
        Shapes::fillVertical(cr, 0, bottom, s.light, s.main.darker(0.1));
    else
        metalFill(cr, s, -half, half);
    ink(cr, 3);
    cairo_new_path(cr);

    switch (kind) {
        case ArmorKind::Cloth:
            cairo_move_to(cr, -10, 0);
            cairo_line_to(cr, 0, 14);
            cairo_line_to(cr, 10, 0);
            Shapes::stroke(cr, Palette::ink(), 2.5);
            cairo_new_path(cr);
            break;
        case ArmorKind::Leather:
            // The straps cross: with w = 60, one runs from (22, 2) to (-8, 46) and the other is
            // its mirror image.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, side * (half - 8), 2);
                cairo_line_to(cr, -side * 8, bottom - 12);
            }
            Shapes::stroke(cr, s.dark, 4);
            cairo_new_path(cr);
            Shapes::roundedRect(cr, -6, 18, 12, 12, 3);
            Shapes::fill(cr, Palette::gold());
            ink(cr, 2);
            cairo_new_path(cr);
            break;
        case ArmorKind::Chain: {
            for (double y = 6; y < bottom - 6; y += 6)
                for (double x = -half + 8 + (static_cast<int>(y / 6) % 2) * 3; x < half - 6; x += 6) {
                    Shapes::ellipse(cr, x, y, 2, 2);
                    Shapes::stroke(cr, s.dark.withAlpha(0.7), 1);
                    // Clearing after each ring matters because the stroke is translucent: rings
                    // left in the path would be painted again and darken.
                    cairo_new_path(cr);
                }
            // The cloth panel is laid over the finished links, so mail shows only at the sides.
            Shapes::roundedRect(cr, -12, 4, 24, bottom - 10, 6);
            Shapes::fillVertical(cr, 4, bottom, s.accent.lighter(0.1), s.accent.darker(0.3));
            ink(cr, 2);
            cairo_new_path(cr);
            break;
        }
        case ArmorKind::Plate:
            cairo_move_to(cr, -half + 10, 24);
            cairo_curve_to(cr, -8, 32, 8, 32, half - 10, 24);
            Shapes::stroke(cr, s.dark, 2.5);
            cairo_new_path(cr);
            cairo_move_to(cr, -half + 12, 8);
            cairo_curve_to(cr, -half + 14, 18, -half + 16, 20, -half + 18, 22);
            Shapes::stroke(cr, Color::hex(0xffffff, 0.7), 3);
            cairo_new_path(cr);
            break;
        case ArmorKind::Robe:
            cairo_move_to(cr, 0, 4);
            cairo_line_to(cr, 0, bottom - 2);
            Shapes::stroke(cr, s.dark, 3);
            cairo_new_path(cr);
            cairo_move_to(cr, -half + 6, bottom - 4);
            cairo_line_to(cr, half - 6, bottom - 4);
            Shapes::stroke(cr, Palette::gold(), 4);
            cairo_new_path(cr);
            break;
        case ArmorKind::Dragon:
            for (double y = 8; y < bottom - 8; y += 9)
                for (double x = -half + 10 + (static_cast<int>(y / 9) % 2) * 5; x < half - 8; x += 10) {
                    cairo_move_to(cr, x - 5, y);
                    cairo_curve_to(cr, x - 5, y + 6, x + 5, y + 6, x + 5, y);
                    Shapes::stroke(cr, s.dark.withAlpha(0.8), 1.5);
                    cairo_new_path(cr);
                }
            break;
        default:
            break;
    }
    // Belt (robes tie a sash instead, drawn above).
    if (kind != ArmorKind::Robe) {
        cairo_rectangle(cr, -half + 2, bottom - 10, w - 4, 8);
        Shapes::fill(cr, kind == ArmorKind::Cloth ? Color::hex(0x6a4a2a) : s.dark.darker(0.2));
        ink(cr, 2);
        cairo_new_path(cr);
        Shapes::roundedRect(cr, -5, bottom - 11, 10, 10, 2);
        Shapes::fill(cr, Palette::gold());
        ink(cr, 1.5);
        cairo_new_path(cr);
    } else {
        cairo_rectangle(cr, -half + 1, 36, w - 2, 8);
        // A robe without a colour word has the accent as its main colour, so a sash in the plain
        // accent would blend into it.
        Shapes::fill(cr, s.accent.rotated(150));
        ink(cr, 2);
        cairo_new_path(cr);
    }
    // The radius grows from 4.75 at tier 3 to 6.25 at tier 9. Cloth goes without a gem at any
    // tier.
    if (s.tier >= 3 && kind != ArmorKind::Cloth) gemAt(cr, s, 0, 16, 4 + s.tier * 0.25);
    // Shoulder guards for the metal kinds.
    if (kind == ArmorKind::Plate || kind == ArmorKind::Dragon || kind == ArmorKind::Chain) {
        for (int side = -1; side <= 1; side += 2) {
            Shapes::ellipse(cr, side * (half - 2), 4, 13, 10);
            // The side is applied only to the centre, so the gradient runs left to right on both
            // guards and the light stays on the same side. With w = 60, they span -41 to -15 and
            // 15 to 41.
            metalFill(cr, s, side * (half - 2) - 13, side * (half - 2) + 13);
            ink(cr, 2.5);
            cairo_new_path(cr);
            if (kind == ArmorKind::Dragon) {
                cairo_move_to(cr, side * (half - 6), -4);
                cairo_line_to(cr, side * (half + 6), -16);
                cairo_line_to(cr, side * (half + 4), -2);
                cairo_close_path(cr);
                Shapes::fill(cr, s.light);
                ink(cr, 2);
                cairo_new_path(cr);
            }
        }
    }
    // From tier 6 a gold line follows the neckline between the body's top corners, painted last to
    // stay above the shoulder guards.
    if (s.tier >= 6) {
        cairo_move_to(cr, -half + 4, 1);
        cairo_line_to(cr, half - 4, 1);
        Shapes::stroke(cr, Palette::gold(), 3);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

// Draws one sleeve through shoulder (sx, sy), elbow (ex, ey) and wrist (wx, wy). There is no save
// here, so the round cap and join stay set on the context; a caller that minds must save around
// the call.
void GearPainter::drawSleeve(cairo_t* cr, const GearStyle& s, double sx, double sy, double ex, double ey,
                             double wx, double wy) {
    const auto kind = static_cast<ArmorKind>(s.kind);
    const double width = kind == ArmorKind::Robe ? 16 : 13;
    // Stop a little short of the wrist so the hand shows.
    const double tx = ex + (wx - ex) * 0.72, ty = ey + (wy - ey) * 0.72;
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    cairo_line_to(cr, tx, ty);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Shapes::stroke(cr, Palette::ink(), width + 5);
    const bool metal = kind == ArmorKind::Plate || kind == ArmorKind::Dragon || kind == ArmorKind::Chain;
    Shapes::stroke(cr, metal ? s.main : s.main.darker(0.05), width);
    cairo_new_path(cr);
    // A cuff at the wrist end.
    Shapes::ellipse(cr, tx, ty, width * 0.55, width * 0.55);
    Shapes::fill(cr, metal ? s.dark : s.light);
    Shapes::stroke(cr, Palette::ink(), 2);
    cairo_new_path(cr);
}

// Draws headgear around a head of radius r centred on the origin. Positions scale with r, but line
// widths are fixed. Leather and chain have no headgear and draw nothing.
void GearPainter::drawHeadgear(cairo_t* cr, const GearStyle& s, double r) {
    const auto kind = static_cast<ArmorKind>(s.kind);
    cairo_save(cr);
    switch (kind) {
        case ArmorKind::Cloth:
            // Headband with its tails flying behind.
            cairo_move_to(cr, -r * 0.94, -r * 0.36);
            cairo_curve_to(cr, -r * 0.4, -r * 0.66, r * 0.4, -r * 0.66, r * 0.94, -r * 0.36);
            Shapes::stroke(cr, Palette::ink(), 9);
            Shapes::stroke(cr, s.main, 6);
            cairo_new_path(cr);
            cairo_move_to(cr, -r * 0.92, -r * 0.38);
            cairo_curve_to(cr, -r * 1.3, -r * 0.45, -r * 1.4, -r * 0.15, -r * 1.55, -r * 0.05);
            Shapes::stroke(cr, Palette::ink(), 8);
            Shapes::stroke(cr, s.main, 5);
            cairo_new_path(cr);
            break;
        case ArmorKind::Plate:
        case ArmorKind::Dragon: {
            // The dome peaks just under one radius above the centre, and the lower edge rises
            // between the sides to leave the face open.
            cairo_move_to(cr, -r * 1.04, -r * 0.05);
            cairo_curve_to(cr, -r * 1.1, -r * 1.3, r * 1.1, -r * 1.3, r * 1.04, -r * 0.05);
            cairo_line_to(cr, r * 0.6, -r * 0.25);
            cairo_line_to(cr, -r * 0.6, -r * 0.25);
            cairo_close_path(cr);
            metalFill(cr, s, -r, r);
            ink(cr, 3);
            cairo_new_path(cr);
            if (kind == ArmorKind::Dragon) {
                for (int side = -1; side <= 1; side += 2) {
                    // Each horn is a closed shape of two curves, mirrored by side, meeting in a
                    // point at 1.25 r out and 1.5 r up.
                    cairo_move_to(cr, side * r * 0.5, -r * 0.8);
                    cairo_curve_to(cr, side * r * 0.8, -r * 1.3, side * r * 1.0, -r * 1.45, side * r * 1.25,
                                   -r * 1.5);
                    cairo_curve_to(cr, side * r * 0.9, -r * 1.1, side * r * 0.8, -r * 0.9, side * r * 0.75,
                                   -r * 0.6);
                    cairo_close_path(cr);
                    Shapes::fill(cr, Palette::cream());
                    ink(cr, 2);
                    cairo_new_path(cr);
                }
            } else {
                // The plume starts at the top of the dome and sweeps back to the left.
                cairo_move_to(cr, 0, -r * 1.0);
                cairo_curve_to(cr, -r * 0.2, -r * 1.4, -r * 0.8, -r * 1.5, -r * 1.1, -r * 1.2);
                Shapes::stroke(cr, Palette::ink(), 9);
                Shapes::stroke(cr, s.accent, 6);
                cairo_new_path(cr);
            }
            if (s.tier >= 3) gemAt(cr, s, r * 0.1, -r * 0.45, 4);
            break;
        }
        case ArmorKind::Robe:
            // A floppy wizard hat.
            cairo_move_to(cr, -r * 1.3, -r * 0.35);
            cairo_curve_to(cr, -r * 0.6, -r * 0.6, r * 0.6, -r * 0.6, r * 1.3, -r * 0.35);
            cairo_curve_to(cr, r * 0.7, -r * 0.8, r * 0.3, -r * 1.3, -r * 0.6, -r * 2.0);
            cairo_curve_to(cr, -r * 0.3, -r * 1.2, -r * 0.8, -r * 0.8, -r * 1.3, -r * 0.35);
            cairo_close_path(cr);
            Shapes::fillVertical(cr, -r * 2, -r * 0.3, s.light, s.main.darker(0.15));
            ink(cr, 3);
            cairo_new_path(cr);
            cairo_move_to(cr, -r * 1.0, -r * 0.45);
            cairo_curve_to(cr, -r * 0.4, -r * 0.62, r * 0.4, -r * 0.62, r * 1.0, -r * 0.45);
            Shapes::stroke(cr, Palette::gold(), 4);
            cairo_new_path(cr);
            break;
        default:
            break;
    }
    cairo_restore(cr);
}

// Fits a weapon into a w by h icon by its full length. Most kinds lie along the diagonal; the bow
// stands upright because it is wide as well as tall.
void GearPainter::weaponIcon(cairo_t* cr, double w, double h, const GearStyle& style) {
    double forward = 0, back = 0;
    weaponExtent(style, &forward, &back);
    const double length = forward + back;
    const bool diagonal = static_cast<WeaponKind>(style.kind) != WeaponKind::Bow;
    const double room = diagonal ? std::hypot(w, h) * 0.8 : h * 0.84;
    // In a 64 by 64 icon the diagonal is about 90.5, of which 72.4 is used. A sword is 92 + 23 =
    // 115 long, so its scale is about 0.63.
    const double scale = room / length;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    if (diagonal) cairo_rotate(cr, M_PI / 4);
    cairo_scale(cr, scale, scale);
    // Transforms act on points in reverse order, so this shift comes first. It moves the weapon's
    // middle to the origin: a sword spanning -92 to 23 shifts by 34.5 to -57.5 to 57.5. Scaling
    // and turning then happen about the icon's centre, and the 45 degree turn points the tip to
    // the upper right.
    cairo_translate(cr, 0, (forward - back) / 2);
    // Ink lines should stay about as thick as on the avatar, whatever the scale.
    drawWeapon(cr, style);
    cairo_restore(cr);
}

// Assembles an icon from sleeves, chest and, for some kinds, headgear, all laid out in chest units
// and scaled to fit.
void GearPainter::armorIcon(cairo_t* cr, double w, double h, const GearStyle& style) {
    const auto kind = static_cast<ArmorKind>(style.kind);
    const double bottom = kind == ArmorKind::Robe ? 86 : 58;
    // Cloth also has headgear in drawHeadgear, but its icon leaves it out and gets the smaller top
    // margin below.
    const bool hasHead = kind == ArmorKind::Plate || kind == ArmorKind::Dragon || kind == ArmorKind::Robe;
    const double top = hasHead ? -46 : -16;
    // The tighter of width and height decides. At 64 by 64, plate needs 58 + 46 + 14 = 118 units
    // of height, giving 0.54, while cloth needs only 88 and is limited by the width at 0.64.
    const double scale = std::min(w / 100.0, h / (bottom - top + 14));
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, scale, scale);
    // Brings the vertical middle of the piece to the icon's centre; for plate that middle is (-46
    // + 58) / 2 = 6.
    cairo_translate(cr, 0, -(top + bottom) / 2);
    // Short sleeves either side make a chest piece read as clothing.
    for (int side = -1; side <= 1; side += 2)
        drawSleeve(cr, style, side * 24, 6, side * 38, 30, side * 42, 46);
    // The chest follows the sleeves to cover their shoulder ends, and its width of 60 reaches past
    // where they start at 24 either side.
    drawChest(cr, style, 60);
    if (hasHead) {
        cairo_save(cr);
        // drawHeadgear expects the head's centre at the origin, so the inner save moves it 14
        // units above the neckline for this call only.
        cairo_translate(cr, 0, -14);
        drawHeadgear(cr, style, 22);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

}  // namespace assetgen
