#pragma once
#include <string>
#include <vector>

#include "tools/sound/Score.h"

namespace assetgen {

struct Piece {
    std::string path;  // "bgm/title.mp3"
    Score score;
};

// The eight pieces of music the screens play; all loop except the defeat jingle, which plays once.
class SongBook {
  public:
    static std::vector<Piece> all();
};

}  // namespace assetgen
