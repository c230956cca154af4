#pragma once
#include <functional>
#include <memory>

namespace engine {
class Application;
class ApplicationWindow;
}  // namespace engine

// The game in a browser page. The page's own frame callback (requestAnimationFrame) is the main loop:
// each call runs as many game frames as the wall clock says are due (none on a fast display, one or more
// after a slow one), so the game keeps its 30 frames a second on any display. The data directory is read
// in from the browser's storage before the game starts, the window follows the page's size at the device
// pixel ratio, links open in a new browser tab, and sound starts with the player's first touch or key
// (the page resumes the audio context then; browsers refuse sound before one).
class WebProgram {
  public:
    using ApplicationFactory = std::function<std::unique_ptr<engine::Application>()>;

    // Starts the page's main loop and returns; the loop runs the game from then on.
    static void start(ApplicationFactory factory);

  private:
    explicit WebProgram(ApplicationFactory factory);
    static void frame(void* program);
    void step();
    bool launch();
    void followPageSize();
    void runDueFrames();
    void stop(const char* reason);

    ApplicationFactory m_factory;
    std::unique_ptr<engine::ApplicationWindow> m_window;
    std::unique_ptr<engine::Application> m_application;
    bool m_launched = false;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    double m_nextFrameAt = 0.0;
};
