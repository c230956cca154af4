#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopOptions.h"

namespace engine {
class Application;
class Driver;
class Renderer;
}  // namespace engine

namespace desktop {

// The program around the game: reads the command line, sets the seams, opens the window (or the
// offscreen surface), launches the application and runs frames until it ends or the script finishes.
class DesktopProgram {
  public:
    using ApplicationFactory = std::function<std::unique_ptr<engine::Application>()>;
    // Drives the launched game in place of a script (a test program that decides as it plays); answers
    // the exit status. The driver, application and renderer are the program's and outlive the call.
    using Player = std::function<int(engine::Driver&, engine::Application&, engine::Renderer&)>;

    // The exit status: 0 done, 1 launch or script failure, 2 bad command line.
    static int main(int argc, char** argv, const ApplicationFactory& factory);
    static int run(const std::vector<std::string>& args, const ApplicationFactory& factory);
    static int run(const DesktopOptions& options, const ApplicationFactory& factory);
    // The same program with player in place of a script; options.scriptPath is ignored.
    static int run(const DesktopOptions& options, const ApplicationFactory& factory, const Player& player);

  private:
    static int runGuarded(const DesktopOptions& options, const ApplicationFactory& factory,
                          const Player& player);
};

}  // namespace desktop
