#pragma once
#include <cstdint>
#include <string>

// How the game writes amounts: decimal digits in groups of three from the right, separated by ",", no sign
// and no unit ("100,000,000"; callers append "G").
class NumberFormat {
  public:
    static std::string grouped(std::uint64_t value);
};
