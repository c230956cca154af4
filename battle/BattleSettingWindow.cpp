#include "battle/BattleSettingWindow.h"

#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemToggle.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/GameLabel.h"
#include "kit/GameWindow.h"
#include "kit/ModalLayer.h"
#include "kit/OptionsWindow.h"
#include "phone/NativeLauncher.h"
#include "phone/OrvoAdManager.h"

namespace {
constexpr float kTitleTop = 28.0f;
constexpr float kSeparatorBelowTitle = 8.0f;
constexpr float kRowHeight = 70.0f;
constexpr float kLabelLeft = 150.0f;
constexpr float kToggleRight = 150.0f;
constexpr float kAdGap = 7.0f;
constexpr float kAdBelowSeparator = 12.0f;

engine::MenuItemSprite* togglePicture(const char* picture) {
    return engine::MenuItemSprite::create(engine::Sprite::create(picture), engine::Sprite::create(picture));
}

engine::MenuItemToggle* addSwitch(const GameWindow& window, const std::string& caption,
                                  const std::string& name, int value, float y, void (*flip)()) {
    engine::Label* label = GameLabel::create(caption, 28);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    label->setPosition(kLabelLeft, y);
    window.content->addChild(label, 1);

    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
        [flip](engine::Ref*) { flip(); },
        {togglePicture("Battle/config_off_btn.png"), togglePicture("Battle/config_on_btn.png")});
    toggle->setName(name);
    toggle->setSelectedIndex(value == 1 ? 1 : 0);
    toggle->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    toggle->setPosition(window.width() - kToggleRight, y);
    window.menu->addChild(toggle);
    return toggle;
}

void addAds(const GameWindow& window, float top) {
    OrvoAdManager* ads = OrvoAdManager::getInstance();
    if (!ads->checkOrvoAd()) return;
    const std::vector<OrvoAd> pair = ads->getOrvoAd(2);
    for (std::size_t i = 0; i < pair.size(); ++i) {
        const std::string package = pair[i].iosUrlSchemes;
        engine::MenuItem* ad = engine::MenuItemImage::createWithPressedLook(
            pair[i].imagePath, [package](engine::Ref*) { BattleSettingWindow::openAd(package); });
        ad->setName(i == 0 ? "OrvoAd1" : "OrvoAd2");
        ad->setAnchorPoint(i == 0 ? engine::Vec2::ANCHOR_TOP_RIGHT : engine::Vec2::ANCHOR_TOP_LEFT);
        ad->setPosition(window.width() / 2 + (i == 0 ? -kAdGap : kAdGap), top);
        window.menu->addChild(ad);
    }
}

}  // namespace

void BattleSettingWindow::show(engine::Node* screen) {
    const GameWindow window = GameWindow::openUsual(screen, kHeightShare);
    window.layer->setName("SettingWindow");
    const engine::Label* title = window.addTitle("サウンド設定", 32, window.height() - kTitleTop);
    const float firstLine = title->getBoundingBox().getMinY() - kSeparatorBelowTitle;
    window.addSeparator(firstLine);

    AudioManager* audio = AudioManager::getInstance();
    addSwitch(window, "BGM：", "BgmToggle", audio->getBgm(), firstLine - kRowHeight * 0.75f, &toggleBgm);
    addSwitch(window, "SE：", "SeToggle", audio->getSe(), firstLine - kRowHeight * 1.75f, &toggleSe);
    const float secondLine = firstLine - kRowHeight * 2.5f;
    window.addSeparator(secondLine);
    addAds(window, secondLine - kAdBelowSeparator);
    window.addCloseButton(screen);
    OptionsWindow::addOpener(window, screen);
}

void BattleSettingWindow::toggleBgm() {
    AudioManager::getInstance()->toggleBgm();
}

void BattleSettingWindow::toggleSe() {
    AudioManager* audio = AudioManager::getInstance();
    audio->setSe(audio->getSe() == 1 ? 0 : 1);
}

void BattleSettingWindow::openAd(const std::string& package) {
    NativeLauncher::sendScreen(kAdScreenPrefix + package);
    NativeLauncher::openUrl(OrvoAdManager::kStorePrefix + package);
}
