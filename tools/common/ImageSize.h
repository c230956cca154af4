#pragma once
#include <optional>
#include <string>

namespace assetgen {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The pixel size of a PNG or JPG file read from its header; nullopt for anything else.
class ImageSize {
  public:
    static std::optional<PixelSize> read(const std::string& path);
};

}  // namespace assetgen
