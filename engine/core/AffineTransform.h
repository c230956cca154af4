#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float aValue, float bValue, float cValue, float dValue, float txValue,
                              float tyValue)
        : a(aValue), b(bValue), c(cValue), d(dValue), tx(txValue), ty(tyValue) {}

    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // Counter-clockwise by radians (the mathematical direction, y up).
    static AffineTransform rotation(float radians);

    Vec2 apply(const Vec2& point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // The axis-aligned box around the mapped rectangle's four corners.
    Rect applyToRect(const Rect& rect) const;
    // this after first: (this * first)(p) == this(first(p)).
    AffineTransform operator*(const AffineTransform& first) const;
    float determinant() const { return a * d - b * c; }
    // False when the map collapses the plane (e.g. a node turned edge-on); the inverse is then the identity.
    bool isInvertible() const;
    AffineTransform inverse() const;
    bool fuzzyEquals(const AffineTransform& other, float tolerance) const;

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
