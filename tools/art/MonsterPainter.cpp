/*
 * Paints a monster picture with cairo, choosing its shape, colours and trimmings by words in the
 * file name, and can also report where the face ends up. paint fills one MonsterLook, then
 * drawInsideBox has drawFigure draw it into a recording that is measured, shrunk to fit and
 * painted into the picture. drawFigure takes a special figure from ownFigure if there is one, and
 * the body plan's function otherwise. The shape functions work in a 200-unit box, painting from
 * back to front. They share the one look, so a flag set or a random number drawn early affects
 * later steps. eyes and mouth widen the face rectangle in that look, which drawInsideBox and paint
 * then map to picture coordinates.
 */
#include "tools/art/MonsterPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/common/NameRandom.h"

namespace assetgen {

namespace {

// The body outlines that drawFigure can dispatch on. Its switch names every value and has no
// default, so a new value needs a case there, and also a word in planFor's rules or a place in its
// fallback list, or it is never chosen.
enum class Plan {
    Slime,
    Beast,
    Bird,
    Bat,
    Ghost,
    Golem,
    Tree,
    Flower,
    Cactus,
    Mandrake,
    Serpent,
    Humanoid,
    Dragon,
    Insect,
    Mushroom,
    Frog,
    Turtle,
    Octopus,
    Eye,
    Fish,
    Snowman,
    Cloud,
    Flame,
    Cat,
    Demon
};

// A plain, case-sensitive substring test with no word boundaries: "elf" is found in
// "dark_elf.png", and "king" would also be found inside a longer word. Keep this in mind when
// adding a rule word or naming a picture, since one name can match several rules.
bool has(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

}  // namespace

// Everything one monster's drawing needs: colours, features and the ink width in drawing units.
struct MonsterLook {
    Plan plan = Plan::Slime;
    // skin shades a body from a blend of light at the top to a blend of dark at the bottom. accent
    // colours the trimmings, such as manes, crests, gems and fins, and eye fills the pupils.
    Color main, light, dark, accent, eye = Palette::ink();
    // paint overwrites this with a width worked out from the picture's scale before drawing
    // starts, so the figure functions should express line widths as multiples of it or add it to a
    // width, not use fixed outlines.
    double ink = 4;
    // paint multiplies this into the scale, fully for battle pictures and with a floor of 0.92 for
    // the other framings. tree also reads it, to give full-size trees glowing eyes.
    double size = 1.0;  // share of the 200-unit box the body fills
    // setFeatures derives these flags from the file name once. Some figures then switch flags
    // while they draw, for example golem sets glowEyes and flame sets angry and fangs, and the
    // change stays in the look for whatever is drawn afterwards.
    bool crown = false, horns = false, wings = false, armored = false, robe = false, skull = false;
    bool fangs = false, spots = false, tail = false, coins = false, glowEyes = false, angry = false;
    bool ghostly = false, rainbow = false, headless = false, hat = false, cape = false, pointyEars = false;
    bool longEars = false, roundEars = false, mane = false, longSnout = false;
    // serpent tests for exactly 3 and draws a single neck for any other value, so another count
    // needs new neck positions there.
    int heads = 1;
    // Where the eyes and mouth were drawn, in the 200-unit box: filled in while drawing (so mutable, as the
    // face helpers take the look read-only), for the screens that must keep text off the face.
    mutable double faceLeft = 1e9, faceTop = 1e9, faceRight = -1e9, faceBottom = -1e9;
    // The whole file name, extension included. The drawing functions search it again for details
    // that have no flag of their own, such as the plaster on big_slime or the sceptre of a king.
    std::string file;
    // paint replaces this with a generator seeded from the file name and the display name. Its
    // numbers come out in sequence, so adding, removing or reordering a draw changes the later
    // random details of the same monster.
    NameRandom rng{"", 0};
};

namespace {

using L = MonsterLook;

// Picks the body plan from the file name alone, so a monster's display name never changes its
// outline. The result is used only when ownFigure finds no special figure for the file.
Plan planFor(const std::string& f) {
    struct Rule {
        const char* word;
        Plan plan;
    };
    static const Rule rules[] = {
        {"slime", Plan::Slime},        {"kero", Plan::Frog},          {"frog", Plan::Frog},
        {"gama", Plan::Frog},          {"snowman", Plan::Snowman},    {"maneki", Plan::Cat},
        {"neko", Plan::Cat},           {"catfish", Plan::Fish},       {"fish", Plan::Fish},
        {"dragon", Plan::Dragon},      {"wyvern", Plan::Dragon},      {"bat", Plan::Bat},
        {"gargoyle", Plan::Demon},     {"bird", Plan::Bird},          {"harpy", Plan::Bird},
        {"ziz", Plan::Bird},           {"golem", Plan::Golem},        {"guardian", Plan::Golem},
        {"diamond_king", Plan::Golem}, {"treant", Plan::Tree},        {"yggdra", Plan::Tree},
        {"green_man", Plan::Tree},     {"man_eater", Plan::Flower},   {"cactus", Plan::Cactus},
        {"mandrake", Plan::Mandrake},  {"mushroom", Plan::Mushroom},  {"worm", Plan::Serpent},
        {"serpent", Plan::Serpent},    {"leviathan", Plan::Serpent},  {"mizuchi", Plan::Serpent},
        {"hydra", Plan::Serpent},      {"salamander", Plan::Serpent}, {"scorpion", Plan::Insect},
        {"spider", Plan::Insect},      {"cloud", Plan::Cloud},        {"turtle", Plan::Turtle},
        {"octopus", Plan::Octopus},    {"kraken", Plan::Octopus},     {"eye", Plan::Eye},
        {"ifrit", Plan::Flame},        {"volcan", Plan::Flame},       {"banshee", Plan::Ghost},
        {"poltergeist", Plan::Ghost},  {"ghost", Plan::Ghost},        {"demon", Plan::Demon},
        {"abyss_king", Plan::Demon},   {"chaos_avatar", Plan::Demon}, {"mammon", Plan::Demon},
        {"rabbit", Plan::Beast},       {"pup", Plan::Beast},          {"wolf", Plan::Beast},
        {"bear", Plan::Beast},         {"bull", Plan::Beast},         {"behemoth", Plan::Beast},
        {"beast", Plan::Beast},        {"fenrir", Plan::Beast},       {"sphinx", Plan::Beast},
        {"nightmare", Plan::Beast},    {"croc", Plan::Beast},         {"skeleton", Plan::Humanoid},
        {"armor", Plan::Humanoid},     {"dullahan", Plan::Humanoid},  {"lich", Plan::Humanoid},
        {"soldier", Plan::Humanoid},   {"lizard", Plan::Humanoid},    {"merman", Plan::Humanoid},
        {"elf", Plan::Humanoid},       {"witch", Plan::Humanoid},     {"queen", Plan::Humanoid},
        {"hag", Plan::Humanoid},       {"pharaoh", Plan::Humanoid},   {"count", Plan::Humanoid},
        {"baron", Plan::Humanoid},     {"doll", Plan::Humanoid},      {"emperor", Plan::Humanoid},
        {"knight", Plan::Humanoid},    {"dryad", Plan::Humanoid},
    };
    // The first rule that matches wins, so the order of the table decides names with several
    // words. "frog_knight" becomes a Frog because "frog" comes before "knight", and "ghost_knight"
    // a Ghost for the same reason.
    for (const auto& rule : rules)
        if (has(f, rule.word)) return rule.plan;
    // A separate generator, seeded by the file name and 11, so that this choice draws nothing from
    // the look's own generator and the same unknown file gets the same plan each time.
    NameRandom rng(f, 11);
    static const Plan fallback[] = {Plan::Slime, Plan::Beast,   Plan::Bird, Plan::Ghost,
                                    Plan::Golem, Plan::Serpent, Plan::Eye,  Plan::Mushroom};
    // The bounds must match the eight entries of the fallback list, indices 0 to 7. Change the 7
    // when the list grows or shrinks.
    return fallback[rng.between(0, 7)];
}

// Sets main, light, dark and accent, from the first matching word in the table or else from the
// attribute's palette. It must run after m.file and m.rng are set, because it searches the one and
// may draw from the other.
void setColors(L& m, int attribute) {
    struct Rule {
        const char* word;
        std::uint32_t main, light, dark;
    };
    static const Rule rules[] = {
        {"true_demon", 0x8a1020, 0xe04050, 0x2a0408},  {"kraken", 0x5a3a8a, 0xa88ad8, 0x24143a},
        {"elder", 0xd8883a, 0xffc070, 0x7a4010},       {"yggdra", 0xc8d850, 0xf8ffa0, 0x6a7a1a},
        {"platinum", 0xd8e0ec, 0xffffff, 0x8a94a8},    {"gold", 0xf0c040, 0xfff0a0, 0xa87a1a},
        {"koban", 0xf0c040, 0xfff0a0, 0xa87a1a},       {"maneki", 0xfff4e8, 0xffffff, 0xc0a890},
        {"mammon", 0xf0c040, 0xfff0a0, 0x8a5a1a},      {"millionaire", 0xf0c040, 0xfff0a0, 0xa87a1a},
        {"diamond", 0x9ae8f8, 0xf0ffff, 0x4aa0c0},     {"jewel", 0x5ad8b0, 0xd0fff0, 0x2a8a70},
        {"crimson", 0xc8283a, 0xff7a80, 0x6a1020},     {"skeleton", 0xf0ead8, 0xffffff, 0xa89a80},
        {"lich", 0x6a4a9a, 0xb8a0e8, 0x30204a},        {"empty_armor", 0x9aa0aa, 0xd6dbe2, 0x5a606c},
        {"ghost", 0xc8d8f0, 0xffffff, 0x7a8aa8},       {"banshee", 0xd0e0f0, 0xffffff, 0x7a8aa8},
        {"poltergeist", 0xb08a5a, 0xe0c090, 0x6a4a2a}, {"void", 0x3a2050, 0x8a60b0, 0x140a20},
        {"abyss", 0x3a2a5a, 0x7a60a8, 0x140a24},       {"chaos", 0x4a1a4a, 0xb05ab0, 0x1a0a1a},
        {"nightmare", 0x2a2a4a, 0x6a6aa0, 0x0a0a1a},   {"demon_lord", 0x5a2a6a, 0xa060c0, 0x200a2a},
        {"arch_demon", 0x8a2030, 0xe06070, 0x3a0a10},  {"poison", 0x9a5ac0, 0xd8a0f0, 0x4a2a6a},
        {"bog", 0x6a7a3a, 0xa8b86a, 0x3a4420},         {"swamp", 0x5a8a5a, 0x9ac89a, 0x2a4a2a},
        {"sand", 0xd8a860, 0xf8dca0, 0x8a6030},        {"lava", 0xd8502a, 0xffa040, 0x5a1a10},
        {"snow", 0xf4f8ff, 0xffffff, 0x9ab0d0},        {"ice", 0x8ad0f0, 0xe0f8ff, 0x3a7aa8},
        {"frost", 0x9ad8f8, 0xf0ffff, 0x4a8ab8},       {"blizzard", 0x8ac8f0, 0xf0ffff, 0x3a6a9a},
        {"rainbow", 0xf080c0, 0xfff0ff, 0x8a4a8a},     {"dark_elf", 0x6a5a9a, 0xa898d8, 0x2a2050},
        {"gargoyle", 0x8a8a9a, 0xc0c0d0, 0x4a4a5a},    {"pharaoh", 0xe8c060, 0xfff0b0, 0x8a6a2a},
        {"sphinx", 0xe0b060, 0xffe0a0, 0x8a6030},      {"witch", 0x6a4aa0, 0xb09ae0, 0x2a1a4a},
    };
    // More specific words stand before general ones where both could match. "true_demon_lord"
    // takes the colours of "true_demon", since that row is reached before "demon_lord". A name
    // found here keeps its fixed body colours whatever the attribute is, and the attribute shows
    // only in the accent.
    for (const auto& rule : rules) {
        if (has(m.file, rule.word)) {
            m.main = Color::hex(rule.main);
            m.light = Color::hex(rule.light);
            m.dark = Color::hex(rule.dark);
            m.accent = Palette::attribute(attribute);
            return;
        }
    }
    // The attribute's family, turned a little per monster so neighbours differ.
    const double turn = m.rng.range(-22, 22);
    // All three body shades get the same turn so that they stay a matching set, while the accent
    // is turned 160 further to stand out against them. This path uses up one random number, which
    // the table path does not, so moving a monster into or out of the table also shifts its later
    // random details.
    m.main = Palette::attribute(attribute).rotated(turn);
    m.light = Palette::attributeLight(attribute).rotated(turn);
    m.dark = Palette::attributeDark(attribute).rotated(turn);
    m.accent = Palette::attributeLight(attribute).rotated(turn + 160);
}

// Turns the words of the file name into flags and a size. Each flag is tested on its own, so a
// name can collect many of them: a "demon_lord" gets a crown, horns, wings, glowing eyes, an angry
// look, a tail and a cape. Whether a flag shows depends on the figure drawn, as each function
// reads just the flags it knows.
void setFeatures(L& m, bool boss) {
    const std::string& f = m.file;
    m.crown = has(f, "king") || has(f, "queen") || has(f, "emperor") || has(f, "lord") || has(f, "daimyo") ||
              has(f, "lich");
    m.horns = has(f, "rabbit") || has(f, "bull") || has(f, "behemoth") || has(f, "demon") ||
              has(f, "gargoyle") || has(f, "chaos") || has(f, "abyss") || has(f, "dragon") ||
              has(f, "nightmare") || has(f, "mammon");
    // Dragons get wings unless the name also has "jewel"; a jewel dragon is then drawn wingless by
    // dragon, with sparkles from the spots flag instead.
    m.wings = has(f, "gargoyle") || has(f, "demon") || has(f, "harpy") || has(f, "abyss") ||
              has(f, "mammon") || has(f, "chaos_avatar") || (has(f, "dragon") && !has(f, "jewel")) ||
              has(f, "wyvern");
    m.armored =
        has(f, "knight") || has(f, "armor") || has(f, "soldier") || has(f, "dullahan") || has(f, "guardian");
    m.robe = has(f, "lich") || has(f, "witch") || has(f, "queen") || has(f, "hag") || has(f, "pharaoh") ||
             has(f, "emperor") || has(f, "elf");
    m.skull = has(f, "skeleton") || has(f, "lich");
    m.fangs = has(f, "kraken") || has(f, "wolf") || has(f, "fenrir") || has(f, "croc") || has(f, "count") ||
              has(f, "bear") || has(f, "beast") || has(f, "dragon") || has(f, "man_eater") ||
              has(f, "worm") || has(f, "serpent") || has(f, "leviathan") || has(f, "behemoth");
    m.spots = has(f, "mushroom") || has(f, "pup") || has(f, "salamander") || has(f, "jewel");
    m.coins =
        has(f, "gold") || has(f, "millionaire") || has(f, "mammon") || has(f, "koban") || has(f, "maneki");
    m.glowEyes = has(f, "empty_armor") || has(f, "ghost_knight") || has(f, "lich") || has(f, "golem") ||
                 has(f, "void") || has(f, "nightmare") || has(f, "abyss") || has(f, "chaos") ||
                 has(f, "demon") || has(f, "guardian") || has(f, "gargoyle");
    m.angry = boss || has(f, "big_slime") || has(f, "kraken") || has(f, "wolf") || has(f, "bull") ||
              has(f, "demon") || has(f, "rampage") || has(f, "fire") || has(f, "crimson");
    m.ghostly = has(f, "ghost") || has(f, "banshee") || has(f, "empty_armor");
    m.rainbow = has(f, "rainbow");
    // humanoid then skips the whole head, including eyes and mouth, so a figure drawn that way
    // records no face and MonsterPainter::face returns an empty box for it.
    m.headless = has(f, "dullahan") || has(f, "empty_armor");
    m.hat = has(f, "witch") || has(f, "hag") || has(f, "baron");
    m.cape = has(f, "count") || has(f, "emperor") || has(f, "baron") || has(f, "demon_lord");
    m.pointyEars = has(f, "elf") || has(f, "wolf") || has(f, "fenrir") || has(f, "count") ||
                   has(f, "sphinx") || has(f, "maneki") || has(f, "jewel_pup");
    m.longEars = has(f, "rabbit");
    m.roundEars = has(f, "bear");
    m.mane = has(f, "sphinx") || has(f, "nightmare") || has(f, "fenrir") || has(f, "behemoth");
    m.longSnout =
        has(f, "croc") || has(f, "wolf") || has(f, "fenrir") || has(f, "nightmare") || has(f, "lizard");
    m.tail =
        has(f, "lizard") || has(f, "salamander") || has(f, "scorpion") || has(f, "demon") || has(f, "croc");
    m.heads = has(f, "hydra") ? 3 : 1;
    // Small things are drawn small and big things big, so size tells rank in battle.
    m.size = 0.82;
    // The size tests run in order and the later one overrides: a name with both "big" and "pup"
    // ends at 0.66, not 1.0. Names that match neither test keep 0.82.
    if (has(f, "big") || has(f, "king") || has(f, "lord") || has(f, "behemoth") || has(f, "ancient") ||
        has(f, "leviathan") || has(f, "kraken") || has(f, "yggdra") || has(f, "dai_") || has(f, "chaos") ||
        has(f, "abyss") || has(f, "true_"))
        m.size = 1.0;
    // The plain slime is compared as a whole name, because a search for "slime" would also shrink
    // the king, the gold one and the rest of that family.
    if (has(f, "pup") || has(f, "rabbit") || has(f, "bat") || has(f, "doll") || f == "slime.png" ||
        has(f, "mushroom") || has(f, "mandrake"))
        m.size = 0.66;
    // A boss is drawn one step larger without leaving the box: 0.82 becomes 0.92, 0.66 becomes
    // 0.76, and 1.0 stays at 1.0.
    if (boss) m.size = std::min(1.0, m.size + 0.1);
}

// --- drawing helpers in the 200-unit box, ground at y = 196 ---

void inkIt(cairo_t* cr, const L& m, double factor = 1.0) {
    // Strokes the current path in ink and keeps the path, so the caller has to clear it with
    // cairo_new_path. Otherwise the next shape would be added to this one and both would be filled
    // and stroked together. factor thins the line for small parts such as teeth and coins.
    Shapes::setColor(cr, Palette::ink());
    cairo_set_line_width(cr, m.ink * factor);
    cairo_stroke_preserve(cr);
}

// Fills, outlines and then drops the current path, in that order, so that the ink lies over the
// edge of the fill. It relies on Shapes::fill leaving the path in place for the stroke.
void inkedPath(cairo_t* cr, const L& m, const Color& c) {
    Shapes::fill(cr, c);
    inkIt(cr, m);
    cairo_new_path(cr);
}

// Paints the current path as body: shaded from y0 to y1, outlined and cleared. The two heights are
// normally the top and bottom of the part, so that each part gets the full range from light to
// dark. To paint something in other colours with the same shading, pass a copy of the look with
// changed main, light and dark.
void skin(cairo_t* cr, const L& m, double y0, double y1) {
    // A rainbow look ignores main, light and dark altogether, which is why copies used for bark or
    // cloth turn the flag off.
    if (m.rainbow) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
        const std::uint32_t hues[] = {0xff7a9a, 0xffc06a, 0xfff07a, 0x8ae88a, 0x7ac8ff, 0xb08aff};
        for (int i = 0; i < 6; ++i) {
            const Color c = Color::hex(hues[i]);
            // Six colours need stops at 0, 0.2, 0.4, 0.6, 0.8 and 1, hence the division by 5.
            // Beyond y0 and y1 cairo goes on with the end colours, so a part that reaches past the
            // range is still filled.
            cairo_pattern_add_color_stop_rgba(p, i / 5.0, c.r, c.g, c.b, 1);
        }
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern while it is the source, so this gives
        // up just the reference made here.
        cairo_pattern_destroy(p);
    } else {
        Shapes::fillVertical(cr, y0, y1, m.light.mix(m.main, 0.35).withAlpha(m.ghostly ? 0.8 : 1),
                             m.main.mix(m.dark, 0.45).withAlpha(m.ghostly ? 0.8 : 1));
    }
    inkIt(cr, m);
    cairo_new_path(cr);
}

// A translucent white highlight without an outline. Call it after skin, or the body would cover
// it.
void shine(cairo_t* cr, double x, double y, double rx, double ry) {
    Shapes::ellipse(cr, x, y, rx, ry);
    Shapes::fill(cr, Color::hex(0xffffff, 0.45));
    cairo_new_path(cr);
}

// A pair of eyes looking left; r is the eye height.
// Widens the recorded face to the rectangle (x0, y0)-(x1, y1) of the current drawing space.
void noteFace(cairo_t* cr, const L& m, double x0, double y0, double x1, double y1) {
    // All four corners are converted, because the current space may be rotated or squashed, as for
    // the head of howlingWolf or the body of slime; two opposite corners would not bound a turned
    // rectangle. The context is the recording's, which starts untransformed, so device coordinates
    // here are the coordinates of the 200-unit box.
    for (double x : {x0, x1})
        for (double y : {y0, y1}) {
            double dx = x, dy = y;
            cairo_user_to_device(cr, &dx, &dy);
            m.faceLeft = std::min(m.faceLeft, dx);
            m.faceRight = std::max(m.faceRight, dx);
            m.faceTop = std::min(m.faceTop, dy);
            m.faceBottom = std::max(m.faceBottom, dy);
        }
}

// Draws one or two eyes and records their area as part of the face. cx is the middle of the pair
// and gap the distance between the two centres; with count 1 the eye sits on cx and callers pass a
// gap of 0. Always hand over the real look, not a recoloured copy, since the face is recorded in
// the look passed in.
void eyes(cairo_t* cr, const L& m, double cx, double cy, double r, double gap, int count = 2) {
    // The area reaches 1.6 r upwards to take in the angry brows, which rise to 1.55 r. For the
    // slime's eyes at (86, 146) with r = 12 and gap 38, it spans x 55 to 117 and y 126.8 to 158
    // before the slime's own stretching.
    noteFace(cr, m, cx - gap / 2 - r, cy - r * 1.6, cx + gap / 2 + r, cy + r);
    for (int i = 0; i < count; ++i) {
        const double x = cx + (count == 1 ? 0 : (i == 0 ? -gap / 2 : gap / 2));
        // Glowing eyes are a soft halo with a bright core. The continue skips pupils and brows, so
        // angry has no effect on the eyes of a look that glows.
        if (m.glowEyes) {
            Shapes::ellipse(cr, x, cy, r * 0.8, r * 0.55);
            Shapes::fillRadial(cr, x, cy, r * 1.4, Color::hex(0xfff6a0), Color::hex(0xff5a2a, 0.0));
            cairo_new_path(cr);
            Shapes::ellipse(cr, x, cy, r * 0.5, r * 0.32);
            Shapes::fill(cr, Color::hex(0xfff6d0));
            cairo_new_path(cr);
            continue;
        }
        Shapes::ellipse(cr, x, cy, r * 0.62, r);
        Shapes::fill(cr, Palette::white());
        inkIt(cr, m, 0.7);
        cairo_new_path(cr);
        // The pupil is shifted left by 0.22 r, which makes the monsters look to the left, and the
        // small glint goes on last, on top of it.
        Shapes::ellipse(cr, x - r * 0.22, cy + r * 0.1, r * 0.38, r * 0.6);
        Shapes::fill(cr, m.eye);
        cairo_new_path(cr);
        Shapes::ellipse(cr, x - r * 0.3, cy - r * 0.15, r * 0.14, r * 0.18);
        Shapes::fill(cr, Palette::white());
        cairo_new_path(cr);
        if (m.angry) {
            // Brows slant down towards the middle of the face.
            const double outer = -r * 1.55, inner = -r * 1.05;
            const bool left = count == 2 && i == 0, right = count == 2 && i == 1;
            // With r = 12 the left brow runs from 18.6 above the eye's centre at its left end to
            // 12.6 at its right end, and the right brow mirrors it. A single eye has no middle to
            // slant towards, so both ends use the outer height and the brow is level.
            cairo_move_to(cr, x - r * 0.8, cy + (left ? outer : right ? inner : outer));
            cairo_line_to(cr, x + r * 0.8, cy + (left ? inner : right ? outer : outer));
            Shapes::stroke(cr, Palette::ink(), m.ink * 1.1);
            cairo_new_path(cr);
        }
    }
}

// Draws the mouth with its corners at cy and its curve hanging below, and adds it to the face
// area. w is the full width; the area allows 0.45 w downwards, which is where the control points
// of the open mouth lie, so the curve itself stays inside it.
void mouth(cairo_t* cr, const L& m, double cx, double cy, double w) {
    noteFace(cr, m, cx - w / 2, cy - 2, cx + w / 2, cy + w * 0.45);
    // The fangs flag switches from a simple smile line to an open red mouth with two teeth.
    // Figures that should show teeth whatever their name says set the flag just before calling
    // this.
    if (m.fangs) {
        cairo_move_to(cr, cx - w / 2, cy);
        cairo_curve_to(cr, cx - w / 4, cy + w * 0.45, cx + w / 4, cy + w * 0.45, cx + w / 2, cy);
        cairo_close_path(cr);
        Shapes::fill(cr, Color::hex(0x8a1a2a));
        inkIt(cr, m, 0.8);
        cairo_new_path(cr);
        for (double fx : {cx - w * 0.28, cx + w * 0.28}) {
            cairo_move_to(cr, fx - w * 0.09, cy + 0.5);
            cairo_line_to(cr, fx, cy + w * 0.26);
            cairo_line_to(cr, fx + w * 0.09, cy + 0.5);
            cairo_close_path(cr);
            Shapes::fill(cr, Palette::white());
            inkIt(cr, m, 0.5);
            cairo_new_path(cr);
        }
        return;
    }
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_curve_to(cr, cx - w / 4, cy + w * 0.3, cx + w / 4, cy + w * 0.3, cx + w / 2, cy);
    Shapes::stroke(cr, Palette::ink(), m.ink * 0.9);
    cairo_new_path(cr);
}

// baseY is the lower edge, and the points rise above it: the outer ones 0.45 w and the middle one
// 0.55 w. Callers place baseY a little below the top of the head so that the crown sits on it
// without a gap.
void crown(cairo_t* cr, const L& m, double cx, double baseY, double w) {
    cairo_move_to(cr, cx - w / 2, baseY);
    cairo_line_to(cr, cx - w / 2, baseY - w * 0.45);
    cairo_line_to(cr, cx - w / 4, baseY - w * 0.22);
    cairo_line_to(cr, cx, baseY - w * 0.55);
    cairo_line_to(cr, cx + w / 4, baseY - w * 0.22);
    cairo_line_to(cr, cx + w / 2, baseY - w * 0.45);
    cairo_line_to(cr, cx + w / 2, baseY);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, baseY - w * 0.55, baseY, Palette::gold().lighter(0.4), Palette::goldDark());
    inkIt(cr, m);
    cairo_new_path(cr);
    Shapes::ellipse(cr, cx, baseY - w * 0.15, w * 0.08, w * 0.08);
    Shapes::fill(cr, Palette::red());
    cairo_new_path(cr);
}

// Draws a curved horn from a base centred on (x, y) to a tip at (x + lean, y - len), so a negative
// lean bends it left. For beast's horn at (62, 70) with length 34 and lean -10, the base runs from
// about 54.5 to 69.5 and the tip is at (52, 36).
void horn(cairo_t* cr, const L& m, double x, double y, double len, double lean) {
    cairo_move_to(cr, x - len * 0.22, y);
    cairo_curve_to(cr, x - len * 0.2 + lean * 0.3, y - len * 0.6, x + lean * 0.7, y - len * 0.9, x + lean,
                   y - len);
    cairo_curve_to(cr, x + lean * 0.4, y - len * 0.6, x + len * 0.22, y - len * 0.3, x + len * 0.22, y);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, y - len, y, Palette::cream(), Palette::paper().darker(0.3));
    inkIt(cr, m, 0.8);
    cairo_new_path(cr);
}

