/*
 * Answers from two separate first-in, first-out queues that share a fallback, so taking a seed
 * leaves the queued values alone.
 */
#include "platform/ScriptedRandom.h"

namespace platform {

std::uint32_t ScriptedRandom::next32() {
    if (m_values.empty()) return m_fallback;
    const std::uint32_t value = m_values.front();
    m_values.pop_front();
    return value;
}

std::uint32_t ScriptedRandom::deviceSeed() {
    if (m_seeds.empty()) return m_fallback;
    const std::uint32_t seed = m_seeds.front();
    m_seeds.pop_front();
    return seed;
}

}  // namespace platform
