/*
 * Gives the router a scene factory for each of three screen ids, so whoever opens a screen by id
 * needs no knowledge of its class.
 */
#include "battle/BattleScreens.h"

#include "battle/BattleScene.h"
#include "battle/DungeonSelectScene.h"
#include "battle/LibraryScene.h"
#include "kit/ScreenRouter.h"

void BattleScreens::addTo(ScreenRouter& router) {
    router.setFactory(ScreenId::DungeonSelect, &DungeonSelectScene::createScene);
    router.setFactory(ScreenId::Battle, &BattleScene::createScene);
    router.setFactory(ScreenId::Library, &LibraryScene::createScene);
}
