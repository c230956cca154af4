#include "engine/core/Touch.h"

#include <new>

namespace engine {

Touch::Touch(int id, const Vec2& location)
    : m_id(id), m_location(location), m_startLocation(location), m_previousLocation(location) {}

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new (std::nothrow) Touch(id, location);
    if (touch != nullptr) touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location) {
    m_previousLocation = m_location;
    m_location = location;
}

}  // namespace engine
