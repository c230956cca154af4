#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

// One finger on the screen, from touch-down to touch-up; locations in design (world) coordinates.
// The dispatcher owns it; listeners may keep a RefPtr to look at it later.
class Touch : public Ref {
  public:
    Touch() = default;
    static Touch* create(int id, const Vec2& location);

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getStartLocation() const { return m_startLocation; }
    const Vec2& getPreviousLocation() const { return m_previousLocation; }
    // Location minus previous location.
    Vec2 getDelta() const { return m_location - m_previousLocation; }

    // The dispatcher records each move: the old location becomes the previous one.
    void moveTo(const Vec2& location);

  private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_startLocation;
    Vec2 m_previousLocation;
};

}  // namespace engine
