// DataManager::save() writes all four files as one transaction with backups: this is what every screen
// pays after each change, and what going to the background pays.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Plist.h"
#include "state/DataManager.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

constexpr int kMonsters = 40;
constexpr int kDungeons = 15;

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

ValueVector namedRows(int count, const char* prefix) {
    ValueVector rows;
    for (int i = 0; i < count; ++i)
        rows.emplace_back(ValueMap{{"Name", Value(std::string(prefix) + std::to_string(i))},
                                   {"FileName", Value("file_" + std::to_string(i))}});
    return rows;
}

// Tables of the benchmark's size in their own asset directory, and a player who has seen a bit of everything.
void prepare(const std::string& root) {
    auto& files = engine::FileUtils::getInstance();
    files.createDirectory(root + "assets/data");
    engine::Plist::writeFile(Value(namedRows(kMonsters, "魔物")), root + "assets/data/Monster.plist");
    engine::Plist::writeFile(Value(namedRows(kDungeons, "迷宮")), root + "assets/data/Dungeon.plist");
    engine::Plist::writeFile(Value(namedRows(10, "武器")), root + "assets/data/Weapon.plist");
    engine::Plist::writeFile(Value(namedRows(10, "防具")), root + "assets/data/Armor.plist");
    files.setSearchPaths({root + "assets/"});
    files.setWritablePath(root + "save/");

    DataManager::resetInstance();
    DataManager* data = DataManager::getInstance();
    data->load();
    data->setLv(120);
    data->addMoney(987654321012ULL);
    for (int i = 0; i < 8; ++i) data->setStory(i);
    for (int i = 1; i < 10; ++i) {
        data->addNewWeapon(i, i % 4, i * 11);
        data->addNewArmor(i, (i + 1) % 4, i * 7);
    }
    for (int i = 0; i < kDungeons; i += 2) data->setDungeonClear(i, false);
    for (int i = 0; i < kMonsters; ++i) {
        data->setMonsterDataState(i, 2);
        data->addMonsterKill(i);
    }
}

void BM_DataManagerSave(benchmark::State& state) {
    const std::string root = makeTempDir();
    prepare(root);
    DataManager* data = DataManager::getInstance();
    for (auto _ : state) data->save();
    state.SetItemsProcessed(state.iterations() * 4);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
BENCHMARK(BM_DataManagerSave)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The save path logs a few lines per call; keep the benchmark's own output readable.
    std::freopen("/dev/null", "w", stderr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
