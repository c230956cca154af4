#pragma once
#include "tools/art/PictureList.h"
#include "tools/common/ContentTables.h"

namespace assetgen {

// Full-screen backgrounds, the splash and share pictures, and per dungeon its battle stage
// ("Battle/stage_bg%02d.jpg") and its selection thumbnail ("DungeonSelect/" + FileName).
class ScenePictures {
  public:
    static void addTo(PictureList& list, const ContentTables& tables);
};

}  // namespace assetgen
