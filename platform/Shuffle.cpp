/*
 * Draws an unbiased number below a bound by scaling a 32-bit draw and keeping the product's high
 * half.
 */
#include "platform/Shuffle.h"

namespace platform {

std::uint64_t Shuffle::below(std::mt19937& generator, std::uint64_t choices) {
    const auto range = static_cast<std::uint32_t>(choices);
    std::uint64_t product = std::uint64_t{generator()} * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        // Negation wraps, so this is 2^32 mod range: for range 3, 4294967293 % 3 = 1, and only low
        // 0 is redrawn.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-range) % range;
        while (low < threshold) {
            product = std::uint64_t{generator()} * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return product >> 32;
}

}  // namespace platform
