/*
 * Turns touches and steps into a whole number from 0 to kMaximum and shows it as a filled bar with
 * a knob. A touch goes through valueAt, which maps its world x to a value, and then, like a step,
 * to changeTo, which clamps, stores, redraws and reports. setValue stores and redraws without
 * reporting. init has to succeed first, because showValue uses the bar and knob unchecked.
 */
#include "engine/media/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"

namespace engine {
namespace {

constexpr std::uint8_t kDisabledOpacity = 110;

}  // namespace

Slider* Slider::create(const std::string& track, const std::string& bar, const std::string& knob) {
    return createAndInit<Slider>(track, bar, knob);
}

bool Slider::init(const std::string& track, const std::string& bar, const std::string& knob) {
    if (!Node::init()) return false;
    m_track = Sprite::create(track);
    Sprite* barPicture = Sprite::create(bar);
    m_knob = Sprite::create(knob);
    if (m_track == nullptr || barPicture == nullptr || m_knob == nullptr) return false;
    m_bar = ProgressTimer::create(barPicture);
    if (m_bar == nullptr) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    const Size size = m_track->getContentSize();
    setContentSize(size);
    m_track->setPosition(size.width / 2, size.height / 2);
    addChild(m_track);
    // The bar grows from the track's left end.
    m_bar->setType(ProgressTimer::Type::Bar);
    m_bar->setMidpoint(Vec2(0, 0.5f));
    m_bar->setBarChangeRate(Vec2(1, 0));
    m_bar->setPosition(size.width / 2, size.height / 2);
    addChild(m_bar, 1);
    addChild(m_knob, 2);
    showValue();
    return true;
}

Node::Description Slider::describe() const {
    return Description{"", std::to_string(m_value)};
}

void Slider::setValue(int value) {
    m_value = std::clamp(value, 0, kMaximum);
    showValue();
}

void Slider::setEnabled(bool enabled) {
    m_enabled = enabled;
    setOpacity(enabled ? 255 : kDisabledOpacity);
}

// From 40 a step up gives (4 + 1) * 10 = 50 and a step down (49 / 10 - 1) * 10 = 30. At 100 a step
// up asks for 110, which changeTo clamps back to 100, so nothing is reported.
void Slider::step(int direction) {
    if (!m_enabled || direction == 0) return;
    // A step lands on the grid of kKeyStep, so a dragged 37 goes to 40 or 30.
    const int grid = direction > 0 ? (m_value / kKeyStep + 1) * kKeyStep
                                   : ((m_value + kKeyStep - 1) / kKeyStep - 1) * kKeyStep;
    changeTo(grid);
}

void Slider::onEnter() {
    Node::onEnter();
    // A node that enters again keeps a listener that is still registered instead of adding a
    // second one.
    if (m_listener && m_listener->isRegistered()) return;
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

bool Slider::onTouchBegan(Touch* touch) {
    if (!m_enabled || !isVisibleInTree()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size size = getContentSize();
    const Rect area(-kTouchSlack, -kTouchSlack, size.width + 2 * kTouchSlack, size.height + 2 * kTouchSlack);
    if (!area.containsPoint(local)) return false;
    changeTo(valueAt(touch->getLocation().x));
    return true;
}

void Slider::onTouchMoved(Touch* touch) {
    // Checked on each move, so a slider disabled in mid-drag stops following the finger.
    if (m_enabled) changeTo(valueAt(touch->getLocation().x));
}

void Slider::changeTo(int value) {
    value = std::clamp(value, 0, kMaximum);
    if (value == m_value) return;
    m_value = value;
    showValue();
    // Called last, so the callback already finds the new value in getValue.
    if (m_changed) m_changed(m_value);
}

int Slider::valueAt(float worldX) const {
    const float width = getContentSize().width;
    if (width <= 0) return m_value;
    const float share = convertToNodeSpace(Vec2(worldX, 0)).x / width;
    // On a track 200 wide, a local x of 75 gives 0.375 * 100 = 37.5, rounded to 38; a finger past
    // either end gives 0 or kMaximum.
    return static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * kMaximum));
}

void Slider::showValue() {
    const Size size = getContentSize();
    // The value can serve as the percentage only because kMaximum is 100.
    m_bar->setPercentage(static_cast<float>(m_value));
    m_knob->setPosition(size.width * static_cast<float>(m_value) / kMaximum, size.height / 2);
}

}  // namespace engine
