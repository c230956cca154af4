#pragma once
#include <vector>

#include "tools/art/GearPainter.h"
#include "tools/common/ContentTables.h"

namespace assetgen {

// The look of every weapon and armor row, ranked by strength so stronger rows get finer materials.
// The icons and the avatar frames both take their style from here, so they always match.
class GearCatalog {
  public:
    static std::vector<GearStyle> weapons(const std::vector<GearRow>& rows);
    static std::vector<GearStyle> armors(const std::vector<GearRow>& rows);
};

}  // namespace assetgen
