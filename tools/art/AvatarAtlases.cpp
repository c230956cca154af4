/*
 * Draws the hero's frames one canvas at a time and hands them to two packers, which lay them out
 * and write the property lists with their textures. Gear styles come from the catalogue as lists
 * parallel to the content tables, so index i picks both a row and its look. Both packers are
 * filled completely before anything is written.
 */
#include "tools/art/AvatarAtlases.h"

#include <memory>

#include "BuildSettings.h"
#include "tools/art/AtlasPacker.h"
#include "tools/art/AvatarPainter.h"
#include "tools/art/GearCatalog.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"

namespace assetgen {

namespace {

// A new canvas for each picture, because the packer takes ownership of what it is given.
std::unique_ptr<Canvas> frame() {
    return std::make_unique<Canvas>(AvatarPainter::kWidth, AvatarPainter::kHeight);
}

// The chooser icon: the piece on a small round plate.
std::unique_ptr<Canvas> icon(const GearStyle& style, bool weapon) {
    auto canvas = std::make_unique<Canvas>(100, 100);
    cairo_t* cr = canvas->cr();
    Shapes::roundedRect(cr, 3, 3, 94, 94, 18);
    Shapes::fillRadial(cr, 50, 42, 70, Palette::navyLight(), Palette::navyDark());
    Shapes::stroke(cr, Palette::gold(), 3);
    // cairo_save does not cover the current path, so the plate's outline is dropped here before
    // the gear starts its own.
    cairo_new_path(cr);
    cairo_save(cr);
    // 8 + 84 + 8 = 100 centres the piece on the plate.
    cairo_translate(cr, 8, 8);
    if (weapon)
        GearPainter::weaponIcon(cr, 84, 84, style);
    else
        GearPainter::armorIcon(cr, 84, 84, style);
    cairo_restore(cr);
    return canvas;
}

}  // namespace

bool AvatarAtlases::write(const ContentTables& tables, const std::string& outDir) {
    // AvatarSheet builds its key from the same four words; the two must stay equal or the atlases
    // cannot be read back.
    const engine::TextureKey key{build_settings::kTextureKey[0], build_settings::kTextureKey[1],
                                 build_settings::kTextureKey[2], build_settings::kTextureKey[3]};
    AtlasPacker bodies;
    for (int pose = 0; pose < 3; ++pose) {
        auto canvas = frame();
        AvatarPainter::body(canvas->cr(), pose);
        bodies.add("chara0" + std::to_string(pose) + ".png", std::move(canvas));
    }
    for (int variant = 0; variant < 2; ++variant) {
        auto canvas = frame();
        AvatarPainter::slash(canvas->cr(), variant);
        bodies.add(variant == 0 ? "weapon_e.png" : "weapon00_e.png", std::move(canvas));
    }
    const auto armorStyles = GearCatalog::armors(tables.armors);
    for (std::size_t i = 0; i < tables.armors.size(); ++i) {
        for (int pose = 0; pose < 3; ++pose) {
            auto canvas = frame();
            AvatarPainter::armor(canvas->cr(), armorStyles[i], pose);
            // A stem "robe" gives "robe_0.png" to "robe_2.png" and "icon_robe.png". AvatarSheet
            // finds the stems again by the "_0.png" ending, so both must change together.
            bodies.add(tables.armors[i].stem + "_" + std::to_string(pose) + ".png", std::move(canvas));
        }
        bodies.add("icon_" + tables.armors[i].stem + ".png", icon(armorStyles[i], false));
    }

    AtlasPacker weapons;
    const auto weaponStyles = GearCatalog::weapons(tables.weapons);
    for (std::size_t i = 0; i < tables.weapons.size(); ++i) {
        for (int pose = 0; pose < 3; ++pose) {
            auto canvas = frame();
            AvatarPainter::weapon(canvas->cr(), weaponStyles[i], pose);
            weapons.add(tables.weapons[i].stem + "_" + std::to_string(pose) + ".png", std::move(canvas));
        }
        weapons.add("icon_" + tables.weapons[i].stem + ".png", icon(weaponStyles[i], true));
    }
    // Both results are stored before they are combined, so the second atlas is still attempted
    // when the first one fails.
    const bool first = bodies.write(outDir + "/avatar/Avatar0.plist", "Avatar0.pvr.ccz", key);
    const bool second = weapons.write(outDir + "/avatar/Avatar1.plist", "Avatar1.pvr.ccz", key);
    return first && second;
}

}  // namespace assetgen
