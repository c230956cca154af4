#pragma once
#include "tools/art/PictureList.h"
#include "tools/common/ContentTables.h"

namespace assetgen {

// One picture per table row and story line: monsters (battle, grid icon, page picture), equipment
// icons, item icons, the battle item buttons, and the story portraits and emotion marks.
class ContentPictures {
  public:
    static void addTo(PictureList& list, const ContentTables& tables);
};

}  // namespace assetgen
