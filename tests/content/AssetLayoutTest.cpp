// The generated pictures fit the places the screens put them on the 768 x 1024 design: icons inside
// the icon frame, button rows inside the screen width, bars inside their frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tools/common/ContentTables.h"
#include "tools/common/ImageSize.h"

namespace {

// Ends in a slash, so the names below are appended as they are.
const std::string kTree = QUILLMOOR_BINARY_DIR "/assets/";
constexpr double kWidth = 768;
constexpr double kHeight = 1024;

// A picture that cannot be read is recorded as a failure here, and the caller goes on with a
// default size. A check may then hold by itself, but the test still fails and names the picture.
assetgen::PixelSize sizeOf(const std::string& name) {
    const auto size = assetgen::ImageSize::read(kTree + name);
    if (!size) ADD_FAILURE() << name << " is missing or not a picture";
    return size.value_or(assetgen::PixelSize{});
}
// Returned as a double so that the halves and thirds taken below keep their fractions: a picture
// 157 wide has a half of 78.5, not 78.
double w(const std::string& name) {
    return sizeOf(name).width;
}
double h(const std::string& name) {
    return sizeOf(name).height;
}

// Loaded at the first call and kept, so the tables are read once however many rows ask for them.
const assetgen::ContentTables& tables() {
    static const assetgen::ContentTables content =
        assetgen::ContentTables::load(QUILLMOOR_SOURCE_DIR "/assets");
    return content;
}
// Only the first row's picture is measured and stands for the whole list. With no dungeons the
// name is empty.
std::string firstDungeonPicture() {
    return tables().dungeons.empty() ? "" : "DungeonSelect/" + tables().dungeons[0].fileName;
}
// Takes the first portrait of either role in table order, and gives an empty name when the stories
// have none.
std::string firstPortrait() {
    for (const auto& p : tables().storyPictures)
        if (p.role == assetgen::StoryRole::HeroPortrait || p.role == assetgen::StoryRole::YamiPortrait)
            return "story/" + p.file;
    return "";
}

TEST(AssetLayout, EverythingDrawnIntoTheIconFrameFitsIt) {
    namespace fs = std::filesystem;
    // This picture is the yardstick: the icons may be smaller, while the layers further down must
    // match it exactly.
    const assetgen::PixelSize frame = sizeOf("EquipIcon/weapon_icon.png");
    int checked = 0;
    for (const char* folder : {"EquipIcon", "ItemIcon", "MonsterIcon"}) {
        // Every entry of the folder is measured, so a stray file that is not a picture fails the
        // test through sizeOf. The walk does not go down into subfolders.
        for (const auto& entry : fs::directory_iterator(kTree + folder)) {
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            const auto size = sizeOf(name);
            EXPECT_LE(size.width, frame.width) << name;
            EXPECT_LE(size.height, frame.height) << name;
            ++checked;
        }
    }
    // Guards against folders that exist but are empty, where the loops would pass without
    // measuring anything.
    EXPECT_GT(checked, 0);
    EXPECT_LE(w("Dic/hatena_icon.png"), frame.width);
    // The layers sharing the frame's centre (badges, marker, touch area) are the frame's own size.
    for (const char* layer : {"EquipIcon/f_icon.png", "EquipIcon/w_icon.png", "EquipIcon/t_icon.png",
                              "EquipIcon/e_icon.png", "EquipIcon/a_btn.png"}) {
        // Equality, not a limit: a smaller badge would still fit, but what is drawn at its edge
        // would no longer sit at the frame's edge when both share a centre.
        EXPECT_EQ(w(layer), frame.width) << layer;
        EXPECT_EQ(h(layer), frame.height) << layer;
    }
    // Rows of three icons 20 apart, rows 190 apart (the lists' fixed pitch).
    EXPECT_LE(3 * frame.width + 4 * 20, kWidth);
    // With a pitch of 190 and a gap of 20, the frame may be at most 170 high.
    EXPECT_LE(frame.height + 20, 190);
}

// One layout rule: the width or height a screen uses up must not exceed the room it has there.
// Both sides are functions, so the pictures are measured only when the loop at the end of the test
// calls them, and the text is what a failure prints.
struct Fit {
    const char* what;
    std::function<double()> used;
    std::function<double()> room;
};

// The plain numbers in the table are gaps, margins and fixed sizes that no picture supplies. They
// repeat the screens' layout by hand, so a screen whose spacing changes needs its row changed too.
TEST(AssetLayout, RowsAndPanelsFitTheirPlaces) {
    // Windows take 80 percent of the screen width, 614.4 points. The rows capture this by
    // reference, which works because they are called before the test returns.
    const double window80 = 0.8 * kWidth;
    // A used size equal to the room still fits. Rows with n pictures between two outer margins
    // count n + 1 gaps, as in 3 pictures + 4 * 20; rows without outer margins count n - 1, as in 3
    // pictures + 2 * 15.
    const Fit fits[] = {
        {"window frame is the 180-point nine-slice source",
         [] { return w("window_waku.png") + h("window_waku.png"); }, [] { return 360.0; }},
        {"battle: item and escape buttons left of the centre",
         [] { return w("Battle/item_btn.png") + 9 + w("Battle/escape_btn.png"); },
         [] { return kWidth / 2 - 1; }},
        {"battle: attack button right of the centre", [] { return w("Battle/attack_btn.png"); },
         [] { return kWidth / 2 - 8; }},
        {"battle: auto caption and toggle above the attack button",
         [] { return w("Battle/auto_txt.png") + w("Battle/config_on_btn.png"); },
         [] { return kWidth / 2 - 8; }},
        {"battle: three item buttons in the item window", [] { return 3 * w("Battle/item00.png") + 4 * 20; },
         [&] { return window80; }},
        {"battle: hp bar inside its frame", [] { return w("Battle/hero_hp_life.png"); },
         [] { return w("Battle/hero_hp_bg.png"); }},
        {"battle: exp bar inside the hp frame", [] { return w("Battle/hero_hp_exp.png"); },
         [] { return w("Battle/hero_hp_bg.png"); }},
        {"battle: enemy bar inside its frame", [] { return w("Battle/enemy_hp_life.png"); },
         [] { return w("Battle/enemy_hp_bg.png"); }},
        {"battle: chart, settings and attribute chart across the top",
         [] { return w("Battle/chart_bg.png"); }, [] { return kWidth; }},
        {"battle: separator inside a window", [] { return w("Battle/w_line.png"); },
         [&] { return window80 - 40; }},
        {"battle: clear window share row", [] { return 3 * w("sns/t_icon.png") + 2 * 15; },
         [&] { return window80; }},
        {"loading: bar inside its frame", [] { return w("Load/l_bar.png"); },
         [] { return w("Load/l_bar_bg.png"); }},
        {"title: lower footer row",
         [] {
             // Three buttons with two gaps of 15 make the 30, which leaves the buttons 738 points
             // between them.
             return w("Title/return_btn.png") + w("Title/dictionary_btn.png") + w("Title/start_btn.png") + 30;
         },
         [] { return kWidth; }},
        {"title: start button spans both footer rows", [] { return h("Title/start_btn.png"); },
         [] { return h("Title/dictionary_btn.png") + 15 + h("Title/equip_btn.png"); }},
        {"title: header row right of the screen's left edge",
         [] {
             // Five buttons have four gaps, 60 points in all. With 40 of the screen's 768 kept
             // free, the pictures may take up 668.
             return w("Battle/config_btn.png") + w("Title/review_btn.png") + w("sns/l_icon.png") +
                    w("sns/f_icon.png") + w("sns/t_icon.png") + 4 * 15;
         },
         [] { return kWidth - 40; }},
        {"exit window: yes and no buttons", [] { return w("yes_btn.png") + w("no_btn.png") + 10; },
         [] { return 0.95 * kWidth - 40; }},
        {"notice: two buttons", [] { return w("Title/new_app_btn.png") + w("Title/g_new_app_btn.png") + 10; },
         [] { return kWidth - 150 - 40; }},
        {"dungeon window: equipment and OK buttons",
         [] { return w("DungeonSelect/change_btn.png") + w("DungeonSelect/ok_btn.png") + 16; },
         [&] { return window80 - 40; }},
        {"dungeon list: three pictures 20 apart", [] { return 3 * w(firstDungeonPicture()) + 4 * 20; },
         [] { return kWidth; }},
        {"dungeon list: one row of pictures", [] { return h(firstDungeonPicture()) + 20; },
         [] { return 190.0; }},
        {"boost window: video and use buttons",
         [] { return w("Result/ad_btn.png") + w("DungeonSelect/use_btn.png") + 14; },
         [&] { return window80 - 40; }},
        {"reward window: swap and keep buttons",
         [] { return w("Result/change_btn.png") + w("Result/n_change_btn.png") + 10; },
         [&] { return window80 - 40; }},
        {"result: three boxes 18 apart under the header",
         [] { return 3 * w("Result/treasure_icon.png") + 2 * 18; }, [] { return w("avatar/header_bg.png"); }},
        {"result: box buttons of 160 points cover the boxes", [] { return 160.0; },
         [] { return w("Result/treasure_icon.png"); }},
        {"result: footer buttons either side of the centre",
         [] { return w("avatar/title_btn.png") + w("avatar/dungeon_btn.png") + 10; }, [] { return kWidth; }},
        {"equipment: header and return button",
         [] { return kWidth / 2 + w("Equip/return_btn.png") / 2 + 10 + w("Equip/s_header_bg.png") / 2; },
         [] { return kWidth; }},
        {"equipment: return button left of the header", [] { return w("Equip/return_btn.png") + 10; },
         [] { return kWidth / 2 + w("Equip/return_btn.png") / 2 + 10 - w("Equip/s_header_bg.png") / 2; }},
        {"status: avatar frame and status panel under the header",
         [] { return w("avatar/avator_bg.png") + w("avatar/status_bg.png"); },
         [] { return w("avatar/header_bg.png"); }},
        {"status: weapon panel and enhance button in the item panel's width",
         [] { return w("avatar/weapon_bg.png") + 10 + w("avatar/st_btn.png"); },
         [] { return w("avatar/item_bg.png"); }},
        {"status: the hero inside the avatar frame", [] { return 230.0 + 26; },
         [] { return h("avatar/avator_bg.png"); }},
        {"status: screen height holds header, panels and footer",
         [] {
             // The fixed parts add up to 25 + 25 + 110 = 160, so the pictures stacked here may be
             // 864 points high together. The weapon panel counts twice, so each point added to its
             // height costs two.
             return h("avatar/header_bg.png") + h("avatar/avator_bg.png") + h("avatar/item_bg.png") + 25 +
                    2 * h("avatar/weapon_bg.png") + 25 + h("avatar/title_btn.png") + 110;
         },
         [] { return kHeight; }},
        {"debt: four picker columns, unit and OK in the frame",
         [] {
             // Three columns take half an arrow picture plus 60 each, and the last takes only the
             // half picture. With an arrow 100 wide that is 70 + 3 * 110 + 50 + 40 = 490, to which
             // the OK button's width is added.
             return 70 + 3 * (w("Debt/triangle0.png") / 2 + 60) + w("Debt/triangle0.png") / 2 + 40 +
                    w("DungeonSelect/ok_btn.png");
         },
         [] { return w("Debt/return_frame.png"); }},
        {"shop: buy button inside a row", [] { return h("Shop/buy_btn.png") + 30; },
         [] { return h("Shop/shop_frame.png"); }},
        {"shop: icon frame inside a row", [] { return h("EquipIcon/weapon_icon.png"); },
         [] { return h("Shop/shop_frame.png"); }},
        {"shop: five rows in the 1050-point list", [] { return 20 + 5 * h("Shop/shop_frame.png"); },
         [] { return 1050.0; }},
        {"story: name plate above the text window", [] { return w("story/name_bg.png"); },
         [] { return w("Battle/log_frame.png") - w("story/skip_btn.png"); }},
        {"story: portrait beside the centre", [] { return w(firstPortrait()); },
         [] { return kWidth / 2 + w(firstPortrait()) / 3; }},
    };
    // The check does not stop at the first failure, so one run lists every row that does not fit.
    for (const Fit& fit : fits) EXPECT_LE(fit.used(), fit.room()) << fit.what;
}

// The sizes must match exactly: a smaller background would leave a border bare, and a larger one
// would be cut off or shifted.
TEST(AssetLayout, ScreenPicturesCoverTheScreen) {
    for (const char* name : {"Title/title_bg.jpg", "Load/loading_bg.jpg", "DungeonSelect/stage_select_bg.jpg",
                             "Dic/zukan_bg.jpg", "Debt/return_bg.jpg", "Result/result_bg.jpg",
                             "avatar/bg.jpg", "Battle/l_bg.png", "splash.png"}) {
        EXPECT_EQ(w(name), kWidth) << name;
        EXPECT_EQ(h(name), kHeight) << name;
    }
    // The stage picture is held to the screen's width only; its height is left open.
    EXPECT_EQ(w("Battle/stage_bg00.jpg"), kWidth);
}

}  // namespace
