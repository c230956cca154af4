/*
 * Each method advances its own saved counter and tests the remainder, so a schedule depends on
 * nothing but its count.
 */
#include "state/InterstitialRule.h"

#include "state/DataManager.h"
#include "state/DungeonManager.h"

bool InterstitialRule::countTitleVisit() {
    DataManager* data = DataManager::getInstance();
    if (data->isTutorial()) return false;
    data->setAdNum(data->getAdNum() + 1);
    return data->getAdNum() % kVisitPeriod == kDueAt;
}

bool InterstitialRule::countLoss() {
    DataManager* data = DataManager::getInstance();
    DungeonManager* run = DungeonManager::getInstance();
    if (data->isTutorial() || !run->getIsLose()) return false;
    // Cleared before counting, so a second call for the same loss returns false.
    run->setIsLose(false);
    data->setLoseAdNum(data->getLoseAdNum() + 1);
    return data->getLoseAdNum() % kLossPeriod == kDueAt;
}
