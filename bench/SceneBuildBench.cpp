// Building the monster encyclopedia (a button, picture and badge per monster) with the shipped monster
// table repeated to 31, 125 and 500 rows, every monster met: the build must grow with the rows, no faster.
#include <benchmark/benchmark.h>

#include "GameBench.h"
#include "engine/base/Plist.h"

namespace {

// The shipped rows, repeated to count rows, in a folder searched before the shipped assets.
std::string tablesWithMonsters(int count) {
    const std::string folder = bench::makeTempDir("quillmoor-rows");
    engine::FileUtils::getInstance().setSearchPaths(bench::shippedAssets());
    const engine::ValueVector shipped = DataTable::rows("data/Monster.plist");
    engine::ValueVector rows;
    for (int row = 0; row < count; ++row)
        rows.push_back(shipped[static_cast<std::size_t>(row) % shipped.size()]);
    engine::FileUtils::getInstance().createDirectory(folder + "data");
    engine::Plist::writeFile(engine::Value(std::move(rows)), folder + "data/Monster.plist");
    return folder;
}

void BM_LibraryBuild(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string folder = tablesWithMonsters(rows);
    std::vector<std::string> search = bench::shippedAssets();
    search.insert(search.begin(), folder);
    bench::Game game(search);
    engine::Director* director = engine::Director::getInstance();
    std::vector<double> builds;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        GameScreens::runFirst(ScreenId::Library);
        director->stepFrame();
        builds.push_back(bench::secondsSince(start));
        state.SetIterationTime(builds.back());
    }
    state.counters["build_ms"] = bench::median(builds) * 1e3;
    state.counters["rows"] = rows;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LibraryBuild)
    ->Arg(31)
    ->Arg(125)
    ->Arg(500)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
