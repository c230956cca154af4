/*
 * Registers the fixed interface pictures, grouped by the screen that shows them. Each entry joins
 * a path and a pixel size with a callback into UiPainter, which reads the size back from the
 * canvas it is given. Captions that differ between languages go through addWorded and are looked
 * up in the Wording when the picture is painted, with the Japanese text as the key. Captions
 * passed as plain literals to add stay the same in every language. Many pictures are laid over one
 * another, so their sizes have to be changed together.
 */
#include "tools/art/InterfacePictures.h"

#include "tools/art/Palette.h"
#include "tools/art/UiPainter.h"

namespace assetgen {

namespace {

// The caption is copied into the callback as a std::string, so the callback does not rely on the
// pointer it came from. The text size is the one for the whole button and has to suit its width;
// 40 is used where a caller gives none.
void addButton(PictureList& list, const char* path, int w, int h, const char* caption, Tone tone,
               double text = 40) {
    list.addWorded(path, w, h, [caption = std::string(caption), tone, text](Canvas& c, const Wording& words) {
        UiPainter::button(c, words(caption), tone, text);
    });
}

// Works like addButton, but passes a UiPainter glyph number where that one passes a text size, so
// the two last arguments must not be mixed up.
void addIconButton(PictureList& list, const char* path, int w, int h, const char* caption, Tone tone,
                   int glyph) {
    list.addWorded(path, w, h,
                   [caption = std::string(caption), tone, glyph](Canvas& c, const Wording& words) {
                       UiPainter::iconCaptionButton(c, words(caption), tone, glyph);
                   });
}

void addPanel(PictureList& list, const char* path, int w, int h, double radius, double alpha = 0.82) {
    list.add(path, w, h, [radius, alpha](Canvas& c) { UiPainter::panel(c, radius, alpha); });
}

// Gives an empty picture of a set size. The callers use the size of a visible partner:
// "Shop/buy_btn_a.png" is 160 by 64 like "Shop/buy_btn.png", so one can take the other's place
// without moving anything.
void addTransparent(PictureList& list, const char* path, int w, int h) {
    list.add(path, w, h, [](Canvas& c) { UiPainter::transparent(c); });
}

}  // namespace

void InterfacePictures::addTo(PictureList& list) {
    // Shared window pieces.
    list.add("window_waku.png", 180, 180, [](Canvas& c) { UiPainter::windowFrame(c); });
    list.add("x_btn.png", 64, 64, [](Canvas& c) { UiPainter::roundButton(c, Tone::Red, UiPainter::Cross); });
    addButton(list, "yes_btn.png", 250, 90, "はい", Tone::Orange);
    addButton(list, "no_btn.png", 250, 90, "いいえ", Tone::Blue);
    list.add("arrow.png", 70, 90, [](Canvas& c) { UiPainter::arrowDown(c); });

    // The options window: volume sliders and its buttons.
    list.add("Option/slider_bg.png", 320, 34, [](Canvas& c) { UiPainter::barFrame(c); });
    // The bar is smaller than its 320 by 34 frame, which leaves 8 at either end and 9 above and
    // below when it is centred.
    list.add("Option/slider_bar.png", 304, 16, [](Canvas& c) {
        UiPainter::bar(c, Palette::orange().lighter(0.25), Palette::orange().darker(0.15));
    });
    // At 40 the knob is taller than the 34 of the slider's frame and stands out by 3 above and
    // below. It uses the same drawing as the node on the battle chart.
    list.add("Option/slider_knob.png", 40, 40, [](Canvas& c) { UiPainter::chartNode(c); });
    // A full-width character is about as wide as the text size, so five of them at 22 take about
    // 110 of the 136. At the default 40 they would need about 200.
    addButton(list, "Option/option_btn.png", 136, 46, "オプション", Tone::Blue, 22);
    addButton(list, "Option/keys_btn.png", 250, 72, "キー操作", Tone::Green, 32);
    addButton(list, "Option/quit_btn.png", 250, 72, "ゲーム終了", Tone::Red, 32);

    // Battle.
    addButton(list, "Battle/attack_btn.png", 340, 100, "たたかう", Tone::Orange, 46);
    // Four characters at 36 take about 144 of the 176 and leave some room for the button's edge. A
    // longer caption needs a smaller size or a wider button.
    addButton(list, "Battle/item_btn.png", 176, 100, "アイテム", Tone::Green, 36);
    addButton(list, "Battle/escape_btn.png", 176, 100, "にげる", Tone::Blue, 36);
    list.add("Battle/config_btn.png", 80, 80,
             [](Canvas& c) { UiPainter::squareIcon(c, Tone::Navy, UiPainter::Gear); });
    // The on and off pictures have the same size, so swapping them does not shift the row; the
    // caption for the automatic mode matches them too.
    list.add("Battle/config_on_btn.png", 120, 52, [](Canvas& c) { UiPainter::toggle(c, true); });
    list.add("Battle/config_off_btn.png", 120, 52, [](Canvas& c) { UiPainter::toggle(c, false); });
    list.addWorded("Battle/auto_txt.png", 120, 52, [](Canvas& c, const Wording& words) {
        UiPainter::captionPicture(c, words("オート"), Palette::cream(), Palette::navy(), 30);
    });
    list.addWorded("Battle/attribute_info.png", 220, 100,
                   [](Canvas& c, const Wording& words) { UiPainter::attributeChart(c, words); });
    list.add("Battle/controll_bg.png", 768, 230, [](Canvas& c) { UiPainter::panel(c, 30, 0.9); });
    // This frame is fully opaque, while the control panel behind its size, 768 by 230, lets a
    // little through. Centred on that panel it leaves 14 at the sides and 15 above and below.
    list.add("Battle/log_frame.png", 740, 200, [](Canvas& c) { UiPainter::panel(c, 24, 1.0); });
    list.add("Battle/chart_bg.png", 700, 64, [](Canvas& c) { UiPainter::chartBackground(c); });
    // The line has the size of the chart's background, so both can be placed at the same point and
    // still line up.
    list.add("Battle/chart_line.png", 700, 64, [](Canvas& c) { UiPainter::chartLine(c); });
    list.add("Battle/chart.png", 36, 36, [](Canvas& c) { UiPainter::chartNode(c); });
    // The marker is 14 larger than the node, so when both share a centre it shows as a rim of 7
    // around it.
    list.add("Battle/chart_selected.png", 50, 50, [](Canvas& c) { UiPainter::chartMarker(c); });
    list.add("Battle/hero_hp_bg.png", 220, 34, [](Canvas& c) { UiPainter::barFrame(c); });
    list.add("Battle/enemy_hp_bg.png", 220, 34, [](Canvas& c) { UiPainter::barFrame(c); });
    // The life bars are 206 wide for frames of 220, which leaves 7 at either end, and 16 high for
    // 34, which leaves 9. The thin experience bar keeps the same width so that its ends line up
    // with the life bar.
    list.add("Battle/hero_hp_life.png", 206, 16,
             [](Canvas& c) { UiPainter::bar(c, Palette::leaf(), Palette::green().darker(0.2)); });
    list.add("Battle/hero_hp_exp.png", 206, 5,
             [](Canvas& c) { UiPainter::bar(c, Palette::sky(), Palette::blue()); });
    list.add("Battle/enemy_hp_life.png", 206, 16, [](Canvas& c) {
        UiPainter::bar(c, Palette::orange().lighter(0.2), Palette::red().darker(0.2));
    });
    list.add("Battle/count_bg.png", 48, 32, [](Canvas& c) { UiPainter::countBadge(c); });
    list.add("Battle/w_line.png", 560, 12, [](Canvas& c) { UiPainter::separator(c); });
    // This goes through add with a fixed text, so no wording changes it; the same holds for the
    // losing picture and the NORMAL and HARD toggles.
    list.add("Battle/clear.png", 400, 84, [](Canvas& c) {
        UiPainter::captionPicture(c, "CLEAR!!", Palette::gold().lighter(0.3), Palette::orange().darker(0.3),
                                  84);
    });
    list.add("Battle/lose.png", 400, 84, [](Canvas& c) {
        UiPainter::captionPicture(c, "LOSE…", Palette::sky().lighter(0.3), Palette::navy(), 84);
    });

    // Loading.
    list.add("Load/l_bar_bg.png", 600, 44, [](Canvas& c) { UiPainter::hollowBarFrame(c); });
    // The filling is 12 smaller than its 600 by 44 frame both ways, a border of 6 all round.
    list.add("Load/l_bar.png", 588, 32,
             [](Canvas& c) { UiPainter::bar(c, Palette::gold().lighter(0.3), Palette::orange()); });

    // Title.
    list.addWorded("Title/start_btn.png", 260, 235, [](Canvas& c, const Wording& words) {
        UiPainter::iconCaptionButton(c, words("ダンジョンへ"), Tone::Orange, UiPainter::Sword);
    });
    addIconButton(list, "Title/dictionary_btn.png", 220, 110, "図鑑", Tone::Purple, UiPainter::Book);
    addIconButton(list, "Title/return_btn.png", 220, 110, "返済", Tone::Gold, UiPainter::Coin);
    addIconButton(list, "Title/equip_btn.png", 220, 110, "ステータス", Tone::Blue, UiPainter::Shirt);
    addIconButton(list, "Title/shop_btn.png", 220, 110, "道具屋", Tone::Green, UiPainter::Bag);
    // The size is lowered because four characters at the default 40 would need about 160, more
    // than the 150 the button has.
    addButton(list, "Title/review_btn.png", 150, 80, "レビュー", Tone::Gold, 30);
    addButton(list, "Title/new_app_btn.png", 240, 80, "見てみる", Tone::Green);
    addButton(list, "Title/g_new_app_btn.png", 240, 80, "閉じる", Tone::Grey);

    // Share icons.
    list.add("sns/t_icon.png", 72, 72,
             [](Canvas& c) { UiPainter::squareIcon(c, Tone::Blue, UiPainter::Bird); });
    list.add("sns/f_icon.png", 72, 72,
             [](Canvas& c) { UiPainter::squareIcon(c, Tone::Navy, UiPainter::LetterF); });
    list.add("sns/l_icon.png", 72, 72,
             [](Canvas& c) { UiPainter::squareIcon(c, Tone::Green, UiPainter::Bubble); });

    // Dungeon selection.
    addButton(list, "DungeonSelect/ok_btn.png", 220, 80, "OK", Tone::Orange, 44);
    addButton(list, "DungeonSelect/change_btn.png", 220, 80, "装備変更", Tone::Blue);
    addButton(list, "DungeonSelect/use_btn.png", 220, 80, "使う", Tone::Green);
    list.add("DungeonSelect/nomal_btn.png", 150, 60,
             [](Canvas& c) { UiPainter::modeToggle(c, "NORMAL", Tone::Green); });
    list.add("DungeonSelect/hard_btn.png", 150, 60,
             [](Canvas& c) { UiPainter::modeToggle(c, "HARD", Tone::Red); });
    list.add("DungeonSelect/ss_line.png", 768, 12, [](Canvas& c) { UiPainter::separator(c); });

    // Equipment.
    list.add("Equip/s_header_bg.png", 612, 90, [](Canvas& c) { UiPainter::header(c); });
    addButton(list, "Equip/return_btn.png", 130, 80, "もどる", Tone::Blue, 32);
    addButton(list, "Equip/equipment_btn.png", 240, 80, "装備する", Tone::Orange);
    list.add("EquipIcon/weapon_icon.png", 170, 170, [](Canvas& c) { UiPainter::iconFrame(c); });
    // Frame, empty picture and equipped marker share the 170 square, so as layers of one icon they
    // need no offsets of their own.
    addTransparent(list, "EquipIcon/a_btn.png", 170, 170);
    list.add("EquipIcon/e_icon.png", 170, 170, [](Canvas& c) { UiPainter::equippedMarker(c); });
    // The index is the attribute number. The loop starts at 1, so attribute 0 gets no badge and
    // its letter only keeps the others in place: 1 gives "f_icon.png", 2 "w_icon.png" and 3
    // "t_icon.png".
    const char* letters[] = {"n", "f", "w", "t"};
    for (int attr = 1; attr <= 3; ++attr) {
        // Drawn on the frame's centre like every layer of an icon, so the badge sits in the corner of a
        // frame-sized transparent picture.
        list.addWorded(std::string("EquipIcon/") + letters[attr] + "_icon.png", 170, 170,
                       [attr](Canvas& c, const Wording& words) {
                           // In the 170 square the badge's centre is at x = 136, y = 34. With a
                           // radius of 25 it reaches x = 161 and y = 9, so 9 stays free towards
                           // the corner.
                           UiPainter::attributeBadge(c, attr, c.width() - 34, 34, 25, words);
                       });
        list.addWorded(std::string("avatar/") + letters[attr] + "_icon.png", 56, 56,
                       [attr](Canvas& c, const Wording& words) {
                           // Here the badge fills its own small picture: 28 - 25 leaves 3 on each
                           // side for the outline.
                           UiPainter::attributeBadge(c, attr, 28, 28, 25, words);
                       });
    }

    // Encyclopedia.
    list.add("Dic/hatena_icon.png", 140, 140, [](Canvas& c) { UiPainter::questionIcon(c); });

    // Result.
    list.add("Result/key_bg.png", 420, 150, [](Canvas& c) { UiPainter::panel(c, 26); });
    list.add("Result/key_icon.png", 80, 80, [](Canvas& c) { UiPainter::keyIcon(c, 40, 40, 80); });
    list.add("Result/treasure_bg.png", 700, 420, [](Canvas& c) { UiPainter::panel(c, 30, 0.7); });
    list.add("Result/treasure_icon.png", 192, 176, [](Canvas& c) { UiPainter::treasureBox(c); });
    addButton(list, "Result/ad_btn.png", 220, 80, "動画を見る", Tone::Purple);
    addButton(list, "Result/change_btn.png", 240, 80, "入れ替える", Tone::Orange);
    addButton(list, "Result/n_change_btn.png", 240, 80, "入れ替えない", Tone::Blue);
    addButton(list, "Result/w_review_btn.png", 280, 80, "レビューする", Tone::Gold);

    // Status.
    list.add("avatar/header_bg.png", 612, 90, [](Canvas& c) { UiPainter::header(c); });
    // The body is drawn 13 above the frame's centre, so the feet land 13 + 115 - 4 below the centre line.
    list.add("avatar/avator_bg.png", 250, 280,
             [](Canvas& c) { UiPainter::avatarFrame(c, c.height() / 2.0 + 115 - 13 - 4); });
    // This panel is as high as the avatar frame, and 250 + 352 = 602 fits side by side under the
    // 612 wide header with 10 left for the gap.
    addPanel(list, "avatar/status_bg.png", 352, 280, 24);
    addPanel(list, "avatar/item_bg.png", 612, 170, 24);
    addPanel(list, "avatar/weapon_bg.png", 482, 100, 22);
    // The same sum holds for this row: the 482 wide weapon panel and this 120 wide button make
    // 602, and both are 100 high.
    addIconButton(list, "avatar/st_btn.png", 120, 100, "強化", Tone::Red, UiPainter::Hammer);
    addButton(list, "avatar/w_st_btn.png", 240, 80, "強化する", Tone::Red);
    addButton(list, "avatar/w_st10_btn.png", 240, 80, "10回強化", Tone::Orange);
    addButton(list, "avatar/title_btn.png", 300, 90, "タイトルへ", Tone::Blue);
    // The caption is the same key as on the title screen's start button, so one entry in the
    // wording serves both.
    addButton(list, "avatar/dungeon_btn.png", 300, 90, "ダンジョンへ", Tone::Orange);

    // Debt and memories.
    addPanel(list, "Debt/return_header.png", 740, 110, 24);
    addTransparent(list, "Debt/return_header_a.png", 740, 110);
    list.add("Debt/return_frame.png", 740, 330, [](Canvas& c) { UiPainter::panel(c, 28, 1.0); });
    list.add("Debt/talk_bg.png", 460, 200, [](Canvas& c) { UiPainter::speechBubble(c); });
    list.add("Debt/triangle0.png", 70, 50, [](Canvas& c) { UiPainter::triangle(c, true); });
    // The two triangles differ only in the flag, and their equal size lets them alternate in one
    // spot.
    list.add("Debt/triangle1.png", 70, 50, [](Canvas& c) { UiPainter::triangle(c, false); });
    addButton(list, "Debt/memory_btn.png", 150, 70, "思い出", Tone::Purple, 32);

    // Shop.
    addPanel(list, "Shop/shop_frame.png", 740, 200, 24);
    // The purchase notice's plate: opaque, so the prompt it stands over for a moment does not show through.
    list.add("Shop/notice_bg.png", 640, 52, [](Canvas& c) { UiPainter::panel(c, 20, 1.0); });
    addButton(list, "Shop/buy_btn.png", 160, 64, "購入", Tone::Orange, 34);
    addTransparent(list, "Shop/buy_btn_a.png", 160, 64);
    addButton(list, "Shop/w_buy_btn.png", 240, 80, "購入する", Tone::Orange);

    // Story.
    list.add("story/name_bg.png", 240, 56, [](Canvas& c) { UiPainter::namePlate(c); });
    addButton(list, "story/skip_btn.png", 180, 64, "スキップ", Tone::Grey, 32);
}

}  // namespace assetgen
