/*
 * Gathers every screen factory into the one router and can start the game on a chosen screen,
 * first rebuilding the run state that screen would otherwise inherit.
 */
#include "game/GameScreens.h"

#include "battle/BattleScreens.h"
#include "kit/ScreenRouter.h"
#include "rewards/RewardScreens.h"
#include "shell/ShellScreens.h"
#include "state/DungeonManager.h"
#include "state/FloorComposer.h"
#include "state/RunSetup.h"
#include "town/TownScreens.h"

namespace {

// The result screen shares out what the battle left in the run: the previous dungeon's boss rewards.
void clearPreviousDungeon() {
    RunSetup::enterPreviousDungeon();
    DungeonManager::getInstance()->clearDropList();
    FloorComposer::setDungeonData();
}

}  // namespace

void GameScreens::registerAll() {
    ScreenRouter& router = ScreenRouter::getInstance();
    ShellScreens::addTo(router);
    BattleScreens::addTo(router);
    RewardScreens::addTo(router);
    TownScreens::addTo(router);
}

bool GameScreens::runFirst(ScreenId screen) {
    // Only these two screens need preparation; any other starts from the loaded state as it is. It
    // has to be done before the router builds the screen.
    if (screen == ScreenId::Battle) RunSetup::enterPreviousDungeon();
    if (screen == ScreenId::Result) clearPreviousDungeon();
    return ScreenRouter::getInstance().runFirst(screen);
}

std::string GameScreens::screenNames() {
    std::string names;
    for (ScreenId id : allScreens()) {
        // Testing for an empty string puts the separator between names only, never at either end.
        if (!names.empty()) names += ", ";
        names += screenName(id);
    }
    return names;
}
