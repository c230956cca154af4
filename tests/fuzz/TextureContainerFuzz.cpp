// The texture container with the build's key: a damaged or foreign file is refused with a reason, and
// whatever decodes holds exactly width x height pixels and survives an encode/decode round trip.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "BuildSettings.h"
#include "engine/base/TextureContainer.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& parts = build_settings::kTextureKey;
    const engine::TextureKey key{parts[0], parts[1], parts[2], parts[3]};
    std::string error;
    const std::optional<engine::RgbaImage> image =
        engine::TextureContainer::decode({data, size}, key, &error);
    if (!image) {
        fuzz::require(!error.empty(), "a refused container gives no reason");
        return 0;
    }
    fuzz::require(image->pixels.size() == std::size_t{image->width} * image->height * 4,
                  "decoded pixels do not match the declared size");
    const auto encoded = engine::TextureContainer::encode(*image, key);
    const std::optional<engine::RgbaImage> again = engine::TextureContainer::decode(encoded, key, &error);
    fuzz::require(again.has_value(), "the encoder's own container does not decode");
    fuzz::require(
        again->width == image->width && again->height == image->height && again->pixels == image->pixels,
        "an encode/decode round trip changes the picture");
    return 0;
}
