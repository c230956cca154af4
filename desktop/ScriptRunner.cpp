/*
 * Plays a parsed script against the launched game, one command after another, and stops at the
 * first failure. Commands act through the driver, the application, its hooks or the renderer;
 * results go to one stream, failures with their script line to the other. After a command the
 * runner asks whether the application has ended, since commands left over then count as a failure.
 * Argument counts and number forms are not checked again here, because the parser has done so.
 */
#include "desktop/ScriptRunner.h"

#include <chrono>
#include <filesystem>
#include <limits>
#include <ostream>
#include <thread>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyNames.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/media/Application.h"
#include "engine/media/Driver.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/Renderer.h"
#include "platform/Clock.h"

namespace desktop {
namespace {

// Shows a line break as \n so that a failure message stays on one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

}  // namespace

// m_idle starts as a two-millisecond sleep; settle calls it between frames so that waiting for
// transfers does not keep a core busy.
ScriptRunner::ScriptRunner(Script script, engine::Driver& driver, engine::Application& application,
                           engine::Renderer& renderer, std::ostream& out, std::ostream& err)
    : m_script(std::move(script)),
      m_driver(driver),
      m_application(application),
      m_renderer(renderer),
      m_out(out),
      m_err(err),
      m_idle([] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }) {}

// Either the application's loop or the director may be the one that is ending, so both are asked.
bool ScriptRunner::applicationEnded() const {
    return m_application.isLoopEnding() || engine::Director::getInstance()->isEnding();
}

ScriptRunner::Status ScriptRunner::run() {
    const auto& commands = m_script.commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!executeBlockable(commands[i])) return Status::Failed;
        // Asked after the command, so the last one may end the application and the run still
        // finishes. With five commands and the end at the second (i = 1), the message names the
        // third one's line and counts 5 - 1 - 1 = 3 not run.
        if (applicationEnded()) {
            if (i + 1 == commands.size()) break;
            fail(commands[i + 1], "the application has ended; " + std::to_string(commands.size() - i - 1) +
                                      " command(s) not run");
            return Status::Failed;
        }
    }
    m_out.flush();
    return Status::Finished;
}

// Flushes the results first, so that they come before the failure when both streams go to one
// terminal. The return value is always false, which lets a caller report and fail in one
// statement.
bool ScriptRunner::fail(const ScriptCommand& command, const std::string& message) {
    m_out.flush();
    m_err << "script:" << command.line << ": " << message << std::endl;
    return false;
}

bool ScriptRunner::missingNode(const ScriptCommand& command, const std::string& what) {
    const std::string screen = m_driver.screenName();
    return fail(command, command.name + ": no " + what + " in " + (screen.empty() ? "(no scene)" : screen));
}

// Turns the driver's InputBlocked into an ordinary failure with the script line, so run answers
// Failed instead of throwing. Other exceptions pass through.
bool ScriptRunner::executeBlockable(const ScriptCommand& command) {
    try {
        return execute(command);
    } catch (const engine::Driver::InputBlocked& blocked) {
        return fail(command, command.name + ": " + blocked.what());
    }
}

