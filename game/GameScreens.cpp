/*
 * Fills the router with the factories of four screen groups and starts a chosen screen through it.
 * A battle or result screen started this way first gets the previous dungeon entered, and the
 * result screen is also handed that dungeon's drops.
 */
#include "game/GameScreens.h"

#include "battle/BattleScreens.h"
#include "kit/ScreenRouter.h"
#include "rewards/RewardScreens.h"
#include "shell/ShellScreens.h"
#include "state/FloorComposer.h"
#include "state/RunSetup.h"
#include "town/TownScreens.h"

namespace {

// Started on its own, the result screen shares out the previous dungeon's boss rewards.
RunResult clearPreviousDungeon() {
    // The run has to be entered before setDungeonData() composes the dungeon whose drops are
    // returned.
    RunSetup::enterPreviousDungeon();
    return RunResult{FloorComposer::setDungeonData().drops};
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
    if (screen == ScreenId::Battle) RunSetup::enterPreviousDungeon();
    if (screen == ScreenId::Result)
        return ScreenRouter::getInstance().runFirst(screen, clearPreviousDungeon());
    return ScreenRouter::getInstance().runFirst(screen);
}

std::string GameScreens::screenNames() {
    std::string names;
    for (ScreenId id : allScreens()) {
        // The separator goes before every name but the first, so none trails at the end.
        if (!names.empty()) names += ", ";
        names += screenName(id);
    }
    return names;
}
