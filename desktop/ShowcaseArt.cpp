/*
 * Paints three panels pixel by pixel in memory and puts them in the texture cache, where sprites
 * find them by name with no file on disk. The cache is the only state involved, so the pictures
 * must be registered before a node asks for one. The font choice is separate and depends on what
 * the file lookup finds.
 */
#include "desktop/ShowcaseArt.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

namespace desktop {
namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A rounded rectangle with a border, lighter at the top, softened at the rim.
engine::RgbaImage roundedPanel(int width, int height, float radius, Rgba fill, Rgba border,
                               float borderWidth) {
    engine::RgbaImage image;
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(height);
    // Four bytes a pixel, rows from y = 0 with no padding; the index below relies on this layout.
    image.pixels.resize(image.width * image.height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // The nearest point of the rectangle set radius in from each side, so inside becomes
            // the distance to the rim, negative beyond it. In the 240 by 80 button with radius 24,
            // pixel (0, 40) gives 24 - 23.5 = 0.5 and full coverage, while corner pixel (0, 0)
            // gives about -9.2 and none. The radius must not exceed half of either side, because
            // std::clamp needs ordered bounds.
            const float cx = std::clamp(px, radius, static_cast<float>(width) - radius);
            const float cy = std::clamp(py, radius, static_cast<float>(height) - radius);
            const float inside = radius - std::hypot(px - cx, py - cy);
            const float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            const bool onBorder = inside < borderWidth;
            // Runs from about 1.15 in the first row to 0.85 in the last; the cap at 255 below
            // keeps bright fills from wrapping round.
            const float shade = 1.15f - 0.3f * py / static_cast<float>(height);
            const Rgba base = onBorder ? border : fill;
            std::uint8_t* out = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            const float k = onBorder ? 1.0f : shade;
            out[0] = static_cast<std::uint8_t>(std::min(255.0f, base.r * k));
            out[1] = static_cast<std::uint8_t>(std::min(255.0f, base.g * k));
            out[2] = static_cast<std::uint8_t>(std::min(255.0f, base.b * k));
            out[3] = static_cast<std::uint8_t>(base.a * coverage);
        }
    }
    return image;
}

void registerPicture(const char* name, engine::RgbaImage image) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // The caller has already drawn the image by now; a repeat only skips the upload and keeps the
    // texture that sprites may be using.
    if (cache.getTextureForKey(name) != nullptr) return;
    engine::Texture* texture = engine::Texture::createWithImage(std::move(image));
    if (texture == nullptr) return;
    texture->setPath(name);
    cache.addTexture(name, texture);
}

}  // namespace

void ShowcaseArt::registerPictures() {
    registerPicture(kButton, roundedPanel(240, 80, 24, {214, 120, 40, 255}, {90, 40, 10, 255}, 4));
    registerPicture(kRow, roundedPanel(520, 70, 14, {60, 90, 150, 255}, {20, 30, 60, 255}, 3));
    registerPicture(kFrame, roundedPanel(180, 180, 60, {30, 26, 44, 235}, {200, 170, 90, 255}, 8));
}

std::string ShowcaseArt::fontFile() {
    const char* gameFont = "fonts/dshirkg6.ttf";
    return engine::FileUtils::getInstance().isFileExist(gameFont) ? gameFont : kFallbackFont;
}

}  // namespace desktop
