// What the game benchmarks share: the game set up headless as the program does (built assets, a fresh
// data directory, a fixed seed, every screen registered), a drawn frame, and medians of paired samples.
#pragma once
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/TextureContainer.h"
#include "engine/base/UserDefault.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/ApplicationWindow.h"
#include "engine/media/Renderer.h"
#include "engine/media/SpriteFrameCache.h"
#include "game/GameScreens.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"
#include "state/DataManager.h"
#include "state/DataTable.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so setting the system time during a run doesn't disturb the result.
inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes its own copy, because nth_element reorders the samples. An even count yields the upper of
// the two middle values, not their mean: {1, 2, 3, 4} gives 3. No samples give 0.
inline double median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// Counts processor time of all the process's threads together. It leaves out time spent waiting
// and can grow faster than the wall clock.
inline double cpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// User and system CPU time of this process so far.
inline std::pair<double, double> userAndSystemSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// Resident and peak resident set of this process, in megabytes (from /proc/self/status).
inline double statusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon makes the match exact, so a field whose name merely begins the same way isn't
    // taken. A line "VmRSS: 20480 kB" gives 20, as atof skips the blanks and stops at the unit.
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.starts_with(prefix)) return std::atof(line.c_str() + prefix.size()) / 1024.0;
    // A field that isn't found, or a system without this file, reads as 0.
    return 0.0;
}

inline void quiet(std::string_view, void*) {}

// mkdtemp writes the final name over the X's, so it needs the string's own buffer. The result ends
// in a slash so that file names can be appended directly, and it is empty if the directory
// couldn't be made.
inline std::string makeTempDir(const char* stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

inline std::vector<std::string> shippedAssets() {
    return {std::string(QUILLMOOR_BINARY_DIR) + "/assets/", std::string(QUILLMOOR_SOURCE_DIR) + "/assets/"};
}

// Where the frames go: the headless program's offscreen surface, or a hidden window with the renderer the
// shipped window asks for (whatever SDL's video driver gives it: OpenGL under X11, software on the
// window's own surface with the dummy driver).
enum class Output { Offscreen, Window };

// The game as the headless program starts it, without the splash: seams, director, atlases, tables,
// a saved state past the tutorial with the first dungeon cleared and every monster met.
class Game {
  public:
    explicit Game(std::vector<std::string> searchPaths = shippedAssets(), Output output = Output::Offscreen) {
        engine::setLogSink(&quiet, nullptr);
        engine::ApplicationWindow::startSystem(false);
        m_dataDir = makeTempDir("quillmoor-bench");
        auto& files = engine::FileUtils::getInstance();
        files.setSearchPaths(std::move(searchPaths));
        files.setWritablePath(m_dataDir);
        engine::UserDefault::getInstance().reload();
        platform::Random::setSource(std::make_shared<platform::SeededRandom>(1));
        const auto& key = build_settings::kTextureKey;
        engine::TextureContainer::setKey(key[0], key[1], key[2], key[3]);
        engine::SpriteFrameCache::getInstance().addSpriteFramesWhenNeeded("avatar/Avatar0.plist",
                                                                          "avatar/Avatar0.pvr.ccz");
        engine::SpriteFrameCache::getInstance().addSpriteFramesWhenNeeded("avatar/Avatar1.plist",
                                                                          "avatar/Avatar1.pvr.ccz");
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setAnimationInterval(1.0 / 30.0);
        director->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
        if (output == Output::Window) {
            m_window = SDL_CreateWindow("Quillmoor", 0, 0, 768, 1024, SDL_WINDOW_HIDDEN);
            if (m_window) renderer = engine::Renderer::createForWindow(m_window);
        }
        if (!renderer) renderer = engine::Renderer::createOffscreen(768, 1024);
        director->setFrameSize(768, 1024);
        director->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
        GameScreens::registerAll();
        DataManager::resetInstance();
        DataManager* data = DataManager::getInstance();
        data->load();
        while (data->isTutorial()) data->addTutorial();
        data->setDungeonClear(0, false);
        for (int monster = 0; monster < DataTable::rowCount("data/Monster.plist"); ++monster) {
            data->setMonsterDataState(monster, 2);
            data->addMonsterKill(monster);
        }
        data->save();
    }
    ~Game() {
        engine::Director::getInstance()->setRenderCallback(nullptr);
        engine::Director::getInstance()->reset();
        renderer.reset();
        if (m_window) SDL_DestroyWindow(m_window);
        std::filesystem::remove_all(m_dataDir);
        engine::setLogSink(nullptr, nullptr);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Scene* scene() const { return engine::Director::getInstance()->getRunningScene(); }
    // One frame as the window pays it: the update, then the drawing (no read-back).
    void drawnFrame() {
        // The scene is fetched after the step, because the step may change which one is running.
        engine::Director::getInstance()->stepFrame();
        if (engine::Scene* running = scene()) renderer->renderFrame(*running);
    }
    const std::string& dataDir() const { return m_dataDir; }

    std::unique_ptr<engine::Renderer> renderer;

  private:
    std::string m_dataDir;
    SDL_Window* m_window = nullptr;
};

}  // namespace bench
