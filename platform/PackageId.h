#pragma once
#include <string>

namespace platform {

// Android application ids: two or more dot-separated segments, each a letter followed by letters,
// digits or underscores ("com.example.game"); at most 255 characters.
class PackageId {
  public:
    static bool isValid(const std::string& text);
};

}  // namespace platform
