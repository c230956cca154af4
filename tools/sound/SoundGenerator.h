#pragma once
#include <string>

namespace assetgen {

// Renders every piece of music and every effect into outDir ("bgm/...", "se/...").
class SoundGenerator {
  public:
    static bool run(const std::string& outDir);
};

}  // namespace assetgen