bool ScriptRunner::execute(const ScriptCommand& c) {
    const std::string& name = c.name;
    // A screen may build its buttons only once it has faded in, so the search waits for the fade too.
    if (name == "tap" || name == "press" || name == "tap-tag" || name == "tap-image" || name == "wheel")
        m_driver.waitForInput();
    engine::ApplicationHooks& hooks = m_application.getHooks();
    if (name == "wait") {
        m_driver.advance(c.number(0));
    } else if (name == "tap" || name == "press") {
        engine::Node* node = m_driver.find(c.args[0]);
        if (node == nullptr) return missingNode(c, "visible node \"" + c.args[0] + "\"");
        name == "tap" ? m_driver.tap(node) : m_driver.press(node);
    } else if (name == "tap-tag") {
        engine::Node* node = m_driver.findByTag(c.integer(0));
        if (node == nullptr) return missingNode(c, "visible node with tag " + c.args[0]);
        m_driver.tap(node);
    } else if (name == "tap-at") {
        m_driver.tapAt(engine::Vec2(static_cast<float>(c.number(0)), static_cast<float>(c.number(1))));
    } else if (name == "tap-window") {
        // No node is searched for here, so this command is not in the list at the top and waits
        // for input itself.
        m_driver.waitForInput();
        const engine::Vec2 pixel(static_cast<float>(c.number(0)), static_cast<float>(c.number(1)));
        if (!m_driver.tapWindowAt(pixel))
            m_out << "tap-window " << c.args[0] << " " << c.args[1] << ": on the bars, nothing touched\n";
    } else if (name == "tap-image") {
        engine::Node* node = m_driver.findByPicture(c.args[0]);
        if (node == nullptr) return missingNode(c, "visible node drawn from \"" + c.args[0] + "\"");
        m_driver.tap(node);
    } else if (name == "release") {
        // Asks the driver's state, not the previous command, so other commands such as wait may
        // stand between press and release.
        if (!m_driver.isPressed()) return fail(c, "release: no finger is down (press first)");
        m_driver.release();
    } else if (name == "drag") {
        m_driver.drag(engine::Vec2(static_cast<float>(c.number(0)), static_cast<float>(c.number(1))),
                      engine::Vec2(static_cast<float>(c.number(2)), static_cast<float>(c.number(3))),
                      c.number(4));
    } else if (name == "back") {
        m_driver.back();
    } else if (name == "key" || name == "key-down" || name == "key-up") {
        // The parser has checked the name.
        const engine::KeyCode code = *engine::KeyNames::codeFor(c.args[0]);
        if (name == "key") m_driver.key(code);
        if (name == "key-down") m_driver.keyDown(code);
        if (name == "key-up") m_driver.keyUp(code);
    } else if (name == "wheel") {
        engine::Node* node = m_driver.find(c.args[0]);
        if (node == nullptr) return missingNode(c, "visible node \"" + c.args[0] + "\"");
        m_driver.wheel(engine::Driver::centreOf(node), static_cast<float>(c.number(1)));
    } else if (name == "background") {
        // Comes before enterBackground, so that a touch begun by press is ended first and not left
        // open across the pause.
        engine::Director::getInstance()->getEventDispatcher()->cancelAllTouches();
        m_application.enterBackground();
    } else if (name == "foreground") {
        m_application.enterForeground();
    } else if (name == "activity") {
        if (!hooks.activity) return fail(c, "activity: not available (the game registered no activity hook)");
        if (!hooks.activity(c.args[0]))
            return fail(c, "activity: no native entry point \"" + c.args[0] + "\"");
    } else if (name == "calls") {
        if (!hooks.calls) return fail(c, "calls: not available (the game registered no activity hook)");
        for (const std::string& line : hooks.calls()) m_out << line << "\n";
    } else if (name == "clock") {
        return moveClock(c);
    } else if (name == "settle") {
        return settle(c);
    } else if (name == "text") {
        engine::Node* node = m_driver.findAny(c.args[0]);
        if (node == nullptr) return missingNode(c, "node \"" + c.args[0] + "\"");
        m_out << "text " << c.args[0] << ": " << engine::Driver::text(node) << "\n";
    } else if (name == "expect-text") {
        engine::Node* node = m_driver.findAny(c.args[0]);
        if (node == nullptr) return missingNode(c, "node \"" + c.args[0] + "\"");
        const std::string actual = engine::Driver::text(node);
        // The comparison is exact, including case and inner spaces. A text of two lines is written
        // a\nb in the script, as the parser has turned \n into a line break.
        if (actual != c.args[1]) {
            return fail(c, "expect-text " + c.args[0] + ": shows " + quoted(actual) + ", expected " +
                               quoted(c.args[1]));
        }
    } else if (name == "expect-scene") {
        const std::string actual = m_driver.screenName();
        if (actual != c.args[0])
            return fail(c, "expect-scene: running " + actual + ", expected " + c.args[0]);
    } else if (name == "expect-visible" || name == "expect-hidden") {
        return expectShown(c, name == "expect-visible");
    } else if (name == "expect-focus") {
        const engine::Node* focused = engine::KeyFocus::shownFocus();
        const std::string actual = focused != nullptr ? focused->getName() : "";
        if (actual != c.args[0])
            return fail(c, "expect-focus: " +
                               (actual.empty() ? std::string("no key focus shown")
                                               : "the key focus is on " + actual) +
                               ", expected " + c.args[0]);
    } else if (name == "dump") {
        m_out << m_driver.dump();
    } else if (name == "screenshot" || name == "screenshot-window") {
        return screenshot(c);
    } else if (name == "quit") {
        m_application.quit();
    } else {
        // The parser knows every command; reaching here means the two tables disagree.
        return fail(c, "unknown command \"" + name + "\"");
    }
    return true;
}