// Draws a wing with its root at (x, y) and its tip at span to the side and 0.55 span up; left
// mirrors it. A right wing at (120, 110) with span 74 has its tip at (194, 69.3). From the tip the
// lower edge goes back to the root in three steps, as straight feather notches or as the scallops
// of a skin wing.
void wing(cairo_t* cr, const L& m, double x, double y, double span, bool left, bool feathered) {
    const double d = left ? -1 : 1;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + d * span * 0.3, y - span * 0.7, x + d * span * 0.8, y - span * 0.8, x + d * span,
                   y - span * 0.55);
    if (feathered) {
        for (int i = 0; i < 3; ++i) {
            const double t = (i + 1) / 3.0;
            cairo_line_to(cr, x + d * span * (1 - t * 0.45), y - span * (0.55 - t * 0.55) + span * 0.12);
            cairo_line_to(cr, x + d * span * (0.9 - t * 0.45), y - span * (0.5 - t * 0.5));
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            const double t = (i + 1) / 3.0;
            const double px = x + d * span * (1 - t * 0.7), py = y - span * (0.55 - t * 0.5);
            cairo_curve_to(cr, px + d * span * 0.12, py - span * 0.05, px + d * span * 0.05, py + span * 0.12,
                           px, py + span * 0.08);
        }
    }
    cairo_line_to(cr, x, y + span * 0.1);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, y - span, y, m.main.mix(m.dark, 0.3), m.dark);
    inkIt(cr, m);
    cairo_new_path(cr);
}

// Seven coins in a row, 14 apart, with the second and fifth raised by 8 to look piled. Around cx =
// 100 their centres run from 58 to 142, give or take the random 3. Each call takes seven numbers
// from the look's generator, which is why the look is not const here.
void coinPile(cairo_t* cr, L& m, double cx, double ground) {
    for (int i = 0; i < 7; ++i) {
        const double x = cx + (i - 3) * 14 + m.rng.range(-3, 3), y = ground - 4 - (i % 3 == 1 ? 8 : 0);
        Shapes::ellipse(cr, x, y, 10, 5);
        Shapes::fillVertical(cr, y - 5, y + 5, Palette::gold().lighter(0.4), Palette::goldDark());
        inkIt(cr, m, 0.5);
        cairo_new_path(cr);
    }
}

// A straight bar with an outline, made by stroking the same line twice: first in ink, wider by
// m.ink, then in colour. A bar of width 9 with ink 4 is 13 wide in ink, leaving 2 units of outline
// on each side. Tails, limbs and necks elsewhere use the same two strokes.
void pole(cairo_t* cr, const L& m, double x0, double y0, double x1, double y1, double width, const Color& c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Shapes::stroke(cr, Palette::ink(), width + m.ink);
    Shapes::stroke(cr, c, width);
    cairo_new_path(cr);
}

// w is the full width, so shadow(cr, 100, 150) covers x 25 to 175. The height is fixed at y 194,
// the level of the feet, and it has to be drawn before the body that stands on it.
void shadow(cairo_t* cr, double cx, double w) {
    Shapes::ellipse(cr, cx, 194, w / 2, 5);
    Shapes::fill(cr, Color::hex(0x000000, 0.25));
    cairo_new_path(cr);
}

// --- body plans ---

// Each slime keeps the family's drop but not its outline: proportions, and what it wears or carries.
struct SlimeBuild {
    double wide = 1, tall = 1;
};

// Stretch factors for the common drop shape, chosen by the first matching word. "king" is tested
// before "gold", so a name with both gets the king's proportions. Names without any of the words
// keep the plain drop, 1 by 1.
SlimeBuild slimeBuild(const std::string& f) {
    if (has(f, "big_slime")) return {1.06, 0.86};
    if (has(f, "water")) return {0.74, 1.0};
    if (has(f, "king")) return {1.0, 0.72};
    if (has(f, "millionaire")) return {0.86, 0.7};
    if (has(f, "platinum")) return {0.9, 0.8};
    if (has(f, "gold")) return {1.12, 0.62};
    return {};
}

// Expects m to be the slime's look, so that loose drops are shaded like the body they belong to.
// The point is 1.8 r above the centre and the round end r below it.
void droplet(cairo_t* cr, const L& m, double x, double y, double r) {
    cairo_move_to(cr, x, y - r * 1.8);
    cairo_curve_to(cr, x + r * 1.3, y - r * 0.2, x + r, y + r, x, y + r);
    cairo_curve_to(cr, x - r, y + r, x - r * 1.3, y - r * 0.2, x, y - r * 1.8);
    skin(cr, m, y - r * 1.8, y + r);
}

// Tube and brim are added to one path and filled together; the winding rule makes their overlap
// solid rather than a hole. The red band follows as a separate fill, because inkedPath has already
// cleared the path.
void topHat(cairo_t* cr, const L& m, double cx, double baseY, double w) {
    Shapes::roundedRect(cr, cx - w * 0.32, baseY - w * 0.8, w * 0.64, w * 0.78, 4);
    Shapes::roundedRect(cr, cx - w * 0.55, baseY - w * 0.1, w * 1.1, w * 0.14, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    inkedPath(cr, m, Palette::ink().lighter(0.15));
    cairo_rectangle(cr, cx - w * 0.32, baseY - w * 0.3, w * 0.64, w * 0.12);
    Shapes::fill(cr, Palette::red());
    cairo_new_path(cr);
}

// The bag stands on ground and is about twice r tall. The tie round its neck is a short gold pole
// drawn last, over the gathered top.
void moneyBag(cairo_t* cr, const L& m, double cx, double ground, double r) {
    cairo_move_to(cr, cx - r * 0.3, ground - r * 1.9);
    cairo_curve_to(cr, cx - r * 1.3, ground - r * 1.2, cx - r * 1.2, ground, cx, ground);
    cairo_curve_to(cr, cx + r * 1.2, ground, cx + r * 1.3, ground - r * 1.2, cx + r * 0.3, ground - r * 1.9);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, ground - r * 2, ground, Color::hex(0xe8c890), Color::hex(0xa8804a));
    inkIt(cr, m);
    cairo_new_path(cr);
    pole(cr, m, cx - r * 0.5, ground - r * 1.9, cx + r * 0.5, ground - r * 2.1, 5, Palette::gold());
}

// Called before the body, so that the drop covers whatever it overlaps here. Its counterpart
// slimeExtrasInFront runs after everything else.
void slimeExtrasBehind(cairo_t* cr, L& m) {
    if (has(m.file, "king")) {
        // A sceptre planted beside it.
        pole(cr, m, 176, 194, 182, 40, 8, Palette::goldDark());
        Shapes::star(cr, 182, 34, 20, 9, 5);
        inkedPath(cr, m, Palette::gold().lighter(0.3));
    }
}

// Adds what a slime wears or carries. top is the height of the drop's tip after stretching, and
// the hat, spikes and coin are placed from it so that they sit on both flat and tall slimes. The
// drawing space is no longer stretched by then, so these extras keep their own proportions.
void slimeExtrasInFront(cairo_t* cr, L& m, double top) {
    const std::string& f = m.file;
    if (has(f, "water")) {
        droplet(cr, m, 30, 110, 12);
        droplet(cr, m, 168, 70, 9);
    } else if (has(f, "millionaire")) {
        topHat(cr, m, 104, top + 14, 56);
        moneyBag(cr, m, 28, 194, 24);
    } else if (has(f, "platinum")) {
        // A crest of crystal spikes.
        for (int i = 0; i < 5; ++i) {
            // Gives five spikes at x 52, 76, 100, 124 and 148 with heights 44, 70, 96, 70 and 44,
            // a symmetrical crest. Their bases lie 40 below the tip of the drop, on its shoulders,
            // so that no gap shows at the sides.
            const double x = 52 + i * 24, h = i == 2 ? 96 : (i % 2 ? 70 : 44);
            cairo_move_to(cr, x - 10, top + 40);
            cairo_line_to(cr, x, top + 40 - h);
            cairo_line_to(cr, x + 10, top + 40);
            cairo_close_path(cr);
            inkedPath(cr, m, m.light);
        }
    } else if (has(f, "gold") && !has(f, "king")) {
        // One big coin balanced on its head.
        Shapes::ellipse(cr, 100, top - 20, 28, 28);
        // The coin is 56 across and reaches down to 8 below the drop's tip, so it overlaps the
        // head and appears to rest on it. A gold king is left out because his crown is already
        // there.
        Shapes::fillVertical(cr, top - 48, top + 8, Palette::gold().lighter(0.4), Palette::goldDark());
        inkIt(cr, m);
        cairo_new_path(cr);
    }
}

// Draws the drop, then its face, then what sits on it. Body, eyes, mouth and plaster are drawn in
// a stretched space so that they squash together, while crown, coins and extras are drawn
// afterwards in the plain one.
void slime(cairo_t* cr, L& m) {
    // The boss of the first meadow: squat and wide, with a bandaged bump, so even its icon is its own.
    const bool big = has(m.file, "big_slime");
    shadow(cr, 100, big ? 186 : 150);
    slimeExtrasBehind(cr, m);
    cairo_save(cr);
    const SlimeBuild build = slimeBuild(m.file);
    // Moves the point (100, 196) to the origin, stretches, and moves it back, so the slime grows
    // or shrinks from the middle of its base and stays on the ground at any height.
    cairo_translate(cr, 100, 196);
    cairo_scale(cr, build.wide, build.tall);
    cairo_translate(cr, -100, -196);
    // A soft drop: wide round belly, a little curl of a tip on top.
    cairo_move_to(cr, 30, 192);
    cairo_curve_to(cr, 6, 190, 10, 128, 52, 100);
    cairo_curve_to(cr, 72, 86, 84, 74, 92, 58);
    cairo_curve_to(cr, 96, 52, 104, 50, 106, 58);
    cairo_curve_to(cr, 114, 76, 128, 88, 148, 100);
    cairo_curve_to(cr, 190, 128, 194, 190, 170, 192);
    cairo_close_path(cr);
    skin(cr, m, 56, 192);
    shine(cr, 64, 122, 14, 9);
    shine(cr, 84, 104, 5, 4);
    // Recorded through the stretched space, so the stored face matches the eyes as they are seen
    // and not the coordinates written here.
    eyes(cr, m, 86, 146, 12, 38);
    mouth(cr, m, 86, 168, 22);
    if (big) {
        // A sticking plaster across the top: a veteran of many beginners' first swings.
        cairo_save(cr);
        cairo_translate(cr, 122, 96);
        cairo_rotate(cr, 0.5);
        Shapes::roundedRect(cr, -22, -7, 44, 14, 6);
        inkedPath(cr, m, Color::hex(0xf4d7b0));
        cairo_rectangle(cr, -6, -7, 12, 14);
        Shapes::fill(cr, Color::hex(0xe0b888));
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // The tip of the unstretched drop is at about y 52, that is 144 above the ground line. A king
    // with tall = 0.72 is 103.7 high, so his tip comes to y 92.3 and the crown is set 12 below
    // that.
    const double top = 196 - (196 - 52) * build.tall;
    if (m.crown) crown(cr, m, 100, top + 12, 52);
    if (m.coins) coinPile(cr, m, 100, 196);
    slimeExtrasInFront(cr, m, top);
}

// A four-legged animal seen from the side, with its head to the left. The order gives the depth:
// tail, hind legs, body, mane, front legs, horns and ears, then the head over their roots, and the
// face last. chargingBull, behemoth and chimera call this and add their own parts around it.
void beast(cairo_t* cr, L& m) {
    shadow(cr, 104, 150);
    // Doubles as a switch and a length: 0 means no snout at all, otherwise it sets how far the
    // muzzle reaches left. With 26 the muzzle runs from x 14.4 to 64.8.
    const double snout = m.longSnout ? 26 : 0;
    // Tail, back legs, body, front legs, head.
    cairo_move_to(cr, 168, 118);
    cairo_curve_to(cr, 190, 100, 192, 80, 180, 70);
    Shapes::stroke(cr, Palette::ink(), 16 + m.ink);
    Shapes::stroke(cr, m.main, 16);
    cairo_new_path(cr);
    for (double x : {150.0, 128.0}) {
        Shapes::roundedRect(cr, x - 11, 140, 22, 54, 10);
        skin(cr, m, 140, 194);
    }
    Shapes::ellipse(cr, 118, 128, 62, 38);
    skin(cr, m, 90, 166);
    if (m.mane) {
        Shapes::ellipse(cr, 70, 104, 40, 44);
        Shapes::fillVertical(cr, 60, 148, m.accent.darker(0.1), m.accent.darker(0.5));
        inkIt(cr, m);
        cairo_new_path(cr);
    }
    for (double x : {92.0, 70.0}) {
        Shapes::roundedRect(cr, x - 11, 142, 22, 52, 10);
        skin(cr, m, 142, 194);
    }
    if (m.horns) {
        horn(cr, m, 62, 70, 34, -10);
        horn(cr, m, 84, 66, 30, 12);
    }
    if (m.longEars) {
        for (double x : {64.0, 82.0}) {
            Shapes::ellipse(cr, x, 44, 9, 28);
            skin(cr, m, 16, 72);
        }
    }
    if (m.pointyEars || m.roundEars) {
        for (double x : {58.0, 86.0}) {
            // Both kinds share one skin call, and round ears win if a name asks for both.
            if (m.roundEars)
                Shapes::ellipse(cr, x, 68, 12, 12);
            else {
                cairo_move_to(cr, x - 12, 78);
                cairo_line_to(cr, x - 4, 50);
                cairo_line_to(cr, x + 10, 76);
                cairo_close_path(cr);
            }
            skin(cr, m, 50, 80);
        }
    }
    Shapes::ellipse(cr, 72, 100, 34, 30);
    skin(cr, m, 70, 130);
    if (snout > 0) {
        Shapes::roundedRect(cr, 30 - snout * 0.6, 100, 40 + snout * 0.4, 26, 12);
        skin(cr, m, 100, 126);
        Shapes::ellipse(cr, 32 - snout * 0.6, 106, 4, 3);
        Shapes::fill(cr, Palette::ink());
        cairo_new_path(cr);
    }
    eyes(cr, m, 66, 92, 9, 26);
    // On a snout the mouth moves left to x 38.2 so that it sits on the muzzle; without one it
    // stays at 62 under the eyes.
    mouth(cr, m, snout > 0 ? 46 - snout * 0.3 : 62, 116, 20);
    if (m.spots)
        for (int i = 0; i < 4; ++i) {
            Shapes::ellipse(cr, 110 + i * 14, 112 + (i % 2) * 16, 6, 5);
            Shapes::fill(cr, m.light.withAlpha(0.8));
            cairo_new_path(cr);
        }
}

// Serves both Plan::Bird and Plan::Bat. The bat hangs higher and has no legs or ground shadow, so
// it reads as flying. It has ears and a mouth where the bird has a beak and a crest.
void bird(cairo_t* cr, L& m, bool bat) {
    const double cy = bat ? 96 : 110;
    wing(cr, m, 120, cy, 74, false, !bat);
    if (!bat) {
        for (double x : {92.0, 112.0}) {
            cairo_move_to(cr, x, cy + 36);
            cairo_line_to(cr, x, 186);
            cairo_move_to(cr, x - 8, 192);
            cairo_line_to(cr, x, 186);
            cairo_line_to(cr, x + 8, 192);
            Shapes::stroke(cr, Palette::ink(), 7);
            Shapes::stroke(cr, Palette::gold(), 4);
            cairo_new_path(cr);
        }
        shadow(cr, 102, 70);
    }
    Shapes::ellipse(cr, 104, cy + 8, 40, 36);
    skin(cr, m, cy - 30, cy + 44);
    Shapes::ellipse(cr, 100, cy + 20, 22, 18);
    Shapes::fill(cr, m.light.withAlpha(0.7));
    cairo_new_path(cr);
    if (bat) {
        for (double x : {84.0, 112.0}) {
            cairo_move_to(cr, x - 10, cy - 20);
            cairo_line_to(cr, x, cy - 50);
            cairo_line_to(cr, x + 10, cy - 22);
            cairo_close_path(cr);
            skin(cr, m, cy - 50, cy - 20);
        }
        eyes(cr, m, 94, cy, 9, 24);
        // Has to be set before mouth, which reads it to choose between teeth and a smile. The bird
        // needs neither, as its beak is drawn by hand.
        m.fangs = true;
        mouth(cr, m, 94, cy + 16, 16);
    } else {
        cairo_move_to(cr, 66, cy - 6);
        cairo_line_to(cr, 40, cy + 4);
        cairo_line_to(cr, 66, cy + 12);
        cairo_close_path(cr);
        Shapes::fill(cr, Palette::gold());
        inkIt(cr, m);
        cairo_new_path(cr);
        eyes(cr, m, 84, cy - 8, 9, 24);
        // Crest.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 96 + i * 8, cy - 26);
            cairo_curve_to(cr, 96 + i * 10, cy - 44, 104 + i * 12, cy - 50, 110 + i * 14, cy - 48);
            Shapes::stroke(cr, Palette::ink(), 8);
            Shapes::stroke(cr, m.accent, 5);
            cairo_new_path(cr);
        }
    }
    // The near wing comes last so that it lies over the body, while the far one was drawn first
    // and is partly hidden by it.
    wing(cr, m, 96, cy, bat ? 70 : 56, true, !bat);
}

