#pragma once
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/media/Sprite.h"

namespace engine {

// Shows part of a sprite as a bar: percentage 0..100 of it, growing from the midpoint along the axes
// whose change rate is 1 (an axis with rate 0 is always shown whole). Midpoint (0, y) with rate (1, 0)
// fills from the left; (1, y) from the right; (x, 0) with rate (0, 1) from the bottom. Holds a reference
// on the sprite, which is drawn in the timer's place (its own position is ignored).
class ProgressTimer : public Node {
  public:
    enum class Type { Bar };

    static ProgressTimer* create(Sprite* sprite);

    const char* className() const override { return "ProgressTimer"; }
    Description describe() const override;

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setSprite(Sprite* sprite);

    // The shown part of the content, in content fractions (0..1 on each axis).
    Rect visibleFraction() const;

    void draw(DrawContext& context, const AffineTransform& world, const DrawState& state) override;

  protected:
    ProgressTimer() = default;

  private:
    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Bar;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
    float m_percentage = 0.0f;
};

}  // namespace engine
