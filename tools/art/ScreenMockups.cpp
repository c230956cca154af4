/*
 * Composes flat preview pictures of the game's title, battle, status, result and debt screens from
 * the exported image files, so a layout can be judged without running the game.
 * ScreenMockups::write calls one function per layout, and each builds its own Screen, draws on it
 * from back to front and saves it. Positions are in engine coordinates, with y going up, and are
 * mostly chained from the sizes of pictures already placed, so a resized picture moves its
 * neighbours. The labels and figures are fixed samples.
 */
#include "tools/art/ScreenMockups.h"

#include <map>
#include <memory>

#include "tools/art/AvatarPainter.h"
#include "tools/art/Canvas.h"
#include "tools/art/ImageFile.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextPainter.h"
#include "tools/common/ContentTables.h"
#include "tools/common/PlistValue.h"

namespace assetgen {

namespace {

// Must agree with the canvas size given in the Screen constructor, because every y flip subtracts
// from H.
constexpr double W = 768, H = 1024;

// One canvas plus the pictures loaded for it. There are no layers: a later call paints over an
// earlier one, so the order of calls is the stacking order.
class Screen {
  public:
    // The canvas is painted black first, so places that no picture covers come out black.
    explicit Screen(std::string dir) : m_dir(std::move(dir)), m_canvas(768, 1024) {
        Shapes::setColor(m_canvas.cr(), Color::hex(0x000000));
        cairo_paint(m_canvas.cr());
    }
    Canvas& canvas() { return m_canvas; }
    // Loads a picture on first use and keeps it for the life of the Screen, so the returned
    // pointer stays valid and must not be freed by the caller. A null result is cached too, so a
    // picture that failed to load is not tried again.
    const Canvas* picture(const std::string& name) {
        auto it = m_cache.find(name);
        if (it == m_cache.end()) it = m_cache.emplace(name, ImageFile::load(m_dir + "/" + name)).first;
        return it->second.get();
    }
    // A missing picture measures 0, so a layout closes up around it and the rest is still drawn.
    double w(const std::string& name) { return picture(name) ? picture(name)->width() : 0; }
    double h(const std::string& name) { return picture(name) ? picture(name)->height() : 0; }
    // Draws with the anchor (ax, ay) of the picture (0..1 from its left and BOTTOM, as the engine's
    // anchors are) at (x, y) in engine coordinates (y up from the bottom of the screen).
    void put(const std::string& name, double x, double y, double ax = 0.5, double ay = 0.5,
             double alpha = 1) {
        const Canvas* p = picture(name);
        if (!p) return;
        // Turns the engine's y into cairo's y, which goes down from the top. A picture 100 high
        // put at y = 110 with ay = 0 gets top = 1024 - (110 + 100) = 814, so its lower edge is at
        // 914, which is 110 above the bottom.
        const double left = x - ax * p->width(), top = H - (y + (1 - ay) * p->height());
        m_canvas.paint(*p, left, top, alpha);
    }
    // Stretches a frame picture to width x height around the centre (cx, cy) while its corners
    // keep their size. The picture must be wider and higher than 2 * inset, because the size of
    // its middle part is a divisor below.
    void nineSlice(const std::string& name, double cx, double cy, double width, double height, double inset) {
        const Canvas* p = picture(name);
        if (!p) return;
        cairo_t* cr = m_canvas.cr();
        const double sw = p->width(), sh = p->height(), left = cx - width / 2, top = H - cy - height / 2;
        // Cut positions in the picture (xs, ys) and on the screen (xd, yd). For a width of 614.4
        // and an inset of 60, the outer columns stay 60 wide at scale 1 and the middle one is
        // stretched to 494.4.
        const double xs[4] = {0, inset, sw - inset, sw}, ys[4] = {0, inset, sh - inset, sh};
        const double xd[4] = {0, inset, width - inset, width}, yd[4] = {0, inset, height - inset, height};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // A cairo clip can only shrink, so each cell needs its own save and restore;
                // otherwise the second cell would be clipped to nothing. The restore also undoes
                // the translate and scale.
                cairo_save(cr);
                cairo_rectangle(cr, left + xd[i], top + yd[j], xd[i + 1] - xd[i], yd[j + 1] - yd[j]);
                cairo_clip(cr);
                cairo_translate(cr, left + xd[i], top + yd[j]);
                cairo_scale(cr, (xd[i + 1] - xd[i]) / (xs[i + 1] - xs[i]),
                            (yd[j + 1] - yd[j]) / (ys[j + 1] - ys[j]));
                // Set after the scale, so the offset counts in picture pixels and brings the
                // cell's own corner to the origin.
                cairo_set_source_surface(cr, p->surface(), -xs[i], -ys[j]);
                cairo_paint(cr);
                cairo_restore(cr);
            }
    }
    // y is flipped like in put(), but the text is drawn directly on the context. An outline of 0
    // is the default, for text on plain panels.
    void text(const std::string& s, double size, double x, double y, double outline = 0) {
        TextStyle style;
        style.outlineWidth = outline;
        style.outline = Palette::ink();
        style.weight = 0;
        TextPainter::draw(m_canvas.cr(), s, size, x, H - y, style);
    }
    void shade(double alpha) {
        cairo_rectangle(m_canvas.cr(), 0, 0, W, H);
        Shapes::fill(m_canvas.cr(), Color::hex(0x000000, alpha));
        // Drops any path still on the context, so the full-screen rectangle cannot join the next
        // shape drawn.
        cairo_new_path(m_canvas.cr());
    }
    bool save(const std::string& path) { return ImageFile::save(m_canvas, path); }

