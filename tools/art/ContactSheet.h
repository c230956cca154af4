#pragma once
#include <string>

namespace assetgen {

// One PNG that shows every picture of an asset tree in a labelled grid, for looking at the art.
class ContactSheet {
  public:
    // Only paths containing filter (when not empty) are shown, each scaled into a cell of that many pixels.
    // Returns the number of pictures.
    static int write(const std::string& assetDir, const std::string& outPath, const std::string& filter = "",
                     int cell = 220);
};

}  // namespace assetgen
