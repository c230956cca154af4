#pragma once
#include <functional>

#include "engine/core/EventListener.h"

namespace engine {

class Event;
class Touch;

// Touches one at a time. onTouchBegan returning true claims the touch: the listener then receives its
// moves, end or cancellation. A claiming listener that swallows stops the touch from reaching listeners
// behind it; one that does not swallow lets them claim it too (a button inside a scroll view).
class EventListenerTouchOneByOne : public EventListener {
  public:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }
    // The listener claims every touch over the whole screen (a modal layer): nothing drawn beneath its
    // node can be reached, by a finger or by the key focus.
    void setModal(bool modal) { m_modal = modal; }
    bool isModal() const { return m_modal; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    bool m_swallowTouches = false;
    bool m_modal = false;
};

}  // namespace engine
