// quillmoor-sound: synthesises the game's music and sound effects into an asset directory, or with
// --report measures a generated directory (loudness, peaks, DC, spectrum, seams) and prints a table.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/sound/SoundGenerator.h"
#include "tools/sound/SoundReport.h"

int main(int argc, char** argv) {
    std::string out, report;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
        if (std::strcmp(argv[i], "--report") == 0 && i + 1 < argc) report = argv[++i];
    }
    if (!report.empty()) {
        const std::string table = assetgen::SoundReport::table(assetgen::SoundReport::files(report),
                                                               assetgen::SoundReport::tones());
        std::fputs(table.c_str(), stdout);
        return 0;
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: quillmoor-sound --out ASSET_DIR | --report ASSET_DIR\n");
        return 2;
    }
    return assetgen::SoundGenerator::run(out) ? 0 : 1;
}
