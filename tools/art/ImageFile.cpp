/*
 * Carries pictures between cairo canvases and files on disk. Saving picks the format from the file
 * name's ending: PNG is written by cairo itself, JPG goes through SDL_image after the alpha is
 * flattened. Loading decodes with SDL_image and converts the pixels to cairo's layout, in which
 * colours are already multiplied by alpha. Failure is reported through the return value, not by an
 * exception from the folder or image calls.
 */
#include "tools/art/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace assetgen {

// The length test comes first because the unsigned subtraction would wrap for a text shorter than
// the suffix. The match is case-sensitive, so "A.JPG" is written as PNG.
static bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ImageFile::save(const Canvas& canvas, const std::string& path) {
    std::error_code ec;
    // With an error code this call does not throw on a file system error. The code is not looked
    // at, since a folder that could not be made shows up as a failed write below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!endsWith(path, ".jpg") && !endsWith(path, ".jpeg")) {
        cairo_surface_flush(canvas.surface());
        if (cairo_surface_write_to_png(canvas.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        return true;
    }
    const engine::RgbaImage rgba = canvas.toRgba();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(rgba.width) * rgba.height * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(rgba.width) * rgba.height; i < n; ++i) {
        // JPG has no alpha, so scaling by it gives the colour as seen on black: 200 at alpha 128
        // becomes 200 * 128 / 255 = 100, and a fully transparent pixel becomes 0.
        const unsigned a = rgba.pixels[i * 4 + 3];
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = static_cast<std::uint8_t>(rgba.pixels[i * 4 + c] * a / 255);
    }
    // The surface borrows the buffer instead of copying it, so rgb must outlive the save. Rows are
    // packed at width * 3 bytes without padding.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        rgb.data(), static_cast<int>(rgba.width), static_cast<int>(rgba.height), 24,
        static_cast<int>(rgba.width) * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        std::fprintf(stderr, "cannot make a surface for %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    const int status = IMG_SaveJPG(surface, path.c_str(), QUILLMOOR_JPEG_QUALITY);
    SDL_FreeSurface(surface);
    if (status != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<Canvas> ImageFile::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    // One fixed 32-bit format lets the loop below ignore how the file stored its pixels.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    auto canvas = std::make_unique<Canvas>(argb->w, argb->h);
    cairo_surface_flush(canvas->surface());
    unsigned char* data = cairo_image_surface_get_data(canvas->surface());
    const int stride = cairo_image_surface_get_stride(canvas->surface());
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Both sides may pad their rows, each by its own amount, so row starts are computed from
        // pitch and stride separately.
        const auto* src = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
        auto* dst = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < argb->w; ++x) {
            const std::uint32_t p = src[x];
            const unsigned a = p >> 24;
            // Straight colours are multiplied by alpha as cairo expects: 0x80ff0000 becomes
            // 0x80800000.
            const unsigned r = ((p >> 16) & 0xff) * a / 255, g = ((p >> 8) & 0xff) * a / 255,
                           b = (p & 0xff) * a / 255;
            dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    // Cairo must be told that its pixels were changed directly, or it may go on using what it had
    // cached; the flush above is the other half of that pair.
    cairo_surface_mark_dirty(canvas->surface());
    return canvas;
}

}  // namespace assetgen
