#include "kit/CloseLayer.h"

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

void CloseLayer::showCloseWindow() {
    const float centreX = m_originX + m_visibleSize.width / 2;
    const engine::Size frameSize(m_visibleSize.width * 0.95f, m_winSize.height * 0.65f);
    auto* frame = ModalLayer::createWindowFrame(frameSize);
    // Anchored at its top centre, with that top put so that the whole window is centred: a top on the
    // centre line would push the two answers below the bottom of the screen.
    frame->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    frame->setPosition(centreX, m_originY + (m_visibleSize.height + frameSize.height) / 2);
    frame->setName("CloseWindow");
    addChild(frame);
    const float frameTop = frame->getPositionY();
    const float frameBottom = frameTop - frameSize.height;

    auto* question = GameLabel::create("アプリを終了しますか？", 32);
    question->setTextColor(engine::Color4B::WHITE);
    question->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    question->setName("CloseLabel");
    addChild(question);

    auto* yes =
        engine::MenuItemImage::createWithPressedLook("yes_btn.png", [this](engine::Ref*) { onYes(); });
    yes->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    yes->setPosition(centreX - 5, frameBottom + 30);
    yes->setName("YesBtn");
    auto* no = engine::MenuItemImage::createWithPressedLook("no_btn.png", [this](engine::Ref*) { onNo(); });
    no->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    no->setPosition(centreX + 5, frameBottom + 30);
    no->setName("NoBtn");
    // A keyboard player's Enter keeps the game: quitting takes a deliberate move to "Yes".
    no->setFocusRole(engine::MenuItem::FocusRole::Default);
    auto* menu = engine::Menu::create(yes, no);
    menu->setPosition(engine::Vec2::ZERO);
    menu->setName("CloseMenu");
    addChild(menu);
    // The question stands in the middle of the room above the answers, not at the top of an empty frame.
    WindowLayout::placeCentred(
        question, centreX,
        (frameTop + yes->getBoundingBox().getMaxY() + question->getContentSize().height) / 2);

    NativeLauncher::showImobile();
}

void CloseLayer::onYes() {
    NativeLauncher::hideImobile();
    m_audioManager->clickSe();
    m_dataManager->save();
    BackKey::endApplication();
}

void CloseLayer::onNo() {
    m_audioManager->clickSe();
    NativeLauncher::hideImobile();
    // The layer stays on screen until the next frame, but it is no longer the open confirmation: a back
    // key released in between must ask again, not quit.
    setTag(engine::Node::INVALID_TAG);
    runAction(engine::RemoveSelf::create());
}
