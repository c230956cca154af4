/*
 * Turns a name and a salt into a 64-bit state that next advances by a fixed step, and every other
 * draw is built on next, so the order of calls decides the results.
 */
#include "tools/common/NameRandom.h"

namespace assetgen {

NameRandom::NameRandom(std::string_view name, std::uint64_t salt)
    : m_state(hash(name) ^ (salt * 0x9E3779B97F4A7C15ull)) {}

std::uint64_t NameRandom::hash(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t NameRandom::next() {
    // splitmix64: tiny, fast and good enough for shapes and melodies.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double NameRandom::uniform() {
    // Keeps 53 bits, as many as a double holds exactly, and scales by 2^-53, so 1.0 is never
    // reached.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double NameRandom::range(double low, double high) {
    return low + (high - low) * uniform();
}

int NameRandom::between(int low, int high) {
    // Returns without drawing, so the state stays unchanged.
    if (high <= low) return low;
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(next() % span);
}

bool NameRandom::chance(double probability) {
    return uniform() < probability;
}

}  // namespace assetgen
