// DataManager::save() writes all four files as one transaction with backups: this is what every screen
// pays after each change, and what going to the background pays.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "GameBench.h"
#include "engine/base/Crc32.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Plist.h"
#include "state/DataManager.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// These sizes serve both the generated tables and the loops in prepare(), so each id used there
// has a row.
constexpr int kMonsters = 40;
constexpr int kDungeons = 15;

// mkdtemp fills in the name inside the string's own buffer. The result ends in a slash because
// callers append relative paths directly; an empty string means the folder could not be made.
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

// The row number is part of both values, so with the prefix "file_" row 3 has the file name
// "file_3" in each table.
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
        data->addNewGear({GearKind::Weapon, i, i % 4, i * 11});
        data->addNewGear({GearKind::Armor, i, (i + 1) % 4, i * 7});
    }
    for (int i = 0; i < kDungeons; i += 2) data->setDungeonClear(i, false);
    for (int i = 0; i < kMonsters; ++i) {
        data->setMonsterDataState(i, 2);
        data->addMonsterKill(i);
    }
}

// Nothing changes between the saves, so this times save() on unchanged data. Preparing and
// removing the folder happen outside the timed loop.
void BM_DataManagerSave(benchmark::State& state) {
    const std::string root = makeTempDir();
    prepare(root);
    DataManager* data = DataManager::getInstance();
    for (auto _ : state) data->save();
    // Four items per save make the reported rate one of files, not of saves.
    state.SetItemsProcessed(state.iterations() * 4);
    // With an error code passed in, a failed cleanup does not throw.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
BENCHMARK(BM_DataManagerSave)->Unit(benchmark::kMillisecond);

// The earlier yardstick: each file written, flushed and renamed into place, nothing else.
double bareWrite(const std::string& directory, const std::vector<std::size_t>& sizes) {
    // The clock covers the whole sequence for all files, including building the filler bytes.
    const auto start = bench::Clock::now();
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        const std::string target = directory + "file" + std::to_string(index);
        // The staged file lies beside its target, so the rename stays within one file system and
        // replaces the old file in a single step.
        const std::string staged = target + ".tmp";
        // Each file is flushed before it is renamed, so the cost of reaching the disk is part of
        // the figure. A failed open or a short write aborts the program, since the comparison
        // would mean nothing.
        const int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const std::string bytes(sizes[index], 'x');
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        ::fsync(fd);
        ::close(fd);
        ::rename(staged.c_str(), target.c_str());
    }
    return bench::secondsSince(start);
}

// The least one all-or-nothing change of these files can cost: a log holding every changed file's bytes
// and their CRC-32 is written and flushed (the commit point: after a crash it is replayed whole, or, torn,
// ignored), then each file is rewritten in place and flushed, so that the log may be overwritten by the
// next change without a flush of its own. One flush of the log and one per changed file, no renames, no
// reads: nothing cheaper keeps both the last change and the one before it recoverable.
class MinimalCommit {
  public:
    explicit MinimalCommit(std::string directory) : m_directory(std::move(directory)) {}

    double seconds(const std::vector<std::size_t>& sizes) {
        std::vector<std::string> contents;
        for (std::size_t index = 0; index < sizes.size(); ++index)
            contents.emplace_back(sizes[index], static_cast<char>('a' + (m_round + index) % 26));
        ++m_round;
        const auto start = bench::Clock::now();
        std::string log;
        for (const std::string& content : contents) log += content;
        const std::uint32_t crc = engine::Crc32::of(std::string_view(log));
        log.append(reinterpret_cast<const char*>(&crc), sizeof crc);
        writeInPlace(m_directory + "log", log);
        for (std::size_t index = 0; index < contents.size(); ++index)
            writeInPlace(m_directory + "file" + std::to_string(index), contents[index]);
        return bench::secondsSince(start);
    }

  private:
    static void writeInPlace(const std::string& path, const std::string& bytes) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0 || ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
            ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fdatasync(fd) != 0)
            std::abort();
        ::close(fd);
    }

    std::string m_directory;
    std::size_t m_round = 0;
};

// Identity and content of one file at a moment. The inode tells a file that was replaced through a
// rename from one left alone, even when the bytes are equal.
struct SavedFile {
    ino_t inode = 0;
    std::string bytes;
};

