/*
 * Sorts gear rows by power and hands each row's position, with the table size, to GearPainter,
 * which settles the look. Styles come back in row order, so entry i belongs to row i.
 */
#include "tools/art/GearCatalog.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

namespace {

// Inverts the sorted order so each row finds its own rank: powers 30, 10, 20 sort to rows 1, 2, 0
// and give ranks 2, 0, 1. Equal powers keep their row order.
std::vector<int> ranks(const std::vector<GearRow>& rows) {
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rows[a].power < rows[b].power; });
    std::vector<int> rank(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = static_cast<int>(i);
    return rank;
}

}  // namespace

std::vector<GearStyle> GearCatalog::weapons(const std::vector<GearRow>& rows) {
    const std::vector<int> rank = ranks(rows);
    std::vector<GearStyle> styles;
    for (std::size_t i = 0; i < rows.size(); ++i)
        styles.push_back(
            GearPainter::weaponStyle(rows[i].name, rows[i].stem, rank[i], static_cast<int>(rows.size())));
    return styles;
}

std::vector<GearStyle> GearCatalog::armors(const std::vector<GearRow>& rows) {
    const std::vector<int> rank = ranks(rows);
    std::vector<GearStyle> styles;
    for (std::size_t i = 0; i < rows.size(); ++i)
        styles.push_back(
            GearPainter::armorStyle(rows[i].name, rows[i].stem, rank[i], static_cast<int>(rows.size())));
    return styles;
}

}  // namespace assetgen
