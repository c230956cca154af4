#pragma once
#include <functional>
#include <map>

#include "engine/core/KeyCode.h"
#include "engine/core/Vec2.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class EventDispatcher;

// The desktop's keys, game controllers and mouse wheel as the engine's input: Escape and Backspace
// become KeyCode::Escape (the phone's back key stays KeyCode::Back), Return and the keypad's Enter
// Enter, Shift+Tab BackTab; a controller's d-pad the arrows, A Enter, B Escape; the wheel a turn over
// the pointer's design point. Key repeats are dropped. Needs SDL's event system; opens each game
// controller as it is plugged in (SDL_INIT_GAMECONTROLLER, started here when missing).
class DesktopInput {
  public:
    // Maps a window point (in window coordinates) to the design point under it.
    using PointMapper = std::function<Vec2(int x, int y)>;

    explicit DesktopInput(PointMapper toDesign);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // True when the event was one of ours (delivered, or dropped as a repeat or unknown key).
    bool handle(const SDL_Event& event, EventDispatcher& dispatcher);
    // The key code an SDL key stands for (KeyCode::None: not one the game uses). Public for tests.
    static KeyCode keyFor(int sdlKey, int modifiers);
    static KeyCode controllerKeyFor(int sdlButton);

  private:
    void openController(int deviceIndex);
    void closeController(int instanceId);

    PointMapper m_toDesign;
    std::map<int, _SDL_GameController*> m_controllers;
};

}  // namespace engine
