#pragma once
#include <string>
#include <vector>

namespace assetgen {

struct AssetReference {
    std::string literal;  // as written in the code, escapes resolved
    std::string file;     // source file, relative to the scanned root
    int line = 0;
};

// The asset names a body of C++ source spells out: every string literal that ends in a picture,
// atlas, property-list, sound, font or texture extension, including printf patterns and suffixes.
class AssetReferences {
  public:
    static std::vector<AssetReference> scan(const std::string& root, const std::vector<std::string>& folders);
    // The same over one file's text; exposed for testing the scanner itself.
    static std::vector<AssetReference> scanText(const std::string& text, const std::string& file);
};

}  // namespace assetgen