  private:
    std::string m_dir;
    Canvas m_canvas;
    std::map<std::string, std::unique_ptr<Canvas>> m_cache;
};

bool title(const std::string& dir, const std::string& out) {
    Screen s(dir);
    s.put("Title/title_bg.jpg", W / 2, H / 2);
    s.put("Battle/l_bg.png", W / 2, H / 2);
    const double row =
        s.w("Title/return_btn.png") + s.w("Title/dictionary_btn.png") + s.w("Title/start_btn.png") + 30;
    // The start button ends where the centred row ends. With widths 200, 200 and 300 the row is
    // 730, so startLeft = 384 - 365 + 730 - 300 = 449 and the button reaches 749. The other two
    // are then placed leftwards from it by their right edges.
    const double startLeft = W / 2 - row / 2 + row - s.w("Title/start_btn.png");
    s.put("Title/start_btn.png", startLeft, 110, 0, 0);
    const double dicRight = startLeft - 5, debtRight = dicRight - s.w("Title/dictionary_btn.png") - 15;
    s.put("Title/dictionary_btn.png", dicRight, 110, 1, 0);
    s.put("Title/return_btn.png", debtRight, 110, 1, 0);
    // The second row reuses the right edges of the two buttons below it, so the columns line up
    // even if the widths differ.
    const double upper = 110 + s.h("Title/dictionary_btn.png") + 15;
    s.put("Title/equip_btn.png", dicRight, upper, 1, 0);
    s.put("Title/shop_btn.png", debtRight, upper, 1, 0);
    // The icons run from right to left, starting flush with the start button's right edge.
    double right = startLeft + s.w("Title/start_btn.png");
    for (const char* name : {"Battle/config_btn.png", "Title/review_btn.png", "sns/l_icon.png",
                             "sns/f_icon.png", "sns/t_icon.png"}) {
        s.put(name, right, H - 110, 1, 0.5);
        right -= s.w(name) + 15;
    }
    return s.save(out);
}

// Takes x and bottom in engine coordinates like put(), and flips y itself because the figure is
// drawn straight on the context.
void hero(Screen& s, const std::string& weapon, const std::string& armor, double x, double bottom) {
    // The avatar frames are in the encrypted atlases; the mock draws the same skeleton directly.
    (void)weapon;
    (void)armor;
    AvatarPainter::drawHeroFigure(s.canvas().cr(), x, H - bottom, 1.0);
}

// Draws the battle scene, and with withWindow also the clear window over the same scene. The
// controls and the log are stacked up from the bottom, while the chart hangs from the top edge.
bool battle(const std::string& dir, const std::string& out, const ContentTables& tables, bool withWindow) {
    Screen s(dir);
    s.put("Battle/l_bg.png", W / 2, H / 2);
    s.put("Battle/stage_bg03.jpg", W / 2, H, 0.5, 1);
    s.put("Battle/controll_bg.png", W / 2, 0, 0.5, 0);
    // The offsets -1 and +8 leave 9 pixels between the escape and attack buttons, the same gap as
    // between item and escape.
    s.put("Battle/escape_btn.png", W / 2 - 1, 100, 1, 0);
    s.put("Battle/item_btn.png", W / 2 - 1 - s.w("Battle/escape_btn.png") - 9, 100, 1, 0);
    s.put("Battle/attack_btn.png", W / 2 + 8, 100, 0, 0);
    // The toggle row above the buttons is aligned to the right edge of the attack button, and the
    // log sits on top of that row.
    const double attackRight = W / 2 + 8 + s.w("Battle/attack_btn.png"),
                 toggleBottom = 100 + s.h("Battle/attack_btn.png") + 3;
    s.put("Battle/config_on_btn.png", attackRight, toggleBottom, 1, 0);
    s.put("Battle/auto_txt.png", attackRight - s.w("Battle/config_on_btn.png"), toggleBottom, 1, 0);
    const double logBottom = toggleBottom + s.h("Battle/config_on_btn.png") + 3,
                 logTop = logBottom + s.h("Battle/log_frame.png");
    s.put("Battle/log_frame.png", W / 2, logBottom, 0.5, 0);
    s.text("勇者の攻撃:35のダメージをあたえた!", 24, W / 2, logTop - 40, 2);
    s.text("敵の攻撃:12のダメージを受けた!", 24, W / 2, logTop - 80, 2);
    s.put("Battle/chart_bg.png", W / 2, H, 0.5, 1);
    s.put("Battle/chart_line.png", W / 2, H, 0.5, 1);
    const double chartLeft = W / 2 - s.w("Battle/chart_bg.png") / 2, n = 5;
    // Shares the space left between two margins of 15 among the n - 1 gaps. A 700 wide bar with
    // 100 wide markers gives (700 - 30 - 500) / 4 = 42.5.
    const double gap = (s.w("Battle/chart_bg.png") - 30 - n * s.w("Battle/chart.png")) / (n - 1);
    for (int i = 0; i < n; ++i)
        s.put("Battle/chart.png", chartLeft + 15 + i * (s.w("Battle/chart.png") + gap),
              H - s.h("Battle/chart_bg.png") / 2, 0, 0.5);
    // Lies over the third marker (index 2). Half a marker width is added because this picture is
    // anchored at its centre.
    s.put("Battle/chart_selected.png",
          chartLeft + 15 + 2 * (s.w("Battle/chart.png") + gap) + s.w("Battle/chart.png") / 2,
          H - s.h("Battle/chart_bg.png") / 2);
    const double chartBottom = H - s.h("Battle/chart_bg.png");
    s.put("Battle/config_btn.png", chartLeft + s.w("Battle/chart_bg.png") - 5, chartBottom - 10, 1, 1);
    s.put("Battle/attribute_info.png",
          chartLeft + s.w("Battle/chart_bg.png") - 5 - s.w("Battle/config_btn.png"), chartBottom - 10, 1, 1);
    hero(s, "", "", W / 2 - W / 6, logTop + 30);
    if (!tables.monsters.empty())
        s.put("Monster/" + tables.monsters[13].fileName, W / 2 + W / 6, logTop + 10, 0.5, 0);
    // The two sides are at x = 256 and x = 512, so comparing with W / 2 picks the hero's or the
    // enemy's pictures. Both bars get the same y, whatever the height of the figures.
    for (double x : {W / 2 - W / 6, W / 2 + W / 6}) {
        const double y = logTop + 30 + 230 + 18;
        s.put(x < W / 2 ? "Battle/hero_hp_bg.png" : "Battle/enemy_hp_bg.png", x, y);
        s.put(x < W / 2 ? "Battle/hero_hp_life.png" : "Battle/enemy_hp_life.png", x, y);
        s.text("HP:120/150", 13, x, y + 10, 1);
        s.text("Lv12", 22, x - 80, y + 26, 2);
    }
    if (withWindow) {
        // Has to come after the whole scene and before the window, so that only the scene is
        // darkened, by about 35 percent.
        s.shade(90 / 255.0);
        const double cy = H / 2 + 130, ww = W * 0.8, wh = H * 0.35;
        s.nineSlice("window_waku.png", W / 2, cy, ww, wh, 60);
        // Upper edge of the window, 642 + 179.2 = 821.2. The contents hang from it by subtraction,
        // each below the one before.
        const double top = cy + wh / 2;
        s.text("からから砂漠", 32, W / 2, top - 46);
        s.put("Battle/w_line.png", W / 2, top - 72);
        s.put("Battle/clear.png", W / 2, top - 72 - 8, 0.5, 1);
        const double okTop = top - 72 - 8 - s.h("Battle/clear.png") - 4;
        s.put("DungeonSelect/ok_btn.png", W / 2, okTop, 0.5, 1);
        const double snsY = okTop - s.h("DungeonSelect/ok_btn.png") - 8;
        s.put("sns/f_icon.png", W / 2, snsY, 0.5, 1);
        // The side icons are moved by the width of the middle one plus 15, so the gaps are exactly
        // 15 only when the icons are equally wide.
        s.put("sns/t_icon.png", W / 2 - s.w("sns/f_icon.png") - 15, snsY, 0.5, 1);
        s.put("sns/l_icon.png", W / 2 + s.w("sns/f_icon.png") + 15, snsY, 0.5, 1);
        s.put("x_btn.png", W / 2 + ww / 2 - 15, top - 10, 0.5, 1);
    }
    return s.save(out);
}

bool status(const std::string& dir, const std::string& out) {
    Screen s(dir);
    s.put("avatar/bg.jpg", W / 2, H / 2);
    s.put("Battle/l_bg.png", W / 2, H / 2);
    s.put("avatar/header_bg.png", W / 2, H, 0.5, 1);
    s.text("ステータス・装備", 30, W / 2, H - s.h("avatar/header_bg.png") / 2 - 4);
    // The header is centred, so its right edge mirrors its left one; the two panels below are
    // aligned to these edges.
    const double headerLeft = W / 2 - s.w("avatar/header_bg.png") / 2, headerRight = W - headerLeft,
                 below = H - s.h("avatar/header_bg.png");
    s.put("avatar/avator_bg.png", headerLeft, below, 0, 1);
    // The figure's bottom is 102 below the middle of its panel (13 - 115).
    hero(s, "", "", headerLeft + s.w("avatar/avator_bg.png") / 2,
         below - s.h("avatar/avator_bg.png") / 2 + 13 - 115);
    s.put("avatar/status_bg.png", headerRight, below, 1, 1);
    // The loop below runs to a fixed 8, so its limit must change together with this list. Rows are
    // 31 apart, which puts the last one 245 below the header.
    const char* lines[] = {"レベル：12",   "NextLv：340",     "HP：420",      "攻撃力：64 + 29",
                           "攻撃属性：火", "防御力：40 + 10", "防御属性：無", "命中率：90%"};
    for (int i = 0; i < 8; ++i)
        s.text(lines[i], 23, headerRight - s.w("avatar/status_bg.png") / 2, below - 28 - i * 31);
    const double itemTop = below - s.h("avatar/avator_bg.png");
    s.put("avatar/item_bg.png", W / 2, itemTop, 0.5, 1);
    s.text("所持金：12,345G", 23, W / 2 - 180, itemTop - 24);
    const double weaponTop = itemTop - s.h("avatar/item_bg.png") - 25;
    const double panelLeft = W / 2 - s.w("avatar/item_bg.png") / 2;
    for (int k = 0; k < 2; ++k) {
        // Row 0 holds the sword and row 1 the armour. The gap of 25 above each panel leaves room
        // for the caption, which is drawn 10 above the panel's top.
        const double top = weaponTop - k * (s.h("avatar/weapon_bg.png") + 25);
        s.put("avatar/weapon_bg.png", panelLeft, top, 0, 1);
        s.put("avatar/st_btn.png", panelLeft + s.w("avatar/weapon_bg.png") + 10, top, 0, 1);
        s.put(k == 0 ? "avatar/f_icon.png" : "avatar/w_icon.png", panelLeft + 18,
              top - s.h("avatar/weapon_bg.png") / 2, 0, 0.5);
        s.text(k == 0 ? "鉄の剣 +3" : "革の鎧", 28, panelLeft + s.w("avatar/weapon_bg.png") / 2,
               top - s.h("avatar/weapon_bg.png") / 2);
        s.text("▼タップで装備変更", 16, panelLeft + s.w("avatar/weapon_bg.png") / 2, top + 10, 1);
    }
    s.put("avatar/title_btn.png", W / 2 - 5, 110, 1, 0);
    s.put("avatar/dungeon_btn.png", W / 2 + 5, 110, 0, 0);
    return s.save(out);
}

bool result(const std::string& dir, const std::string& out) {
    Screen s(dir);
    s.put("Result/result_bg.jpg", W / 2, H / 2);
    s.put("Battle/l_bg.png", W / 2, H / 2);
    s.put("avatar/header_bg.png", W / 2, H, 0.5, 1);
    s.text("報酬受取", 30, W / 2, H - s.h("avatar/header_bg.png") / 2 - 4);
    const double promptY = H - s.h("avatar/header_bg.png") - 40;
    s.text("宝箱を選んでください", 30, W / 2, promptY, 2);
    const double keyTop = promptY - 20;
    s.put("Result/key_bg.png", W / 2, keyTop, 0.5, 1);
    // Icon and count are 15 below the panel's middle, leaving the upper part to the label at
    // keyTop - 30.
    s.put("Result/key_icon.png", W / 2 - 40, keyTop - s.h("Result/key_bg.png") / 2 - 15);
    s.text("×1", 50, W / 2 + 40, keyTop - s.h("Result/key_bg.png") / 2 - 15, 2);
    s.text("鍵の所持数", 22, W / 2, keyTop - 30, 1);
    const double boxTop = keyTop - s.h("Result/key_bg.png");
    s.put("Result/treasure_bg.png", W / 2, boxTop, 0.5, 1);
    // The chests start at the header's left edge, not at that of their own background, and follow
    // each other with gaps of 18.
    const double left = W / 2 - s.w("avatar/header_bg.png") / 2;
    for (int i = 0; i < 3; ++i)
        s.put("Result/treasure_icon.png", left + i * (s.w("Result/treasure_icon.png") + 18), boxTop - 20, 0,
              1);
    // Hangs 20 below the two-thirds line of the chest panel, and the hint under it is placed from
    // the button's own height.
    s.put("Result/ad_btn.png", W / 2, boxTop - s.h("Result/treasure_bg.png") * 2 / 3 - 20, 0.5, 1);
    s.text("動画視聴で鍵を一つ増やす", 26, W / 2,
           boxTop - s.h("Result/treasure_bg.png") * 2 / 3 - 20 - s.h("Result/ad_btn.png") - 24, 2);
    s.put("avatar/title_btn.png", W / 2 - 5, 110, 1, 0);
    s.put("avatar/dungeon_btn.png", W / 2 + 5, 110, 0, 0);
    return s.save(out);
}

bool debt(const std::string& dir, const std::string& out) {
    Screen s(dir);
    s.put("Debt/return_bg.jpg", W / 2, H / 2);
    s.put("Battle/l_bg.png", W / 2, H / 2);
    s.put("Equip/s_header_bg.png", W / 2, H, 0.5, 1);
    s.put("Equip/return_btn.png", W / 2 - s.w("Equip/s_header_bg.png") / 2 + 10,
          H - s.h("Equip/s_header_bg.png") / 2, 0, 0.5);
    s.text("借金返済", 30, W / 2, H - s.h("Equip/s_header_bg.png") / 2 - 4);
    const double headerBottom = H - s.h("Equip/s_header_bg.png");
    s.put("Debt/return_header.png", W / 2, headerBottom, 0.5, 1);
    s.text("借金残り:99,990,000G", 28, W / 2 - 90, headerBottom - 36);
    s.text("次のストーリーまで:40,000G", 24, W / 2 - 100, headerBottom - 76);
    s.put("Debt/memory_btn.png", W / 2 + s.w("Debt/return_header.png") / 2 - 10,
          headerBottom - s.h("Debt/return_header.png") / 2, 1, 0.5);
    // Stands in the lower right corner and is drawn before the bubble and the input frame, so both
    // cover it where they overlap.
    s.put("Debt/yamikin.png", W, 0, 1, 0);
    const double bubbleTop = headerBottom - s.h("Debt/return_header.png") - 10;
    s.put("Debt/talk_bg.png", 20, bubbleTop, 0, 1);
    // The text is centred 23 left of the bubble's middle: a 446 wide bubble spans 20 to 466, and
    // the text's x is 220 instead of 243.
    s.text("まとまった金は用意できたか？\nうちは1万Gからしか\n受け取らねぇからな。", 22,
           20 + (s.w("Debt/talk_bg.png") - 46) / 2, bubbleTop - s.h("Debt/talk_bg.png") / 2);
    s.put("Debt/return_frame.png", W / 2, 110, 0.5, 0);
    const double frameLeft = W / 2 - s.w("Debt/return_frame.png") / 2,
                 frameTop = 110 + s.h("Debt/return_frame.png");
    s.text("所持金：1,230,000G", 23, frameLeft + 140, frameTop - 24);
    s.text("いくら返済しますか？", 28, W / 2, frameTop - 60);
    for (int k = 0; k < 4; ++k) {
        // Digit columns are half an arrow width plus 60 apart; with 80 wide arrows that is 100.
        // Each column stacks an arrow, a digit and a second arrow downwards.
        const double x = frameLeft + 70 + k * (s.w("Debt/triangle0.png") / 2 + 60);
        s.put("Debt/triangle0.png", x, frameTop - 90, 0.5, 1);
        s.text("0", 50, x, frameTop - 90 - s.h("Debt/triangle0.png") - 30);
        s.put("Debt/triangle1.png", x, frameTop - 90 - s.h("Debt/triangle0.png") - 60, 0.5, 1);
    }
    // Counts from the fourth column (k = 3), so it must follow any change to the column step or
    // count above. The unit text ends up 90 right of the last digit's x, and the OK button's left
    // edge 40 right of it.
    const double unitX = frameLeft + 70 + 3 * (s.w("Debt/triangle0.png") / 2 + 60) + 40;
    s.text("万G", 50, unitX + 50, frameTop - 90 - s.h("Debt/triangle0.png") - 30);
    s.put("DungeonSelect/ok_btn.png", unitX, 120, 0, 0);
    return s.save(out);
}

}  // namespace

// Writes six files whose names are outPrefix plus a suffix, so the prefix "out/mock" gives
// "out/mock-title.png". Returns false if any save fails; a missing picture is merely left out and
// does not count as a failure.
bool ScreenMockups::write(const std::string& assetDir, const std::string& outPrefix) {
    const ContentTables tables = ContentTables::load(assetDir);
    bool ok = title(assetDir, outPrefix + "-title.png");
    // The call stands before "&& ok" so that it still runs after an earlier failure; the other way
    // round, one failed file would skip the remaining ones.
    ok = battle(assetDir, outPrefix + "-battle.png", tables, false) && ok;
    ok = battle(assetDir, outPrefix + "-clear.png", tables, true) && ok;
    ok = status(assetDir, outPrefix + "-status.png") && ok;
    ok = result(assetDir, outPrefix + "-result.png") && ok;
    ok = debt(assetDir, outPrefix + "-debt.png") && ok;
    return ok;
}

}  // namespace assetgen
