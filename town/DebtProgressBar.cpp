/*
 * Layers a full-width track, a fill scaled from its left edge and a narrow tick into one bar.
 * Building ends by showing zeros, so the bar starts with no fill and no tick; later show calls
 * resize and move the same layers.
 */
#include "town/DebtProgressBar.h"

#include <algorithm>

#include "engine/core/LayerColor.h"

namespace {

constexpr float kTickWidth = 3.0f;
const engine::Color4B kTrack(20, 20, 40, 220);
const engine::Color4B kRepaid(240, 190, 60, 255);
const engine::Color4B kTick(255, 255, 255, 255);

}  // namespace

DebtProgressBar* DebtProgressBar::create(float width) {
    return engine::createAndInit<DebtProgressBar>(width);
}

bool DebtProgressBar::init(float width) {
    if (!Node::init()) return false;
    m_width = width;
    setName("DebtBar");
    setContentSize(engine::Size(width, kHeight));
    setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    auto* track = engine::LayerColor::create(kTrack, width, kHeight);
    track->setName("DebtBarTrack");
    track->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(track);
    m_fill = engine::LayerColor::create(kRepaid, width, kHeight);
    m_fill->setName("DebtBarFill");
    m_fill->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(m_fill);
    m_tick = engine::LayerColor::create(kTick, kTickWidth, kHeight + 2 * kTickOverhang);
    m_tick->setName("DebtBarNext");
    m_tick->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(m_tick);
    show(0, 0, 0);
    return true;
}

// The part is capped at the total, so 15,000 of 10,000 gives 1 and not 1.5. The division runs in
// double, and a total of 0 never reaches it.
float DebtProgressBar::shareOf(std::uint64_t part, std::uint64_t total) {
    if (total == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(std::min(part, total)) / static_cast<double>(total));
}

void DebtProgressBar::show(std::uint64_t repaid, std::uint64_t total, std::uint64_t nextEpisode) {
    m_filledShare = shareOf(repaid, total);
    // A scale keeps the fill's corner where it is; an empty fill is hidden rather than scaled to nothing.
    m_fill->setScaleX(m_filledShare);
    m_fill->setVisible(m_filledShare > 0.0f);
    // Strictly ahead: an unlock amount equal to what is repaid hides the tick, one equal to the
    // total still shows it.
    const bool ahead = total > 0 && nextEpisode > repaid && nextEpisode <= total;
    m_tickShare = ahead ? shareOf(nextEpisode, total) : 0.0f;
    m_tick->setVisible(ahead);
    // Centred on its share: on a bar 300 wide, a share of 0.5 puts the 3-wide tick at x 148.5.
    m_tick->setPosition(m_tickShare * m_width - kTickWidth / 2, -kTickOverhang);
}

bool DebtProgressBar::tickShown() const {
    return m_tick->isVisible();
}
