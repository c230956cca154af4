#pragma once
#include <string>

namespace desktop {

// Pictures the showcase draws for itself (the game's art is not needed), registered in the texture
// cache under "showcase/..." names so that sprites and scripts refer to them like any other picture.
class ShowcaseArt {
  public:
    static constexpr const char* kButton = "showcase/button.png";
    static constexpr const char* kRow = "showcase/row.png";
    static constexpr const char* kFrame = "showcase/frame.png";
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

    // Idempotent.
    static void registerPictures();
    // The game's font when the asset tree has it, else the distribution's copy.
    static std::string fontFile();
};

}  // namespace desktop
