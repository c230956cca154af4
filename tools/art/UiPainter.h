#pragma once
#include <string>

#include "tools/art/Canvas.h"
#include "tools/art/Color.h"
#include "tools/art/Wording.h"

namespace assetgen {

enum class Tone { Orange, Green, Red, Blue, Grey, Purple, Gold, Navy };

// Interface pieces: buttons with their captions, window frames, panels, bars, badges and glyph icons.
// Every function fills the whole canvas it is given; sizes are decided by the picture list.
class UiPainter {
  public:
    static Color toneColor(Tone tone);

    static void button(Canvas& c, const std::string& caption, Tone tone, double maxTextSize = 40);
    // A button whose face shows a glyph drawn by the caller-chosen icon, with a caption under it.
    static void iconCaptionButton(Canvas& c, const std::string& caption, Tone tone, int glyph);
    static void roundButton(Canvas& c, Tone tone, int glyph);
    static void squareIcon(Canvas& c, Tone tone, int glyph);

    // The nine-slice window frame: 60-pixel corners hold all ornament, edges and centre stay uniform.
    static void windowFrame(Canvas& c);
    static void panel(Canvas& c, double radius, double alpha = 0.82, bool trim = true);
    static void lightPanel(Canvas& c, double radius);
    // The hero's frame on the status screen: a lit stage with a floor where the feet land.
    static void avatarFrame(Canvas& c, double feetY);
    static void header(Canvas& c);
    static void separator(Canvas& c);
    static void speechBubble(Canvas& c);
    static void namePlate(Canvas& c);

    static void barFrame(Canvas& c);
    // A frame drawn over its bar (the loading bar): only the rim, the middle left clear.
    static void hollowBarFrame(Canvas& c);
    static void bar(Canvas& c, const Color& top, const Color& bottom);
    static void toggle(Canvas& c, bool on);
    static void modeToggle(Canvas& c, const std::string& caption, Tone tone);
    static void triangle(Canvas& c, bool up);
    static void arrowDown(Canvas& c);
    static void countBadge(Canvas& c);
    static void captionPicture(Canvas& c, const std::string& text, const Color& fill, const Color& outline,
                               double size);
    static void transparent(Canvas& c);

    static void iconFrame(Canvas& c);
    // The element's badge: its kanji in Japanese; in another language, where the kanji would be one more
    // word to learn, its sign (flame, drop, leaf).
    static void attributeBadge(Canvas& c, int attr, double cx, double cy, double radius,
                               const Wording& words = Wording());
    static void equippedMarker(Canvas& c);
    static void questionIcon(Canvas& c);

    static void chartBackground(Canvas& c);
    static void chartLine(Canvas& c);
    static void chartNode(Canvas& c);
    static void chartMarker(Canvas& c);
    static void attributeChart(Canvas& c, const Wording& words = Wording());
    static void keyIcon(Canvas& c, double cx, double cy, double size);
    static void treasureBox(Canvas& c);

    // Glyph ids for icon buttons.
    enum Glyph {
        Cross,
        Gear,
        Star,
        Bird,
        LetterF,
        Bubble,
        Play,
        Sword,
        Book,
        Coin,
        Bag,
        Shirt,
        Door,
        Hammer,
        Scroll
    };
    static void glyph(cairo_t* cr, int glyph, double cx, double cy, double size, const Color& color);
};

}  // namespace assetgen
