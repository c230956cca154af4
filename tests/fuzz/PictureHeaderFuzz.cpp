// The header check that bounds downloaded promotion pictures: a picture whose header passes the bound must
// decode to exactly the size the header declared, or the bound could be slipped past. The same holds for
// the scan count: a picture that decodes never has more scans than the limit.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/media/Image.h"
#include "phone/OrvoAdManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t scans = engine::Image::countJpegScans({data, size}, size);
    std::string error;
    const std::optional<engine::Image::Header> header = engine::Image::readHeader({data, size}, &error);
    if (!header) {
        fuzz::require(!error.empty(), "a refused header gives no reason");
        return 0;
    }
    fuzz::require(header->width > 0 && header->height > 0, "a header of zero size passed");
    if (header->width > OrvoAdManager::kMaxImageSide || header->height > OrvoAdManager::kMaxImageSide)
        return 0;
    const std::optional<engine::RgbaImage> image = engine::Image::decode({data, size}, &error);
    if (!image) return 0;
    fuzz::require(scans <= engine::Image::kMaxJpegScans, "a picture of more scans than the limit decoded");
    fuzz::require(image->width == header->width && image->height == header->height,
                  "the picture decodes to another size than its header declares");
    return 0;
}
