#pragma once
#include <cstdint>
#include <memory>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Application;
class DesktopInput;
class Renderer;
struct Vec2;

// The application's window on the desktop: a resizable "Quillmoor" window whose renderer draws the
// design area with the director's fit, and the translation of its events into touches (the left mouse
// button is the finger), keys, game controllers and the wheel (DesktopInput) and the lifecycle (minimise
// and restore leave and return to the screen, closing quits through the application's exit path). Needs the
// video system (startSystem) for as long as it lives.
class ApplicationWindow {
  public:
    // SDL's event system, with video unless headless; false (with a log line) when it cannot start.
    static bool startSystem(bool video);
    static void stopSystem();
    // True when the video system runs on a driver that shows nothing ("offscreen", "dummy") without the
    // user having asked for one through SDL_VIDEODRIVER: SDL falls back to those when there is no
    // display, and a window there would play (and save) unseen.
    static bool drawsNowhere();

    // scale: window size as a factor of the 768 x 1024 design. nullptr (with a log line) when no window
    // can be made.
    static std::unique_ptr<ApplicationWindow> open(double scale, bool fullscreen);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    Renderer& renderer() { return *m_renderer; }
    SDL_Window* sdlWindow() const { return m_window; }

    // Handles every waiting event. With acceptInput false (a script is the finger) the mouse and keys
    // are ignored, but closing and minimising still work.
    void pollEvents(Application& application, bool acceptInput);
    // Sleeps until the next frame of interval seconds is due (frames never run faster than real time).
    void pace(double interval);
    // Tells the director the window's current size in pixels.
    void updateFrameSize();

  private:
    ApplicationWindow(SDL_Window* window, std::unique_ptr<Renderer> renderer);
    void handle(const SDL_Event& event, Application& application, bool acceptInput);
    void mouseToTouch(const SDL_Event& event);
    // The design point under a point of the window (window coordinates).
    Vec2 designPointOf(int x, int y) const;

    SDL_Window* m_window;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<DesktopInput> m_input;
    bool m_mouseDown = false;
    std::uint64_t m_nextFrameAt = 0;
};

}  // namespace engine
