#pragma once
#include <cairo.h>

#include <string>

#include "tools/art/Wording.h"

namespace assetgen {

// Item pictures chosen by the file name's words: potions by size, the EXP book, the lucky coin,
// enhancement stones, the gold pile; anything else becomes a gem seeded by its name.
class ItemPainter {
  public:
    static void draw(cairo_t* cr, double w, double h, const std::string& fileName,
                     const Wording& words = Wording());
    // Whether the picture of fileName has a word on it (the lucky coin's), so it is drawn per language.
    static bool hasWords(const std::string& fileName);
};

}  // namespace assetgen
