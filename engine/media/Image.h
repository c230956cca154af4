#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/base/TextureContainer.h"

namespace engine {

// Decodes PNG and JPG pictures into straight-alpha RGBA and writes them back, the format chosen by extension.
class Image {
  public:
    // Any format SDL_image reads (PNG, JPG, ...); nothing and a reason when the bytes are not a picture.
    static std::optional<RgbaImage> decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Reads a full path; nothing and a reason when the file is missing or not a picture.
    static std::optional<RgbaImage> loadFile(const std::string& fullPath, std::string* error = nullptr);
    // ".png" or ".jpg"/".jpeg" (case-insensitive); false with a log line on any other name or a write
    // failure.
    static bool saveFile(const RgbaImage& image, const std::string& fullPath);
};

}  // namespace engine
