/*
 * Turns SDL events into calls on an EventDispatcher. The caller passes events to handle(), which
 * maps keys and controller buttons through two static functions and sends wheel turns on with the
 * pointer position mapped by the supplied function. Device events open and close controllers,
 * whose handles are kept in a map keyed by SDL's instance id. The bool result tells the caller
 * whether the event was taken here.
 */
#include "engine/media/DesktopInput.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"

namespace engine {

DesktopInput::DesktopInput(PointMapper toDesign) : m_toDesign(std::move(toDesign)) {
    // The subsystem is started here if the program has not done so. A failure is just logged,
    // since keys and the wheel work without it.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logf("input: no game controller support: %s", SDL_GetError());
    }
}

// The map owns its handles; controllers still open at the end are closed here.
DesktopInput::~DesktopInput() {
    for (auto& [id, controller] : m_controllers) SDL_GameControllerClose(controller);
}

KeyCode DesktopInput::keyFor(int sdlKey, int modifiers) {
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt+Enter belongs to the window (fullscreen), not to the buttons.
            return (modifiers & KMOD_ALT) != 0 ? KeyCode::None : KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return (modifiers & KMOD_SHIFT) != 0 ? KeyCode::BackTab : KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::None;
    }
}

KeyCode DesktopInput::controllerKeyFor(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Enter;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Escape;
        default:
            return KeyCode::None;
    }
}

bool DesktopInput::handle(const SDL_Event& event, EventDispatcher& dispatcher) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL send further KEYDOWN events with repeat set; they are
            // swallowed so that one hold gives one keyPressed().
            if (event.key.repeat != 0) return true;
            const KeyCode code = keyFor(event.key.keysym.sym, event.key.keysym.mod);
            if (code == KeyCode::None) return false;
            event.type == SDL_KEYDOWN ? dispatcher.keyPressed(code) : dispatcher.keyReleased(code);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const KeyCode code = controllerKeyFor(event.cbutton.button);
            // Unlike an unmapped key, an unmapped button counts as handled.
            if (code == KeyCode::None) return true;
            event.type == SDL_CONTROLLERBUTTONDOWN ? dispatcher.keyPressed(code)
                                                   : dispatcher.keyReleased(code);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(event.cdevice.which);
            return true;
        case SDL_MOUSEWHEEL: {
            // Fractions too: a touchpad scrolls smoothly.
            const float turned =
                event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            // A flipped wheel reports the opposite sign, so -1.5 becomes 1.5 and the direction
            // matches a normal wheel.
            const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -turned : turned;
            const Vec2 point = m_toDesign(event.wheel.mouseX, event.wheel.mouseY);
            // A purely sideways turn has no vertical part: it sends nothing but is still taken.
            if (notches != 0.0f) dispatcher.wheelTurned(point.x, point.y, notches);
            return true;
        }
        default:
            return false;
    }
}

// For an added device SDL gives an index into the current device list, while removal gives the
// instance id, so the id is looked up here to serve as the map's key.
void DesktopInput::openController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        logf("input: cannot open game controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A device reported twice is already in the map. SDL counts opens of the same controller, so
    // this close drops the extra one and leaves the stored handle usable.
    if (m_controllers.count(id) != 0) {
        SDL_GameControllerClose(controller);
        return;
    }
    m_controllers[id] = controller;
    logf("input: game controller \"%s\" ready", SDL_GameControllerName(controller));
}

void DesktopInput::closeController(int instanceId) {
    auto found = m_controllers.find(instanceId);
    // An id whose controller was not opened here, or failed to open, is ignored.
    if (found == m_controllers.end()) return;
    SDL_GameControllerClose(found->second);
    m_controllers.erase(found);
}

}  // namespace engine
