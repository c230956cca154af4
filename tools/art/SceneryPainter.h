#pragma once
#include <cairo.h>

#include <string>

namespace assetgen {

enum class Theme {
    Meadow,
    Forest,
    Cave,
    Volcano,
    Desert,
    Snow,
    Sea,
    Ruins,
    Castle,
    Graveyard,
    Sky,
    Swamp,
    Abyss,
    Jungle,
    Undersea,
    IceCave,
    DemonCastle,
    Nest,
    Count
};

// Landscapes for the battle stages, dungeon thumbnails and screen backgrounds.
class SceneryPainter {
  public:
    // The theme a dungeon's name or file name asks for; unknown names cycle through the themes by id.
    static Theme themeFor(const std::string& name, const std::string& fileName, int id);
    // Fills w x h with the theme; the ground line lies at groundY (a share of h).
    static void landscape(cairo_t* cr, double w, double h, Theme theme, const std::string& seed,
                          double groundY = 0.66);
    // Darkens the edges so pictures and labels in front stand out.
    static void vignette(cairo_t* cr, double w, double h, double strength);
};

}  // namespace assetgen
