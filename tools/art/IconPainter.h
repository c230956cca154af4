#pragma once
#include "tools/art/Canvas.h"
#include "tools/art/PictureList.h"

namespace assetgen {

// The program's icon (window, desktop menu), drawn at any square size from the game's palette: a gold
// coin, the debt the whole game is about, with the hero's sword across it on a navy tile.
class IconPainter {
  public:
    // The sizes a desktop's icon theme asks for.
    static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

    static void draw(Canvas& canvas);
    // "icons/quillmoor-<size>.png" for every size.
    static void addTo(PictureList& list);
};

}  // namespace assetgen
