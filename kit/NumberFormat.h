#pragma once
#include <cstdint>
#include <string>

// How the game writes numbers, no sign and no unit (callers append "G", "個"). Amounts of gold are in
// groups of three from the right, separated by "," ("100,000,000"), in every language. A count of things
// (stones held, a stock limit) is written the current language's way: Japanese as plain digits ("9999"),
// English grouped like an amount ("9,999"). The 万 and 億 of Japanese texts stand only in whole texts
// (a story title, a line of dialogue), each translated whole.
class NumberFormat {
  public:
    static std::string grouped(std::uint64_t value);
    static std::string count(std::uint64_t value);
};
