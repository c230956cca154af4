/*
 * Moves a run's starting conditions between the saved data and the current run: a new entry
 * records the run's mode in the save, a repeat restores the mode from it.
 */
#include "state/RunSetup.h"

#include "state/DataManager.h"
#include "state/DungeonManager.h"

void RunSetup::enterDungeon(std::int32_t dungeon) {
    DataManager* data = DataManager::getInstance();
    DungeonManager* run = DungeonManager::getInstance();
    // The mode comes from the run, so it must be set there before this call.
    data->setPrevDungeon(dungeon, run->getIsHardMode());
    data->save();
    takeBoosts();
    run->setDungeon(dungeon);
}

void RunSetup::enterPreviousDungeon() {
    DataManager* data = DataManager::getInstance();
    DungeonManager* run = DungeonManager::getInstance();
    takeBoosts();
    run->setDungeon(data->getPrevDungeon());
    run->setIsHardMode(data->isPrevHardMode());
}

void RunSetup::takeBoosts() {
    DataManager* data = DataManager::getInstance();
    DungeonManager* run = DungeonManager::getInstance();
    run->setIsExpBoost(data->isExpBoost());
    run->setIsMoneyBoost(data->isMoneyBoost());
}