// The parser has checked that the number fits 32 bits; the moved clock must fit them too.
bool ScriptRunner::moveClock(const ScriptCommand& c) {
    const std::string& value = c.args[0];
    const bool relative = value[0] == '+' || value[0] == '-';
    // stoll reads the sign itself: with the clock at 1000, +60 gives 1060 and -60 gives 940, while
    // a bare 5000 is the new time. The sum is at least 64 bits wide, so leaving the 32-bit range
    // is noticed before the cast below.
    const std::int64_t target = std::stoll(value) + (relative ? platform::Clock::now() : 0);
    if (target < std::numeric_limits<std::int32_t>::min() ||
        target > std::numeric_limits<std::int32_t>::max())
        return fail(c, "clock: " + value + " would move the wall clock out of its 32-bit range of seconds");
    platform::Clock::set(static_cast<std::int32_t>(target));
    return true;
}

bool ScriptRunner::expectShown(const ScriptCommand& c, bool visible) {
    const std::vector<engine::Node*> nodes = m_driver.findAll(c.args[0]);
    engine::Node* shown = m_driver.find(c.args[0]);
    // A name that matches nothing fails both commands. expect-hidden wants a node that exists and
    // is not shown, so a mistyped name cannot pass as hidden.
    if (nodes.empty() && shown == nullptr) return missingNode(c, "node \"" + c.args[0] + "\"");
    if (visible && shown == nullptr) return fail(c, "expect-visible: \"" + c.args[0] + "\" is hidden");
    if (!visible && shown != nullptr) return fail(c, "expect-hidden: \"" + c.args[0] + "\" is visible");
    return true;
}

// Runs frames until no transfer is pending. Only a missing hook is a failure: running out of time
// leaves a note on the error stream and returns true, and so does an application that ends, which
// run then notices for itself.
bool ScriptRunner::settle(const ScriptCommand& c) {
    const auto& pending = m_application.getHooks().pending;
    if (!pending) return fail(c, "settle: not available (the game registered no HTTP hook)");
    // Real time on steady_clock, which neither a change of the system time nor the clock command
    // moves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(m_settleTimeout);
    // Responses are handed over at the start of a frame, so frames keep running while we wait.
    while (pending()) {
        // Reached only while something is pending, so transfers that finish in the last frame
        // count as settled even if the deadline has passed.
        if (std::chrono::steady_clock::now() >= deadline) {
            m_err << "script:" << c.line << ": settle: transfers still under way after " << m_settleTimeout
                  << " s; going on" << std::endl;
            return true;
        }
        m_driver.step();
        // The frame may have ended the application, and no further frame should run after that.
        if (applicationEnded()) return true;
        m_idle();
    }
    return true;
}

bool ScriptRunner::screenshot(const ScriptCommand& c) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return fail(c, "screenshot: no running scene");
    const std::filesystem::path path(c.args[0]);
    std::error_code ec;
    // The error code is not examined here; a folder that could not be made shows up when saving
    // fails, and that message carries the full path.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Relative paths are taken from the working directory: shots/a.png in a program started in
    // /tmp is written and reported as /tmp/shots/a.png.
    const std::string full = std::filesystem::absolute(path, ec).string();
    const bool whole = c.name == "screenshot-window";
    const bool saved =
        whole ? m_renderer.saveWindowScreenshot(*scene, full) : m_renderer.saveScreenshot(*scene, full);
    if (!saved) return fail(c, c.name + ": cannot write " + full);
    m_out << c.name << " " << full << "\n";
    return true;
}

}  // namespace desktop
