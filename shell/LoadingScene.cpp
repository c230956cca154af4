/*
 * Shows a progress bar that is paced by the clock and measures no work. Frame time gathers in
 * update(), which triggers one bar step per full second; the step that finds the bar already full
 * calls gameStart(). A click or key reaches the same gameStart(), so both routes share its
 * m_leaving latch and its choice of the next screen from the saved tutorial state.
 */
#include "shell/LoadingScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scheduler.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/ProgressFromTo.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/ScreenRouter.h"
#include "phone/NativeLauncher.h"
#include "phone/OrvoAdManager.h"
#include "phone/PromotionButton.h"
#include "shell/TitleScene.h"
#include "state/DataManager.h"
#include "state/RunSetup.h"

bool LoadingScene::init() {
    if (!initScreen("LoadingScene")) return false;
    AudioManager::getInstance()->playBgm("bgm/title.mp3", true);

    addBackground("Load/loading_bg.jpg", kBackgroundTag, kOverlayTag, "LoadingBg");
    showBar();

    scheduleOnce([this](float dt) { showAd(dt); }, kAdDelay, "showAd");
    scheduleUpdate();
    // Everything the bar stands for was loaded at launch, before the splash.
    skipOnClickOrKey([this] { gameStart(); });
    return true;
}

void LoadingScene::showBar() {
    auto* frame = engine::Sprite::create("Load/l_bar_bg.png");
    frame->setPosition(m_originX + m_visibleSize.width / 2, m_originY + 250);
    frame->setName("LoadingBarFrame");
    // The tag doubles as z-order, so the frame (8) is drawn over the bar (7).
    addChild(frame, kBarFrameTag, kBarFrameTag);

    auto* bar = engine::ProgressTimer::create(engine::Sprite::create("Load/l_bar.png"));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint(engine::Vec2(0, 1));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    bar->setPercentage(0);
    bar->setPosition(frame->getPosition());
    bar->setName("LoadingBar");
    addChild(bar, kBarTag, kBarTag);
}

void LoadingScene::update(float dt) {
    m_elapsed += dt;
    // Frame times are floats: thirty frames of 1/30 s must count as the full second they are.
    if (m_elapsed + engine::Scheduler::kTimeEpsilon < 1.0f) return;
    // Keeps only the fraction, so a 2.5 s frame gives one step and leaves 0.5. A sum accepted just
    // under 1.0 would go slightly negative here, hence the clamp to 0.
    m_elapsed = std::max(
        0.0f, m_elapsed - std::floor(m_elapsed + static_cast<float>(engine::Scheduler::kTimeEpsilon)));
    updateBar();
}

void LoadingScene::updateBar() {
    auto* bar = dynamic_cast<engine::ProgressTimer*>(getChildByTag(kBarTag));
    if (bar == nullptr) return;
    const float percentage = bar->getPercentage();
    // The 0.3 s animation ends before the next step a second later, so each step reads a settled
    // value: 0, 20, 40, 60, 80, then 100, which leaves.
    bar->runAction(engine::ProgressFromTo::create(kBarStepSeconds, percentage, percentage + kBarStep));
    if (percentage >= 100.0f) gameStart();
}

void LoadingScene::showAd(float) {
    NativeLauncher::showAdMobBanner();
    showOrvoAdBanner();
}

void LoadingScene::showOrvoAdBanner() {
    OrvoAdManager* ads = OrvoAdManager::getInstance();
    if (!ads->checkOrvoAdBanner()) return;
    const OrvoAdBanner banner = ads->getOrvoAdBanner();
    auto* button = PromotionButton::create(banner.imagePath, banner.iosUrlSchemes, "LoadingScene_", false);
    // Anchored at its top centre, the banner hangs down from the upper edge whatever its height.
    button->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    button->setPosition(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height);
    button->setName("OrvoAdBannerBtn");
    addChild(menuAtOrigin({button}, "OrvoAdBannerMenu"), kBannerTag, kBannerTag);
}

void LoadingScene::gameStart() {
    // The bar keeps counting while the fade runs; the player leaves once.
    if (m_leaving) return;
    m_leaving = true;
    unscheduleUpdate();
    DataManager* data = DataManager::getInstance();
    if (data->isTutorial() && data->getTutorial() == 2) {
        // The run is entered before the switch to the battle screen.
        startTutorialBattle();
        goTo(ScreenId::Battle);
        return;
    }
    const bool tutorialDungeon = data->isTutorial() && data->getTutorial() == 1;
    goTo(tutorialDungeon ? ScreenId::DungeonSelect : ScreenId::Title, kFadeSeconds);
}

void LoadingScene::startTutorialBattle() {
    RunSetup::enterDungeon(0);
}
