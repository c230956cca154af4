#include <cstdio>
#include <cstring>

#include "BuildSettings.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quillmoor %s\n", build_settings::kVersion);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: quillmoor [--headless] [--version] [--help]\n");
            return 0;
        }
    }
    return 0;
}
