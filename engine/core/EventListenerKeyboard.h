#pragma once
#include <functional>

#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"

namespace engine {

class Event;

// Key presses and releases (KeyCode::Back is the Android back key).
class EventListenerKeyboard : public EventListener {
  public:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
