/*
 * Passes the router plain function pointers and a captureless lambda, so no scene or player is
 * built until one of them is called.
 */
#include "town/TownScreens.h"

#include "kit/ScreenRouter.h"
#include "town/CollectionScene.h"
#include "town/DebtScene.h"
#include "town/ScenarioLayer.h"
#include "town/ShopScene.h"
#include "town/StatusScene.h"

void TownScreens::addTo(ScreenRouter& router) {
    router.setFactory(ScreenId::Debt, &DebtScene::createScene);
    router.setFactory(ScreenId::Collection, &CollectionScene::createScene);
    router.setFactory(ScreenId::Status, &StatusScene::createScene);
    router.setFactory(ScreenId::Shop, &ShopScene::createScene);
    router.setStoryPlayerFactory([](int episode) -> engine::Node* {
        ScenarioLayer* player = ScenarioLayer::create();
        // A failed create is handed on as nullptr, so the factory's caller must expect it.
        if (player == nullptr) return nullptr;
        // showScenario takes no episode, so the choice has to be made before it.
        player->setScenario(episode);
        player->showScenario();
        return player;
    });
}
