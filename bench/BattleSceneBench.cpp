// Frames of the battle screen in auto mode, headless: the attack button held in a cleared dungeon, so
// turns, kills (each saving the state), floors and the boss follow one another without a touch. A run
// that has ended (clear or defeat) is replaced by a fresh one outside the timing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BuildSettings.h"
#include "battle/BattleScene.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/TextureContainer.h"
#include "engine/base/UserDefault.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/Driver.h"
#include "engine/media/Renderer.h"
#include "engine/media/SpriteFrameCache.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"

namespace {

void quiet(std::string_view, void*) {}

class AutoBattle {
  public:
    AutoBattle() {
        engine::setLogSink(&quiet, nullptr);
        char pattern[] = "/tmp/quillmoor-battle-bench-XXXXXX";
        m_saveDir = ::mkdtemp(pattern) ? std::string(pattern) + "/" : std::string("/tmp/");
        auto& files = engine::FileUtils::getInstance();
        files.setSearchPaths(
            {std::string(QUILLMOOR_BINARY_DIR) + "/assets/", std::string(QUILLMOOR_SOURCE_DIR) + "/assets/"});
        files.setWritablePath(m_saveDir);
        engine::UserDefault::getInstance().reload();
        platform::Random::setSource(std::make_shared<platform::SeededRandom>(1));
        const auto& key = build_settings::kTextureKey;
        engine::TextureContainer::setKey(key[0], key[1], key[2], key[3]);
        for (const char* atlas : {"avatar/Avatar0.plist", "avatar/Avatar1.plist"})
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);

        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setAnimationInterval(1.0 / 30.0);
        director->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
        DataManager::resetInstance();
        DataManager* data = DataManager::getInstance();
        data->load();
        while (data->isTutorial()) data->addTutorial();
        data->setDungeonClear(0, false);
        engine::UserDefault::getInstance().setIntegerForKey("autoKey", 1);
    }
    ~AutoBattle() {
        engine::Director::getInstance()->reset();
        std::filesystem::remove_all(m_saveDir);
        engine::setLogSink(nullptr, nullptr);
    }

    // A fresh run of dungeon 0 with the attack button held down.
    void start() {
        m_driver.release();
        DungeonManager::getInstance()->setDungeon(0);
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(BattleScene::createScene());
        director->stepFrame();
        m_driver.press(m_driver.find("BattleBtn"));
    }
    bool ended() const {
        const BattleScene* battle = screen();
        if (battle == nullptr) return true;
        const auto state = battle->getBattleState();
        return state == BattleScene::BattleState::Clear || state == BattleScene::BattleState::Lose;
    }
    void frame() { engine::Director::getInstance()->stepFrame(); }

  private:
    static BattleScene* screen() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* battle = dynamic_cast<BattleScene*>(child)) return battle;
        return nullptr;
    }

    std::string m_saveDir;
    engine::Driver m_driver;
};

void runFrames(benchmark::State& state, engine::Renderer* renderer) {
    AutoBattle battle;
    battle.start();
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (battle.ended()) {
            state.PauseTiming();
            battle.start();
            state.ResumeTiming();
        }
        battle.frame();
        if (renderer != nullptr) {
            if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
                benchmark::DoNotOptimize(renderer->screenshot(*scene));
        }
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

// What a headless run does every frame: updates, actions, timers, no drawing.
void BM_AutoBattleFrame(benchmark::State& state) {
    runFrames(state, nullptr);
}
BENCHMARK(BM_AutoBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The same with every frame drawn by the software renderer at 768 x 1024, as a window shows it.
void BM_AutoBattleFrameDrawn(benchmark::State& state) {
    auto renderer = engine::Renderer::createOffscreen(768, 1024);
    runFrames(state, renderer.get());
}
BENCHMARK(BM_AutoBattleFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
