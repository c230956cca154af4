#pragma once
#include <cstdint>
#include <string>

#include "state/DropList.h"

// The dungeon run being played: which dungeon and mode, its floor count, the boosts captured on entry and
// whether the last run was lost. Not saved; one instance for the process. The rewards a cleared run pays
// out go to the result screen with it (RunResult).
class DungeonManager {
  public:
    // Created on first call with everything zero, false and empty; never destroyed.
    static DungeonManager* getInstance();
    // Back to the first-call state (tests).
    static void resetInstance();

    std::int32_t getDungeon() const { return m_dungeon; }
    void setDungeon(std::int32_t dungeon) { m_dungeon = dungeon; }
    std::int32_t getFloor() const { return m_floor; }
    void setFloor(std::int32_t floor) { m_floor = floor; }
    bool getIsExpBoost() const { return m_isExpBoost; }
    void setIsExpBoost(bool value) { m_isExpBoost = value; }
    bool getIsMoneyBoost() const { return m_isMoneyBoost; }
    void setIsMoneyBoost(bool value) { m_isMoneyBoost = value; }
    bool getIsHardMode() const { return m_isHardMode; }
    void setIsHardMode(bool value) { m_isHardMode = value; }
    bool getIsLose() const { return m_isLose; }
    void setIsLose(bool value) { m_isLose = value; }

    // "HARD" or "NORMAL".
    std::string getModeName() const;
    // "お金500G" for money (a is the amount), "<item name> b個" for items, "<name>+b" for gear, the name
    // being row a of the kind's table.
    std::string getDropItemDisplayName(DropKind kind, int a, int b) const;

  private:
    DungeonManager() = default;

    std::int32_t m_dungeon = 0;
    std::int32_t m_floor = 0;
    bool m_isExpBoost = false;
    bool m_isMoneyBoost = false;
    bool m_isHardMode = false;
    bool m_isLose = false;
};
