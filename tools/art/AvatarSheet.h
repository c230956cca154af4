#pragma once
#include <string>

namespace assetgen {

// Reads the built avatar atlases back (decrypting them) and draws every weapon and armor row composed
// on the body in all three poses, the way the battle screen composes the hero, for checking alignment.
class AvatarSheet {
  public:
    static bool write(const std::string& assetDir, const std::string& outPath);
};

}  // namespace assetgen
