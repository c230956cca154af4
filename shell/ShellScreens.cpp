#include "shell/ShellScreens.h"

#include "shell/SplashScene.h"
#include "shell/LoadingScene.h"
#include "shell/TitleScene.h"
#include "kit/ScreenRouter.h"

void ShellScreens::addTo(ScreenRouter& router) {
    router.setFactory(ScreenId::Splash, &SplashScene::createScene);
    router.setFactory(ScreenId::Loading, &LoadingScene::createScene);
    router.setFactory(ScreenId::Title, &TitleScene::createScene);
}
