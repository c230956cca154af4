// The save loader: whatever the four save files (and a left-behind commit record) hold, loading never
// crashes, the next save commits, and loading that save and saving again writes the very same files, so
// nothing the loader let through changes from one start to the next.
//
// Input: the files' texts in the order of kFiles, separated by kSeparator lines; a file without a piece
// is absent.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "platform/Clock.h"
#include "state/DataManager.h"
#include "state/SaveTransaction.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr const char* kSeparator = "\n--next-file--\n";
constexpr std::array<const char*, 5> kFiles = {"data.plist", "equip.plist", "DungeonData.plist",
                                               "MonsterData.plist", SaveTransaction::kRecordName};
constexpr std::array<const char*, 4> kSaved = {"data.plist", "equip.plist", "DungeonData.plist",
                                               "MonsterData.plist"};

void prepareOnce() {
    static const bool prepared = [] {
        auto& files = engine::FileUtils::getInstance();
        files.setWritablePath(fuzz::scratchDirectory());
        // The loader holds the dungeon and monster lists to the tables' rows. The state tests' small tables
        // have the game's shape; reading the game's own at every load would be most of each run's time.
        files.setSearchPaths({std::string(QUILLMOOR_SOURCE_DIR) + "/tests/state/fixtures/"});
        platform::Clock::set(1800000000);
        return true;
    }();
    (void)prepared;
}

std::vector<std::optional<std::string>> savedFiles() {
    std::vector<std::optional<std::string>> contents;
    for (const char* name : kSaved)
        contents.push_back(
            engine::FileUtils::getInstance().getStringFromFile(fuzz::scratchDirectory() + name));
    return contents;
}

// What a fresh process does at start-up, then one save.
void startAndSave() {
    DataManager::resetInstance();
    engine::UserDefault::getInstance().reload();
    DataManager::getInstance()->load();
    fuzz::require(DataManager::getInstance()->save(), "a save after loading did not commit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prepareOnce();
    fuzz::clearScratch();
    const std::vector<std::string> pieces = fuzz::split(fuzz::text(data, size), kSeparator);
    auto& files = engine::FileUtils::getInstance();
    for (std::size_t i = 0; i < pieces.size() && i < kFiles.size(); ++i)
        fuzz::require(files.writeStringToFile(pieces[i], fuzz::scratchDirectory() + kFiles[i]),
                      "no scratch file");

    startAndSave();
    const auto first = savedFiles();
    startAndSave();
    fuzz::require(savedFiles() == first, "loading a save and saving again changes the files");
    DataManager::resetInstance();
    return 0;
}
