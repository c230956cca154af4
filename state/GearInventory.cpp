/*
 * Keeps two lists of owned gear, one per kind, in which a row's number is the key: lookups,
 * changes and enhancements go through find(), which walks the list from the front. Since add()
 * does not check for duplicates, dropSecondRecords() restores the rule of one record per row.
 */
#include "state/GearInventory.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

const Gear* GearInventory::find(GearKind kind, std::int32_t no) const {
    const std::vector<Gear>& list = owned(kind);
    const auto found =
        std::find_if(list.begin(), list.end(), [no](const Gear& piece) { return piece.no == no; });
    return found == list.end() ? nullptr : &*found;
}

Gear* GearInventory::find(GearKind kind, std::int32_t no) {
    // Casting const away is sound because this overload runs on a non-const inventory.
    return const_cast<Gear*>(std::as_const(*this).find(kind, no));
}

Gear GearInventory::piece(GearKind kind, std::int32_t no) const {
    const Gear* found = find(kind, no);
    return found ? *found : Gear{kind, 0, 0, 0};
}

bool GearInventory::isMaxEnhance(GearKind kind, std::int32_t no) const {
    const Gear* found = find(kind, no);
    return found && found->plus >= kMaxPlus;
}

void GearInventory::add(const Gear& piece) {
    m_owned[index(piece.kind)].push_back(piece);
}

void GearInventory::change(const Gear& piece) {
    if (Gear* found = find(piece.kind, piece.no)) {
        found->attr = piece.attr;
        found->plus = piece.plus;
    }
}

void GearInventory::enhance(GearKind kind, std::int32_t no, std::int32_t n) {
    Gear* found = find(kind, no);
    if (found == nullptr) return;
    // Added in 64 bits, so a large n cannot overflow before the clamp: 990 + 20 gives 1010, held
    // to 999.
    const std::int64_t grown = std::int64_t{found->plus} + n;
    found->plus = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(grown, std::numeric_limits<std::int32_t>::min(), kMaxPlus));
}

std::array<int, 2> GearInventory::dropSecondRecords() {
    std::array<int, 2> dropped{};
    for (std::size_t i = 0; i < m_owned.size(); ++i) {
        std::set<std::int32_t> seen;
        // insert() reports false for a number already seen, so of rows 3, 5, 3 the last goes. The
        // set is captured by reference because the algorithm may copy the predicate.
        dropped[i] = static_cast<int>(
            std::erase_if(m_owned[i], [&seen](const Gear& piece) { return !seen.insert(piece.no).second; }));
    }
    return dropped;
}
