// The crash harness: `state_crash_harness` runs QUILLMOOR_CRASH_TRIALS (default 200) trials of the driver;
// `state_crash_harness --saver SAVE_DIR BLANK_DIR` is the process it kills: it loads the save as the game
// starts up, then saves generation after generation, writing "saved N" once each save has returned.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "CrashDriver.h"
#include "Generation.h"
#include "engine/base/FileUtils.h"
#include "state/DataManager.h"

namespace {

void report(const char* word, std::int64_t n) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%s %lld\n", word, static_cast<long long>(n));
    if (::write(1, line, static_cast<std::size_t>(length)) != length) std::_Exit(2);
}

[[noreturn]] void saveForever(const std::string& saveDirectory, const std::string& blankDirectory) {
    auto& files = engine::FileUtils::getInstance();
    DataManager* data = DataManager::getInstance();
    // A state fresh from the tables, lists included: what each generation is written over.
    files.setWritablePath(blankDirectory);
    data->load();
    const DataManager blank = *data;

    files.setWritablePath(saveDirectory);
    DataManager::resetInstance();
    data->load();
    std::int64_t n = static_cast<std::int64_t>(data->getMoney());
    report("ready", n);
    for (;;) {
        ++n;
        *data = blank;
        Generation::apply(*data, n);
        if (!data->save()) std::_Exit(3);
        report("saved", n);
    }
}

int trialsWanted() {
    const char* text = std::getenv("QUILLMOOR_CRASH_TRIALS");
    const int trials = text ? std::atoi(text) : 0;
    return trials > 0 ? trials : 200;
}

std::uint32_t seedWanted() {
    if (const char* text = std::getenv("QUILLMOOR_CRASH_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    return std::random_device{}();
}

}  // namespace

int main(int argc, char** argv) {
    engine::FileUtils::getInstance().setSearchPaths({QUILLMOOR_CRASH_TABLES});
    if (argc == 4 && std::strcmp(argv[1], "--saver") == 0) saveForever(argv[2], argv[3]);
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s   (or %s --saver SAVE_DIR BLANK_DIR)\n", argv[0], argv[0]);
        return 2;
    }
    CrashDriver driver(argv[0], seedWanted());
    return driver.run(trialsWanted());
}