// A hooded shape with a wavy hem, one trailing arm and a faint shadow below it. For a ghostly
// look, skin makes the body translucent, so whatever is drawn underneath shows through a little.
void ghost(cairo_t* cr, L& m) {
    cairo_move_to(cr, 50, 170);
    cairo_curve_to(cr, 40, 100, 60, 40, 104, 40);
    cairo_curve_to(cr, 150, 40, 166, 100, 158, 170);
    // Draws the hem from right to left in four waves of 27 units: 158 to 131, 104, 77 and then 50.
    // It has to end at 50, where the outline started, so a change to the count or the width needs
    // the other changed too.
    for (int i = 0; i < 4; ++i) {
        const double x0 = 158 - i * 27;
        cairo_curve_to(cr, x0 - 6, 190, x0 - 20, 190, x0 - 27, 172);
    }
    cairo_close_path(cr);
    skin(cr, m, 40, 190);
    cairo_move_to(cr, 52, 110);
    cairo_curve_to(cr, 30, 120, 24, 136, 30, 146);
    Shapes::stroke(cr, Palette::ink(), 14 + m.ink);
    Shapes::stroke(cr, m.main.withAlpha(0.9), 14);
    cairo_new_path(cr);
    Shapes::ellipse(cr, 100, 196, 40, 5);
    Shapes::fill(cr, Color::hex(0x000000, 0.15));
    cairo_new_path(cr);
    eyes(cr, m, 88, 92, 12, 34);
    // The open mouth is drawn by hand in ink and not through mouth, so only the eyes count towards
    // the recorded face.
    cairo_move_to(cr, 80, 122);
    cairo_curve_to(cr, 80, 140, 98, 140, 98, 122);
    cairo_close_path(cr);
    Shapes::fill(cr, Palette::ink());
    cairo_new_path(cr);
    if (m.crown) crown(cr, m, 104, 46, 44);
}

// Builds the giant from rounded blocks, legs first, then trunk, arms with fists, and head, each
// with its own shading so that the joints show. The cracks and the gem in the chest go over the
// finished trunk.
void golem(cairo_t* cr, L& m) {
    shadow(cr, 100, 160);
    for (double x : {72.0, 128.0}) {
        Shapes::roundedRect(cr, x - 20, 146, 40, 48, 10);
        skin(cr, m, 146, 194);
    }
    Shapes::roundedRect(cr, 42, 76, 116, 82, 20);
    skin(cr, m, 76, 158);
    for (double x : {24.0, 152.0}) {
        Shapes::roundedRect(cr, x, 84, 26, 80, 12);
        skin(cr, m, 84, 164);
        Shapes::ellipse(cr, x + 13, 170, 18, 16);
        skin(cr, m, 154, 186);
    }
    Shapes::roundedRect(cr, 68, 34, 64, 50, 14);
    skin(cr, m, 34, 84);
    // Must come before eyes. Every monster that reaches this plan glows, whether or not its name
    // asked for it.
    m.glowEyes = true;
    eyes(cr, m, 94, 58, 10, 26);
    // Cracks or facets.
    cairo_move_to(cr, 60, 96);
    cairo_line_to(cr, 74, 110);
    cairo_line_to(cr, 68, 126);
    cairo_move_to(cr, 136, 100);
    cairo_line_to(cr, 124, 118);
    Shapes::stroke(cr, m.dark, m.ink * 0.8);
    cairo_new_path(cr);
    Shapes::ellipse(cr, 100, 116, 12, 12);
    Shapes::fillRadial(cr, 100, 116, 16, m.accent.lighter(0.6), m.accent.darker(0.2));
    inkIt(cr, m, 0.7);
    cairo_new_path(cr);
    if (m.crown) crown(cr, m, 100, 38, 46);
}

void tree(cairo_t* cr, L& m) {
    shadow(cr, 100, 150);
    const Color bark = Color::hex(0x8a5a32);
    // A copy of the look in wood colours, for the trunk alone. The leaves and the face go on using
    // m, so the attribute's colour shows in the crown and the eyes are recorded in the real look.
    L barkLook = m;
    barkLook.main = bark;
    barkLook.light = bark.lighter(0.3);
    barkLook.dark = bark.darker(0.4);
    barkLook.rainbow = false;
    // Roots, trunk with a face, crown of leaves.
    for (int i = 0; i < 4; ++i) {
        const double x = 62 + i * 26;
        cairo_move_to(cr, x, 160);
        cairo_curve_to(cr, x - 10, 180, x - 16, 188, x - 24, 194);
        Shapes::stroke(cr, Palette::ink(), 12 + m.ink);
        Shapes::stroke(cr, bark, 12);
        cairo_new_path(cr);
    }
    Shapes::roundedRect(cr, 62, 70, 76, 100, 24);
    skin(cr, barkLook, 70, 170);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 100 + side * 34, 110);
        cairo_curve_to(cr, 100 + side * 60, 100, 100 + side * 70, 80, 100 + side * 80, 70);
        Shapes::stroke(cr, Palette::ink(), 12 + m.ink);
        Shapes::stroke(cr, bark, 12);
        cairo_new_path(cr);
    }
    for (int i = 0; i < 5; ++i) {
        // Angles of -18, -54, -90, -126 and -162 degrees. With y growing downwards, negative
        // angles lie above the centre, so the five puffs form an arch over the trunk.
        const double a = -M_PI * (0.1 + 0.2 * i);
        Shapes::ellipse(cr, 100 + 50 * std::cos(a), 60 + 30 * std::sin(a), 34, 28);
    }
    Shapes::ellipse(cr, 100, 40, 44, 34);
    // The overlapping puffs are one path, and the winding rule fills it as a whole, so the leaves
    // share a single shading from y 0 to 90.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    skin(cr, m, 0, 90);
    // Trees drawn at full size, such as those with "big" or "ancient" in the name, glow even if
    // setFeatures did not say so.
    m.glowEyes = m.glowEyes || m.size >= 1.0;
    eyes(cr, m, 92, 112, 9, 26);
    cairo_move_to(cr, 80, 140);
    cairo_curve_to(cr, 86, 130, 100, 130, 104, 142);
    cairo_close_path(cr);
    Shapes::fill(cr, Palette::ink());
    cairo_new_path(cr);
    // About six trees in ten bear fruit. The draw comes from the generator seeded by file and
    // display name, so a given monster either has fruit every time or never.
    if (m.rng.chance(0.6))
        for (int i = 0; i < 3; ++i) {
            Shapes::ellipse(cr, 70 + i * 30, 40 + (i % 2) * 20, 6, 6);
            Shapes::fill(cr, m.accent);
            inkIt(cr, m, 0.5);
            cairo_new_path(cr);
        }
}

// A stem with two leaves, a ring of seven petals filled as one path, and a toothed jaw in the
// middle with a single glowing eye in it.
void flower(cairo_t* cr, L& m) {
    shadow(cr, 100, 110);
    cairo_move_to(cr, 100, 194);
    cairo_curve_to(cr, 110, 160, 90, 130, 100, 110);
    Shapes::stroke(cr, Palette::ink(), 12 + m.ink);
    Shapes::stroke(cr, Palette::green(), 12);
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 100, 170);
        cairo_curve_to(cr, 100 + side * 30, 150, 100 + side * 50, 160, 100 + side * 60, 176);
        cairo_curve_to(cr, 100 + side * 40, 182, 100 + side * 20, 180, 100, 170);
        Shapes::fill(cr, Palette::leaf());
        inkIt(cr, m);
        cairo_new_path(cr);
    }
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7;
        Shapes::ellipse(cr, 100 + 48 * std::cos(a), 76 + 44 * std::sin(a), 24, 24);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    skin(cr, m, 20, 130);
    // A wide jaw in the middle.
    Shapes::ellipse(cr, 100, 76, 38, 34);
    Shapes::fill(cr, Color::hex(0x8a1a3a));
    inkIt(cr, m);
    cairo_new_path(cr);
    // Collects five upper and five lower teeth into one path, which is filled and outlined once
    // after the loop. Clearing the path inside the loop would leave just the last pair.
    for (int i = 0; i < 5; ++i) {
        const double x = 74 + i * 13;
        cairo_move_to(cr, x - 5, 50 + (i % 2) * 2);
        cairo_line_to(cr, x, 64);
        cairo_line_to(cr, x + 5, 50 + (i % 2) * 2);
        cairo_move_to(cr, x - 5, 102);
        cairo_line_to(cr, x, 90);
        cairo_line_to(cr, x + 5, 102);
    }
    Shapes::fill(cr, Palette::white());
    inkIt(cr, m, 0.4);
    cairo_new_path(cr);
    m.glowEyes = true;
    eyes(cr, m, 100, 76, 7, 0, 1);
}

// The arms are drawn before the trunk, which hides where they join. The trunk ends at y 190 and
// the pot, painted last from 170 to 196, covers its foot.
void cactus(cairo_t* cr, L& m) {
    shadow(cr, 100, 120);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 100 + side * 26, 118);
        cairo_line_to(cr, 100 + side * 54, 118);
        cairo_line_to(cr, 100 + side * 54, 80);
        Shapes::stroke(cr, Palette::ink(), 24 + m.ink);
        Shapes::stroke(cr, m.main, 24);
        cairo_new_path(cr);
    }
    Shapes::roundedRect(cr, 68, 40, 64, 150, 30);
    skin(cr, m, 40, 190);
    // Ten spines at random places on the trunk, taking twenty numbers from the look's generator.
    // The ranges keep them inside the trunk, which covers x 68 to 132.
    for (int i = 0; i < 10; ++i) {
        const double x = m.rng.range(74, 126), y = m.rng.range(50, 180);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 6, y - 6);
        Shapes::stroke(cr, Palette::cream(), 2.5);
        cairo_new_path(cr);
    }
    Shapes::star(cr, 100, 40, 16, 7, 5);
    Shapes::fill(cr, Palette::pink());
    inkIt(cr, m);
    cairo_new_path(cr);
    eyes(cr, m, 94, 86, 9, 26);
    mouth(cr, m, 94, 112, 18);
    Shapes::roundedRect(cr, 64, 170, 72, 26, 8);
    Shapes::fillVertical(cr, 170, 196, Color::hex(0xd07a4a), Color::hex(0x8a4a2a));
    inkIt(cr, m);
    cairo_new_path(cr);
}

// Leaves first, then the two root legs, then the body over both, so that leaves and legs seem to
// grow out of it. The mouth is a plain ink oval for the scream and is not recorded as part of the
// face.
void mandrake(cairo_t* cr, L& m) {
    shadow(cr, 100, 90);
    for (int i = 0; i < 4; ++i) {
        const double a = -M_PI / 2 + (i - 1.5) * 0.45;
        cairo_move_to(cr, 100, 84);
        cairo_curve_to(cr, 100 + 20 * std::cos(a), 60, 100 + 50 * std::cos(a), 40 + 10 * std::sin(a),
                       100 + 40 * std::cos(a), 20);
        cairo_curve_to(cr, 100 + 30 * std::cos(a), 50, 100 + 10 * std::cos(a), 70, 100, 84);
        Shapes::fill(cr, Palette::leaf());
        inkIt(cr, m);
        cairo_new_path(cr);
    }
    const Color root = Color::hex(0xe8c89a);
    // The body has a fixed root colour, so the shading goes through a copy while the eyes below
    // still use m and record the face there.
    L rootLook = m;
    rootLook.main = root;
    rootLook.light = root.lighter(0.3);
    rootLook.dark = root.darker(0.3);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 100 + side * 14, 150);
        cairo_curve_to(cr, 100 + side * 20, 170, 100 + side * 30, 180, 100 + side * 34, 194);
        Shapes::stroke(cr, Palette::ink(), 10 + m.ink);
        Shapes::stroke(cr, root, 10);
        cairo_new_path(cr);
    }
    Shapes::ellipse(cr, 100, 124, 36, 44);
    skin(cr, rootLook, 80, 168);
    eyes(cr, m, 92, 116, 8, 24);
    Shapes::ellipse(cr, 92, 142, 9, 11);
    Shapes::fill(cr, Palette::ink());
    cairo_new_path(cr);
}

// Draws the coils, then one or three necks that each end in a complete head. With three heads the
// recorded face grows to a rectangle around all of them.
void serpent(cairo_t* cr, L& m) {
    shadow(cr, 110, 150);
    // Coils on the ground, then the raised neck(s) and head(s).
    for (int i = 0; i < 3; ++i) {
        Shapes::ellipse(cr, 150 - i * 30, 170 - (i % 2) * 6, 34, 20);
        skin(cr, m, 150, 190);
    }
    // Draws one neck from baseX near the ground up to a head at (headX, headY): outline, body
    // colour, a pale belly stripe, skull, muzzle, then the face. Later calls paint over earlier
    // ones, so the order of the calls below decides which head is in front.
    auto neck = [&](double baseX, double headX, double headY) {
        cairo_move_to(cr, baseX, 164);
        cairo_curve_to(cr, baseX + 10, 120, headX + 30, headY + 40, headX + 10, headY + 8);
        Shapes::stroke(cr, Palette::ink(), 26 + m.ink);
        Shapes::stroke(cr, m.main, 26);
        cairo_new_path(cr);
        cairo_move_to(cr, baseX - 4, 160);
        cairo_curve_to(cr, baseX + 4, 124, headX + 24, headY + 44, headX + 4, headY + 14);
        Shapes::stroke(cr, m.light.withAlpha(0.8), 8);
        cairo_new_path(cr);
        Shapes::ellipse(cr, headX, headY, 30, 22);
        skin(cr, m, headY - 22, headY + 22);
        Shapes::roundedRect(cr, headX - 44, headY - 6, 30, 20, 8);
        skin(cr, m, headY - 6, headY + 14);
        m.fangs = true;
        mouth(cr, m, headX - 24, headY + 12, 18);
        eyes(cr, m, headX - 4, headY - 8, 7, 0, 1);
        if (m.horns || m.crown) horn(cr, m, headX + 12, headY - 16, 22, 8);
    };
    if (m.heads == 3) {
        neck(140, 150, 56);
        neck(100, 64, 80);
        neck(120, 110, 40);
    } else {
        neck(110, 74, 62);
        // Fins along the back.
        for (int i = 0; i < 3; ++i) {
            const double y = 96 + i * 22, x = 112 + i * 4;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 20, y - 6);
            cairo_line_to(cr, x + 8, y + 12);
            cairo_close_path(cr);
            Shapes::fill(cr, m.accent);
            inkIt(cr, m, 0.7);
            cairo_new_path(cr);
        }
    }
}

// What a standing figure holds, so that knights, soldiers, archers and casters differ at a glance.
enum class Arms { Sword, Rapier, Spear, Trident, Axe, Bow, Staff, Bare };

// Chooses what the hand holds, in order of the tests, so an early match hides the later ones.
// Unmatched figures carry a sword. Keep the special names above the broader ones when adding a
// rule.
Arms armsFor(const L& m) {
    const std::string& f = m.file;
    // Robes and hats are checked by flag before any name, so a witch, a queen or an emperor gets a
    // staff and never reaches the weapons below.
    if (m.robe || m.hat) return Arms::Staff;
    if (has(f, "merman") || has(f, "abyss")) return Arms::Trident;
    if (has(f, "empty_armor")) return Arms::Axe;
    if (has(f, "soldier") || has(f, "lizard")) return Arms::Spear;
    if (has(f, "gargoyle") || has(f, "arch_demon") || has(f, "chaos")) return Arms::Axe;
    if (has(f, "elf") || has(f, "dryad")) return Arms::Bow;
    if (has(f, "doll") || has(f, "mammon")) return Arms::Bare;
    if (has(f, "count")) return Arms::Rapier;
    return Arms::Sword;
}

// Torso width: heavy fighters broad, elves, dolls and bones slight.
double torsoWidth(const L& m) {
    const std::string& f = m.file;
    // The flag covers knights, soldiers and the like; the names after it are broad without wearing
    // armour. humanoid centres the torso on x 100, so 68 gives x 66 to 134.
    if (m.armored || has(f, "lizard") || has(f, "gargoyle") || has(f, "arch_demon")) return 68;
    if (has(f, "elf") || has(f, "doll") || has(f, "skeleton") || has(f, "count") || has(f, "dryad"))
        return 46;
    return 56;
}

// Draws the held thing where humanoid's front hand will be, at (52, 140). humanoid paints the hand
// after this call, so the fingers close over the shaft. A new weapon should pass close to that
// point.
void arms(cairo_t* cr, const L& m, Arms held) {
    const Color wood = Color::hex(0x8a5a32), steel = Color::hex(0xd0d8e0);
    switch (held) {
        case Arms::Sword:
            pole(cr, m, 48, 160, 44, 56, 9, steel);
            pole(cr, m, 34, 132, 62, 134, 6, Palette::gold());
            break;
        case Arms::Rapier:
            pole(cr, m, 50, 150, 34, 40, 4, steel);
            Shapes::ellipse(cr, 50, 140, 10, 6);
            inkedPath(cr, m, Palette::gold());
            break;
        case Arms::Spear:
        case Arms::Trident:
            pole(cr, m, 50, 194, 44, 34, 7, wood);
            // Spear and trident share the shaft drawn above, and just the head differs: a steel
            // leaf blade, or two gold outer prongs in one stroke with the middle prong added as a
            // pole.
            if (held == Arms::Spear) {
                cairo_move_to(cr, 36, 40);
                cairo_line_to(cr, 43, 8);
                cairo_line_to(cr, 54, 40);
                cairo_close_path(cr);
                inkedPath(cr, m, steel);
            } else {
                cairo_move_to(cr, 28, 20);
                cairo_line_to(cr, 30, 40);
                cairo_line_to(cr, 60, 40);
                cairo_line_to(cr, 62, 20);
                Shapes::stroke(cr, Palette::ink(), 6 + m.ink);
                Shapes::stroke(cr, Palette::gold(), 6);
                cairo_new_path(cr);
                pole(cr, m, 45, 40, 45, 12, 6, Palette::gold());
            }
            break;
        case Arms::Axe:
            pole(cr, m, 50, 170, 46, 50, 8, wood);
            cairo_move_to(cr, 46, 56);
            cairo_curve_to(cr, 14, 46, 10, 90, 18, 100);
            cairo_curve_to(cr, 28, 86, 36, 82, 47, 84);
            cairo_close_path(cr);
            inkedPath(cr, m, steel);
            break;
        case Arms::Bow:
            cairo_move_to(cr, 52, 64);
            cairo_curve_to(cr, 16, 90, 16, 170, 52, 196);
            Shapes::stroke(cr, Palette::ink(), 7 + m.ink);
            Shapes::stroke(cr, wood, 7);
            cairo_new_path(cr);
            cairo_move_to(cr, 52, 64);
            cairo_line_to(cr, 52, 196);
            Shapes::stroke(cr, Color::hex(0xf0f0f0), 2);
            cairo_new_path(cr);
            break;
        case Arms::Staff:
            pole(cr, m, 48, 194, 52, 60, 9, wood);
            Shapes::ellipse(cr, 52, 54, 12, 12);
            Shapes::fillRadial(cr, 50, 52, 14, m.accent.lighter(0.6), m.accent.darker(0.3));
            inkIt(cr, m);
            cairo_new_path(cr);
            break;
        case Arms::Bare:
            break;
    }
}

