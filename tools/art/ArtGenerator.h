#pragma once
#include <string>

namespace assetgen {

// The whole picture side of the asset build: fixed pictures, one picture per table row and story line,
// the avatar atlases and the particle files. Reads sourceDir (the hand-written assets), writes outDir.
class ArtGenerator {
  public:
    // False when a file could not be written; table problems are only reported.
    static bool run(const std::string& sourceDir, const std::string& outDir);
};

}  // namespace assetgen
