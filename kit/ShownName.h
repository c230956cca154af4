#pragma once
#include <string>

// Names from the tables as the player reads them: the table's Japanese name in the player's language, for
// sentences that carry a name among their words (a label holding only the name translates it by itself).
class ShownName {
  public:
    static std::string item(int item);
    static std::string element(int attr);
};
