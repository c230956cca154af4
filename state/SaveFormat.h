#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "state/LoadFindings.h"

class DataManager;

// How the saved state stands in its four files and is read back: every key, its range, and the repairs a
// load makes once the files are read. Reads and writes values only, never a file; DataManager's load()
// and save() choose the copies and write them.
class SaveFormat {
  public:
    static constexpr const char* kDataFile = "data.plist";
    static constexpr const char* kEquipFile = "equip.plist";
    static constexpr const char* kDungeonFile = "DungeonData.plist";
    static constexpr const char* kMonsterFile = "MonsterData.plist";
    static constexpr const char* kDungeonTable = "data/Dungeon.plist";
    static constexpr const char* kMonsterTable = "data/Monster.plist";

    // One file of a save: its name, the kind of its root and the keys without which it is no save.
    struct File {
        const char* name;
        engine::Value::Type root;
        const std::vector<std::string>* requiredKeys;
    };
    static constexpr std::size_t kFileCount = 4;
    // In the order save() writes them.
    static const std::array<File, kFileCount>& files();

    // Reads one copy of file (its index in files()) over state. A key an older save lacks leaves its field
    // alone; a value of the wrong kind is damage, one out of range is held (both in findings).
    static void read(std::size_t file, const engine::Value& root, DataManager& state, LoadFindings& findings);
    // After the files are read: the starting pieces when none is owned, one record per piece, an owned
    // piece worn, one list record per table row.
    static void finish(DataManager& state, LoadFindings& findings);
    // What each file holds for state, in the order of files().
    static std::array<engine::Value, kFileCount> write(const DataManager& state);

  private:
    static void readDataFields(DataManager& state, const engine::ValueMap& fields, LoadFindings& findings);
    static void readAmounts(DataManager& state, const engine::ValueMap& fields, LoadFindings& findings);
    static engine::ValueMap dataFields(const DataManager& state);
    static void readEquipRecords(DataManager& state, const engine::ValueVector& elements,
                                 LoadFindings& findings);
    static void mergeDuplicateEquipment(DataManager& state, LoadFindings& findings);
    static void repairEquipped(DataManager& state, LoadFindings& findings);
    static engine::ValueVector equipElements(const DataManager& state);
    static engine::ValueVector dungeonElements(const DataManager& state);
    static engine::ValueVector monsterElements(const DataManager& state);
};
