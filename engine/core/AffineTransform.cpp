/*
 * Composes, inverts and compares 2D affine maps and boxes mapped rectangles. inverse() relies on
 * isInvertible() to avoid dividing by a tiny determinant, so callers that must tell a collapsed
 * map from a real identity have to ask first.
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::rotation(float radians) {
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

// All four corners are needed because a rotation can make any of them extreme. A quarter turn maps
// the 2 by 1 rectangle at the origin to x -1, y 0, width 1, height 2.
Rect AffineTransform::applyToRect(const Rect& rect) const {
    Vec2 corners[4] = {apply({rect.getMinX(), rect.getMinY()}), apply({rect.getMaxX(), rect.getMinY()}),
                       apply({rect.getMinX(), rect.getMaxY()}), apply({rect.getMaxX(), rect.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::operator*(const AffineTransform& first) const {
    // The first map's offset passes through this linear part: scaling(2, 2) * translation(3, 0)
    // has tx 6, the reverse order tx 3.
    return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
}

bool AffineTransform::isInvertible() const {
    float det = determinant();
    // Also rejects NaN and infinite determinants.
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

AffineTransform AffineTransform::inverse() const {
    if (!isInvertible()) return IDENTITY;
    float det = determinant();
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // Undoes the offset after the linear part: scale 2 with tx 6 inverts to scale 0.5 with tx -3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

bool AffineTransform::fuzzyEquals(const AffineTransform& other, float tolerance) const {
    auto near = [tolerance](float left, float right) { return std::fabs(left - right) <= tolerance; };
    return near(a, other.a) && near(b, other.b) && near(c, other.c) && near(d, other.d) &&
           near(tx, other.tx) && near(ty, other.ty);
}

}  // namespace engine
