/*
 * Closed-edge overlap tests and the union of rectangles, all computed from the min and max edges.
 */
#include "engine/core/Rect.h"

#include <algorithm>

namespace engine {

bool Rect::containsPoint(const Vec2& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const {
    // Apart only when one lies strictly beyond a side of the other, so x spans 0..10 and 10..20
    // still intersect.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
}

// An empty rectangle still counts: ZERO joined with (5, 5, 10, 10) gives (0, 0, 15, 15).
Rect Rect::unionWithRect(const Rect& other) const {
    float minX = std::min(getMinX(), other.getMinX());
    float minY = std::min(getMinY(), other.getMinY());
    float maxX = std::max(getMaxX(), other.getMaxX());
    float maxY = std::max(getMaxY(), other.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
