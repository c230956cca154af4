#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/TextureContainer.h"

namespace assetgen {

// A picture's outline as a small square mask: the opaque part cropped to its bounds and scaled, aspect
// kept, into kSide x kSide cells. Two pictures whose masks overlap almost wholly read as the same shape
// at a glance, whatever their colours.
class Silhouette {
  public:
    static constexpr int kSide = 48;

    // Pixels at least this opaque count as the figure; soft auras and ground shadows stay out.
    static Silhouette of(const engine::RgbaImage& picture, std::uint8_t alphaFloor = 160);

    // Intersection over union of the two masks: 1 for the same outline, 0 for nothing in common.
    double overlap(const Silhouette& other) const;
    bool empty() const { return m_filled == 0; }

    // Silhouettes joined whenever a pair overlaps more than bound, directly or through others; each group
    // lists indices into shapes, the groups in order of their first member.
    static std::vector<std::vector<int>> groups(const std::vector<Silhouette>& shapes, double bound);

  private:
    std::vector<bool> m_cells = std::vector<bool>(kSide * kSide, false);
    int m_filled = 0;
};

}  // namespace assetgen
