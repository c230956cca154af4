#pragma once
#include <cairo.h>

#include <string>

namespace assetgen {

struct MonsterLook;

// Monsters from a small shape grammar: the file name picks a body plan (slime, beast, dragon, golem,
// ...) and its features, the attribute picks the colour family, and the name seeds the details, so no
// two rows look alike and each reads at a glance. Monsters face left, towards the hero.
class MonsterPainter {
public:
    // Draws into a w x h picture. standing: feet on the bottom edge (battle picture), else centred.
    static void draw(cairo_t* cr, double w, double h, const std::string& fileName, const std::string& name,
                     int attribute, bool boss, bool standing);
};

}  // namespace assetgen
