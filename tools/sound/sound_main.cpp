// quillmoor-sound: synthesises the game's music and sound effects into an asset directory.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/sound/SoundGenerator.h"

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: quillmoor-sound --out ASSET_DIR\n");
        return 2;
    }
    return assetgen::SoundGenerator::run(out) ? 0 : 1;
}
