/*
 * Loads the entire file and takes the pixel size from fixed PNG header offsets, or else from the
 * first JPEG frame header it reaches.
 */
#include "tools/common/ImageSize.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace assetgen {

std::optional<PixelSize> ImageSize::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    auto be16 = [&](std::size_t i) { return (b[i] << 8) | b[i + 1]; };
    auto be32 = [&](std::size_t i) {
        return static_cast<int>((b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]);
    };
    if (b.size() >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G')
        return PixelSize{be32(16), be32(20)};
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    // JPEG: walk the marker segments to the frame header.
    std::size_t i = 2;
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        const int marker = b[i + 1];
        const int length = be16(i + 2);
        // C0 to CF are frame headers except C4, C8 and CC. The frame stores height before width.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return PixelSize{be16(i + 7), be16(i + 5)};
        // The length covers its own two bytes but not the marker's, so a length of 16 at i = 2
        // leads to i = 20.
        i += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

}  // namespace assetgen
