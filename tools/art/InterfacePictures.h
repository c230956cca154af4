#pragma once
#include "tools/art/PictureList.h"

namespace assetgen {

// The fixed pictures the screens name: buttons, frames, panels, gauges, badges and icons. Sizes are
// chosen for the 768-point-wide layout (rows of three 170-point icons, window widths of 80 % etc.).
class InterfacePictures {
  public:
    static void addTo(PictureList& list);
};

}  // namespace assetgen
