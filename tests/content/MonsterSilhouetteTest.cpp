// Every monster reads as its own shape: the icons' opaque outlines, compared pairwise after scaling to
// one size, form at least kFloor distinct silhouettes, and no two bosses share one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/art/Canvas.h"
#include "tools/art/MonsterPainter.h"
#include "tools/art/Shapes.h"
#include "tools/art/Silhouette.h"
#include "tools/common/ContentTables.h"

namespace {

using assetgen::Silhouette;

// Above this overlap two outlines are the same figure to a player glancing at an icon.
constexpr double kSameShape = 0.86;
// Counts groups of look-alikes, not monsters. It depends on kSameShape: a higher overlap bound
// joins fewer figures and so leaves more groups, which makes this number easier to reach.
constexpr int kFloor = 80;

// Paints on a fresh square canvas and returns its pixels. What the callback does not paint stays
// transparent, and the silhouettes depend on that.
engine::RgbaImage drawn(const std::function<void(cairo_t*)>& paint, int side = 140) {
    assetgen::Canvas canvas(side, side);
    paint(canvas.cr());
    return canvas.toRgba();
}

// Centre and radii are in pixels of a canvas that is side wide and high. The fill is fully opaque,
// so the whole ellipse belongs to the outline.
Silhouette ellipse(double cx, double cy, double rx, double ry, int side = 140) {
    return Silhouette::of(drawn(
        [&](cairo_t* cr) {
            assetgen::Shapes::ellipse(cr, cx, cy, rx, ry);
            cairo_set_source_rgba(cr, 0.2, 0.4, 0.9, 1);
            cairo_fill(cr);
        },
        side));
}

TEST(Silhouette, SameOutlineMatchesWhateverItsColourPlaceAndSize) {
    // The same 2:3 figure twice: radii 20 by 30 on a canvas of 140, and three times that, 60 by
    // 90, elsewhere on a canvas of 300 and in another colour.
    const Silhouette small = ellipse(40, 50, 20, 30), big = Silhouette::of(drawn(
                                                          [](cairo_t*cr) {
                                                              assetgen::Shapes::ellipse(cr, 150, 140, 60, 90);
                                                              cairo_set_source_rgba(cr, 0.9, 0.1, 0.1, 1);
                                                              cairo_fill(cr);
                                                          },
                                                          300));
    // Short of 1 because the edge pixels of a small and a large ellipse do not fall alike once
    // brought to one size; only a shape against itself is exact.
    EXPECT_GT(small.overlap(big), 0.93);
    EXPECT_DOUBLE_EQ(small.overlap(small), 1.0);
}

TEST(Silhouette, DifferentProportionsOrAnAddedLimbTellApart) {
    const Silhouette round = ellipse(70, 70, 50, 50), tall = ellipse(70, 70, 25, 60);
    EXPECT_LT(round.overlap(tall), 0.6);
    const Silhouette withHorn = Silhouette::of(drawn([](cairo_t* cr) {
        // The ellipse spans y 30 to 130 and the horn y 0 to 40, so they join in one figure 130
        // high and 100 wide. Scaled to one size, the body itself no longer lines up with the plain
        // circle either.
        assetgen::Shapes::ellipse(cr, 70, 80, 50, 50);
        cairo_rectangle(cr, 60, 0, 20, 40);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
    }));
    EXPECT_LT(round.overlap(withHorn), kSameShape);
}

TEST(Silhouette, FaintPixelsAreNotPartOfTheFigure) {
    const Silhouette withAura = Silhouette::of(drawn([](cairo_t* cr) {
        // An alpha of 0.3 is about 77 of 255 and covers the whole canvas. If it counted, the
        // outline would be a full square and the ellipse inside it would be lost.
        cairo_set_source_rgba(cr, 1, 0, 0, 0.3);
        cairo_paint(cr);
        assetgen::Shapes::ellipse(cr, 70, 70, 25, 60);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
    }));
    EXPECT_GT(withAura.overlap(ellipse(70, 70, 25, 60)), 0.97);
    // A picture without paint gives an empty silhouette, which is how the floor test below notices
    // a monster that drew nothing.
    EXPECT_TRUE(Silhouette::of(drawn([](cairo_t*) {})).empty());
}

TEST(Silhouette, GroupsJoinThroughAChainOfLookAlikes) {
    // a ~ b and b ~ c make one group even where a and c alone would not; d stands apart.
    const std::vector<Silhouette> shapes = {ellipse(70, 70, 50, 50), ellipse(70, 70, 44, 50),
                                            ellipse(70, 70, 38, 50), ellipse(70, 70, 10, 60)};
    // Secures the premise. The widths are 100, 88 and 76 at one height, so neighbours stand at
    // 0.88 and 0.86 while the ends stand at 0.76. If the ends matched directly, the groups below
    // would prove nothing about chains.
    ASSERT_LT(shapes[0].overlap(shapes[2]), 0.8);
    const auto groups = Silhouette::groups(shapes, 0.8);
    ASSERT_EQ(groups.size(), 2u);
    // The exact order is part of the check: members ascending, and groups ordered by their first
    // member.
    EXPECT_EQ(groups[0], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(groups[1], (std::vector<int>{3}));
}

struct DrawnMonster {
    assetgen::MonsterRow row;
    Silhouette shape;
};

// Draws every icon once, on the first call, and keeps the order of the table. The tests below
// share the result, since drawing is the slow part of comparing.
const std::vector<DrawnMonster>& monsters() {
    static const std::vector<DrawnMonster> all = [] {
        std::vector<DrawnMonster> result;
        const auto tables = assetgen::ContentTables::load(QUILLMOOR_SOURCE_DIR "/assets");
        for (const auto& row : tables.monsters) {
            const auto icon = drawn([&](cairo_t* cr) {
                // The boss flag is false for bosses too, the same call as for the icons in the
                // frame test below.
                assetgen::MonsterPainter::draw(cr, 140, 140, row.fileName, row.name, row.attribute, false,
                                               assetgen::MonsterPainter::Framing::Icon);
            });
            result.push_back({row, Silhouette::of(icon)});
        }
        return result;
    }();
    return all;
}

TEST(MonsterSilhouettes, AtLeastTheFloorAreDistinct) {
    std::vector<Silhouette> shapes;
    for (const auto& m : monsters()) {
        EXPECT_FALSE(m.shape.empty()) << m.row.fileName;
        shapes.push_back(m.shape);
    }
    // Each group holds indexes into shapes. These were pushed in the order of monsters(), so the
    // same index finds the row whose name is printed.
    const auto groups = Silhouette::groups(shapes, kSameShape);
    std::printf("%zu monsters, %zu distinct silhouettes (overlap bound %.2f)\n", shapes.size(), groups.size(),
                kSameShape);
    for (const auto& group : groups) {
        // A group of one is a figure with an outline of its own; only the look-alikes are listed,
        // to show what to redraw when the floor is missed.
        if (group.size() < 2) continue;
        std::string names;
        for (int i : group) names += " " + monsters()[i].row.fileName;
        std::printf("  one silhouette:%s\n", names.c_str());
    }
    EXPECT_GE(static_cast<int>(groups.size()), kFloor);
}

// The sides a figure touches: nothing may be cut by the frame except the feet on the ground line.
std::string edgesTouched(const engine::RgbaImage& picture, bool groundAllowed) {
    const int w = static_cast<int>(picture.width), h = static_cast<int>(picture.height);
    auto solid = [&](int x, int y) {
        // Four bytes a pixel with alpha last: in a picture 140 wide, pixel (2, 1) has its alpha at
        // (140 + 2) * 4 + 3 = 571. From 160 of 255 a pixel counts as solid, so a faint glow may
        // reach the edge.
        return picture.pixels[(static_cast<std::size_t>(y) * w + x) * 4 + 3] >= 160;
    };
    std::string touched;
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < h; ++y) {
        left = left || solid(0, y);
        right = right || solid(w - 1, y);
    }
    for (int x = 0; x < w; ++x) {
        top = top || solid(x, 0);
        bottom = bottom || solid(x, h - 1);
    }
    if (left) touched += " left";
    if (right) touched += " right";
    if (top) touched += " top";
    // With ground allowed the bottom edge is left out of the answer altogether, so an empty string
    // means that no forbidden side was touched.
    if (bottom && !groundAllowed) touched += " bottom";
    return touched;
}

TEST(MonsterPictures, NoFigureIsCutByItsFrame) {
    using Framing = assetgen::MonsterPainter::Framing;
    const auto tables = assetgen::ContentTables::load(QUILLMOOR_SOURCE_DIR "/assets");
    for (const auto& row : tables.monsters) {
        // Battle pictures are drawn at 300 with the row's own boss flag and may stand on the
        // bottom edge. The icons further down are drawn at 140 and must keep clear of all four
        // sides.
        const auto battle = drawn(
            [&](cairo_t* cr) {
                assetgen::MonsterPainter::draw(cr, 300, 300, row.fileName, row.name, row.attribute, row.boss,
                                               Framing::Battle);
            },
            300);
        EXPECT_EQ(edgesTouched(battle, true), "") << "Monster/" << row.fileName;
        const auto icon = drawn([&](cairo_t* cr) {
            assetgen::MonsterPainter::draw(cr, 140, 140, row.fileName, row.name, row.attribute, false,
                                           Framing::Icon);
        });
        EXPECT_EQ(edgesTouched(icon, false), "") << "MonsterIcon/" << row.fileName;
    }
}

TEST(MonsterSilhouettes, NoBossSharesItsOutline) {
    const auto& all = monsters();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // Only pairs of two bosses are judged, and by their direct overlap: two of them may
            // still land in one group through a third figure between them.
            if (!all[i].row.boss || !all[j].row.boss) continue;
            EXPECT_LE(all[i].shape.overlap(all[j].shape), kSameShape)
                << all[i].row.fileName << " and " << all[j].row.fileName;
        }
}

}  // namespace
