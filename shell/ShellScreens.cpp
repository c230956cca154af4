/*
 * Registers the functions that create the splash, loading and title scenes, so the router can
 * build each by its id.
 */
#include "shell/ShellScreens.h"

#include "kit/ScreenRouter.h"
#include "shell/LoadingScene.h"
#include "shell/SplashScene.h"
#include "shell/TitleScene.h"

void ShellScreens::addTo(ScreenRouter& router) {
    router.setFactory(ScreenId::Splash, &SplashScene::createScene);
    router.setFactory(ScreenId::Loading, &LoadingScene::createScene);
    router.setFactory(ScreenId::Title, &TitleScene::createScene);
}
