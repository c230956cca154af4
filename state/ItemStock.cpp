/*
 * Changes the held counts in 64 bits and clamps the result before narrowing it, ignoring ids
 * outside the seven kinds.
 */
#include "state/ItemStock.h"

#include <algorithm>
#include <limits>

#include "state/ItemManager.h"

namespace {

std::int32_t clamped(std::int64_t value, std::int64_t low, std::int64_t high) {
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

}  // namespace

void ItemStock::add(int id, std::int32_t n) {
    if (!isId(id)) return;
    std::int32_t& held = m_counts[static_cast<std::size_t>(id)];
    // With 98 of item 0 held, adding 5 gives 103, held to its limit of 99.
    held = clamped(std::int64_t{held} + n, std::numeric_limits<std::int32_t>::min(),
                   ItemManager::stockLimit(id));
}

void ItemStock::use(int id, std::int32_t n) {
    if (!isId(id)) return;
    std::int32_t& held = m_counts[static_cast<std::size_t>(id)];
    // Using 5 of 2 gives -3, held to 0.
    held = clamped(std::int64_t{held} - n, 0, std::numeric_limits<std::int32_t>::max());
}
