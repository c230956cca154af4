// The generators are deterministic: drawing and synthesising again gives the very files the build made,
// so the asset tree never changes without a change to the tools or the content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/art/ArtGenerator.h"
#include "tools/sound/SoundGenerator.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetDeterminism, RegeneratingGivesTheSameFiles) {
    const fs::path built = QUILLMOOR_BINARY_DIR "/assets";
    const fs::path again = fs::temp_directory_path() / ("quillmoor-assets-" + std::to_string(::getpid()));
    fs::remove_all(again);
    ASSERT_TRUE(assetgen::ArtGenerator::run(QUILLMOOR_SOURCE_DIR "/assets", again.string()));
    ASSERT_TRUE(assetgen::SoundGenerator::run(again.string()));
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), again);
        ASSERT_TRUE(fs::exists(built / rel)) << rel << " is generated but not in the build's tree";
        EXPECT_TRUE(readAll(entry.path()) == readAll(built / rel)) << rel << " differs between two runs";
        ++compared;
    }
    EXPECT_GT(compared, 400);
    fs::remove_all(again);
}

}  // namespace
