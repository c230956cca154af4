#pragma once
#include <filesystem>

#include "tests/support/ScreenTestBase.h"

// The real screens over the shared save the start_*.qms scripts use (tests/scripts/start_scene.save),
// copied into a fresh data directory, the avatar atlases loaded: GameScreens::runFirst opens any screen.
class StartSceneTest : public ScreenTestBase {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeTempDataDir("quillmoor-start-"));
        std::filesystem::create_directories(m_root / "save");
        const std::filesystem::path shared =
            std::filesystem::path(QUILLMOOR_SOURCE_DIR) / "tests" / "scripts" / "start_scene.save";
        for (const auto& file : std::filesystem::directory_iterator(shared))
            std::filesystem::copy_file(file.path(), m_root / "save" / file.path().filename());
        useFiles({builtAssets(), sourceAssets()}, saveDir());
        captureLog();
        fixClock();
        useTextureKey();
        resetDirector();
        resetSingletons();
        recordActivity();
        loadAvatarAtlases();
        data()->load();
    }

    std::string saveDir() const { return (m_root / "save").string() + "/"; }
};
