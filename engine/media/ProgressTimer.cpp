/*
 * Draws the part of a sprite that a percentage uncovers. visibleFraction works out a rectangle in
 * 0..1 units, one axis at a time, and draw scales it to the sprite's size and asks the sprite for
 * the matching quad. The sprite is not added as a child; it supplies the texture, size, colour,
 * opacity and blend mode. The setters clamp their values, which keeps the input to span within
 * range.
 */
#include "engine/media/ProgressTimer.h"

#include <algorithm>

#include "engine/core/DrawContext.h"
#include "engine/media/Renderer.h"

namespace engine {
namespace {

// The shown span on one axis: centred on the midpoint, pushed back inside 0..1 when it sticks out.
std::pair<float, float> span(float midpoint, float rate, float alpha) {
    // Rate 0 gives half = 0.5, so the whole axis shows at any percentage; rate 1 makes the width
    // equal alpha.
    const float half = ((1.0f - rate) + alpha * rate) * 0.5f;
    float low = midpoint - half;
    float high = midpoint + half;
    // Shifts the span without changing its width. Midpoint 0, rate 1 and alpha 0.4 give -0.2..0.2,
    // moved to 0..0.4: a bar growing from the low end.
    if (low < 0.0f) {
        high += -low;
        low = 0.0f;
    }
    // The mirror case: midpoint 1 gives 0.8..1.2, moved to 0.6..1.
    if (high > 1.0f) {
        low -= high - 1.0f;
        high = 1.0f;
    }
    // Shifting down can leave low a hair under 0 through rounding.
    return {std::max(0.0f, low), high};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    timer->init();
    timer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

Node::Description ProgressTimer::describe() const {
    return {m_sprite ? m_sprite->getPictureName() : std::string(), ""};
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    m_barChangeRate = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    // A null sprite is allowed: the size becomes zero and draw returns early.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

Rect ProgressTimer::visibleFraction() const {
    const float alpha = m_percentage / 100.0f;
    const auto [x0, x1] = span(m_midpoint.x, m_barChangeRate.x, alpha);
    const auto [y0, y1] = span(m_midpoint.y, m_barChangeRate.y, alpha);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(DrawContext& context, const AffineTransform& world, const DrawState& state) {
    auto* renderer = dynamic_cast<Renderer*>(&context);
    // Zero needs its own test, because a rate below 1 leaves a span even then: rate 0.5 at 0
    // percent would still show half the axis.
    if (!renderer || !m_sprite || !m_sprite->getTexture() || m_percentage <= 0.0f) return;
    const Rect fraction = visibleFraction();
    const Size& size = m_sprite->getContentSize();
    const Rect visible(fraction.getMinX() * size.width, fraction.getMinY() * size.height,
                       fraction.size.width * size.width, fraction.size.height * size.height);
    TexturedQuad quad;
    if (!m_sprite->quadForContentRect(visible, &quad)) return;
    const Color3B color = state.color.modulate(m_sprite->getColor());
    // The sprite's own colour and opacity are combined here with the inherited state; 128 with 128
    // gives 16384 / 255 = 64.
    const auto opacity = static_cast<uint8_t>(state.opacity * m_sprite->getOpacity() / 255);
    renderer->drawTexture(*m_sprite->getTexture(), world, quad, Color4B(color, opacity),
                          m_sprite->getBlendMode());
}

}  // namespace engine
