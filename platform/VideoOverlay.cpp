/*
 * Covers the running scene with a dark notice and a countdown while a video plays. The presenter's
 * begin creates the layer, adds it to the scene and keeps it in shownOverlay, where end finds it
 * again to remove it. In between, update lowers the seconds left and showRemaining writes them to
 * the label. Reaching zero does not close the layer; that is left to end.
 */
#include "platform/VideoOverlay.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/media/Label.h"

namespace platform {
namespace {

constexpr const char* kFont = "fonts/dshirkg6.ttf";

engine::RefPtr<VideoOverlay>& shownOverlay() {
    static engine::RefPtr<VideoOverlay> overlay;
    return overlay;
}

}  // namespace

VideoOverlay* VideoOverlay::create(const std::string& network, float seconds) {
    return engine::createAndInit<VideoOverlay>(network, seconds);
}

bool VideoOverlay::init(const std::string& /*network*/, float seconds) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 230))) return false;
    setName("VideoOverlay");
    m_secondsLeft = seconds;
    const engine::Size size = getContentSize();

    // The player learns what is going on and how long it takes, and nothing about whose video it is.
    auto* title = engine::Label::createWithTTF("動画を再生しています\n終わるとごほうびがもらえます", kFont,
                                               40, engine::Size::ZERO, engine::TextHAlignment::Center);
    title->setPosition(size.width / 2, size.height / 2 + 60);
    addChild(title, 0, "VideoTitle");
    m_remaining = engine::Label::createWithTTF("", kFont, 32);
    m_remaining->setPosition(size.width / 2, size.height / 2 - 60);
    addChild(m_remaining, 0, "VideoRemaining");
    // Needs both m_secondsLeft and m_remaining, so it comes after the two are set.
    showRemaining();

    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Claims each touch wherever it lands, with no test against the layer's bounds.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, this);
    scheduleUpdate();
    return true;
}

void VideoOverlay::update(float dt) {
    // A frame longer than the rest (0.01 left, dt 0.016) stops at 0 and not below it.
    m_secondsLeft = std::max(0.0f, m_secondsLeft - dt);
    showRemaining();
}

void VideoOverlay::showRemaining() {
    // Rounded up, so 4.2 reads 5 and 0.3 still reads 1; 0 appears when the time is really out.
    m_remaining->setString("残り " + std::to_string(static_cast<int>(std::ceil(m_secondsLeft))) + " 秒");
}

DesktopActivity::VideoPresenter VideoOverlay::presenter() {
    DesktopActivity::VideoPresenter presenter;
    presenter.begin = [](const std::string& network, float seconds) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return;
        VideoOverlay* overlay = create(network, seconds);
        if (!overlay) return;
        scene->addChild(overlay, kTag, kTag);
        // This reference keeps the layer alive until end, even if its scene lets go of it first.
        shownOverlay() = overlay;
    };
    presenter.end = [] {
        // An end with no overlay shown, as when begin found no scene, does nothing.
        if (shownOverlay()) shownOverlay()->removeFromParent();
        shownOverlay() = nullptr;
    };
    return presenter;
}

}  // namespace platform
