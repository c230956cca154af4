#pragma once
#include <cstdint>

#include "phone/NativeBoostTarget.h"

class DataManager;
class DungeonManager;

// What tells the EXP boost and the gold boost apart on the dungeon selection: the item, the pictures,
// names and texts, and which of the saved state's and the run context's operations belong to it. The
// two records are constants alive for the process.
struct DungeonSelectBoost {
    // Which boost a video reward names.
    NativeBoostTarget::Boost kind;
    int item;
    const char* iconPicture;
    const char* buttonName;
    const char* windowScreen;
    const char* descript;
    const char* placement;
    const char* timer;
    const char* timeLabelName;
    bool (DataManager::*isRunning)() const;
    std::int32_t (DataManager::*startTime)() const;
    void (DataManager::*start)();
    bool (DataManager::*isAdAllowed)() const;
    void (DungeonManager::*setRunFlag)(bool);

    static const DungeonSelectBoost& exp();
    static const DungeonSelectBoost& money();
};
