#pragma once
#include <vector>

#include "tools/sound/SongBook.h"

namespace assetgen {

// The eleven sound effects, each a short score for the chiptune voices.
class EffectBook {
  public:
    static std::vector<Piece> all();
};

}  // namespace assetgen
