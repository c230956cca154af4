#pragma once
#include <optional>
#include <string>

namespace engine {
class ApplicationWindow;
}

// What the page's address asks of a run, and the few functions a browser test calls on the running game.
// "?seed=N" makes every random draw reproducible and "?clock=EPOCH" fixes the wall clock, as the desktop's
// --seed and --clock do; "?frames=manual" lets the test run the frames itself (quillmoor_advance), so a
// play-through in the browser sees exactly the frames the desktop's script does. The test touches the
// canvas with real touch events; the game only tells it where a named node is and what it shows.
class WebProbe {
  public:
    // A parameter of the page's address; nothing when absent.
    static std::optional<std::string> pageParameter(const char* name);
    // Applies seed and clock from the address; true when the test runs the frames.
    static bool applyPageSeams();
    static void attach(engine::ApplicationWindow& window);
    static bool framesRunByTest();
};
