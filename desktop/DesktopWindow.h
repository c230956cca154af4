#pragma once
#include <cstdint>
#include <memory>

#include "desktop/DesktopOptions.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Application;
class Renderer;
}  // namespace engine

namespace desktop {

// The player's window: a resizable "Quillmoor" window whose renderer draws the design area with the
// no-border fit, and the translation of its events into the game's touches, back key and lifecycle.
// Needs SDL video initialised for as long as it lives.
class DesktopWindow {
public:
    // nullptr (with a log line) when no window can be made.
    static std::unique_ptr<DesktopWindow> open(const DesktopOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    engine::Renderer& renderer() { return *m_renderer; }
    SDL_Window* sdlWindow() const { return m_window; }

    // Handles every waiting event. With acceptInput false (a script is the finger) the mouse and keys
    // are ignored, but closing and minimising still work.
    void pollEvents(engine::Application& application, bool acceptInput);
    // Sleeps until the next frame of interval seconds is due (frames never run faster than real time).
    void pace(double interval);
    // Tells the director the window's current size in pixels.
    void updateFrameSize();

private:
    DesktopWindow(SDL_Window* window, std::unique_ptr<engine::Renderer> renderer);
    void handle(const SDL_Event& event, engine::Application& application, bool acceptInput);
    void mouseToTouch(const SDL_Event& event);

    SDL_Window* m_window;
    std::unique_ptr<engine::Renderer> m_renderer;
    bool m_mouseDown = false;
    std::uint64_t m_nextFrameAt = 0;
};

}  // namespace desktop