// The shield covers x 126 to 166 and y 112 to 162, over the far arm of humanoid, which ends at
// (140, 144). ghostKnight uses it in the same place.
void shieldOnArm(cairo_t* cr, const L& m) {
    Shapes::roundedRect(cr, 126, 112, 40, 50, 14);
    Shapes::fillVertical(cr, 112, 162, m.accent.lighter(0.3), m.accent.darker(0.3));
    inkIt(cr, m);
    cairo_new_path(cr);
    pole(cr, m, 146, 120, 146, 154, 5, Palette::gold());
    pole(cr, m, 134, 134, 158, 134, 5, Palette::gold());
}

// Head-wear and head marks that name the kind: a helmet, leaves, a fin, a crest, a doll's stitches.
void headMarks(cairo_t* cr, const L& m) {
    const std::string& f = m.file;
    // A skull keeps its bare head even on an armoured figure, so the helmet would not hide the
    // sockets.
    if (m.armored && !m.skull) {
        // From pi to 2 pi is the upper half of the circle, as y grows downwards, and closing the
        // path gives the helmet its straight lower edge.
        cairo_arc(cr, 100, 58, 31, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        Shapes::fillVertical(cr, 27, 58, Color::hex(0xe0e6ee), Color::hex(0x8a96a6));
        inkIt(cr, m);
        cairo_new_path(cr);
        pole(cr, m, 100, 28, 100, 14, 6, Palette::red());
    }
    if (has(f, "dryad")) {
        for (int i = 0; i < 7; ++i) {
            const double a = M_PI + i * M_PI / 6;
            Shapes::ellipse(cr, 100 + 32 * std::cos(a), 60 + 30 * std::sin(a), 10, 6);
            inkedPath(cr, m, Color::hex(0x5ab04a));
        }
    }
    if (has(f, "merman")) {
        cairo_move_to(cr, 84, 38);
        cairo_curve_to(cr, 92, 14, 112, 10, 118, 36);
        cairo_close_path(cr);
        inkedPath(cr, m, m.accent);
    }
    if (has(f, "lizard")) {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 90 + i * 10, 36);
            cairo_line_to(cr, 96 + i * 10, 22);
            cairo_line_to(cr, 102 + i * 10, 36);
            cairo_close_path(cr);
            inkedPath(cr, m, m.accent);
        }
    }
    if (has(f, "doll")) {
        cairo_move_to(cr, 100, 36);
        cairo_line_to(cr, 100, 88);
        // Adds five stitches, at y 44 to 84 in steps of 10, to the same path as the seam, so that
        // one stroke draws them all.
        for (double y = 44; y < 88; y += 10) {
            cairo_move_to(cr, 95, y);
            cairo_line_to(cr, 105, y + 3);
        }
        Shapes::stroke(cr, Palette::ink().withAlpha(0.7), 2);
        cairo_new_path(cr);
    }
}

// A standing figure assembled from the flags, from back to front: cape, wings, tail, legs or gown,
// torso, arms, weapon, shield, hand, head and horns. Most human-like monsters differ just in which
// of these parts appear, and demon reuses the function after forcing some flags.
void humanoid(cairo_t* cr, L& m) {
    shadow(cr, 100, 100);
    // Robed and caped figures wear a dark cloth tinted with the accent, while others are dressed
    // in their main colour. The cloth copy shades the clothes; hands and head use m itself, and so
    // does the torso of an armoured figure.
    const Color cloth = m.robe || m.cape ? m.dark.mix(m.accent, 0.25) : m.main;
    L clothLook = m;
    clothLook.main = cloth;
    clothLook.light = cloth.lighter(0.35);
    clothLook.dark = cloth.darker(0.35);
    clothLook.rainbow = false;
    if (m.cape) {
        cairo_move_to(cr, 70, 86);
        cairo_curve_to(cr, 40, 140, 36, 180, 30, 192);
        cairo_line_to(cr, 170, 192);
        cairo_curve_to(cr, 164, 180, 160, 140, 130, 86);
        cairo_close_path(cr);
        Shapes::fillVertical(cr, 86, 192, Color::hex(0x8a1a2a), Color::hex(0x3a0a14));
        inkIt(cr, m);
        cairo_new_path(cr);
    }
    if (m.wings) {
        wing(cr, m, 114, 100, 60, false, false);
        wing(cr, m, 86, 100, 60, true, false);
    }
    if (m.tail) {
        cairo_move_to(cr, 120, 160);
        cairo_curve_to(cr, 150, 170, 170, 176, 186, 164);
        Shapes::stroke(cr, Palette::ink(), 14 + m.ink);
        Shapes::stroke(cr, m.main, 14);
        cairo_new_path(cr);
    }
    // Legs or a gown.
    if (m.robe) {
        cairo_move_to(cr, 76, 100);
        cairo_curve_to(cr, 64, 150, 56, 180, 52, 194);
        cairo_line_to(cr, 148, 194);
        cairo_curve_to(cr, 144, 180, 136, 150, 124, 100);
        cairo_close_path(cr);
        skin(cr, clothLook, 100, 194);
    } else {
        for (double x : {86.0, 114.0}) {
            Shapes::roundedRect(cr, x - 10, 140, 20, 54, 8);
            // A skeleton's legs are bare bone, so they take the body colours and not the cloth.
            skin(cr, m.skull ? m : clothLook, 140, 194);
        }
    }
    // Torso and arms.
    const double torso = torsoWidth(m);
    Shapes::roundedRect(cr, 100 - torso / 2, 88, torso, 64, 16);
    skin(cr, m.armored ? m : clothLook, 88, 152);
    if (m.armored) {
        cairo_move_to(cr, 80, 108);
        cairo_curve_to(cr, 92, 118, 108, 118, 120, 108);
        Shapes::stroke(cr, m.dark, m.ink);
        cairo_new_path(cr);
    }
    if (m.skull) {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 82, 102 + i * 12);
            cairo_line_to(cr, 118, 102 + i * 12);
        }
        Shapes::stroke(cr, m.dark, m.ink * 0.8);
        cairo_new_path(cr);
    }
    // Arm holding a weapon or staff in front.
    cairo_move_to(cr, 78, 98);
    cairo_line_to(cr, 60, 128);
    cairo_line_to(cr, 52, 140);
    Shapes::stroke(cr, Palette::ink(), 14 + m.ink);
    Shapes::stroke(cr, m.armored ? m.main : clothLook.main, 14);
    cairo_new_path(cr);
    cairo_move_to(cr, 122, 98);
    cairo_line_to(cr, 138, 128);
    cairo_line_to(cr, 140, 144);
    Shapes::stroke(cr, Palette::ink(), 14 + m.ink);
    Shapes::stroke(cr, m.armored ? m.main : clothLook.main, 14);
    cairo_new_path(cr);
    arms(cr, m, armsFor(m));
    // Empty armour swings an axe with nobody inside it, and goes without the shield that the other
    // armoured figures carry.
    if (m.armored && !has(m.file, "empty_armor")) shieldOnArm(cr, m);
    // The hand is drawn after the weapon so that it seems to grip the shaft.
    Shapes::ellipse(cr, 52, 140, 8, 8);
    skin(cr, m, 132, 148);
    // Head.
    if (!m.headless) {
        if (m.pointyEars) {
            for (double dx : {-30.0, 30.0}) {
                cairo_move_to(cr, 100 + dx * 0.6, 60);
                cairo_line_to(cr, 100 + dx * 1.3, 46);
                cairo_line_to(cr, 100 + dx * 0.7, 74);
                cairo_close_path(cr);
                skin(cr, m, 46, 74);
            }
        }
        Shapes::ellipse(cr, 100, 62, 28, 28);
        skin(cr, m.armored && !m.skull ? m : m, 34, 90);
        if (m.longSnout) {
            Shapes::roundedRect(cr, 60, 62, 30, 18, 8);
            skin(cr, m, 62, 80);
        }
        // A skull has drawn sockets and teeth, not eyes and mouth, so nothing is recorded as a
        // face and a caller asking for the face gets an empty box.
        if (m.skull) {
            // A crowned skull glows even if its name alone would not make it. The flag is set
            // before the test below that adds the small lights in the sockets.
            m.glowEyes = m.glowEyes || m.crown;
            for (double ex : {90.0, 110.0}) {
                Shapes::ellipse(cr, ex, 60, 8, 9);
                Shapes::fill(cr, Palette::ink());
                cairo_new_path(cr);
            }
            if (m.glowEyes)
                for (double ex : {90.0, 110.0}) {
                    Shapes::ellipse(cr, ex, 60, 3, 3);
                    Shapes::fill(cr, Color::hex(0xfff06a));
                    cairo_new_path(cr);
                }
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, 90 + i * 7, 76);
                cairo_line_to(cr, 90 + i * 7, 84);
            }
            Shapes::stroke(cr, Palette::ink(), m.ink * 0.6);
            cairo_new_path(cr);
        } else {
            eyes(cr, m, 92, 58, 8, 20);
            mouth(cr, m, 90, 76, 14);
        }
        if (m.hat) {
            cairo_move_to(cr, 60, 42);
            cairo_line_to(cr, 140, 42);
            cairo_line_to(cr, 116, 36);
            cairo_line_to(cr, 108, 0);
            cairo_line_to(cr, 84, 36);
            cairo_close_path(cr);
            Shapes::fillVertical(cr, 0, 42, clothLook.light, clothLook.dark);
            inkIt(cr, m);
            cairo_new_path(cr);
        }
        // Goes on after the face and before the crown, so that a crown sits on top of a helmet or
        // a fin.
        headMarks(cr, m);
        if (m.crown) crown(cr, m, 100, 40, 40);
    } else {
        // Headless: a glowing wisp above the collar (or an empty helmet's dark opening).
        Shapes::ellipse(cr, 100, 84, 20, 8);
        Shapes::fill(cr, Palette::ink());
        cairo_new_path(cr);
        Shapes::ellipse(cr, 100, 70, 12, 18);
        Shapes::fillRadial(cr, 100, 74, 22, Color::hex(0xc8f0ff, 0.9), Color::hex(0x4aa0ff, 0));
        cairo_new_path(cr);
    }
    if (m.horns) {
        horn(cr, m, 84, 42, 26, -12);
        horn(cr, m, 116, 42, 26, 12);
    }
}

// A heavy four-legged dragon with its head to the left. The far wing is drawn before the body and
// the near wing after the head, so the body appears between them. crimsonDragon turns the wings
// flag off, calls this, and adds wings in another pose.
void dragon(cairo_t* cr, L& m) {
    shadow(cr, 110, 160);
    cairo_move_to(cr, 150, 160);
    cairo_curve_to(cr, 180, 170, 196, 150, 192, 120);
    Shapes::stroke(cr, Palette::ink(), 20 + m.ink);
    Shapes::stroke(cr, m.main, 20);
    cairo_new_path(cr);
    if (m.wings) wing(cr, m, 130, 100, 80, false, false);
    for (double x : {148.0, 126.0}) {
        Shapes::roundedRect(cr, x - 13, 148, 26, 46, 10);
        skin(cr, m, 148, 194);
    }
    Shapes::ellipse(cr, 124, 138, 52, 40);
    skin(cr, m, 98, 178);
    Shapes::ellipse(cr, 116, 150, 30, 22);
    Shapes::fill(cr, m.light.withAlpha(0.7));
    cairo_new_path(cr);
    cairo_move_to(cr, 104, 120);
    cairo_curve_to(cr, 90, 90, 80, 76, 70, 66);
    Shapes::stroke(cr, Palette::ink(), 28 + m.ink);
    Shapes::stroke(cr, m.main, 28);
    cairo_new_path(cr);
    for (double x : {94.0, 76.0}) {
        Shapes::roundedRect(cr, x - 12, 150, 24, 44, 10);
        skin(cr, m, 150, 194);
    }
    Shapes::ellipse(cr, 64, 60, 30, 24);
    skin(cr, m, 36, 84);
    Shapes::roundedRect(cr, 22, 58, 36, 22, 9);
    skin(cr, m, 58, 80);
    horn(cr, m, 74, 42, 30, 14);
    horn(cr, m, 58, 42, 24, 6);
    // Dragons show teeth whatever the name says; the flag has to be set before mouth is called.
    m.fangs = true;
    mouth(cr, m, 38, 78, 18);
    eyes(cr, m, 60, 54, 8, 0, 1);
    if (m.wings) wing(cr, m, 110, 104, 64, true, false);
    if (m.spots)
        for (int i = 0; i < 5; ++i) {
            Shapes::star(cr, 110 + i * 12, 118 + (i % 2) * 18, 7, 3, 4);
            Shapes::fill(cr, m.accent.lighter(0.5));
            inkIt(cr, m, 0.5);
            cairo_new_path(cr);
        }
    if (m.crown) crown(cr, m, 66, 38, 34);
}

// Serves scorpions and spiders alike. Legs and curled tail lie beneath the body, and the two claws
// are drawn before the head, which covers the ends of their arms.
void insect(cairo_t* cr, L& m) {
    shadow(cr, 104, 160);
    for (int i = 0; i < 3; ++i)
        for (int side = 0; side < 2; ++side) {
            const double x = 86 + i * 24;
            cairo_move_to(cr, x, 150);
            cairo_line_to(cr, x + (side ? 14 : -14), 166);
            cairo_line_to(cr, x + (side ? 20 : -20), 192);
            Shapes::stroke(cr, Palette::ink(), 7 + m.ink);
            Shapes::stroke(cr, m.dark, 7);
            cairo_new_path(cr);
        }
    // Curled tail with a sting.
    cairo_move_to(cr, 140, 146);
    cairo_curve_to(cr, 190, 140, 190, 70, 150, 64);
    Shapes::stroke(cr, Palette::ink(), 20 + m.ink);
    Shapes::stroke(cr, m.main, 20);
    cairo_new_path(cr);
    cairo_move_to(cr, 150, 54);
    cairo_line_to(cr, 126, 66);
    cairo_line_to(cr, 150, 76);
    cairo_close_path(cr);
    Shapes::fill(cr, m.accent);
    inkIt(cr, m);
    cairo_new_path(cr);
    Shapes::ellipse(cr, 112, 144, 46, 24);
    skin(cr, m, 120, 168);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 74, 140 + side * 6);
        cairo_line_to(cr, 40, 126 + side * 14);
        Shapes::stroke(cr, Palette::ink(), 10 + m.ink);
        Shapes::stroke(cr, m.main, 10);
        cairo_new_path(cr);
        Shapes::ellipse(cr, 32, 124 + side * 16, 14, 9);
        skin(cr, m, 110, 140);
    }
    Shapes::ellipse(cr, 72, 140, 20, 18);
    skin(cr, m, 122, 158);
    eyes(cr, m, 66, 134, 6, 14);
}

// The stem has a fixed cream colour and the cap takes the monster's shading. The cap is painted
// second so that its rim overlaps the top of the stem, and the face sits on the stem below it.
void mushroom(cairo_t* cr, L& m) {
    shadow(cr, 100, 110);
    Shapes::roundedRect(cr, 74, 110, 52, 84, 22);
    Shapes::fillVertical(cr, 110, 194, Palette::cream(), Palette::paper().darker(0.2));
    inkIt(cr, m);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 120);
    cairo_curve_to(cr, 24, 40, 176, 40, 176, 120);
    cairo_curve_to(cr, 150, 130, 50, 130, 24, 120);
    cairo_close_path(cr);
    skin(cr, m, 50, 130);
    for (int i = 0; i < 5; ++i) {
        const double x = 50 + i * 25, y = 84 + (i % 2 ? -14 : 6);
        Shapes::ellipse(cr, x, y, 10, 8);
        Shapes::fill(cr, Palette::cream());
        cairo_new_path(cr);
    }
    eyes(cr, m, 96, 146, 8, 22);
    mouth(cr, m, 96, 168, 14);
}

// The eyes sit on two bumps above the body, 44 apart, matching the bumps at x 74 and 118. The wide
// mouth line is drawn by hand, so the recorded face covers the eyes alone.
void frog(cairo_t* cr, L& m) {
    shadow(cr, 100, 150);
    Shapes::ellipse(cr, 100, 150, 60, 44);
    skin(cr, m, 106, 194);
    Shapes::ellipse(cr, 96, 164, 36, 24);
    Shapes::fill(cr, m.light.withAlpha(0.8));
    cairo_new_path(cr);
    for (double x : {44.0, 156.0}) {
        Shapes::ellipse(cr, x, 186, 22, 10);
        skin(cr, m, 176, 196);
    }
    for (double x : {74.0, 118.0}) {
        Shapes::ellipse(cr, x, 106, 20, 20);
        skin(cr, m, 86, 126);
    }
    eyes(cr, m, 96, 106, 11, 44);
    cairo_move_to(cr, 52, 138);
    cairo_curve_to(cr, 80, 156, 120, 156, 148, 138);
    Shapes::stroke(cr, Palette::ink(), m.ink);
    cairo_new_path(cr);
    // A frog knight still follows the frog plan, so its shield, sword and helmet are added here
    // and not by humanoid.
    if (has(m.file, "knight")) {
        Shapes::roundedRect(cr, 136, 112, 40, 50, 16);
        Shapes::fillVertical(cr, 112, 162, Palette::grey().lighter(0.3), Palette::grey().darker(0.3));
        inkIt(cr, m);
        cairo_new_path(cr);
        cairo_move_to(cr, 40, 170);
        cairo_line_to(cr, 30, 70);
        Shapes::stroke(cr, Palette::ink(), 9 + m.ink);
        Shapes::stroke(cr, Color::hex(0xd0d8e0), 9);
        cairo_new_path(cr);
        Shapes::ellipse(cr, 96, 82, 34, 12);
        Shapes::fill(cr, Palette::grey());
        inkIt(cr, m);
        cairo_new_path(cr);
    }
    if (m.crown) crown(cr, m, 96, 92, 44);
    if (m.coins) coinPile(cr, m, 150, 196);
}

// Head and feet come first and the shell is painted over them, so the neck disappears under its
// edge. The shell has its own fixed colours, and the body colour returns in the plates on it.
void turtle(cairo_t* cr, L& m) {
    shadow(cr, 104, 170);
    for (double x : {60.0, 150.0}) {
        Shapes::ellipse(cr, x, 180, 18, 14);
        skin(cr, m, 166, 194);
    }
    Shapes::ellipse(cr, 40, 140, 26, 22);
    skin(cr, m, 118, 162);
    eyes(cr, m, 34, 134, 7, 0, 1);
    mouth(cr, m, 26, 150, 12);
    cairo_move_to(cr, 44, 170);
    cairo_curve_to(cr, 44, 70, 170, 70, 170, 170);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, 80, 170, Color::hex(0x9a7a4a).lighter(0.2), Color::hex(0x6a4a2a));
    inkIt(cr, m);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        Shapes::star(cr, 76 + i * 32, 130 - (i == 1 ? 14 : 0), 16, 12, 6);
        Shapes::fill(cr, m.main.lighter(0.1));
        inkIt(cr, m, 0.6);
        cairo_new_path(cr);
    }
    if (m.crown) crown(cr, m, 40, 118, 30);
}

// Six arms hang from behind the head, with their ends alternately turned in and out by i % 2 so
// that they do not look like a fence. The mouth is drawn only for a look with fangs.
void octopus(cairo_t* cr, L& m) {
    shadow(cr, 100, 170);
    for (int i = 0; i < 6; ++i) {
        const double x = 40 + i * 24;
        cairo_move_to(cr, x + 10, 130);
        cairo_curve_to(cr, x, 160, x + 18, 180, x - 4 + (i % 2) * 12, 192);
        Shapes::stroke(cr, Palette::ink(), 16 + m.ink);
        Shapes::stroke(cr, m.main, 16);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, 36, 140);
    cairo_curve_to(cr, 20, 30, 180, 30, 164, 140);
    cairo_close_path(cr);
    skin(cr, m, 40, 140);
    shine(cr, 76, 70, 14, 10);
    eyes(cr, m, 92, 110, 11, 38);
    if (m.fangs) mouth(cr, m, 92, 128, 26);
    for (int i = 0; i < 4; ++i) {
        Shapes::ellipse(cr, 120 + i * 8, 70 + i * 10, 4, 4);
        Shapes::fill(cr, m.light.withAlpha(0.8));
        cairo_new_path(cr);
    }
}

// The body is itself one great eye, built from white, iris, pupil and glint by hand. eyes and
// mouth are never called, so no face is recorded for it.
void eyeball(cairo_t* cr, L& m) {
    for (int i = 0; i < 5; ++i) {
        const double a = M_PI * (0.15 + i * 0.175);
        cairo_move_to(cr, 100 + 50 * std::cos(a), 100 + 50 * std::sin(a));
        cairo_curve_to(cr, 100 + 70 * std::cos(a), 130 + 50 * std::sin(a), 100 + 60 * std::cos(a) + 10, 170,
                       100 + 80 * std::cos(a), 186);
        Shapes::stroke(cr, Palette::ink(), 10 + m.ink);
        Shapes::stroke(cr, m.dark, 10);
        cairo_new_path(cr);
    }
    wing(cr, m, 140, 100, 50, false, false);
    wing(cr, m, 60, 100, 50, true, false);
    Shapes::ellipse(cr, 100, 96, 56, 56);
    skin(cr, m, 40, 152);
    Shapes::ellipse(cr, 96, 96, 34, 34);
    Shapes::fill(cr, Palette::white());
    inkIt(cr, m);
    cairo_new_path(cr);
    Shapes::ellipse(cr, 90, 98, 18, 22);
    Shapes::fillRadial(cr, 90, 98, 22, m.accent.lighter(0.3), m.accent.darker(0.5));
    cairo_new_path(cr);
    Shapes::ellipse(cr, 88, 98, 6, 14);
    Shapes::fill(cr, Palette::ink());
    cairo_new_path(cr);
    Shapes::ellipse(cr, 82, 86, 5, 5);
    Shapes::fill(cr, Palette::white());
    cairo_new_path(cr);
}

