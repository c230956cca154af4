#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

#include "tools/art/Color.h"

namespace assetgen {

enum class WeaponKind { Sword, Dagger, Axe, Spear, Hammer, Staff, Bow, Club, Katana, Count };
enum class ArmorKind { Cloth, Leather, Chain, Plate, Robe, Dragon, Count };

// How one weapon or armor row looks: its shape family, its material colours and ornament.
struct GearStyle {
    int kind = 0;
    Color main, light, dark, accent, gem;
    int tier = 0;  // 0 plain .. 9 legendary: more trim, gems and glow
    std::uint64_t seed = 0;
};

// Weapons and armor, drawn the same way for the icons and for the hero's avatar frames.
class GearPainter {
  public:
    // rank is the row's place among its table's rows by strength (0 weakest), count the table's size.
    static GearStyle weaponStyle(const std::string& name, const std::string& stem, int rank, int count);
    static GearStyle armorStyle(const std::string& name, const std::string& stem, int rank, int count);

    // A weapon in local units: grip at the origin, pointing up (-y); about 100 units long at scale 1.
    static void drawWeapon(cairo_t* cr, const GearStyle& style);
    // The weapon's length above and below the grip in local units, for fitting it into a picture.
    static void weaponExtent(const GearStyle& style, double* forward, double* back);
    // A chest piece in local units: shoulders at y = 0, waist at y = 58, centred on x = 0.
    static void drawChest(cairo_t* cr, const GearStyle& style, double width);
    // A sleeve along an arm from shoulder over elbow to wrist.
    static void drawSleeve(cairo_t* cr, const GearStyle& style, double sx, double sy, double ex, double ey,
                           double wx, double wy);
    // Helmet, hood or headband over a head of the given radius centred on the origin, facing right.
    static void drawHeadgear(cairo_t* cr, const GearStyle& style, double radius);

    // Whole pictures: the object centred with a small margin, on a transparent canvas.
    static void weaponIcon(cairo_t* cr, double w, double h, const GearStyle& style);
    static void armorIcon(cairo_t* cr, double w, double h, const GearStyle& style);
};

}  // namespace assetgen
