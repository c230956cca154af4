#pragma once
#include <string>

#include "tools/common/ContentTables.h"

namespace assetgen {

// "avatar/Avatar0.plist" (bodies, slash effects, armor frames and icons) and "avatar/Avatar1.plist"
// (weapon frames and icons), each with its encrypted texture, under the build's texture key.
class AvatarAtlases {
  public:
    static bool write(const ContentTables& tables, const std::string& outDir);
};

}  // namespace assetgen
