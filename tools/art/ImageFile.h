#pragma once
#include <memory>
#include <string>

#include "tools/art/Canvas.h"

namespace assetgen {

// Writes a canvas as PNG, or as JPG when the name ends in ".jpg" (opaque, on black); makes the folders.
class ImageFile {
  public:
    static bool save(const Canvas& canvas, const std::string& path);
    // Any PNG or JPG, for the contact sheet; nullptr (and a log line) when it cannot be read.
    static std::unique_ptr<Canvas> load(const std::string& path);
};

}  // namespace assetgen
