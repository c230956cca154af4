#pragma once
#include <string>
#include <vector>

#include "tools/sound/Score.h"

namespace assetgen {

struct Piece {
    std::string path;  // "bgm/title.mp3"
    Score score;
};

// The music the screens play: title, a battle theme per tier of dungeons, hard mode and boss floors,
// treasure, shop, debt, boost and the credits; all loop except the defeat jingle, which plays once.
class SongBook {
  public:
    static std::vector<Piece> all();
};

}  // namespace assetgen
