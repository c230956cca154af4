/*
 * Runs zlib's CRC-32 over a block of bytes; the text form only views its characters as bytes.
 */
#include "engine/base/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine {

std::uint32_t Crc32::of(std::span<const std::uint8_t> bytes) {
    // The null call yields zlib's starting value, which is also the result for empty input: 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    // zlib takes lengths as uInt: feed a huge buffer in pieces.
    while (left > 0) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(left, std::numeric_limits<uInt>::max()));
        // Passing the previous result back in makes the pieces count as one stream.
        crc = crc32(crc, data, piece);
        data += piece;
        left -= piece;
    }
    return static_cast<std::uint32_t>(crc);
}

std::uint32_t Crc32::of(std::string_view text) {
    return of(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
