/*
 * Tells the router which function creates each of the result, equipment and avatar test screens,
 * keyed by its ScreenId.
 */
#include "rewards/RewardScreens.h"

#include "kit/ScreenRouter.h"
#include "rewards/EquipScene.h"
#include "rewards/ResultScene.h"
#include "rewards/TestAvatarScene.h"

void RewardScreens::addTo(ScreenRouter& router) {
    router.setFactory(ScreenId::Result, &ResultScene::createScene);
    router.setFactory(ScreenId::Equip, &EquipScene::createScene);
    router.setFactory(ScreenId::TestAvatar, &TestAvatarScene::createScene);
}