// Seen from the side with the head to the left: tail fin, body, pale belly, two whiskers that
// mirror each other, and a single eye.
void fish(cairo_t* cr, L& m) {
    shadow(cr, 104, 160);
    cairo_move_to(cr, 160, 130);
    cairo_line_to(cr, 194, 96);
    cairo_line_to(cr, 194, 170);
    cairo_close_path(cr);
    skin(cr, m, 96, 170);
    Shapes::ellipse(cr, 100, 134, 68, 48);
    skin(cr, m, 86, 182);
    Shapes::ellipse(cr, 96, 150, 44, 22);
    Shapes::fill(cr, m.light.withAlpha(0.7));
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 40, 150);
        cairo_curve_to(cr, 20, 150 + side * 6, 6, 156 + side * 14, 0, 170 + side * 4);
        Shapes::stroke(cr, Palette::ink(), 4 + m.ink);
        Shapes::stroke(cr, m.dark, 4);
        cairo_new_path(cr);
    }
    eyes(cr, m, 60, 120, 10, 0, 1);
    mouth(cr, m, 46, 150, 24);
    if (m.crown) crown(cr, m, 104, 90, 44);
}

void snowman(cairo_t* cr, L& m) {
    shadow(cr, 100, 130);
    Shapes::ellipse(cr, 100, 150, 56, 44);
    skin(cr, m, 106, 194);
    Shapes::ellipse(cr, 100, 86, 40, 36);
    skin(cr, m, 50, 122);
    cairo_move_to(cr, 60, 116);
    cairo_curve_to(cr, 80, 126, 120, 126, 140, 116);
    Shapes::stroke(cr, Palette::ink(), 14 + m.ink);
    Shapes::stroke(cr, Palette::red(), 14);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 74, 28, 52, 34, 6);
    Shapes::roundedRect(cr, 62, 56, 76, 10, 4);
    // Brim and crown of the hat are two rectangles in one path; the winding rule fills their
    // overlap, so they make one solid hat.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Shapes::fill(cr, Palette::navyDark());
    inkIt(cr, m);
    cairo_new_path(cr);
    eyes(cr, m, 90, 84, 7, 22);
    cairo_move_to(cr, 86, 98);
    cairo_line_to(cr, 62, 102);
    cairo_line_to(cr, 86, 106);
    cairo_close_path(cr);
    Shapes::fill(cr, Palette::orange());
    inkIt(cr, m, 0.6);
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 100 + side * 50, 136);
        cairo_line_to(cr, 100 + side * 86, 110);
        Shapes::stroke(cr, Color::hex(0x6a4028), 5);
        cairo_new_path(cr);
    }
}

// The lightning bolts are drawn first so that their upper ends vanish into the cloud. There is no
// ground shadow, as the cloud floats.
void cloudBeast(cairo_t* cr, L& m) {
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 70 + i * 30, 140);
        cairo_line_to(cr, 60 + i * 30, 166);
        cairo_line_to(cr, 74 + i * 30, 166);
        cairo_line_to(cr, 64 + i * 30, 194);
        Shapes::stroke(cr, Palette::ink(), 8);
        Shapes::stroke(cr, Palette::gold().lighter(0.3), 5);
        cairo_new_path(cr);
    }
    const double puffs[][3] = {{60, 110, 34}, {100, 90, 44}, {142, 108, 36}, {84, 126, 32}, {122, 128, 32}};
    // The puffs overlap in one path and skin fills them together, which gives the cloud one
    // shading from y 50 to 160 and not one per puff.
    for (const auto& p : puffs) Shapes::ellipse(cr, p[0], p[1], p[2], p[2] * 0.9);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    skin(cr, m, 50, 160);
    eyes(cr, m, 94, 104, 10, 30);
    mouth(cr, m, 94, 126, 20);
}

void flame(cairo_t* cr, L& m) {
    // A fiery spirit: flame body, strong arms, no legs.
    cairo_move_to(cr, 100, 194);
    cairo_curve_to(cr, 40, 180, 40, 120, 70, 100);
    cairo_curve_to(cr, 60, 130, 76, 130, 80, 120);
    cairo_curve_to(cr, 70, 80, 90, 40, 104, 16);
    cairo_curve_to(cr, 110, 50, 130, 60, 126, 90);
    cairo_curve_to(cr, 140, 80, 150, 70, 146, 56);
    cairo_curve_to(cr, 170, 90, 170, 170, 100, 194);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, 16, 194, Color::hex(0xfff07a), m.main.darker(0.1));
    inkIt(cr, m);
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 100 + side * 30, 120);
        cairo_curve_to(cr, 100 + side * 56, 120, 100 + side * 70, 100, 100 + side * 70, 80);
        Shapes::stroke(cr, Palette::ink(), 18 + m.ink);
        Shapes::stroke(cr, m.main, 18);
        cairo_new_path(cr);
    }
    // Both flags are forced here, before eyes and mouth read them, so a fire spirit looks fierce
    // even if its name has none of the words for that.
    m.angry = true;
    eyes(cr, m, 98, 110, 9, 26);
    m.fangs = true;
    mouth(cr, m, 96, 136, 22);
    if (m.horns) horn(cr, m, 112, 60, 24, 10);
}

// A sitting cat with one paw raised. manekiBoss draws a coin behind it and a second paw
// afterwards. The muzzle is drawn by hand as two small curves, so the eyes alone make up the
// recorded face.
void cat(cairo_t* cr, L& m) {
    shadow(cr, 100, 120);
    Shapes::ellipse(cr, 100, 154, 50, 40);
    skin(cr, m, 114, 194);
    for (double x : {70.0, 130.0}) {
        cairo_move_to(cr, x - 16, 66);
        // The ear tips lean outwards by 6 on either side; the comparison with 100 tells left from
        // right.
        cairo_line_to(cr, x - 4 + (x < 100 ? -6 : 6), 34);
        cairo_line_to(cr, x + 14, 62);
        cairo_close_path(cr);
        skin(cr, m, 34, 66);
    }
    Shapes::ellipse(cr, 100, 84, 46, 38);
    skin(cr, m, 46, 122);
    // Raised paw waving luck in.
    cairo_move_to(cr, 60, 130);
    cairo_line_to(cr, 44, 96);
    Shapes::stroke(cr, Palette::ink(), 18 + m.ink);
    Shapes::stroke(cr, m.main, 18);
    cairo_new_path(cr);
    Shapes::ellipse(cr, 44, 90, 12, 12);
    skin(cr, m, 78, 102);
    eyes(cr, m, 96, 82, 8, 30);
    cairo_move_to(cr, 86, 102);
    cairo_curve_to(cr, 92, 108, 98, 108, 100, 102);
    cairo_curve_to(cr, 102, 108, 108, 108, 114, 102);
    Shapes::stroke(cr, Palette::ink(), m.ink * 0.8);
    cairo_new_path(cr);
    Shapes::ellipse(cr, 100, 126, 16, 14);
    Shapes::fillVertical(cr, 112, 140, Palette::gold().lighter(0.3), Palette::goldDark());
    inkIt(cr, m);
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 120);
    cairo_curve_to(cr, 80, 128, 120, 128, 140, 120);
    Shapes::stroke(cr, Palette::ink(), 8 + m.ink);
    Shapes::stroke(cr, Palette::red(), 8);
    cairo_new_path(cr);
    if (m.coins) coinPile(cr, m, 150, 196);
}

// A demon is a humanoid with certain flags forced. They have to be set before the call, since
// humanoid reads them as it goes. Armour is turned off so that no helmet or shield is drawn, and
// the word "lord" adds a cape.
void demon(cairo_t* cr, L& m) {
    m.wings = true;
    m.horns = true;
    m.glowEyes = true;
    m.armored = false;
    m.cape = m.cape || has(m.file, "lord");
    humanoid(cr, m);
    if (m.coins) coinPile(cr, m, 60, 196);
}

// --- figures of their own: where the body plan alone would repeat an outline inside a family ---

void curveLimb(cairo_t* cr, const L& m, double x0, double y0, double cx, double cy, double x1, double y1,
               double width, const Color& c) {
    // Both control points are the same, so the limb bends once towards (cx, cy) without reaching
    // it: halfway along, it has gone three quarters of the way from the straight line to that
    // point. Put the control point further out than the elbow you want. m is used just for the ink
    // width.
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
    Shapes::stroke(cr, Palette::ink(), width + m.ink);
    Shapes::stroke(cr, c, width);
    cairo_new_path(cr);
}

// A wing turned about its root: positive turns raise its tip.
void wingTurned(cairo_t* cr, L& m, double x, double y, double span, double turn, bool left, bool feathered) {
    // Rotates about the root, so the wing stays attached at (x, y) whatever the turn. The sign
    // flips between the sides because the same rotation would raise one tip and lower the other.
    // Save and restore keep the rotation from reaching later shapes.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, left ? turn : -turn);
    cairo_translate(cr, -x, -y);
    wing(cr, m, x, y, span, left, feathered);
    cairo_restore(cr);
}

// Each puff is centre x, centre y and radius, slightly flattened. They are filled as one shape,
// but every puff's outline is stroked, which gives the leaves their lumpy inner lines. y0 and y1
// should span all the puffs.
void leafCluster(cairo_t* cr, L& m, const std::vector<std::array<double, 3>>& puffs, double y0, double y1) {
    for (const auto& p : puffs) Shapes::ellipse(cr, p[0], p[1], p[2], p[2] * 0.85);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    skin(cr, m, y0, y1);
}

// Returns a copy of the look in wood colours for shading trunks. Shade with the copy, but pass the
// original to eyes and mouth: a face recorded in the copy would be lost with it.
L barkOf(const L& m) {
    L bark = m;
    bark.main = Color::hex(0x8a5a32);
    bark.light = bark.main.lighter(0.3);
    bark.dark = bark.main.darker(0.4);
    bark.rainbow = false;
    return bark;
}

// Roots, trunk and raised branches go first and the leaves cover the ends of the branches at y 30.
// The beard is painted over the trunk, starting below the eyes at y 116.
void elderTreant(cairo_t* cr, L& m) {
    // An old tree, arms raised in a wide span, a beard of moss and a flat crown of leaves.
    shadow(cr, 100, 180);
    const L bark = barkOf(m);
    for (int i = 0; i < 5; ++i)
        curveLimb(cr, m, 64 + i * 18, 160, 50 + i * 24, 186, 30 + i * 34, 194, 12, bark.main);
    Shapes::roundedRect(cr, 64, 84, 72, 96, 22);
    skin(cr, bark, 84, 180);
    curveLimb(cr, m, 70, 110, 20, 90, 8, 30, 14, bark.main);
    curveLimb(cr, m, 130, 110, 180, 90, 192, 30, 14, bark.main);
    leafCluster(cr, m,
                {{30, 30, 26}, {70, 26, 30}, {110, 22, 32}, {150, 28, 30}, {180, 34, 20}, {100, 50, 30}}, 0,
                80);
    cairo_move_to(cr, 72, 140);
    cairo_curve_to(cr, 70, 190, 90, 176, 100, 196);
    cairo_curve_to(cr, 110, 176, 124, 190, 122, 140);
    cairo_close_path(cr);
    inkedPath(cr, m, Color::hex(0x9ac070));
    m.glowEyes = true;
    eyes(cr, m, 92, 116, 8, 26);
}

// The trunk widens into roots that span almost the whole box, from x 4 to 196, and the leaf tiers
// then hide its top at y 100. The face sits low on the trunk, below the leaves.
void worldTree(cairo_t* cr, L& m) {
    // The great tree: a tall crown in three tiers over a trunk with wide roots and glowing fruit.
    shadow(cr, 100, 190);
    const L bark = barkOf(m);
    cairo_move_to(cr, 4, 196);
    cairo_curve_to(cr, 60, 180, 70, 150, 76, 100);
    cairo_line_to(cr, 124, 100);
    cairo_curve_to(cr, 130, 150, 140, 180, 196, 196);
    cairo_close_path(cr);
    skin(cr, bark, 100, 196);
    leafCluster(cr, m,
                {{100, 14, 22},
                 {80, 40, 26},
                 {122, 40, 26},
                 {60, 70, 30},
                 {140, 70, 30},
                 {100, 66, 32},
                 {40, 96, 24},
                 {160, 96, 24}},
                0, 120);
    // The fruit are placed by hand on the leaf puffs, so moving a tier in the list above means
    // moving its fruit as well.
    for (const auto& f : {std::array<double, 2>{70, 60}, {128, 54}, {100, 30}, {50, 96}, {150, 92}}) {
        Shapes::ellipse(cr, f[0], f[1], 7, 7);
        Shapes::fillRadial(cr, f[0], f[1], 8, Color::hex(0xfff6b0), Palette::gold());
        inkIt(cr, m, 0.5);
        cairo_new_path(cr);
    }
    m.glowEyes = true;
    eyes(cr, m, 96, 140, 8, 22);
}

// Legs and arms are drawn first so that the leaf body covers where they begin. The body takes the
// monster's own colours and the legs those of wood.
void greenMan(cairo_t* cr, L& m) {
    // A walking bush: a round body of leaves on two root legs, vine arms reaching out.
    shadow(cr, 100, 110);
    const L bark = barkOf(m);
    curveLimb(cr, m, 86, 140, 76, 170, 66, 194, 12, bark.main);
    curveLimb(cr, m, 114, 140, 124, 170, 136, 194, 12, bark.main);
    curveLimb(cr, m, 60, 100, 30, 110, 14, 140, 9, Palette::green());
    curveLimb(cr, m, 140, 100, 170, 80, 186, 56, 9, Palette::green());
    leafCluster(cr, m,
                {{100, 96, 44}, {70, 76, 24}, {128, 70, 24}, {100, 56, 26}, {72, 120, 20}, {128, 122, 20}},
                30, 150);
    eyes(cr, m, 92, 94, 8, 24);
    mouth(cr, m, 90, 116, 16);
}

// A worm without eyes: the mouth is drawn by hand, so no face is recorded. The sand mound comes
// first and the body rises from inside it.
void sandworm(cairo_t* cr, L& m) {
    // A ringed worm standing out of a sand mound, its round toothed mouth open to the sky.
    Shapes::ellipse(cr, 100, 190, 80, 12);
    inkedPath(cr, m, Color::hex(0xd8b070));
    cairo_move_to(cr, 70, 188);
    cairo_curve_to(cr, 64, 120, 70, 70, 60, 30);
    cairo_line_to(cr, 110, 22);
    cairo_curve_to(cr, 120, 70, 130, 130, 130, 188);
    cairo_close_path(cr);
    skin(cr, m, 20, 190);
    for (int i = 0; i < 6; ++i) {
        const double y = 60 + i * 22;
        cairo_move_to(cr, 66 + i * 0.6, y);
        cairo_curve_to(cr, 80, y + 6, 110, y + 6, 122 + i, y - 2);
        Shapes::stroke(cr, m.dark, m.ink * 0.8);
        cairo_new_path(cr);
    }
    Shapes::ellipse(cr, 85, 26, 30, 14);
    inkedPath(cr, m, Color::hex(0x8a1a2a));
    // Eight teeth, one every 45 degrees. Each has its base on the rim between a and a + 0.4 and
    // its tip further in at a + 0.2. The radii differ for x and y because the mouth is a flat oval
    // of 30 by 14.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_move_to(cr, 85 + 28 * std::cos(a), 26 + 13 * std::sin(a));
        cairo_line_to(cr, 85 + 16 * std::cos(a + 0.2), 26 + 7 * std::sin(a + 0.2));
        cairo_line_to(cr, 85 + 28 * std::cos(a + 0.4), 26 + 13 * std::sin(a + 0.4));
    }
    Shapes::fill(cr, Palette::white());
    cairo_new_path(cr);
}

// A long wingless dragon of the east: an S of a body in the air, whiskers, antler horns, a fin down its back.
void skyDragon(cairo_t* cr, L& m, bool rainbowArc) {
    // Raises the body and legs by 20 for the rainbow form, while the neck still ends at (60, 80),
    // where the head is drawn at a fixed place.
    const double lift = rainbowArc ? -20 : 0;
    cairo_move_to(cr, 190, 150 + lift);
    cairo_curve_to(cr, 150, 196 + lift, 120, 90 + lift, 96, 150 + lift);
    cairo_curve_to(cr, 76, 196 + lift, 40, 150 + lift, 60, 80);
    Shapes::stroke(cr, Palette::ink(), 30 + m.ink);
    Shapes::stroke(cr, m.main, 30);
    cairo_new_path(cr);
    cairo_move_to(cr, 190, 144 + lift);
    cairo_curve_to(cr, 150, 186 + lift, 120, 82 + lift, 96, 140 + lift);
    Shapes::stroke(cr, m.light.withAlpha(0.8), 8);
    cairo_new_path(cr);
    for (double x : {80.0, 140.0}) {
        curveLimb(cr, m, x, 160 + lift, x - 10, 176 + lift, x - 20, 184 + lift, 8, m.main);
    }
    Shapes::ellipse(cr, 54, 64, 28, 20);
    skin(cr, m, 44, 84);
    Shapes::roundedRect(cr, 14, 60, 34, 20, 8);
    skin(cr, m, 60, 80);
    curveLimb(cr, m, 20, 72, 0, 90, 6, 120, 3, m.accent);
    curveLimb(cr, m, 30, 78, 20, 110, 32, 128, 3, m.accent);
    for (double lean : {-14.0, 10.0}) {
        curveLimb(cr, m, 60 + lean * 0.3, 46, 60 + lean, 26, 64 + lean * 1.6, 8, 4, Palette::cream());
        curveLimb(cr, m, 60 + lean, 26, 70 + lean, 24, 76 + lean, 18, 3, Palette::cream());
    }
    m.fangs = true;
    mouth(cr, m, 30, 78, 14);
    eyes(cr, m, 50, 58, 7, 0, 1);
    if (rainbowArc)
        for (int i = 0; i < 3; ++i) {
            wingTurned(cr, m, 120, 110, 46, 0.3 + i * 0.1, false, true);
            break;
        }
}

// The flame at the tail has fixed fire colours, whatever the attribute. Tail and legs lie under
// the body, and the head comes last over its front end.
void lizard4(cairo_t* cr, L& m) {
    // Low on four legs, a long tail with a flame at its tip.
    shadow(cr, 100, 170);
    curveLimb(cr, m, 140, 160, 180, 170, 186, 120, 16, m.main);
    Shapes::ellipse(cr, 188, 104, 10, 18);
    Shapes::fillVertical(cr, 86, 122, Color::hex(0xfff07a), Palette::orange());
    inkIt(cr, m);
    cairo_new_path(cr);
    for (double x : {56.0, 86.0, 118.0, 146.0})
        curveLimb(cr, m, x, 156, x - 12, 176, x - 16, 192, 11, m.main);
    Shapes::ellipse(cr, 100, 152, 58, 20);
    skin(cr, m, 132, 172);
    Shapes::ellipse(cr, 40, 142, 26, 16);
    skin(cr, m, 126, 158);
    eyes(cr, m, 36, 134, 7, 0, 1);
    mouth(cr, m, 22, 148, 14);
    if (m.spots)
        for (int i = 0; i < 4; ++i) {
            Shapes::ellipse(cr, 76 + i * 18, 146, 5, 4);
            Shapes::fill(cr, m.accent);
            cairo_new_path(cr);
        }
}

// Shows just what stands above the water. Humps, neck and fins are drawn down to the waterline,
// and the waves, painted last, hide their lower ends.
void seaSerpent(cairo_t* cr, L& m, bool giant) {
    // Humps rising out of the waves, the head up on a tall neck; the giant adds a great fin fan.
    const double waterY = 176;
    // Each hump is the upper half of a circle stroked as a thick band, at x 184 and 144, with a
    // third at 104 for the giant.
    for (int i = 0; i < (giant ? 3 : 2); ++i) {
        const double x = 184 - i * 40;
        cairo_arc(cr, x, waterY, 16, M_PI, 2 * M_PI);
        Shapes::stroke(cr, Palette::ink(), 18 + m.ink);
        Shapes::stroke(cr, m.main, 18);
        cairo_new_path(cr);
    }
    curveLimb(cr, m, 104, waterY, 110, 90, 60, 70, giant ? 34 : 24, m.main);
    if (giant)
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, 96, 70 + i * 20);
            cairo_line_to(cr, 140 + i * 6, 40 + i * 22);
            cairo_line_to(cr, 108, 90 + i * 20);
            cairo_close_path(cr);
            inkedPath(cr, m, m.accent);
        }
    Shapes::ellipse(cr, 56, 64, 30, 22);
    skin(cr, m, 42, 86);
    Shapes::roundedRect(cr, 10, 60, 36, giant ? 30 : 20, 8);
    skin(cr, m, 60, 90);
    cairo_move_to(cr, 50, 44);
    cairo_line_to(cr, 76, 10);
    cairo_line_to(cr, 84, 50);
    cairo_close_path(cr);
    inkedPath(cr, m, m.accent);
    m.fangs = true;
    mouth(cr, m, 26, giant ? 84 : 78, 16);
    eyes(cr, m, 52, 58, 7, 0, 1);
    // Five waves of 44 units end at x 220, beyond the box. drawInsideBox measures that width, so
    // this figure is drawn smaller than its coordinates suggest; narrowing the waves would enlarge
    // it.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, i * 44, waterY + 10);
        cairo_curve_to(cr, i * 44 + 10, waterY, i * 44 + 30, waterY, i * 44 + 44, waterY + 10);
    }
    cairo_line_to(cr, 200, 196);
    cairo_line_to(cr, 0, 196);
    cairo_close_path(cr);
    inkedPath(cr, m, Palette::sky().withAlpha(0.9));
}

