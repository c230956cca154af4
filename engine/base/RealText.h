#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Doubles as text the way std::to_chars and std::from_chars write and read them: the shortest text that
// reads back as the same double, in the C locale, fixed or scientific, whichever is shorter. Where the
// standard library has no floating-point to_chars (the browser build's), the same results come from
// printf-style formatting and strtod; both halves are public so that tests hold them to the standard ones.
class RealText {
  public:
    // Finite values only; callers spell nan and inf themselves.
    static std::string format(double value);
    // The whole text must be one number: no spaces, no sign other than '-', no hexadecimal.
    static std::optional<double> parse(std::string_view text);
    // The number text starts with ("12.5kg" reads 12.5); nothing when it starts with none.
    static std::optional<double> parseLeading(std::string_view text);

    static std::string formatPortably(double value);
    static std::optional<double> parsePortably(std::string_view text, bool whole = true);

  private:
    static std::optional<double> read(std::string_view text, bool whole);
};

}  // namespace engine
