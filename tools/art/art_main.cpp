// quillmoor-art: draws every picture, atlas and particle file of the game into an asset directory.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "tools/art/ArtGenerator.h"
#include "tools/art/AvatarSheet.h"
#include "tools/art/Canvas.h"
#include "tools/art/ContactSheet.h"
#include "tools/art/ImageFile.h"
#include "tools/art/ScreenMockups.h"

// Decrypts an atlas texture with the build's key and writes it as a PNG, for looking at it.
static int unpack(const std::string& texturePath, const std::string& pngPath) {
    // A file that cannot be opened leaves this vector empty, so the decoder receives zero bytes
    // and nothing is reported at this point.
    std::ifstream in(texturePath, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const engine::TextureKey key{build_settings::kTextureKey[0], build_settings::kTextureKey[1],
                                 build_settings::kTextureKey[2], build_settings::kTextureKey[3]};
    std::string error;
    const auto image = engine::TextureContainer::decode(bytes, key, &error);
    if (!image) {
        std::fprintf(stderr, "cannot read %s: %s\n", texturePath.c_str(), error.c_str());
        return 1;
    }
    // The canvas takes exactly the texture's size, so the loop below can use one x and y for both
    // sides.
    assetgen::Canvas canvas(static_cast<int>(image->width), static_cast<int>(image->height));
    // Cairo needs a flush before its pixel memory is touched directly, and the mark_dirty after
    // the loop so that later use of the surface sees the new pixels.
    cairo_surface_flush(canvas.surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    // The stride counts bytes and may be larger than width * 4, so rows are stepped on the byte
    // pointer before the cast to 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (std::uint32_t y = 0; y < image->height; ++y)
        for (std::uint32_t x = 0; x < image->width; ++x) {
            const std::uint8_t* p = &image->pixels[(y * image->width + x) * 4];
            // The decoded bytes come as red, green, blue, alpha with plain colour, while the
            // surface holds packed ARGB words with colour multiplied by alpha. For example 200,
            // 100, 50 at alpha 128 becomes 100, 50, 25, stored as 0x80643219.
            const unsigned a = p[3];
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    cairo_surface_mark_dirty(canvas.surface());
    return assetgen::ImageFile::save(canvas, pngPath) ? 0 : 1;
}

// Contact sheet and unpack run as soon as they are met and end the program, while --source and
// --out are only collected and may come in either order. Exit code 2 means bad arguments, 1 a
// failed generation or unpack.
int main(int argc, char** argv) {
    std::string source, out;
    for (int i = 1; i < argc; ++i) {
        // The bound on i makes an option without its value fall through to the usage text.
        if (std::strcmp(argv[i], "--source") == 0 && i + 1 < argc) {
            source = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 2 < argc) {
            const std::string dir = argv[i + 1], sheet = argv[i + 2];
            const std::string filter = i + 3 < argc ? argv[i + 3] : "";
            const int n = assetgen::ContactSheet::write(dir, sheet, filter);
            std::printf("contact sheet: %d pictures in %s\n", n, sheet.c_str());
            if (filter.empty()) {
                // The composed hero goes on a page of its own next to the sheet.
                std::string avatars = sheet;
                const auto dot = avatars.rfind(".png");
                // "sheet.png" gives "sheet-avatars.png"; a name without ".png" gets the suffix at
                // its end.
                avatars.insert(dot == std::string::npos ? avatars.size() : dot, "-avatars");
                if (assetgen::AvatarSheet::write(dir, avatars))
                    std::printf("avatar sheet: %s\n", avatars.c_str());
                std::string prefix = sheet;
                // The mock-up writer takes a prefix, so "sheet.png" is cut to "sheet". A name that
                // is nothing but ".png" is left whole, which keeps the prefix from becoming empty.
                if (prefix.size() > 4 && prefix.compare(prefix.size() - 4, 4, ".png") == 0)
                    prefix.resize(prefix.size() - 4);
                if (assetgen::ScreenMockups::write(dir, prefix))
                    std::printf("screen mock-ups: %s-*.png\n", prefix.c_str());
            }
            return 0;
        } else if (std::strcmp(argv[i], "--unpack") == 0 && i + 2 < argc) {
            return unpack(argv[i + 1], argv[i + 2]);
        } else {
            std::fprintf(stderr,
                         "usage: quillmoor-art --source ASSET_SOURCE_DIR --out ASSET_DIR\n"
                         "       quillmoor-art --contact-sheet ASSET_DIR OUT.png [FILTER]\n"
                         "       quillmoor-art --unpack TEXTURE.pvr.ccz OUT.png\n");
            return 2;
        }
    }
    if (source.empty() || out.empty()) {
        std::fprintf(stderr, "quillmoor-art: --source and --out are required\n");
        return 2;
    }
    return assetgen::ArtGenerator::run(source, out) ? 0 : 1;
}
