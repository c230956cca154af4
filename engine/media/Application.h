#pragma once
#include "engine/media/ApplicationHooks.h"
#include "engine/media/ApplicationOptions.h"

namespace engine {

// The game's application object: the one the platform notifies about launch and leaving/returning to
// the screen. Exactly one exists at a time; it registers itself on construction and the program that
// runs the loop (desktop, or the phone's activity) owns it.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live instance, or nullptr before one is constructed.
    static Application* getInstance();

    // Runs once after the window (or offscreen surface) exists; false aborts the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // The application left the screen (minimised, or the script's `background`).
    virtual void applicationDidEnterBackground() = 0;
    // The application came back to the screen.
    virtual void applicationWillEnterForeground() = 0;
    // The exit path (window closed, script `quit`) is about to end the loop; the game saves here.
    virtual void applicationWillQuit() {}

    // Ends the application as the exit confirmation does: applicationWillQuit(), then the loop stops
    // at the end of the current frame.
    void quit();
    bool isLoopEnding() const { return m_loopEnding; }

    bool isInBackground() const { return m_inBackground; }
    // Called by the loop: notifies the game only on a real change of state.
    void enterBackground();
    void enterForeground();

    const ApplicationOptions& getOptions() const { return m_options; }
    void setOptions(const ApplicationOptions& options) { m_options = options; }
    // Game-specific script commands; the game fills these in (usually in applicationDidFinishLaunching).
    ApplicationHooks& getHooks() { return m_hooks; }

  private:
    ApplicationOptions m_options;
    ApplicationHooks m_hooks;
    bool m_loopEnding = false;
    bool m_inBackground = false;
};

}  // namespace engine
