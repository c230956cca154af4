#pragma once
#include <deque>

#include "platform/RandomSource.h"

namespace platform {

// Tests queue exact values; when a queue runs dry it answers its fallback (0 unless set).
class ScriptedRandom : public RandomSource {
  public:
    void pushValue(std::uint32_t value) { m_values.push_back(value); }
    void pushSeed(std::uint32_t seed) { m_seeds.push_back(seed); }
    void setFallback(std::uint32_t value) { m_fallback = value; }
    std::uint32_t next32() override;
    std::uint32_t deviceSeed() override;
    std::size_t valuesLeft() const { return m_values.size(); }

  private:
    std::deque<std::uint32_t> m_values;
    std::deque<std::uint32_t> m_seeds;
    std::uint32_t m_fallback = 0;
};

}  // namespace platform
