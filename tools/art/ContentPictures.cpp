/*
 * Turns the rows of the content tables into orders on the picture list, each made of a path, a
 * pixel size and a callback that paints onto a canvas. Nothing is painted while the orders are
 * added. The callbacks capture copies of the row data, so they do not depend on the tables or the
 * loop variables when they run. The actual drawing is passed on to the monster, gear, item and
 * story painters, and only item pictures with writing on them ask for a wording.
 */
#include "tools/art/ContentPictures.h"

#include <cstdio>
#include <vector>

#include "tools/art/GearCatalog.h"
#include "tools/art/ItemPainter.h"
#include "tools/art/MonsterPainter.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/art/StoryPainter.h"
#include "tools/art/UiPainter.h"

namespace assetgen {

namespace {

// The raised look comes from two overlapping plates. At 130 by 130 the dark one spans y 6 to 127
// and the light face, drawn over it, y 3 to 123, which leaves a rim of 4 at the bottom.
void itemButton(Canvas& c, const std::string& fileName) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Shapes::roundedRect(cr, 3, 6, w - 6, h - 9, 22);
    Shapes::fill(cr, Palette::green().darker(0.45));
    Shapes::stroke(cr, Palette::ink(), 3);
    // Fill and stroke work on the same current path, so it has to be dropped here or the next
    // plate would be added to this one.
    cairo_new_path(cr);
    Shapes::roundedRect(cr, 3, 3, w - 6, h - 10, 22);
    Shapes::fillRadial(cr, w / 2, h * 0.4, w * 0.7, Palette::cream(), Palette::paper().darker(0.1));
    Shapes::stroke(cr, Palette::ink(), 3);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.12, h * 0.1);
    ItemPainter::draw(cr, w * 0.76, h * 0.74, fileName);
    cairo_restore(cr);
}

}  // namespace

void ContentPictures::addTo(PictureList& list, const ContentTables& tables) {
    for (const auto& monster : tables.monsters) {
        const MonsterRow m = monster;
        list.add("Monster/" + m.fileName, 300, 300, [m](Canvas& c) {
            MonsterPainter::draw(c.cr(), c.width(), c.height(), m.fileName, m.name, m.attribute, m.boss,
                                 MonsterPainter::Framing::Battle);
        });
        // The icon passes false for the boss flag whatever the row says, unlike the other two
        // pictures.
        list.add("MonsterIcon/" + m.fileName, 140, 140, [m](Canvas& c) {
            MonsterPainter::draw(c.cr(), c.width(), c.height(), m.fileName, m.name, m.attribute, false,
                                 MonsterPainter::Framing::Icon);
        });
        list.add("Dic/" + m.fileName, 380, 340, [m](Canvas& c) {
            // The page picture stands on a soft spotlight so it reads as a portrait.
            cairo_t* cr = c.cr();
            Shapes::ellipse(cr, c.width() / 2.0, c.height() * 0.9, c.width() * 0.42, c.height() * 0.08);
            Shapes::fill(cr, Palette::attribute(m.attribute).withAlpha(0.35));
            cairo_new_path(cr);
            cairo_save(cr);
            // The monster's box ends at 0.02 + 0.9 = 0.92 of the height, just below the
            // spotlight's centre at 0.9, so its lower edge stands on the light.
            cairo_translate(cr, c.width() * 0.08, c.height() * 0.02);
            MonsterPainter::draw(cr, c.width() * 0.84, c.height() * 0.9, m.fileName, m.name, m.attribute,
                                 m.boss, MonsterPainter::Framing::Page);
            cairo_restore(cr);
        });
    }

    // Styles are made for the whole table at once because a style depends on the row's rank among
    // the others. They are matched to rows by index, so the result must keep the rows' order and
    // number.
    const auto weaponStyles = GearCatalog::weapons(tables.weapons);
    for (std::size_t i = 0; i < tables.weapons.size(); ++i) {
        const GearStyle style = weaponStyles[i];
        // Weapons and armor share this folder with the fixed frame and badge pictures, so a stem
        // such as "weapon_icon" would give a path that is already taken.
        list.add("EquipIcon/" + tables.weapons[i].stem + ".png", 140, 140,
                 [style](Canvas& c) { GearPainter::weaponIcon(c.cr(), c.width(), c.height(), style); });
    }
    const auto armorStyles = GearCatalog::armors(tables.armors);
    for (std::size_t i = 0; i < tables.armors.size(); ++i) {
        const GearStyle style = armorStyles[i];
        list.add("EquipIcon/" + tables.armors[i].stem + ".png", 140, 140,
                 [style](Canvas& c) { GearPainter::armorIcon(c.cr(), c.width(), c.height(), style); });
    }

    // The reward and boost pictures the screens name directly, then one per item row.
    std::vector<std::string> itemPictures{"gold.png", "exp_boost.png", "money_boost.png"};
    for (const auto& item : tables.items) itemPictures.push_back(item.fileName);
    for (const auto& name : itemPictures) {
        auto draw = [name](Canvas& c, const Wording& words) {
            ItemPainter::draw(c.cr(), c.width(), c.height(), name, words);
        };
        // The same test decides inside ItemPainter whether the wording is used, so
        // "money_boost.png" is added as worded while "gold.png" gets an empty Wording that its
        // drawing never reads.
        if (ItemPainter::hasWords(name))
            list.addWorded("ItemIcon/" + name, 140, 140, draw);
        else
            list.add("ItemIcon/" + name, 140, 140, [draw](Canvas& c) { draw(c, Wording()); });
    }
    // The battle's three recovery buttons show the first three items.
    for (int n = 0; n < 3; ++n) {
        // A table with fewer than three items still yields three buttons: with one item, n = 1
        // falls back to "potion_1.png", which ItemPainter draws as the round bottle.
        const std::string name = n < static_cast<int>(tables.items.size())
                                     ? tables.items[n].fileName
                                     : "potion_" + std::to_string(n) + ".png";
        char path[32];
        std::snprintf(path, sizeof path, "Battle/item%02d.png", n);
        list.add(path, 130, 130, [name](Canvas& c) { itemButton(c, name); });
    }

    for (const auto& picture : tables.storyPictures) {
        const StoryPicture p = picture;
        const bool emotion = p.role == StoryRole::HeroEmotion || p.role == StoryRole::YamiEmotion;
        list.add("story/" + p.file, StoryPainter::kWidth, StoryPainter::kHeight, [p, emotion](Canvas& c) {
            // Any role other than the two emotion roles is drawn as a portrait, so a new role
            // needs its own case here if it should look different.
            if (emotion)
                StoryPainter::emotion(c.cr(), p.file, p.role == StoryRole::YamiEmotion);
            else
                StoryPainter::portrait(c.cr(), p.file, p.role == StoryRole::YamiPortrait);
        });
    }
}

}  // namespace assetgen