// The ghost tail is drawn first and the breastplate over its upper end. File names with "ghost"
// are ghostly, so skin leaves both slightly see-through, while the helmet, sword and shield are
// solid.
void ghostKnight(cairo_t* cr, L& m) {
    // A knight's armour over a ghost's trailing tail, sword raised high.
    cairo_move_to(cr, 70, 130);
    cairo_curve_to(cr, 70, 170, 100, 190, 150, 194);
    cairo_curve_to(cr, 130, 170, 132, 150, 130, 130);
    cairo_close_path(cr);
    skin(cr, m, 130, 194);
    Shapes::roundedRect(cr, 64, 70, 72, 70, 18);
    skin(cr, m, 70, 140);
    pole(cr, m, 70, 84, 40, 60, 14, m.main);
    pole(cr, m, 40, 60, 28, 4, 8, Color::hex(0xd0d8e0));
    pole(cr, m, 18, 44, 44, 48, 6, Palette::gold());
    shieldOnArm(cr, m);
    cairo_arc(cr, 100, 50, 28, M_PI, 2 * M_PI);
    cairo_line_to(cr, 128, 72);
    cairo_line_to(cr, 72, 72);
    cairo_close_path(cr);
    inkedPath(cr, m, Color::hex(0xc0c8d4));
    pole(cr, m, 100, 22, 112, 2, 7, Palette::red());
    m.glowEyes = true;
    eyes(cr, m, 94, 56, 7, 20);
}

// The wardrobe and the chair are each drawn about their own origin in a tilted space, and each is
// restored before the next, so the tilts do not add up.
void poltergeist(cairo_t* cr, L& m) {
    // Rattling furniture: a wardrobe with eyes in its doors, a chair and a plate flying about it.
    cairo_save(cr);
    cairo_translate(cr, 110, 110);
    cairo_rotate(cr, -0.12);
    Shapes::roundedRect(cr, -46, -80, 92, 160, 8);
    skin(cr, m, -80, 80);
    cairo_move_to(cr, 0, -70);
    cairo_line_to(cr, 0, 70);
    Shapes::stroke(cr, Palette::ink(), m.ink);
    cairo_new_path(cr);
    for (double x : {-46.0, 28.0}) {
        Shapes::roundedRect(cr, x, 80, 18, 10, 3);
        inkedPath(cr, m, m.dark);
    }
    // The eyes are drawn in the tilted space, one on either side of the door line. noteFace
    // converts the corners, so the recorded face is the upright rectangle around the tilted one.
    eyes(cr, m, -2, -30, 10, 40);
    mouth(cr, m, -2, 10, 30);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 30, 60);
    cairo_rotate(cr, 0.5);
    Shapes::roundedRect(cr, -16, -30, 8, 50, 3);
    Shapes::roundedRect(cr, -16, 0, 34, 8, 3);
    Shapes::roundedRect(cr, 12, 0, 6, 26, 3);
    Shapes::roundedRect(cr, -16, 0, 6, 26, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    inkedPath(cr, m, m.dark);
    cairo_restore(cr);
    Shapes::ellipse(cr, 176, 30, 18, 7);
    inkedPath(cr, m, Palette::cream());
}

// The hair streams out first, behind the body, and the head covers its root. The wailing mouth is
// a hand-drawn oval, so the recorded face holds the eyes alone.
void banshee(cairo_t* cr, L& m) {
    // A wailing spirit: long hair streaming behind, both arms thrown up.
    cairo_move_to(cr, 110, 40);
    cairo_curve_to(cr, 160, 40, 190, 90, 196, 150);
    cairo_curve_to(cr, 170, 120, 150, 110, 130, 100);
    cairo_close_path(cr);
    inkedPath(cr, m, m.dark.withAlpha(0.9));
    cairo_move_to(cr, 70, 100);
    cairo_curve_to(cr, 60, 140, 80, 170, 120, 196);
    cairo_curve_to(cr, 130, 160, 140, 130, 130, 100);
    cairo_close_path(cr);
    skin(cr, m, 100, 196);
    curveLimb(cr, m, 80, 104, 50, 80, 30, 30, 12, m.main);
    curveLimb(cr, m, 124, 104, 150, 70, 150, 24, 12, m.main);
    Shapes::ellipse(cr, 100, 70, 30, 34);
    skin(cr, m, 36, 104);
    eyes(cr, m, 92, 64, 8, 22);
    Shapes::ellipse(cr, 92, 88, 7, 11);
    Shapes::fill(cr, Palette::ink());
    cairo_new_path(cr);
}

// Birds by wing pose: raised high, spread level, or the body upright with a human face.
void raisedWingBird(cairo_t* cr, L& m, double turn, double tailLength, bool crest) {
    // The turn raises both wings by the same angle, 0.5 for the fire bird and 0.9 for ziz, and
    // tailLength stretches the three tail plumes to the right. The far wing comes before the body
    // and the near wing last, as in bird.
    const double cy = 110;
    for (int i = 0; i < 3; ++i) {
        curveLimb(cr, m, 130, cy + 14, 160 + i * 8, cy + 30 + i * 14, 170 + tailLength * (0.5 + i * 0.25),
                  cy + 40 + i * 24, 10 - i * 2, i == 1 ? m.accent : m.main);
    }
    wingTurned(cr, m, 120, cy, 74, turn, false, true);
    pole(cr, m, 96, cy + 36, 96, 190, 5, Palette::gold());
    pole(cr, m, 112, cy + 36, 112, 190, 5, Palette::gold());
    Shapes::ellipse(cr, 104, cy + 8, 40, 34);
    skin(cr, m, cy - 30, cy + 44);
    cairo_move_to(cr, 66, cy - 6);
    cairo_line_to(cr, 40, cy + 4);
    cairo_line_to(cr, 66, cy + 12);
    cairo_close_path(cr);
    inkedPath(cr, m, Palette::gold());
    eyes(cr, m, 84, cy - 8, 9, 24);
    if (crest)
        for (int i = 0; i < 4; ++i)
            curveLimb(cr, m, 90 + i * 6, cy - 26, 90 + i * 10, cy - 60, 100 + i * 16, cy - 70 - i * 6, 5,
                      m.accent);
    wingTurned(cr, m, 96, cy, 60, turn, true, true);
}

void thunderbird(cairo_t* cr, L& m) {
    // Wings spread flat and wide, a zigzag bolt for a tail.
    cairo_move_to(cr, 120, 120);
    cairo_line_to(cr, 150, 140);
    cairo_line_to(cr, 136, 150);
    cairo_line_to(cr, 170, 180);
    cairo_line_to(cr, 124, 150);
    cairo_line_to(cr, 136, 142);
    cairo_close_path(cr);
    inkedPath(cr, m, Palette::gold());
    // A wing's tip normally lies about 0.5 radians above its root, since it is 0.55 span up for
    // one span out, so a turn of -0.5 brings it level. With a span of 86 the two tips then reach
    // past the box, and drawInsideBox shrinks the whole bird.
    wingTurned(cr, m, 116, 100, 86, -0.5, false, true);
    Shapes::ellipse(cr, 100, 104, 30, 28);
    skin(cr, m, 76, 132);
    cairo_move_to(cr, 72, 90);
    cairo_line_to(cr, 50, 100);
    cairo_line_to(cr, 72, 106);
    cairo_close_path(cr);
    inkedPath(cr, m, Palette::gold());
    eyes(cr, m, 86, 92, 8, 20);
    wingTurned(cr, m, 86, 100, 86, -0.5, true, true);
}

// One wing is painted before the body and the other after the face, so the woman's figure stands
// between them. The hair goes on before the head, which leaves it framing the face.
void harpy(cairo_t* cr, L& m) {
    // Half woman: a face framed by hair, wings for arms, the legs ending in talons.
    wingTurned(cr, m, 124, 96, 70, 0.2, false, true);
    for (double x : {90.0, 112.0}) {
        pole(cr, m, x, 140, x + 4, 184, 10, m.main);
        pole(cr, m, x - 6, 192, x + 4, 184, 4, Palette::gold());
        pole(cr, m, x + 14, 192, x + 4, 184, 4, Palette::gold());
    }
    Shapes::roundedRect(cr, 78, 88, 46, 60, 18);
    skin(cr, m, 88, 148);
    cairo_move_to(cr, 74, 40);
    cairo_curve_to(cr, 120, 10, 150, 50, 140, 110);
    cairo_curve_to(cr, 120, 90, 100, 80, 74, 40);
    cairo_close_path(cr);
    inkedPath(cr, m, m.accent.darker(0.2));
    Shapes::ellipse(cr, 98, 60, 24, 26);
    skin(cr, m, 34, 86);
    eyes(cr, m, 90, 58, 7, 18);
    mouth(cr, m, 88, 74, 10);
    wingTurned(cr, m, 82, 96, 66, 0.2, true, true);
}

// Serves as a broad golem with no separate head: the eyes sit directly on the domed body. molten
// adds the glowing cracks, painted last so that they lie over the stone.
void hunchedGolem(cairo_t* cr, L& m, bool molten) {
    // Head sunk between rock shoulders, long arms dragging, lumps on the back.
    shadow(cr, 100, 170);
    for (double x : {72.0, 128.0}) {
        Shapes::roundedRect(cr, x - 22, 156, 44, 38, 10);
        skin(cr, m, 156, 194);
    }
    cairo_move_to(cr, 30, 160);
    cairo_curve_to(cr, 20, 60, 180, 60, 170, 160);
    cairo_close_path(cr);
    skin(cr, m, 60, 160);
    for (int i = 0; i < 3; ++i) {
        Shapes::ellipse(cr, 80 + i * 28, 66 - (i == 1 ? 10 : 0), 16, 14);
        skin(cr, m, 50, 80);
    }
    for (double x : {16.0, 166.0}) {
        Shapes::roundedRect(cr, x, 96, 24, 84, 12);
        skin(cr, m, 96, 180);
        Shapes::ellipse(cr, x + 12, 186, 20, 12);
        skin(cr, m, 174, 196);
    }
    m.glowEyes = true;
    eyes(cr, m, 90, 104, 10, 26);
    if (molten) {
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, 60 + i * 24, 120);
            cairo_line_to(cr, 66 + i * 24, 136);
            cairo_line_to(cr, 58 + i * 24, 152);
            Shapes::stroke(cr, Color::hex(0xffb040), m.ink);
            cairo_new_path(cr);
        }
    }
}

// One mound that spreads to the ground stands for head, body and feet, so there is no shadow. The
// streaks of running mud are drawn before the face, which stays clear.
void mudGolem(cairo_t* cr, L& m) {
    // A mound of bog: no legs, drooping arms, reeds growing from its head.
    cairo_move_to(cr, 14, 196);
    cairo_curve_to(cr, 20, 120, 60, 60, 100, 60);
    cairo_curve_to(cr, 140, 60, 180, 120, 186, 196);
    cairo_close_path(cr);
    skin(cr, m, 60, 196);
    curveLimb(cr, m, 46, 120, 10, 150, 20, 190, 16, m.main);
    for (int i = 0; i < 3; ++i)
        curveLimb(cr, m, 90 + i * 12, 64, 86 + i * 14, 30, 80 + i * 20, 6 + i * 6, 4, Palette::leaf());
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 60 + i * 34, 130);
        cairo_curve_to(cr, 62 + i * 34, 150, 58 + i * 34, 160, 62 + i * 34, 176);
        Shapes::stroke(cr, m.dark, m.ink);
        cairo_new_path(cr);
    }
    eyes(cr, m, 90, 100, 10, 30);
    mouth(cr, m, 90, 126, 20);
}

// Straight-edged parts with their own shading imitate cut stone, and pale lines over the body mark
// the facets. A crowned look also gets the sceptre and the crown.
void crystalGolem(cairo_t* cr, L& m) {
    // Facets: a cut-stone body with crystal spikes standing from the shoulders.
    shadow(cr, 100, 160);
    for (double x : {76.0, 124.0}) {
        cairo_move_to(cr, x - 18, 150);
        cairo_line_to(cr, x + 18, 150);
        cairo_line_to(cr, x + 12, 194);
        cairo_line_to(cr, x - 12, 194);
        cairo_close_path(cr);
        skin(cr, m, 150, 194);
    }
    cairo_move_to(cr, 100, 60);
    cairo_line_to(cr, 160, 90);
    cairo_line_to(cr, 140, 160);
    cairo_line_to(cr, 60, 160);
    cairo_line_to(cr, 40, 90);
    cairo_close_path(cr);
    skin(cr, m, 60, 160);
    for (double x : {40.0, 160.0}) {
        cairo_move_to(cr, x - 14, 92);
        // The same loop draws both shoulders: the comparison with 100 picks the direction, so
        // spikes and arms lean outwards on either side.
        cairo_line_to(cr, x + (x < 100 ? -20 : 20), 24);
        cairo_line_to(cr, x + 14, 92);
        cairo_close_path(cr);
        skin(cr, m, 24, 92);
        cairo_move_to(cr, x + (x < 100 ? -10 : 10), 100);
        cairo_line_to(cr, x + (x < 100 ? -24 : 24), 170);
        Shapes::stroke(cr, Palette::ink(), 18 + m.ink);
        Shapes::stroke(cr, m.main, 18);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, 100, 60);
    cairo_line_to(cr, 100, 160);
    cairo_move_to(cr, 40, 90);
    cairo_line_to(cr, 100, 110);
    cairo_line_to(cr, 160, 90);
    Shapes::stroke(cr, m.light, m.ink * 0.6);
    cairo_new_path(cr);
    m.glowEyes = true;
    eyes(cr, m, 94, 88, 8, 22);
    if (m.crown) {
        // The king holds a crystal sceptre high and wears a crown of gems.
        pole(cr, m, 16, 170, 10, 30, 7, Palette::gold());
        Shapes::star(cr, 10, 22, 18, 8, 4);
        inkedPath(cr, m, m.light);
        crown(cr, m, 100, 62, 56);
    }
}

// The halberd stands from the ground to y 4, and the near arm is drawn after it so that it reaches
// across the shaft. The tower shield is shaded with the body's own colours, unlike the smaller one
// from shieldOnArm.
void guardian(cairo_t* cr, L& m) {
    // A tall golden sentinel: crested helm, halberd held upright, a tower shield.
    shadow(cr, 100, 120);
    for (double x : {86.0, 114.0}) {
        Shapes::roundedRect(cr, x - 12, 140, 24, 54, 8);
        skin(cr, m, 140, 194);
    }
    Shapes::roundedRect(cr, 68, 70, 64, 76, 16);
    skin(cr, m, 70, 146);
    pole(cr, m, 40, 194, 40, 4, 7, Color::hex(0x8a5a32));
    cairo_move_to(cr, 40, 20);
    cairo_curve_to(cr, 10, 24, 10, 54, 40, 60);
    cairo_close_path(cr);
    inkedPath(cr, m, Color::hex(0xd0d8e0));
    pole(cr, m, 70, 86, 44, 120, 12, m.main);
    Shapes::roundedRect(cr, 126, 80, 50, 96, 12);
    Shapes::fillVertical(cr, 80, 176, m.light, m.dark);
    inkIt(cr, m);
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 80, 26, 40, 48, 12);
    skin(cr, m, 26, 74);
    cairo_move_to(cr, 84, 28);
    cairo_curve_to(cr, 100, -6, 130, 0, 140, 20);
    cairo_curve_to(cr, 124, 16, 110, 20, 116, 28);
    cairo_close_path(cr);
    inkedPath(cr, m, Palette::red());
    m.glowEyes = true;
    eyes(cr, m, 96, 48, 6, 16);
}

// The fire rises to about y -4, above the box, so drawInsideBox moves and shrinks the figure to
// keep it in the frame. The rock has fixed colours, and the monster's main colour appears at the
// base of the flames.
void volcanoGiant(cairo_t* cr, L& m) {
    // A walking volcano: a mountain of a body, a crater on top spewing fire, rock fists.
    shadow(cr, 100, 190);
    cairo_move_to(cr, 6, 196);
    cairo_line_to(cr, 70, 50);
    cairo_line_to(cr, 130, 50);
    cairo_line_to(cr, 194, 196);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, 50, 196, Color::hex(0x6a4a3a), Color::hex(0x2a1a14));
    inkIt(cr, m);
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 52);
    cairo_curve_to(cr, 60, 10, 90, 20, 86, -2);
    cairo_curve_to(cr, 100, 20, 110, 10, 114, -4);
    cairo_curve_to(cr, 120, 20, 140, 10, 130, 52);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, -4, 52, Color::hex(0xfff07a), m.main);
    inkIt(cr, m);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 86 + i * 14, 56);
        cairo_line_to(cr, 80 + i * 18, 100 + i * 20);
        Shapes::stroke(cr, Color::hex(0xffa040), m.ink * 1.4);
        cairo_new_path(cr);
    }
    for (double x : {20.0, 180.0}) {
        Shapes::ellipse(cr, x, 110, 20, 18);
        inkedPath(cr, m, Color::hex(0x5a3a2a));
    }
    m.glowEyes = true;
    eyes(cr, m, 94, 124, 11, 34);
    m.fangs = true;
    mouth(cr, m, 94, 150, 30);
}

// Legs, body and mane are drawn in the plain space, and the head in a turned space of its own. The
// chain links lie over the front leg at the end.
void howlingWolf(cairo_t* cr, L& m) {
    // Head thrown back to howl, a broken chain about one leg, a great mane.
    shadow(cr, 110, 160);
    curveLimb(cr, m, 164, 130, 194, 130, 196, 100, 18, m.main);
    for (double x : {154.0, 130.0}) {
        Shapes::roundedRect(cr, x - 11, 140, 22, 54, 10);
        skin(cr, m, 140, 194);
    }
    Shapes::ellipse(cr, 124, 126, 50, 34);
    skin(cr, m, 92, 160);
    for (double x : {92.0, 72.0}) {
        Shapes::roundedRect(cr, x - 11, 130, 22, 64, 10);
        skin(cr, m, 130, 194);
    }
    Shapes::ellipse(cr, 84, 90, 34, 40);
    Shapes::fillVertical(cr, 50, 130, m.accent.darker(0.1), m.accent.darker(0.5));
    inkIt(cr, m);
    cairo_new_path(cr);
    cairo_save(cr);
    // The head is drawn around (0, 0) with its muzzle pointing left; the turn of 0.6 radians then
    // lifts the muzzle. To change the howl, change the angle and leave the coordinates below it
    // alone.
    cairo_translate(cr, 70, 52);
    cairo_rotate(cr, 0.6);
    Shapes::ellipse(cr, 0, 0, 26, 22);
    skin(cr, m, -22, 22);
    Shapes::roundedRect(cr, -54, -6, 40, 18, 8);
    skin(cr, m, -6, 12);
    cairo_move_to(cr, 4, -16);
    cairo_line_to(cr, 14, -42);
    cairo_line_to(cr, 20, -12);
    cairo_close_path(cr);
    skin(cr, m, -42, -12);
    eyes(cr, m, -6, -6, 6, 0, 1);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        Shapes::ellipse(cr, 62 + i * 10, 180 - i * 2, 6, 4);
        Shapes::stroke(cr, Palette::ink(), 5);
        Shapes::stroke(cr, Palette::grey().lighter(0.3), 3);
        cairo_new_path(cr);
    }
}

void horse(cairo_t* cr, L& m) {
    // A dark horse on long legs, neck arched, a mane of flame.
    shadow(cr, 104, 140);
    curveLimb(cr, m, 150, 96, 184, 100, 190, 150, 12, m.accent);
    for (double x : {146.0, 128.0, 84.0, 66.0}) {
        pole(cr, m, x, 110, x - 2, 190, 10, m.main);
        Shapes::roundedRect(cr, x - 9, 184, 16, 10, 3);
        inkedPath(cr, m, Palette::ink());
    }
    Shapes::ellipse(cr, 108, 104, 52, 26);
    skin(cr, m, 78, 130);
    curveLimb(cr, m, 76, 100, 60, 70, 54, 48, 26, m.main);
    cairo_save(cr);
    cairo_translate(cr, 44, 48);
    // The muzzle points left from the origin, and the negative turn dips it. The eye is placed
    // after the restore, so its position is in box coordinates and does not follow a change of
    // this angle.
    cairo_rotate(cr, -0.5);
    Shapes::roundedRect(cr, -30, -12, 46, 24, 10);
    skin(cr, m, -12, 12);
    cairo_restore(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 58 + i * 6, 40 + i * 14);
        cairo_curve_to(cr, 76 + i * 8, 26 + i * 14, 84 + i * 8, 30 + i * 14, 90 + i * 8, 20 + i * 14);
        Shapes::stroke(cr, Palette::ink(), 9);
        Shapes::stroke(cr, m.accent, 6);
        cairo_new_path(cr);
    }
    m.glowEyes = true;
    eyes(cr, m, 42, 40, 6, 0, 1);
}

