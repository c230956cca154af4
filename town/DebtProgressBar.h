#pragma once
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
class LayerColor;
}

// A thin bar of the debt repaid out of the whole debt, with a tick where the next episode is unlocked.
// Its origin is its bottom-left corner; it draws nothing outside width x kHeight except the tick, which
// stands kTickOverhang above and below.
class DebtProgressBar : public engine::Node {
  public:
    static constexpr float kHeight = 8.0f;
    static constexpr float kTickOverhang = 3.0f;

    static DebtProgressBar* create(float width);
    // repaid of total (total 0 reads as nothing repaid); the tick at nextEpisode while it lies ahead of
    // repaid and within total, hidden otherwise.
    void show(std::uint64_t repaid, std::uint64_t total, std::uint64_t nextEpisode);

    // Shares of the bar's width, 0 to 1.
    float filledShare() const { return m_filledShare; }
    bool tickShown() const;
    float tickShare() const { return m_tickShare; }

    using Node::init;
    bool init(float width);

  private:
    static float shareOf(std::uint64_t part, std::uint64_t total);

    float m_width = 0.0f;
    float m_filledShare = 0.0f;
    float m_tickShare = 0.0f;
    engine::LayerColor* m_fill = nullptr;
    engine::LayerColor* m_tick = nullptr;
};