// Call it before and after a save and compare the entries by name. All four names are present in
// each result, so looking one up with at() cannot throw.
std::map<std::string, SavedFile> saveFiles(const std::string& directory) {
    std::map<std::string, SavedFile> files;
    for (const char* name : {"data.plist", "equip.plist", "DungeonData.plist", "MonsterData.plist"}) {
        // Zeroed first, so a file that does not exist yet reads as inode 0 with empty bytes and
        // counts as written once it appears.
        struct stat info {};
        ::stat((directory + name).c_str(), &info);
        files[name] = {info.st_ino,
                       engine::FileUtils::getInstance().getStringFromFile(directory + name).value_or("")};
    }
    return files;
}

// A save with the shipped tables after what one won fight changes (money, experience, a kill), against
// the least an all-or-nothing change of the same changed files costs (MinimalCommit), in the same run,
// and against the earlier yardstick, the bare write of those files and a commit record.
void BM_SaveAfterAFight(benchmark::State& state) {
    bench::Game game;
    DataManager* data = DataManager::getInstance();
    const std::string bare = game.dataDir() + "bare/";
    engine::FileUtils::getInstance().createDirectory(bare);
    const std::string minimalDirectory = game.dataDir() + "minimal/";
    engine::FileUtils::getInstance().createDirectory(minimalDirectory);
    MinimalCommit minimal(minimalDirectory);
    const int monsters = DataTable::rowCount("data/Monster.plist");
    std::vector<double> saves, cpus, bares, ratios, minimals, minimalRatios;
    double userSeconds = 0.0, systemSeconds = 0.0;
    double unchangedRewritten = 0.0, filesWritten = 0.0;
    int fight = 0;
    for (auto _ : state) {
        const auto before = saveFiles(game.dataDir());
        data->addMoney(137);
        data->addExp(41);
        data->addMonsterKill(fight++ % monsters);
        const double cpuStart = bench::cpuSeconds();
        const auto [userStart, systemStart] = bench::userAndSystemSeconds();
        const auto start = bench::Clock::now();
        data->save();
        const double seconds = bench::secondsSince(start);
        cpus.push_back(bench::cpuSeconds() - cpuStart);
        const auto [userEnd, systemEnd] = bench::userAndSystemSeconds();
        userSeconds += userEnd - userStart;
        systemSeconds += systemEnd - systemStart;
        const auto after = saveFiles(game.dataDir());
        std::vector<std::size_t> written;
        for (const auto& [name, file] : after) {
            const SavedFile& old = before.at(name);
            if (file.inode != old.inode) written.push_back(file.bytes.size());
            if (file.inode != old.inode && file.bytes == old.bytes) ++unchangedRewritten;
        }
        filesWritten += static_cast<double>(written.size());
        const double least = minimal.seconds(written);
        written.push_back(700);  // the commit record
        const double disk = bareWrite(bare, written);
        saves.push_back(seconds);
        bares.push_back(disk);
        ratios.push_back(seconds / disk);
        minimals.push_back(least);
        minimalRatios.push_back(seconds / least);
        state.SetIterationTime(seconds);
    }
    state.counters["save_ms"] = bench::median(saves) * 1e3;
    state.counters["cpu_ms"] = bench::median(cpus) * 1e3;
    state.counters["user_cpu_ms"] = userSeconds / static_cast<double>(saves.size()) * 1e3;
    state.counters["system_cpu_ms"] = systemSeconds / static_cast<double>(saves.size()) * 1e3;
    state.counters["bare_ms"] = bench::median(bares) * 1e3;
    state.counters["vs_bare"] = bench::median(ratios);
    state.counters["minimal_ms"] = bench::median(minimals) * 1e3;
    state.counters["vs_minimal"] = bench::median(minimalRatios);
    state.counters["files_per_save"] = filesWritten / static_cast<double>(saves.size());
    state.counters["unchanged_rewritten"] = unchangedRewritten;
}
BENCHMARK(BM_SaveAfterAFight)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of using the library's macro, because stderr has to be redirected before
// anything runs.
int main(int argc, char** argv) {
    // The save path logs a few lines per call; keep the benchmark's own output readable.
    std::freopen("/dev/null", "w", stderr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