// Does not go through humanoid, so flags such as robe and crown have no effect here; the icicle
// crown is part of the figure.
void frostQueen(cairo_t* cr, L& m) {
    // A wide bell of a gown, arms spread with ice shards, a tall crown of icicles.
    cairo_move_to(cr, 84, 96);
    cairo_curve_to(cr, 50, 150, 20, 180, 4, 196);
    cairo_line_to(cr, 196, 196);
    cairo_curve_to(cr, 180, 180, 150, 150, 116, 96);
    cairo_close_path(cr);
    skin(cr, m, 96, 196);
    Shapes::roundedRect(cr, 80, 80, 40, 50, 14);
    skin(cr, m, 80, 130);
    curveLimb(cr, m, 84, 90, 56, 80, 34, 56, 9, m.main);
    curveLimb(cr, m, 116, 90, 144, 80, 166, 56, 9, m.main);
    for (double x : {30.0, 170.0}) {
        Shapes::star(cr, x, 48, 18, 6, 6);
        inkedPath(cr, m, Palette::white());
    }
    Shapes::ellipse(cr, 100, 62, 22, 24);
    skin(cr, m, 38, 86);
    for (int i = 0; i < 5; ++i) {
        // Five icicles on the same base line at y 42, the middle one 40 tall and the others 26, so
        // the crown's highest point is at y 2.
        const double x = 80 + i * 10, h = i == 2 ? 40 : 26;
        cairo_move_to(cr, x - 5, 42);
        cairo_line_to(cr, x, 42 - h);
        cairo_line_to(cr, x + 5, 42);
        cairo_close_path(cr);
        inkedPath(cr, m, Color::hex(0xe0f8ff));
    }
    eyes(cr, m, 94, 60, 6, 16);
    mouth(cr, m, 92, 74, 10);
}

// Staff and arm are painted over the robe, then the hood, and the skull inside it. The sockets are
// hand-drawn lights and not eyes, so no face is recorded.
void lich(cairo_t* cr, L& m) {
    // A hooded skull in a tattered robe that floats above the ground, a skull-topped staff aloft.
    cairo_move_to(cr, 70, 70);
    cairo_curve_to(cr, 50, 110, 50, 150, 56, 172);
    // The tattered hem: x runs from 62 to 134 in steps of 18 while y alternates between 178 and
    // 160.
    for (int i = 0; i < 5; ++i) cairo_line_to(cr, 62 + i * 18, i % 2 ? 160 : 178);
    cairo_curve_to(cr, 150, 150, 150, 110, 130, 70);
    cairo_close_path(cr);
    skin(cr, m, 70, 178);
    pole(cr, m, 44, 170, 30, 20, 7, Color::hex(0x5a3a2a));
    Shapes::ellipse(cr, 30, 18, 14, 13);
    inkedPath(cr, m, Color::hex(0xf0ead8));
    pole(cr, m, 72, 90, 36, 110, 12, m.main);
    cairo_move_to(cr, 66, 80);
    cairo_curve_to(cr, 60, 20, 140, 20, 134, 80);
    cairo_close_path(cr);
    inkedPath(cr, m, m.dark);
    Shapes::ellipse(cr, 98, 60, 20, 20);
    inkedPath(cr, m, Color::hex(0xf0ead8));
    for (double ex : {90.0, 106.0}) {
        Shapes::ellipse(cr, ex, 58, 5, 6);
        Shapes::fill(cr, Color::hex(0xfff06a));
        cairo_new_path(cr);
    }
    if (m.crown) crown(cr, m, 100, 30, 34);
}

// The giant coin goes first so that cat, which draws the whole body and its one raised paw, covers
// it. The second paw is then added on the other side, and the face is recorded inside cat.
void manekiBoss(cairo_t* cr, L& m) {
    // The great lucky cat: both paws raised, sitting before a giant koban.
    Shapes::ellipse(cr, 120, 96, 70, 90);
    Shapes::fillVertical(cr, 6, 186, Palette::gold().lighter(0.4), Palette::goldDark());
    inkIt(cr, m);
    cairo_new_path(cr);
    cat(cr, m);
    curveLimb(cr, m, 140, 130, 160, 110, 160, 70, 18, m.main);
    Shapes::ellipse(cr, 160, 64, 12, 12);
    skin(cr, m, 52, 76);
}

// The pedestal is drawn first and the claws overlap its top edge at y 160. Both wings are turned
// up by 0.6 before the body is painted, so their roots are hidden behind it.
void gargoyle(cairo_t* cr, L& m) {
    // Crouched on its pedestal, wings folded up behind, claws on the edge.
    Shapes::roundedRect(cr, 40, 160, 120, 36, 4);
    inkedPath(cr, m, Palette::grey());
    wingTurned(cr, m, 120, 90, 60, 0.6, false, false);
    wingTurned(cr, m, 80, 90, 56, 0.6, true, false);
    Shapes::ellipse(cr, 104, 130, 40, 32);
    skin(cr, m, 98, 162);
    for (double x : {72.0, 132.0}) {
        Shapes::ellipse(cr, x, 152, 16, 12);
        skin(cr, m, 140, 164);
    }
    Shapes::ellipse(cr, 84, 92, 26, 24);
    skin(cr, m, 68, 116);
    horn(cr, m, 70, 74, 22, -10);
    horn(cr, m, 96, 72, 22, 10);
    eyes(cr, m, 80, 90, 7, 18);
    m.fangs = true;
    mouth(cr, m, 78, 104, 14);
}

// The last bosses draw everything the family has and more: four wings, four arms, a halo of blades.
void chaosAvatar(cairo_t* cr, L& m) {
    // Eight blades, one every 45 degrees, on an oval around the body. The angle is also passed to
    // the star, so each blade turns with its place on the ring.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        Shapes::star(cr, 100 + 88 * std::cos(a), 80 + 70 * std::sin(a), 12, 4, 4, a);
        inkedPath(cr, m, m.accent);
    }
    cairo_arc(cr, 100, 80, 74, 0, 2 * M_PI);
    Shapes::stroke(cr, Palette::ink(), 8);
    Shapes::stroke(cr, m.accent.lighter(0.3), 4);
    cairo_new_path(cr);
    // The upper pair is raised and bat-like and the lower pair lowered and feathered. All four
    // come before the body, which covers their roots.
    wingTurned(cr, m, 116, 90, 70, 0.4, false, false);
    wingTurned(cr, m, 84, 90, 70, 0.4, true, false);
    wingTurned(cr, m, 116, 120, 60, -0.4, false, true);
    wingTurned(cr, m, 84, 120, 60, -0.4, true, true);
    cairo_move_to(cr, 76, 120);
    cairo_curve_to(cr, 70, 160, 90, 180, 100, 196);
    cairo_curve_to(cr, 110, 180, 130, 160, 124, 120);
    cairo_close_path(cr);
    skin(cr, m, 120, 196);
    Shapes::roundedRect(cr, 72, 80, 56, 50, 16);
    skin(cr, m, 80, 130);
    curveLimb(cr, m, 76, 90, 50, 70, 40, 40, 10, m.main);
    curveLimb(cr, m, 124, 90, 150, 70, 160, 40, 10, m.main);
    curveLimb(cr, m, 76, 112, 46, 120, 30, 140, 10, m.main);
    curveLimb(cr, m, 124, 112, 154, 120, 170, 140, 10, m.main);
    Shapes::ellipse(cr, 100, 60, 24, 24);
    skin(cr, m, 36, 84);
    horn(cr, m, 84, 44, 26, -16);
    horn(cr, m, 116, 44, 26, 16);
    horn(cr, m, 100, 40, 30, 0);
    m.glowEyes = true;
    eyes(cr, m, 94, 58, 7, 18);
    // A third eye on the brow. Its area joins the face already recorded, lifting the top of the
    // rectangle from 46.8 to 38.
    eyes(cr, m, 100, 46, 5, 0, 1);
}

// The tentacles all start at (100, 150) and fan out behind the mantle, two to the left and two to
// the right. The waves are painted last and hide the lower edge. They run to x 220, so
// drawInsideBox shrinks the figure as it does for seaSerpent.
void kraken(cairo_t* cr, L& m) {
    // A squid's pointed mantle over tentacles that rise and curl above the waves.
    for (int i = 0; i < 4; ++i) {
        const double x = 20 + i * 52;
        curveLimb(cr, m, 100, 150, x, 60 + (i % 2) * 20, x + (i < 2 ? -10 : 10), 10 + i * 6, 12, m.main);
    }
    cairo_move_to(cr, 60, 170);
    cairo_curve_to(cr, 50, 120, 80, 60, 110, 30);
    cairo_curve_to(cr, 140, 60, 160, 120, 150, 170);
    cairo_close_path(cr);
    skin(cr, m, 30, 170);
    eyes(cr, m, 100, 140, 11, 36);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, i * 44, 186);
        cairo_curve_to(cr, i * 44 + 10, 176, i * 44 + 30, 176, i * 44 + 44, 186);
    }
    cairo_line_to(cr, 200, 196);
    cairo_line_to(cr, 0, 196);
    cairo_close_path(cr);
    inkedPath(cr, m, Palette::sky().withAlpha(0.9));
}

// Wrapped body, then the headdress, then the face on top of it. The stripes of the headdress are
// gathered in one path and stroked once, before the face is painted, so they frame it.
void pharaoh(cairo_t* cr, L& m) {
    // A mummified king: striped headdress with flaps to the shoulders, crook and flail crossed.
    shadow(cr, 100, 100);
    cairo_move_to(cr, 76, 96);
    cairo_line_to(cr, 64, 194);
    cairo_line_to(cr, 136, 194);
    cairo_line_to(cr, 124, 96);
    cairo_close_path(cr);
    inkedPath(cr, m, Color::hex(0xf0ead8));
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 70, 110 + i * 18);
        cairo_line_to(cr, 130, 120 + i * 18);
        Shapes::stroke(cr, Palette::grey(), m.ink * 0.6);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, 60, 110);
    cairo_line_to(cr, 70, 40);
    cairo_curve_to(cr, 80, 16, 120, 16, 130, 40);
    cairo_line_to(cr, 140, 110);
    cairo_close_path(cr);
    skin(cr, m, 20, 110);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 64 + i * 2, 60 + i * 14);
        cairo_line_to(cr, 78, 60 + i * 14);
        cairo_move_to(cr, 122, 60 + i * 14);
        cairo_line_to(cr, 136 - i * 2, 60 + i * 14);
    }
    Shapes::stroke(cr, Palette::blue(), 5);
    cairo_new_path(cr);
    Shapes::ellipse(cr, 100, 62, 20, 22);
    inkedPath(cr, m, Color::hex(0xc89a60));
    eyes(cr, m, 94, 60, 6, 16);
    curveLimb(cr, m, 84, 130, 70, 100, 60, 70, 5, Palette::gold());
    curveLimb(cr, m, 60, 70, 50, 60, 56, 52, 5, Palette::gold());
    curveLimb(cr, m, 116, 130, 130, 100, 146, 76, 5, Palette::blue());
}

// A figure of its own and not a humanoid. The hair is painted before the ears and head so that it
// falls behind them, and the bow arm ends at the bowstring side of the bow in front.
void darkElf(cairo_t* cr, L& m) {
    // Slight and quick: legs apart, long ears, a drawn bow held out in front.
    m.robe = false;
    shadow(cr, 100, 100);
    curveLimb(cr, m, 94, 140, 84, 170, 70, 194, 10, m.dark);
    curveLimb(cr, m, 106, 140, 120, 170, 136, 194, 10, m.dark);
    Shapes::roundedRect(cr, 82, 88, 36, 56, 12);
    skin(cr, m, 88, 144);
    cairo_move_to(cr, 80, 40);
    cairo_curve_to(cr, 120, 20, 150, 60, 150, 120);
    cairo_curve_to(cr, 130, 100, 120, 80, 110, 60);
    cairo_close_path(cr);
    inkedPath(cr, m, Palette::white().mix(m.light, 0.3));
    pole(cr, m, 86, 98, 40, 106, 9, m.main);
    cairo_move_to(cr, 40, 40);
    cairo_curve_to(cr, 10, 80, 10, 130, 40, 170);
    Shapes::stroke(cr, Palette::ink(), 6 + m.ink);
    Shapes::stroke(cr, Color::hex(0x8a5a32), 6);
    cairo_new_path(cr);
    // The drawn string runs by way of (70, 106), behind the grip, which is what makes the bow look
    // bent and ready.
    cairo_move_to(cr, 40, 40);
    cairo_line_to(cr, 70, 106);
    cairo_line_to(cr, 40, 170);
    Shapes::stroke(cr, Palette::white(), 2);
    cairo_new_path(cr);
    for (double dx : {-24.0, 24.0}) {
        cairo_move_to(cr, 100 + dx * 0.6, 58);
        cairo_line_to(cr, 100 + dx * 1.8, 36);
        cairo_line_to(cr, 100 + dx * 0.7, 72);
        cairo_close_path(cr);
        skin(cr, m, 36, 72);
    }
    Shapes::ellipse(cr, 100, 60, 22, 24);
    skin(cr, m, 36, 84);
    eyes(cr, m, 92, 58, 7, 18);
    mouth(cr, m, 90, 74, 10);
}

// The raised arms end at y 40 and the claws are set just above. Each paw gets three claws that
// spread outwards, from bases at x 22, 30 and 38 to tips at 20, 30 and 40 for the left one.
void standingBear(cairo_t* cr, L& m) {
    // Reared up on its hind legs, claws raised.
    shadow(cr, 100, 110);
    for (double x : {80.0, 120.0}) {
        Shapes::roundedRect(cr, x - 16, 146, 32, 48, 12);
        skin(cr, m, 146, 194);
    }
    Shapes::ellipse(cr, 100, 116, 46, 50);
    skin(cr, m, 66, 166);
    Shapes::ellipse(cr, 100, 126, 26, 30);
    Shapes::fill(cr, m.light.withAlpha(0.7));
    cairo_new_path(cr);
    curveLimb(cr, m, 66, 96, 34, 80, 30, 40, 20, m.main);
    curveLimb(cr, m, 134, 96, 166, 80, 170, 40, 20, m.main);
    for (double x : {30.0, 170.0})
        for (int i = 0; i < 3; ++i) pole(cr, m, x - 8 + i * 8, 30, x - 10 + i * 10, 18, 3, Palette::cream());
    for (double x : {78.0, 122.0}) {
        Shapes::ellipse(cr, x, 40, 12, 12);
        skin(cr, m, 28, 52);
    }
    Shapes::ellipse(cr, 100, 60, 30, 26);
    skin(cr, m, 34, 86);
    eyes(cr, m, 94, 56, 7, 20);
    m.fangs = true;
    mouth(cr, m, 94, 72, 16);
}

// The wing is drawn after the body and before the headdress, so it rises from the back and passes
// behind the head. The headdress has fixed blue colours, and the face on it is shaded like the
// body.
void sphinx(cairo_t* cr, L& m) {
    // Lying down, paws stretched forward, a pharaoh's headdress on a human face.
    shadow(cr, 100, 190);
    curveLimb(cr, m, 176, 176, 196, 150, 186, 130, 10, m.main);
    Shapes::roundedRect(cr, 60, 130, 120, 64, 28);
    skin(cr, m, 130, 194);
    Shapes::roundedRect(cr, 8, 176, 70, 18, 9);
    skin(cr, m, 176, 194);
    wingTurned(cr, m, 140, 132, 50, 0.2, false, true);
    cairo_move_to(cr, 40, 150);
    cairo_line_to(cr, 50, 80);
    cairo_curve_to(cr, 60, 60, 96, 60, 106, 80);
    cairo_line_to(cr, 116, 150);
    cairo_close_path(cr);
    Shapes::fillVertical(cr, 60, 150, Palette::blue(), Palette::navy());
    inkIt(cr, m);
    cairo_new_path(cr);
    Shapes::ellipse(cr, 78, 106, 22, 24);
    skin(cr, m, 82, 130);
    eyes(cr, m, 72, 102, 6, 16);
    mouth(cr, m, 70, 118, 10);
}

// The ears are drawn before the head so that they seem to hang from behind it. The jewel takes the
// accent colour, which keeps it apart from the coat.
void sittingPup(cairo_t* cr, L& m) {
    // A puppy sitting up, big floppy ears, a jewel on its brow and a curled tail.
    shadow(cr, 100, 100);
    curveLimb(cr, m, 130, 170, 160, 160, 150, 130, 12, m.main);
    Shapes::ellipse(cr, 108, 156, 38, 38);
    skin(cr, m, 118, 194);
    for (double x : {90.0, 118.0}) {
        Shapes::roundedRect(cr, x - 10, 156, 20, 38, 9);
        skin(cr, m, 156, 194);
    }
    for (double x : {62.0, 128.0}) {
        Shapes::ellipse(cr, x, 96, 14, 26);
        skin(cr, m, 70, 122);
    }
    Shapes::ellipse(cr, 94, 96, 36, 32);
    skin(cr, m, 64, 128);
    Shapes::star(cr, 94, 72, 12, 6, 4);
    inkedPath(cr, m, m.accent);
    eyes(cr, m, 88, 96, 8, 24);
    mouth(cr, m, 84, 112, 12);
}

// Dragons by build: raised-wing hunter, two-legged flyer, bearded elder, hoard sitter.
void crimsonDragon(cairo_t* cr, L& m) {
    // Turned off before the call so that dragon leaves out its own wings; the raised pair is added
    // afterwards. Everything else, the recorded face included, comes from dragon.
    m.wings = false;
    dragon(cr, m);
    wingTurned(cr, m, 130, 100, 86, 0.55, false, false);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 96 + i * 16, 104 - i * 2);
        cairo_line_to(cr, 104 + i * 16, 84 - i * 2);
        cairo_line_to(cr, 110 + i * 16, 106 - i * 2);
        cairo_close_path(cr);
        inkedPath(cr, m, m.dark);
    }
    wingTurned(cr, m, 108, 104, 70, 0.55, true, false);
}

// In flight, so there is no shadow. The wings are lowered by 0.3 from their usual slant, the far
// one drawn before the body and the near one at the very end, over it.
void wyvern(cairo_t* cr, L& m) {
    // In flight: wings spread, two legs hanging, tail straight behind.
    curveLimb(cr, m, 120, 120, 160, 150, 196, 160, 12, m.main);
    wingTurned(cr, m, 110, 100, 90, -0.3, false, false);
    Shapes::ellipse(cr, 100, 112, 40, 24);
    skin(cr, m, 88, 136);
    for (double x : {94.0, 116.0}) pole(cr, m, x, 126, x + 6, 160, 8, m.main);
    curveLimb(cr, m, 72, 104, 50, 80, 40, 70, 16, m.main);
    Shapes::ellipse(cr, 36, 66, 18, 14);
    skin(cr, m, 52, 80);
    horn(cr, m, 44, 56, 18, 10);
    eyes(cr, m, 32, 62, 6, 0, 1);
    wingTurned(cr, m, 90, 100, 90, -0.3, true, false);
}

