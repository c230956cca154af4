#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "desktop/ProcessUsage.h"
#include "desktop/Script.h"

namespace engine {
class Application;
class Driver;
class Renderer;
}  // namespace engine

namespace desktop {

// Runs a play-through script against the running game: the driver is the finger, the application
// takes the lifecycle commands and the game's hooks, the renderer takes screenshots. All are borrowed
// and must outlive the runner. Printed lines go to out, failures ("script:LINE: ...") to err.
class ScriptRunner {
  public:
    enum class Status { Finished, Failed };

    ScriptRunner(Script script, engine::Driver& driver, engine::Application& application,
                 engine::Renderer& renderer, std::ostream& out, std::ostream& err);

    // Runs every command in order; stops at the first failure or when the application ends.
    Status run();

    // `settle` gives up after this much real time (10 s unless a test shortens it).
    void setSettleTimeout(double seconds) { m_settleTimeout = seconds; }
    // How `settle` lets real time pass between frames; a sleep unless a test replaces it.
    void setIdle(std::function<void()> idle) { m_idle = std::move(idle); }

  private:
    // execute(), with a touch that a never-ending fade keeps off turned into the command's failure.
    bool executeBlockable(const ScriptCommand& command);
    bool execute(const ScriptCommand& command);
    bool fail(const ScriptCommand& command, const std::string& message);
    bool missingNode(const ScriptCommand& command, const std::string& what);
    bool applicationEnded() const;
    bool settle(const ScriptCommand& command);
    bool screenshot(const ScriptCommand& command);
    bool moveClock(const ScriptCommand& command);
    bool expectShown(const ScriptCommand& command, bool visible);
    bool memory(const ScriptCommand& command);

    Script m_script;
    engine::Driver& m_driver;
    engine::Application& m_application;
    engine::Renderer& m_renderer;
    std::ostream& m_out;
    std::ostream& m_err;
    double m_settleTimeout = 10.0;
    std::function<void()> m_idle;
    std::optional<ProcessUsage::Sample> m_memoryMark;
};

}  // namespace desktop
