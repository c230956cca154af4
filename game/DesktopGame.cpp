/*
 * Adds the desktop's own steps around the shared launch and foreground sequences; the start screen
 * is opened only after the base launch has succeeded.
 */
#include "game/DesktopGame.h"

#include "game/GameScreens.h"
#include "platform/ActivityBridge.h"
#include "platform/DesktopActivity.h"

bool DesktopGame::applicationDidFinishLaunching() {
    platform::DesktopActivity::getInstance().install();
    if (!AppDelegate::applicationDidFinishLaunching()) return false;
    if (m_startScene) return GameScreens::runFirst(*m_startScene);
    return true;
}

void DesktopGame::applicationWillEnterForeground() {
    AppDelegate::applicationWillEnterForeground();
    // The base class call comes first, so this check runs on a game already back in the
    // foreground.
    platform::ActivityBridge::getInstance().callNativeMethod("showGoodAdForeground");
}
