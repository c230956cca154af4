#pragma once
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

namespace platform {

// Shuffles with an MT19937 the way the desktop's standard library does, in code of our own: the engine is
// fully specified by the standard, but std::shuffle is not, and the browser's library orders the same
// draws differently. Every shuffle of the game goes through here, so one seed plays one game everywhere.
class Shuffle {
  public:
    // Reorders [first, last) in place.
    template <class RandomIt>
    static void inPlace(RandomIt first, RandomIt last, std::mt19937& generator) {
        const auto count = static_cast<std::uint64_t>(std::distance(first, last));
        if (count == 0) return;
        // When the engine's range covers count squared, one draw places two elements.
        if (kEngineRange / count >= count) {
            std::uint64_t i = 1;
            if (count % 2 == 0) swapAt(first, i++, below(generator, 2));
            while (i != count) {
                const std::uint64_t firstChoices = i + 1;
                const std::uint64_t secondChoices = firstChoices + 1;
                const std::uint64_t both = below(generator, firstChoices * secondChoices);
                swapAt(first, i++, both / secondChoices);
                swapAt(first, i++, both % secondChoices);
            }
            return;
        }
        for (std::uint64_t i = 1; i != count; ++i) swapAt(first, i, below(generator, i + 1));
    }

    // A uniform draw in [0, choices), 1 <= choices <= the engine's range: one 64-bit product per draw,
    // drawn again only in the rare biased low part.
    static std::uint64_t below(std::mt19937& generator, std::uint64_t choices);

  private:
    static constexpr std::uint64_t kEngineRange = std::mt19937::max() - std::mt19937::min();

    template <class RandomIt>
    static void swapAt(RandomIt first, std::uint64_t a, std::uint64_t b) {
        using std::swap;
        using Offset = typename std::iterator_traits<RandomIt>::difference_type;
        swap(first[static_cast<Offset>(a)], first[static_cast<Offset>(b)]);
    }
};

}  // namespace platform
