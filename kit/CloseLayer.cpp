/*
 * Builds the exit confirmation over a dimmed screen and carries out its answer. init() blocks
 * touches to what lies below and fetches the screen measures and managers before showCloseWindow()
 * lays out the frame, question and two buttons. The ad is shown with the window, so each way of
 * closing it has to hide the ad: onYes(), onNo() and BackKey's second release.
 */
#include "kit/CloseLayer.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/RemoveSelf.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Scale9Sprite.h"
#include "kit/AudioManager.h"
#include "kit/BackKey.h"
#include "kit/GameLabel.h"
#include "kit/ModalLayer.h"
#include "kit/SoundWindow.h"
#include "kit/WindowLayout.h"
#include "phone/NativeLauncher.h"
#include "state/DataManager.h"

CloseLayer* CloseLayer::create() {
    return engine::createAndInit<CloseLayer>();
}

bool CloseLayer::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, ModalLayer::kOpacity))) return false;
    ModalLayer::swallowTouches(this);
    engine::Director* director = engine::Director::getInstance();
    m_visibleSize = director->getVisibleSize();
    m_winSize = director->getWinSize();
    m_originX = director->getVisibleOrigin().x;
    m_originY = director->getVisibleOrigin().y;
    m_audioManager = AudioManager::getInstance();
    m_dataManager = DataManager::getInstance();
    showCloseWindow();
    return true;
}

// The layout of the other small windows (SoundWindow): their width, their top, as tall as what it holds.
void CloseLayer::showCloseWindow() {
    // The middle of the visible area, which need not start at zero: an origin of 40 and a width of
    // 560 give 320.
    const float centreX = m_originX + m_visibleSize.width / 2;
    auto* question = GameLabel::create("アプリを終了しますか？", 32);
    question->setTextColor(engine::Color4B::WHITE);
    question->setName("CloseLabel");

    auto* yes =
        engine::MenuItemImage::createWithPressedLook("yes_btn.png", [this](engine::Ref*) { onYes(); });
    yes->setName("YesBtn");
    auto* no = engine::MenuItemImage::createWithPressedLook("no_btn.png", [this](engine::Ref*) { onNo(); });
    no->setName("NoBtn");
    // A keyboard player's Enter keeps the game: quitting takes a deliberate move to "Yes".
    no->setFocusRole(engine::MenuItem::FocusRole::Default);

    const float answersHeight = std::max(yes->getContentSize().height, no->getContentSize().height);
    // The frame's height is added up before anything is placed, from the same gaps used for
    // placing below, so a new row or gap must be added in both places.
    const float height = kQuestionBelowTop + question->getContentSize().height + kAnswersBelowQuestion +
                         answersHeight + SoundWindow::kPadding;
    const engine::Rect box = SoundWindow::firstBox(height);
    auto* frame = ModalLayer::createWindowFrame(box.size);
    frame->setPosition(box.center());
    frame->setName("CloseWindow");
    addChild(frame);

    WindowLayout::placeCentred(question, centreX, box.getMaxY() - kQuestionBelowTop);
    addChild(question);
    // Read once the question is in its final place, as the buttons hang from its lower edge.
    const float answersTop = question->getBoundingBox().getMinY() - kAnswersBelowQuestion;
    // Anchoring "Yes" by its top right corner and "No" by its top left leaves 10 points between
    // them, with level tops, whatever their sizes.
    yes->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    yes->setPosition(centreX - 5, answersTop);
    no->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    no->setPosition(centreX + 5, answersTop);
    auto* menu = engine::Menu::create(yes, no);
    menu->setPosition(engine::Vec2::ZERO);
    menu->setName("CloseMenu");
    addChild(menu);

    NativeLauncher::showImobile();
}

void CloseLayer::onYes() {
    NativeLauncher::hideImobile();
    m_audioManager->clickSe();
    // Saved before the main loop is told to end.
    m_dataManager->save();
    BackKey::endApplication();
}

void CloseLayer::onNo() {
    m_audioManager->clickSe();
    NativeLauncher::hideImobile();
    // The layer stays on screen until the next frame, but it is no longer the open confirmation: a back
    // key released in between must ask again, not quit.
    setTag(engine::Node::INVALID_TAG);
    // Removal runs as an action, so the layer and its menu outlive the button callback that is
    // still running here.
    runAction(engine::RemoveSelf::create());
}
