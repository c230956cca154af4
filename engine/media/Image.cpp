#include "engine/media/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::string lowerExtension(const std::string& path) {
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos) return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

RgbaImage copyPixels(SDL_Surface* rgba) {
    RgbaImage image;
    image.width = static_cast<std::uint32_t>(rgba->w);
    image.height = static_cast<std::uint32_t>(rgba->h);
    const std::size_t rowBytes = image.width * 4u;
    image.pixels.resize(rowBytes * image.height);
    SDL_LockSurface(rgba);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        std::memcpy(
            image.pixels.data() + y * rowBytes,
            static_cast<const std::uint8_t*>(rgba->pixels) + y * static_cast<std::size_t>(rgba->pitch),
            rowBytes);
    }
    SDL_UnlockSurface(rgba);
    return image;
}

}  // namespace

std::optional<RgbaImage> Image::decode(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        setError(error, "empty picture data");
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        setError(error, std::string("not a picture: ") + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        setError(error, std::string("cannot convert picture: ") + SDL_GetError());
        return std::nullopt;
    }
    RgbaImage image = copyPixels(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<RgbaImage> Image::loadFile(const std::string& fullPath, std::string* error) {
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) {
        setError(error, "cannot open " + fullPath);
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return decode(bytes, error);
}

bool Image::saveFile(const RgbaImage& image, const std::string& fullPath) {
    const std::string extension = lowerExtension(fullPath);
    const bool png = extension == "png";
    const bool jpg = extension == "jpg" || extension == "jpeg";
    if (!png && !jpg) {
        logf("image not saved, unknown picture type: %s", fullPath.c_str());
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.pixels.size() != image.width * image.height * 4u) {
        logf("image not saved, no pixels: %s", fullPath.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), static_cast<int>(image.width),
        static_cast<int>(image.height), 32, static_cast<int>(image.width * 4), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logf("image not saved: %s: %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    const int result =
        png ? IMG_SavePNG(surface, fullPath.c_str()) : IMG_SaveJPG(surface, fullPath.c_str(), 90);
    SDL_FreeSurface(surface);
    if (result != 0) {
        logf("image not saved: %s: %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
