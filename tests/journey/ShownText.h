#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How the bot reads a label in whichever language the game speaks: by the game's own Japanese sentence
// ("お金{0}G手に入れた"), looked up in the catalogue the game shows its labels through, never by phrases of
// one language. A sentence's blanks {0}, {1}, ... are what the bot reads out of it.
class ShownText {
  public:
    // The blanks of sentence as shown fills them (by their numbers), or nullopt when shown is another text.
    static std::optional<std::vector<std::string>> blanks(const std::string& shown,
                                                          const std::string& sentence);
    // The same, each blank read as a number ("1,230" -> 1230); nullopt when one is not a number.
    static std::optional<std::vector<std::uint64_t>> numbers(const std::string& shown,
                                                             const std::string& sentence);
    static bool is(const std::string& shown, const std::string& sentence);
    // A table's name (context "item", "weapon", "element", ...) as the game shows it.
    static std::string name(const std::string& context, const std::string& japanese);
};
