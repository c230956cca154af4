#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace assetgen {

// Random numbers seeded by a name: the same name draws the same picture or tune on every build.
class NameRandom {
  public:
    explicit NameRandom(std::string_view name, std::uint64_t salt = 0);

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    double range(double low, double high);
    // Uniform in [low, high], both included.
    int between(int low, int high);
    bool chance(double probability);
    template <typename T>
    const T& pick(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(between(0, static_cast<int>(choices.size()) - 1))];
    }

    static std::uint64_t hash(std::string_view text);

  private:
    std::uint64_t m_state;
};

}  // namespace assetgen