// The tail is laid round the feet first, then one wing, the body, and the other wing over it like
// a cloak. Ruff, head, beard and horns follow in front.
void ancientDragon(cairo_t* cr, L& m) {
    // The eldest: long swept horns, a beard, a great ruff, wings folded like a cloak, tail coiled about it.
    shadow(cr, 100, 196);
    cairo_move_to(cr, 30, 190);
    cairo_curve_to(cr, 60, 200, 180, 200, 190, 150);
    cairo_curve_to(cr, 196, 120, 170, 110, 160, 130);
    Shapes::stroke(cr, Palette::ink(), 22 + m.ink);
    Shapes::stroke(cr, m.main, 22);
    cairo_new_path(cr);
    wingTurned(cr, m, 130, 70, 90, 0.9, false, false);
    Shapes::ellipse(cr, 120, 130, 56, 56);
    skin(cr, m, 74, 186);
    wingTurned(cr, m, 96, 80, 70, 0.9, true, false);
    // Seven spiky stars in an arc from 126 to 342 degrees around (70, 80), gathered into one path.
    // The head is painted over their inner halves, which leaves a ruff behind it.
    for (int i = 0; i < 7; ++i) {
        const double a = M_PI * (0.7 + i * 0.2);
        Shapes::star(cr, 70 + 40 * std::cos(a), 80 + 40 * std::sin(a), 16, 5, 3, a);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    inkedPath(cr, m, m.accent);
    Shapes::ellipse(cr, 70, 80, 32, 26);
    skin(cr, m, 54, 106);
    Shapes::roundedRect(cr, 22, 78, 40, 24, 9);
    skin(cr, m, 78, 102);
    cairo_move_to(cr, 30, 100);
    cairo_line_to(cr, 40, 140);
    cairo_line_to(cr, 54, 100);
    cairo_close_path(cr);
    inkedPath(cr, m, Palette::cream());
    for (double lean : {30.0, 46.0}) {
        cairo_move_to(cr, 74, 62);
        cairo_curve_to(cr, 90, 30, 110, 10, 110 + lean, 4);
        cairo_curve_to(cr, 110, 24, 96, 50, 88, 66);
        cairo_close_path(cr);
        inkedPath(cr, m, Palette::cream());
    }
    m.fangs = true;
    m.glowEyes = true;
    mouth(cr, m, 40, 96, 18);
    eyes(cr, m, 62, 74, 8, 0, 1);
}

// Two rows of nine coins, the upper row shifted by half a step, form the hoard. Unlike coinPile
// this uses no random numbers. The crown is drawn without asking the crown flag, as it belongs to
// the figure.
void hoardDragon(cairo_t* cr, L& m) {
    // Sitting up on a mountain of gold, a round belly, small wings, a crown.
    for (int i = 0; i < 9; ++i)
        for (int row = 0; row < 2; ++row) {
            const double x = 20 + i * 20 + row * 10, y = 186 - row * 12;
            Shapes::ellipse(cr, x, y, 12, 6);
            Shapes::fillVertical(cr, y - 6, y + 6, Palette::gold().lighter(0.4), Palette::goldDark());
            inkIt(cr, m, 0.5);
            cairo_new_path(cr);
        }
    curveLimb(cr, m, 130, 160, 180, 160, 186, 120, 16, m.main);
    wingTurned(cr, m, 126, 90, 50, 0.3, false, false);
    Shapes::ellipse(cr, 104, 130, 42, 46);
    skin(cr, m, 84, 176);
    Shapes::ellipse(cr, 100, 140, 24, 30);
    Shapes::fill(cr, m.light.withAlpha(0.7));
    cairo_new_path(cr);
    curveLimb(cr, m, 78, 110, 60, 130, 70, 150, 12, m.main);
    Shapes::ellipse(cr, 92, 70, 28, 24);
    skin(cr, m, 46, 94);
    Shapes::roundedRect(cr, 56, 70, 30, 20, 8);
    skin(cr, m, 70, 90);
    horn(cr, m, 104, 50, 20, 10);
    eyes(cr, m, 88, 64, 7, 0, 1);
    mouth(cr, m, 66, 86, 14);
    crown(cr, m, 92, 50, 30);
}

// The broom lies under the rider and the near arm reaches down to it. Face colour is fixed skin,
// so the monster's own colours show in the dress and hat.
void broomWitch(cairo_t* cr, L& m) {
    // Riding her broom through the air, hat brim flying.
    pole(cr, m, 10, 150, 170, 130, 7, Color::hex(0x8a5a32));
    cairo_move_to(cr, 166, 124);
    cairo_line_to(cr, 198, 110);
    cairo_line_to(cr, 198, 160);
    cairo_line_to(cr, 166, 138);
    cairo_close_path(cr);
    inkedPath(cr, m, Color::hex(0xd8b060));
    cairo_move_to(cr, 80, 90);
    cairo_curve_to(cr, 70, 120, 80, 150, 130, 150);
    cairo_curve_to(cr, 130, 120, 124, 100, 116, 90);
    cairo_close_path(cr);
    skin(cr, m, 90, 150);
    pole(cr, m, 90, 100, 60, 136, 9, m.main);
    Shapes::ellipse(cr, 98, 74, 20, 20);
    inkedPath(cr, m, Palette::skin());
    eyes(cr, m, 92, 72, 6, 16);
    cairo_move_to(cr, 60, 60);
    cairo_line_to(cr, 140, 56);
    cairo_line_to(cr, 118, 50);
    cairo_line_to(cr, 130, 6);
    cairo_line_to(cr, 84, 50);
    cairo_close_path(cr);
    inkedPath(cr, m, m.dark);
}

// The pot stands behind the bent body, which is painted over its edge. Head and nose share a fixed
// greenish colour, and the nose is drawn after the head so that it sticks out to the left.
void swampHag(cairo_t* cr, L& m) {
    // Bent double over her cane, a hump on her back, a bubbling pot beside her.
    shadow(cr, 110, 150);
    Shapes::ellipse(cr, 160, 170, 30, 24);
    inkedPath(cr, m, Palette::ink().lighter(0.2));
    Shapes::ellipse(cr, 160, 148, 26, 6);
    inkedPath(cr, m, Palette::green());
    cairo_move_to(cr, 60, 194);
    cairo_curve_to(cr, 60, 120, 90, 70, 130, 90);
    cairo_curve_to(cr, 140, 130, 130, 170, 126, 194);
    cairo_close_path(cr);
    skin(cr, m, 70, 194);
    pole(cr, m, 40, 194, 36, 110, 6, Color::hex(0x8a5a32));
    pole(cr, m, 70, 110, 40, 116, 9, m.main);
    Shapes::ellipse(cr, 66, 96, 20, 20);
    inkedPath(cr, m, Color::hex(0xb0c890));
    cairo_move_to(cr, 50, 98);
    cairo_line_to(cr, 36, 108);
    cairo_line_to(cr, 52, 106);
    cairo_close_path(cr);
    inkedPath(cr, m, Color::hex(0xb0c890));
    eyes(cr, m, 62, 92, 5, 14);
}

// The extra wings are painted first so that the whole demon stands in front of them. demon then
// supplies body, face and cape, and the orbs and a second, longer pair of horns go on top.
void trueDemonLord(cairo_t* cr, L& m) {
    // The last of all: the demon lord grown vast, six wings, a throne-wide cape, orbs circling.
    wingTurned(cr, m, 120, 70, 80, 0.5, false, false);
    wingTurned(cr, m, 80, 70, 80, 0.5, true, false);
    wingTurned(cr, m, 120, 110, 70, -0.2, false, false);
    wingTurned(cr, m, 80, 110, 70, -0.2, true, false);
    m.wings = false;
    demon(cr, m);
    for (int i = 0; i < 5; ++i) {
        // Angles from 198 to 342 degrees put the five orbs on an arch above the figure, the middle
        // one at (100, 20).
        const double a = M_PI * (1.1 + i * 0.2);
        Shapes::ellipse(cr, 100 + 90 * std::cos(a), 110 + 90 * std::sin(a), 9, 9);
        Shapes::fillRadial(cr, 100 + 90 * std::cos(a), 110 + 90 * std::sin(a), 10, Color::hex(0xffe0ff),
                           m.accent);
        inkIt(cr, m, 0.6);
        cairo_new_path(cr);
    }
    horn(cr, m, 70, 38, 40, -26);
    horn(cr, m, 130, 38, 40, 26);
}

void chargingBull(cairo_t* cr, L& m) {
    // Head down, horns forward, hind legs kicking up dust.
    cairo_save(cr);
    cairo_translate(cr, 100, 196);
    cairo_rotate(cr, 0.18);
    cairo_translate(cr, -100, -196);
    beast(cr, m);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        Shapes::ellipse(cr, 170 + i * 10, 184 - i * 12, 12 - i * 2, 8 - i);
        Shapes::fill(cr, Color::hex(0xd8c8a8, 0.95));
        inkIt(cr, m, 0.5);
        cairo_new_path(cr);
    }
    horn(cr, m, 40, 104, 40, -30);
}

// The spines go first so that the beast's back covers their lower edges, and the tusks last so
// that they lie over the head.
void behemoth(cairo_t* cr, L& m) {
    // A hulking shoulder hump ridged with spines, tusks curving up from the jaw.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 90 + i * 18, 96 - (i < 2 ? 10 : 0));
        cairo_line_to(cr, 100 + i * 18, 50 - (i == 1 ? 10 : 0));
        cairo_line_to(cr, 110 + i * 18, 96);
        cairo_close_path(cr);
        inkedPath(cr, m, m.dark);
    }
    beast(cr, m);
    for (double x : {44.0, 64.0}) curveLimb(cr, m, x + 6, 120, x - 12, 120, x - 16, 96, 7, Palette::cream());
}

// beast supplies the lion. The wing goes behind it, while the snake and the goat's head are
// painted on top of its back.
void chimera(cairo_t* cr, L& m) {
    // A lion's body with a goat's head on its back and a serpent for a tail.
    wingTurned(cr, m, 130, 100, 60, 0.3, false, false);
    m.tail = false;
    beast(cr, m);
    curveLimb(cr, m, 168, 118, 196, 90, 180, 40, 12, Palette::green());
    Shapes::ellipse(cr, 178, 34, 12, 9);
    inkedPath(cr, m, Palette::green());
    curveLimb(cr, m, 130, 100, 134, 70, 140, 56, 14, m.main);
    Shapes::ellipse(cr, 140, 50, 14, 12);
    skin(cr, m, 38, 62);
    horn(cr, m, 146, 42, 20, 12);
}

// One entry of the table of special figures: a word to look for in the file name and the function
// that draws it. The functions share the signature of the body plans, so the two kinds can be
// exchanged.
struct Figure {
    const char* word;
    void (*draw)(cairo_t*, L&);
};

// Checked in order before the body plan; the first word found in the file name wins.
const Figure* ownFigure(const std::string& f) {
    // Functions that need an extra argument are wrapped in lambdas without captures, which convert
    // to plain function pointers. This is how one function serves two monsters, for example
    // seaSerpent with and without the giant's fins.
    static const Figure figures[] = {
        {"elder_treant", elderTreant},
        {"yggdra", worldTree},
        {"green_man", greenMan},
        {"sandworm", sandworm},
        {"mizuchi", [](cairo_t* cr, L& m) { skyDragon(cr, m, false); }},
        {"rainbow_dragon", [](cairo_t* cr, L& m) { skyDragon(cr, m, true); }},
        {"salamander", lizard4},
        {"sea_serpent", [](cairo_t* cr, L& m) { seaSerpent(cr, m, false); }},
        {"leviathan", [](cairo_t* cr, L& m) { seaSerpent(cr, m, true); }},
        {"ghost_knight", ghostKnight},
        {"poltergeist", poltergeist},
        {"banshee", banshee},
        {"fire_bird", [](cairo_t* cr, L& m) { raisedWingBird(cr, m, 0.5, 30, true); }},
        {"ziz", [](cairo_t* cr, L& m) { raisedWingBird(cr, m, 0.9, 0, false); }},
        {"thunderbird", thunderbird},
        {"harpy", harpy},
        {"lava_golem", [](cairo_t* cr, L& m) { hunchedGolem(cr, m, true); }},
        {"bog_golem", mudGolem},
        {"diamond", crystalGolem},
        {"golden_guardian", guardian},
        {"volcan", volcanoGiant},
        {"fenrir", howlingWolf},
        {"nightmare", horse},
        {"frost_queen", frostQueen},
        {"lich", lich},
        {"dai_maneki", manekiBoss},
        {"gargoyle", gargoyle},
        {"chaos_avatar", chaosAvatar},
        {"kraken", kraken},
        {"pharaoh", pharaoh},
        {"dark_elf", darkElf},
        {"wild_bear", standingBear},
        {"sphinx", sphinx},
        {"jewel_pup", sittingPup},
        {"crimson_dragon", crimsonDragon},
        {"wyvern", wyvern},
        {"ancient_dragon", ancientDragon},
        {"gold_dragon", hoardDragon},
        {"witch", broomWitch},
        {"swamp_hag", swampHag},
        {"true_demon_lord", trueDemonLord},
        {"rampage_bull", chargingBull},
        {"behemoth", behemoth},
        {"chaos_beast", chimera},
    };
    // Returns a pointer into the static table, which stays valid, or null when the name has no
    // figure of its own. A short word placed early hides longer ones after it, so put the more
    // specific word first.
    for (const auto& figure : figures)
        if (has(f, figure.word)) return &figure;
    return nullptr;
}

// The single place that decides which function draws the monster. A special figure takes
// precedence, and the plan chosen by planFor is then ignored.
void drawFigure(cairo_t* cr, L& m) {
    if (const Figure* own = ownFigure(m.file)) {
        own->draw(cr, m);
        return;
    }
    // Reached when ownFigure returned null. Bird and Bat share one function, and each other plan
    // has its own.
    switch (m.plan) {
        case Plan::Slime:
            slime(cr, m);
            break;
        case Plan::Beast:
            beast(cr, m);
            break;
        case Plan::Bird:
            bird(cr, m, false);
            break;
        case Plan::Bat:
            bird(cr, m, true);
            break;
        case Plan::Ghost:
            ghost(cr, m);
            break;
        case Plan::Golem:
            golem(cr, m);
            break;
        case Plan::Tree:
            tree(cr, m);
            break;
        case Plan::Flower:
            flower(cr, m);
            break;
        case Plan::Cactus:
            cactus(cr, m);
            break;
        case Plan::Mandrake:
            mandrake(cr, m);
            break;
        case Plan::Serpent:
            serpent(cr, m);
            break;
        case Plan::Humanoid:
            humanoid(cr, m);
            break;
        case Plan::Dragon:
            dragon(cr, m);
            break;
        case Plan::Insect:
            insect(cr, m);
            break;
        case Plan::Mushroom:
            mushroom(cr, m);
            break;
        case Plan::Frog:
            frog(cr, m);
            break;
        case Plan::Turtle:
            turtle(cr, m);
            break;
        case Plan::Octopus:
            octopus(cr, m);
            break;
        case Plan::Eye:
            eyeball(cr, m);
            break;
        case Plan::Fish:
            fish(cr, m);
            break;
        case Plan::Snowman:
            snowman(cr, m);
            break;
        case Plan::Cloud:
            cloudBeast(cr, m);
            break;
        case Plan::Flame:
            flame(cr, m);
            break;
        case Plan::Cat:
            cat(cr, m);
            break;
        case Plan::Demon:
            demon(cr, m);
            break;
    }
}

// In units of the 200-unit box. drawInsideBox also subtracts it from the usable frame, so widening
// the rim makes room for itself.
constexpr double kRimWidth = 2.5;

// A dark body would sink into the night of the last dungeons' backgrounds.
bool isDark(const L& m) {
    // Weighs the main colour by how bright the eye sees red, green and blue. The void colour
    // 0x3a2050 comes to about 0.16 and counts as dark. Only the main colour is tested, not light,
    // dark or accent.
    return 0.2126 * m.main.r + 0.7152 * m.main.g + 0.0722 * m.main.b < 0.3;
}

// A pale rim round the whole outline: the figure's shape stamped in a light colour a little to each side.
void rimLight(cairo_t* cr, cairo_surface_t* figure) {
    // Eight stamps, one every 45 degrees, form a ring around the outline. It has to be painted
    // before the figure, which then covers the middle and leaves just the rim in sight.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, kRimWidth * std::cos(a), kRimWidth * std::sin(a));
        cairo_set_source_rgba(cr, 0.86, 0.88, 1.0, 0.9);
        // The recording serves as a stencil: its opacity decides where the pale colour goes, and
        // its own colours are ignored.
        cairo_mask_surface(cr, figure, 0, 0);
        cairo_restore(cr);
    }
}

// Draws the figure through a recording, so that a part reaching past the 200-unit box (a raised wing, long
// whiskers, a tall crest) shrinks the whole figure to fit instead of being cut by the picture's frame. The
// figure keeps its feet on the ground line where it can.
void drawInsideBox(cairo_t* cr, L& m) {
    // With no extents given, the recording is unbounded, so parts drawn at negative coordinates or
    // beyond 200 are kept and can be measured.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(recording);
    // A new context starts with cairo's mitred joins and butt caps, so the round ones that paint
    // set on the picture's context have to be set again here.
    cairo_set_line_join(rc, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(rc, CAIRO_LINE_CAP_ROUND);
    drawFigure(rc, m);
    cairo_destroy(rc);
    double x = 0, y = 0, w = 0, h = 0;
    // Measures everything that was drawn, including outlines and the ground shadow, so each of
    // them counts towards the fit.
    cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
    // Room for the rim light of a dark figure inside the frame.
    constexpr double kLeft = 2 + kRimWidth, kRight = 198 - kRimWidth, kTop = 2 + kRimWidth, kBottom = 200;
    // Never enlarges, as the first limit is 1. The frame is 191 units wide and 195.5 high; a
    // figure from x -20 to 210 is 230 wide and gives k = 0.83. The lower limit of 1.0 on w and h
    // avoids a division by zero for an empty recording.
    const double k =
        std::min({1.0, (kRight - kLeft) / std::max(w, 1.0), (kBottom - kTop) / std::max(h, 1.0)});
    // Where the edges land after shrinking about (100, 196), the middle of the ground line.
    // Shrinking towards that point keeps the feet where they were.
    const double left = 100 + (x - 100) * k, right = 100 + (x + w - 100) * k;
    const double top = 196 + (y - 196) * k, bottom = 196 + (y + h - 196) * k;
    // Shifts the figure if an edge still lies outside. In the example with x -20 to 210, the left
    // edge lands at 0.35, so dx is 4.15, and the right edge then comes to 195.5, exactly the
    // limit. A figure already inside gets no shift.
    const double dx = left < kLeft ? kLeft - left : (right > kRight ? kRight - right : 0);
    const double dy = top < kTop ? kTop - top : (bottom > kBottom ? kBottom - bottom : 0);
    cairo_save(cr);
    cairo_translate(cr, 100 + dx, 196 + dy);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -100, -196);
    // Painted in the same shrunken space as the figure, so the rim follows its outline and gets
    // thinner with it.
    if (isDark(m)) rimLight(cr, recording);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(recording);
    // The starting values leave right below left until noteFace is called, so this means that no
    // face was drawn, and the marker values must stay as they are for paint to recognise.
    if (m.faceRight < m.faceLeft) return;
    // The face was recorded before shrinking, so it gets the same mapping as the figure: a point p
    // goes to 100 + dx + (p - 100) * k across, and likewise about 196 downwards. Keep this in step
    // with the transformation above.
    m.faceLeft = 100 + dx + (m.faceLeft - 100) * k;
    m.faceRight = 100 + dx + (m.faceRight - 100) * k;
    m.faceTop = 196 + dy + (m.faceTop - 196) * k;
    m.faceBottom = 196 + dy + (m.faceBottom - 196) * k;
}

}  // namespace

// Paints the picture and drops the face box that paint returns; use face to get it.
void MonsterPainter::draw(cairo_t* cr, double w, double h, const std::string& fileName,
                          const std::string& name, int attribute, bool boss, Framing framing) {
    paint(cr, w, h, fileName, name, attribute, boss, framing);
}

// Finds the face by painting the whole monster onto a throwaway recording, so it cannot drift from
// what draw shows. Pass the same size, names, attribute, boss flag and framing as to draw, since
// each of them can change the result.
MonsterPainter::FaceBox MonsterPainter::face(double w, double h, const std::string& fileName,
                                             const std::string& name, int attribute, bool boss,
                                             Framing framing) {
    cairo_surface_t* scratch = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(scratch);
    const FaceBox box = paint(cr, w, h, fileName, name, attribute, boss, framing);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return box;
}

// Builds the look, fits the box into the w by h picture, draws, and returns the face in the
// picture's coordinates. The look is filled in a fixed order: file and generator first, then plan,
// colours and features, then the ink width, which needs the size that setFeatures chose.
MonsterPainter::FaceBox MonsterPainter::paint(cairo_t* cr, double w, double h, const std::string& fileName,
                                              const std::string& name, int attribute, bool boss,
                                              Framing framing) {
    const bool standing = framing != Framing::Icon;
    MonsterLook m;
    m.file = fileName;
    // Seeded by both names, so two monsters sharing one file can differ in random details, while
    // the same pair gives the same picture every time.
    m.rng = NameRandom(fileName + "|" + name);
    m.plan = planFor(fileName);
    setColors(m, attribute);
    setFeatures(m, boss);

    // Fit the 200-unit box: standing pictures keep the feet on the bottom edge, icons are centred.
    // Battle pictures keep the size difference between small fry and giants; icons and pages fill.
    const double box = std::min(w, h) * (standing ? 1.0 : 0.96);
    // In a 400 by 400 battle picture a monster of size 0.82 gets a scale of 1.64, so its box is
    // 328 pixels high. The other framings use at least 0.92, which keeps small monsters readable
    // as icons.
    const double scale = box / 200.0 * (framing == Framing::Battle ? m.size : std::max(m.size, 0.92));
    m.ink = std::clamp(3.2 / scale, 2.0, 6.0);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Standing pictures put y 200 of the box on the bottom edge. Icons put y 104 on the middle of
    // the picture, which sets the box slightly higher than true centring would.
    const double left = w / 2 - 100 * scale, top = standing ? h - 200 * scale : h / 2 - 104 * scale;
    cairo_translate(cr, left, top);
    cairo_scale(cr, scale, scale);
    // The aura is painted straight onto the picture before the figure, so it lies behind it and is
    // neither measured nor shrunk by drawInsideBox.
    if (boss) {
        // Bosses carry a dark aura behind them.
        Shapes::ellipse(cr, 100, 110, 104, 96);
        Shapes::fillRadial(cr, 100, 110, 106, Palette::red().withAlpha(0.4), Palette::red().withAlpha(0));
        cairo_new_path(cr);
    }
    drawInsideBox(cr, m);
    cairo_restore(cr);
    // No face was recorded, as for the sandworm, the giant eye or a headless knight, so the caller
    // gets a default FaceBox and has to allow for that.
    if (m.faceRight < m.faceLeft) return {};
    // Turns box units into the picture's own coordinates with the same offset and scale as the
    // drawing, and gives the result as left, top, width and height.
    return {left + m.faceLeft * scale, top + m.faceTop * scale, (m.faceRight - m.faceLeft) * scale,
            (m.faceBottom - m.faceTop) * scale};
}

}  // namespace assetgen
