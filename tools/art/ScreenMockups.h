#pragma once
#include <string>

namespace assetgen {

// Rough stand-ins for a few screens, put together from the built pictures at the places the screens
// use, to judge sizes and looks at 1x before (and beside) the real screens: title, battle with its
// clear window, status, result and debt. Written as outPrefix + "-title.png" and so on.
class ScreenMockups {
  public:
    static bool write(const std::string& assetDir, const std::string& outPrefix);
};

}  // namespace assetgen
