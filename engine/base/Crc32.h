#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

// CRC-32 as zlib and PNG compute it: enough to tell a complete file from a damaged or foreign one.
class Crc32 {
  public:
    static std::uint32_t of(std::span<const std::uint8_t> bytes);
    static std::uint32_t of(std::string_view text);
};

}  // namespace engine
