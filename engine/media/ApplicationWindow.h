#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/WindowPlacement.h"

struct SDL_Cursor;
struct SDL_Window;
struct SDL_KeyboardEvent;
union SDL_Event;

namespace engine {

class Application;
class DesktopInput;
class Node;
class Renderer;
struct Vec2;

// The application's window on the desktop: a resizable, high-DPI "Quillmoor" window whose renderer draws
// the design area with the director's fit, and the translation of its events into touches (the left mouse
// button is the finger; a press on the bars around the design area touches nothing), keys, game
// controllers and the wheel (DesktopInput), the window's own keys (F11 and Alt+Enter toggle desktop
// fullscreen) and the lifecycle (minimising or, in interactive play, losing the focus leaves the screen;
// coming back returns; closing quits through the application's exit path). Needs the video system
// (startSystem) for as long as it lives.
class ApplicationWindow {
  public:
    // The smallest window a player can shrink it to, in points: half the default, still readable.
    static constexpr int kMinimumWidth = 288;
    static constexpr int kMinimumHeight = 384;
    // SDL's event system, with video unless headless; false (with a log line) when it cannot start.
    static bool startSystem(bool video);
    static void stopSystem();
    // A modal message box with an error, with or without a window; false when none can be shown.
    static bool showErrorMessage(const std::string& title, const std::string& message);
    // True when the video system runs on a driver that shows nothing ("offscreen", "dummy") without the
    // user having asked for one through SDL_VIDEODRIVER: SDL falls back to those when there is no
    // display, and a window there would play (and save) unseen.
    static bool drawsNowhere();
    // Whether the environment names no display at all (no X, no Wayland, no driver of the user's
    // choosing): known before SDL starts, so nothing of it speaks before the game's own message.
    static bool namesNoDisplay();

    // nullptr (with a log line) when no window can be made.
    static std::unique_ptr<ApplicationWindow> open(const WindowPlacement& placement);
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
    // Tells the director the window's current size in pixels (the drawable: more pixels than points on
    // a high-density display).
    void updateFrameSize();
    // Gives the window a new size in points (the browser's page after a resize or a turn of the phone).
    void resize(int width, int height);
    // Drawable pixels per point of the window (the display's pixel ratio; 1 where they are the same).
    double pixelsPerPoint() const;

    // Desktop fullscreen on or off; the windowed size and position are kept for coming back.
    void setFullscreen(bool fullscreen);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    bool isFullscreen() const;
    // The windowed size and position as last seen, and the fullscreen state: what the next start reopens.
    WindowPlacement placement() const;
    // The window's icon from a picture file (PNG); false (with a log line) when it cannot be read.
    bool setIcon(const std::string& picturePath);

  private:
    ApplicationWindow(SDL_Window* window, std::unique_ptr<Renderer> renderer);
    void handle(const SDL_Event& event, Application& application, bool acceptInput);
    void handleWindowEvent(const SDL_Event& event, Application& application, bool acceptInput);
    // F11 and Alt+Enter belong to the window, not to the game: true when the key was one of them.
    bool handleWindowKey(const SDL_KeyboardEvent& key);
    void mouseToTouch(const SDL_Event& event);
    void rememberWindowedPlacement();
    void updateBackground(Application& application);
    void redrawNow();
    void keepMinimumSize();
    void hover(Node* button);
    // The drawable pixel, and the design point, under a point of the window (window coordinates).
    Vec2 framePixelOf(int x, int y) const;
    Vec2 designPointOf(int x, int y) const;

    SDL_Window* m_window;
    SDL_Cursor* m_handCursor = nullptr;
    SDL_Cursor* m_arrowCursor = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<DesktopInput> m_input;
    WindowPlacement m_windowed;
    bool m_mouseDown = false;
    bool m_minimised = false;
    bool m_focusLost = false;
    std::uint64_t m_nextFrameAt = 0;
};

}  // namespace engine
