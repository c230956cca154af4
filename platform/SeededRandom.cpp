#include "platform/SeededRandom.h"

namespace platform {

// Two streams so that the number of shuffles does not shift the chance rolls.
SeededRandom::SeededRandom(std::uint32_t seed) : m_values(seed), m_seeds(seed ^ 0x9e3779b9u) {}

std::uint32_t SeededRandom::next32() {
    return static_cast<std::uint32_t>(m_values());
}

std::uint32_t SeededRandom::deviceSeed() {
    return static_cast<std::uint32_t>(m_seeds());
}

}  // namespace platform
