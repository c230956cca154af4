#pragma once
#include <string>

namespace assetgen {

// The four hit bursts "particle/n|f|w|t/particle_texture.plist" (none, fire, water, wood), each with
// its white texture so the emitter's colours tint it.
class ParticleFiles {
  public:
    static bool write(const std::string& outDir);
};

}  // namespace assetgen
