// Memory over a long session: twenty minutes of game time of auto battles (the attack button held, runs
// restarted as they end), every frame drawn. Resident and peak resident set after the first minute and at
// the end; flat means the last minute added nothing lasting.
#include <benchmark/benchmark.h>

#include "GameBench.h"
#include "battle/BattleScene.h"
#include "engine/media/Driver.h"

namespace {

constexpr int kFramesPerMinute = 30 * 60;

bool battleGoingOn() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return false;
    for (engine::Node* child : scene->getChildren())
        if (const auto* battle = dynamic_cast<BattleScene*>(child)) {
            const BattleState state = battle->getBattleState();
            return state != BattleState::Clear && state != BattleState::Lose;
        }
    return false;
}

void enterFighting(engine::Driver& driver) {
    driver.release();
    GameScreens::runFirst(ScreenId::Battle);
    driver.step(45);
    driver.press(driver.find("BattleBtn"));
}

void BM_TwentyMinutesOfBattles(benchmark::State& state) {
    const int minutes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bench::Game game;
        engine::UserDefault::getInstance().setIntegerForKey("autoKey", 1);
        engine::Driver driver;
        enterFighting(driver);
        int runs = 1;
        for (int minute = 1; minute <= minutes; ++minute) {
            for (int frame = 0; frame < kFramesPerMinute; ++frame) {
                if (!battleGoingOn()) {
                    enterFighting(driver);
                    ++runs;
                }
                game.drawnFrame();
            }
            if (minute == 1) {
                state.counters["rss_first_minute_mb"] = bench::statusMegabytes("VmRSS");
                state.counters["peak_first_minute_mb"] = bench::statusMegabytes("VmHWM");
            }
        }
        state.counters["rss_last_minute_mb"] = bench::statusMegabytes("VmRSS");
        state.counters["peak_last_minute_mb"] = bench::statusMegabytes("VmHWM");
        state.counters["runs"] = runs;
    }
}
BENCHMARK(BM_TwentyMinutesOfBattles)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
