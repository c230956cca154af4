/*
 * Supplies what the shared SoundWindow needs for the battle: node names, the action of the effects
 * switch, and a function that places two advertisements below a given height and answers where
 * they end. A pressed advertisement goes through openAd, which reports it and then opens its store
 * page.
 */
#include "battle/BattleSettingWindow.h"

#include <algorithm>
#include <vector>

#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "kit/AudioManager.h"
#include "kit/GameWindow.h"
#include "kit/SoundWindow.h"
#include "phone/NativeLauncher.h"
#include "phone/OrvoAdManager.h"

namespace {
constexpr float kAdGap = 7.0f;

// The two promotions side by side from top, when two are ready; answers their bottom (top without them).
float addAds(const GameWindow& window, float top) {
    OrvoAdManager* ads = OrvoAdManager::getInstance();
    if (!ads->checkOrvoAd()) return top;
    const std::vector<OrvoAd> pair = ads->getOrvoAd(2);
    float bottom = top;
    for (std::size_t i = 0; i < pair.size(); ++i) {
        // Copied so that the press handler owns its string once pair is gone with this call.
        const std::string package = pair[i].iosUrlSchemes;
        engine::MenuItem* ad = engine::MenuItemImage::createWithPressedLook(
            pair[i].imagePath, [package](engine::Ref*) { BattleSettingWindow::openAd(package); });
        ad->setName(i == 0 ? "OrvoAd1" : "OrvoAd2");
        ad->setAnchorPoint(i == 0 ? engine::Vec2::ANCHOR_TOP_RIGHT : engine::Vec2::ANCHOR_TOP_LEFT);
        // Anchored by their inner top corners, the pictures leave 14 points between them, 7 on
        // either side of the centre.
        ad->setPosition(window.centreX() + (i == 0 ? -kAdGap : kAdGap), top);
        window.menu->addChild(ad);
        bottom = std::min(bottom, ad->getBoundingBox().getMinY());
    }
    return bottom;
}

}  // namespace

void BattleSettingWindow::show(engine::Node* screen) {
    SoundWindow::open(screen, {"WindowFrame", "WindowTitle", GameWindow::kMenuName}, &toggleSe, &addAds);
}

void BattleSettingWindow::toggleBgm() {
    AudioManager::getInstance()->toggleBgm();
}

void BattleSettingWindow::toggleSe() {
    AudioManager* audio = AudioManager::getInstance();
    // A value other than 1 counts as off, so the press turns the effects on.
    audio->setSe(audio->getSe() == 1 ? 0 : 1);
}

void BattleSettingWindow::openAd(const std::string& package) {
    NativeLauncher::sendScreen(kAdScreenPrefix + package);
    NativeLauncher::openUrl(OrvoAdManager::kStorePrefix + package);
}
