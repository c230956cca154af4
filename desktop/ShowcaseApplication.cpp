/*
 * Hands the shared Director its frame interval, design size and first scene at launch, then stops
 * its animation in the background and starts it again on return.
 */
#include "desktop/ShowcaseApplication.h"

#include "desktop/ShowcaseScene.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace desktop {

bool ShowcaseApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 30.0);
    // ShowcaseScene.cpp lays its nodes out with its own 768 by 1024 constants, so a change here
    // needs the same change there.
    director->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
    director->runWithScene(ShowcaseScene::createScene());
    return true;
}

void ShowcaseApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::log("showcase: background");
}

void ShowcaseApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::log("showcase: foreground");
}

void ShowcaseApplication::applicationWillQuit() {
    engine::log("showcase: quit");
}

}  // namespace desktop
