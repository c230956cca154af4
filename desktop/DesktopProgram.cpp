#include "desktop/DesktopProgram.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>

#include "BuildSettings.h"
#include "desktop/CommandLine.h"
#include "desktop/RunLog.h"
#include "desktop/ScriptRunner.h"
#include "desktop/WindowSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/media/Application.h"
#include "engine/media/ApplicationWindow.h"
#include "engine/media/Driver.h"
#include "engine/media/HttpClient.h"
#include "engine/media/Renderer.h"
#include "engine/media/WindowControl.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"

namespace desktop {
namespace {

std::atomic<bool> g_stopRequested{false};

void requestStop(int) {
    g_stopRequested = true;
}

bool ending(engine::Application& application) {
    return application.isLoopEnding() || engine::Director::getInstance()->isEnding();
}

void applySeams(const DesktopOptions& options) {
    if (options.seed) platform::Random::setSource(std::make_shared<platform::SeededRandom>(*options.seed));
    if (options.clock) platform::Clock::set(*options.clock);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths(options.assetSearchPath.empty() ? std::vector<std::string>{options.app.assetDir}
                                                         : options.assetSearchPath);
    files.setWritablePath(options.app.dataDir);
}

// The palette's darkest navy: a quiet frame around the design that no picture of the game uses as a
// background, so the edge of the play area stays plain to see.
constexpr engine::Color4B kBarColor{0x1d, 0x25, 0x45, 255};
constexpr const char* kIconPicture = "icons/quillmoor-256.png";
constexpr double kDefaultDesignWidth = 768.0;
constexpr double kDefaultDesignHeight = 1024.0;

void prepareDirector() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 30.0);
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    // The phone fills its screen and crops; a desktop window of any shape shows the whole design between
    // bars, so that no button is ever out of reach.
    director->setFramePolicy(engine::ResolutionPolicy::ShowAll);
    // Responses are handed to the game at the start of each frame; a reset of an earlier run dropped that.
    engine::HttpClient::getInstance().attachToDirector();
}

// A headless run without a script: frames as fast as possible until the game quits or a signal asks.
void runHeadless(engine::Application& application) {
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    engine::Director* director = engine::Director::getInstance();
    while (!ending(application)) {
        if (g_stopRequested.exchange(false)) {
            application.quit();
            break;
        }
        director->stepFrame();
    }
}

void runWindow(engine::Application& application, engine::ApplicationWindow& window) {
    engine::Director* director = engine::Director::getInstance();
    while (!ending(application)) {
        window.pollEvents(application, true);
        if (ending(application)) break;
        director->stepFrame();
        window.pace(director->getAnimationInterval());
    }
}

// Nothing of the game has run when this is called, so the save is untouched.
int refuseWithoutDisplay(bool videoStarted) {
    std::cerr << "quillmoor: no display was found; run it from a desktop session, "
                 "or use --headless with a script"
              << std::endl;
    if (videoStarted) engine::ApplicationWindow::stopSystem();
    return 2;
}

// The command line decides when it names a window; otherwise a player's window reopens as it was left.
engine::WindowPlacement chooseWindow(const DesktopOptions& options, const WindowSettings& settings) {
    engine::WindowPlacement placement;
    placement.width = static_cast<int>(std::lround(kDefaultDesignWidth * options.scale));
    placement.height = static_cast<int>(std::lround(kDefaultDesignHeight * options.scale));
    if (options.windowWidth && options.windowHeight) {
        placement.width = *options.windowWidth;
        placement.height = *options.windowHeight;
    }
    placement.fullscreen = options.fullscreen;
    if (options.windowChosen || options.app.scripted) return placement;
    return settings.load().value_or(placement);
}

void showIcon(engine::ApplicationWindow& window) {
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(kIconPicture);
    if (path.empty()) {
        engine::logWarning("window: no icon picture %s among the assets", kIconPicture);
        return;
    }
    window.setIcon(path);
}

int runPlayer(const DesktopProgram::Player& player, engine::Application& application,
              engine::Renderer& renderer, engine::ApplicationWindow* window) {
    engine::Driver driver;
    if (window != nullptr) {
        driver.setFrameStepper([&application, window] {
            engine::Director* director = engine::Director::getInstance();
            window->pollEvents(application, false);
            director->stepFrame();
            window->pace(director->getAnimationInterval());
        });
    }
    return player(driver, application, renderer);
}

int runScript(Script& script, engine::Driver& driver, engine::Application& application,
              engine::Renderer& renderer) {
    // `settle` works on the engine's HTTP client unless the game says otherwise.
    engine::ApplicationHooks& hooks = application.getHooks();
    if (!hooks.pending) hooks.pending = [] { return engine::HttpClient::getInstance().hasPending(); };
    ScriptRunner runner(std::move(script), driver, application, renderer, std::cout, std::cerr);
    // Waiting for the next response instead of sleeping keeps the frames run while settling few.
    runner.setIdle([] { engine::HttpClient::getInstance().waitForResult(std::chrono::milliseconds(20)); });
    return runner.run() == ScriptRunner::Status::Finished ? 0 : 1;
}

// The run's log file keeps the reason; with a window the player is shown it before the program ends.
int stopOnFatalError(const DesktopOptions& options, const std::string& reason) {
    engine::logError("quillmoor: stopped by a fatal error: %s", reason.c_str());
    RunLog::stop();
    if (!options.app.headless) {
        const std::string message = "問題が起きたため、ゲームを終了します。\n\n" + reason +
                                    "\n\n記録: " + RunLog::fileOf(options.app.dataDir, 0);
        engine::ApplicationWindow::showErrorMessage("Quillmoor", message);
    }
    return 1;
}

// Set while a run is under way: what the last-resort handler needs to tell the player.
const DesktopOptions* g_running = nullptr;

// Reached when an exception escapes where nothing catches it (a destructor, another thread): the same
// report as a caught one, then the process ends as the standard library would have ended it.
[[noreturn]] void onTerminate() {
    std::string reason = "the program was ended without a reason";
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& caught) {
            reason = caught.what();
        } catch (...) {
            reason = "an unknown exception";
        }
    }
    if (g_running) stopOnFatalError(*g_running, reason);
    std::abort();
}

}  // namespace

int DesktopProgram::main(int argc, char** argv, const ApplicationFactory& factory) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return run(args, factory);
}

int DesktopProgram::run(const std::vector<std::string>& args, const ApplicationFactory& factory) {
    const CommandLine::Result parsed = CommandLine::parse(args);
    switch (parsed.outcome) {
        case CommandLine::Outcome::Help:
            std::cout << CommandLine::usage();
            return 0;
        case CommandLine::Outcome::Version:
            std::cout << "quillmoor " << build_settings::kVersion << "\n";
            return 0;
        case CommandLine::Outcome::Error:
            std::cerr << "quillmoor: " << parsed.error << "\n" << CommandLine::usage();
            return 2;
        case CommandLine::Outcome::Run:
            break;
    }
    return run(parsed.options, factory);
}

int DesktopProgram::run(const DesktopOptions& options, const ApplicationFactory& factory) {
    return run(options, factory, Player());
}

int DesktopProgram::run(const DesktopOptions& options, const ApplicationFactory& factory,
                        const Player& player) {
    engine::setLogLevel(options.logLevel);
    // The last word of a run that cannot go on is its reason, in the log file and in front of the player.
    g_running = &options;
    const std::terminate_handler previous = std::set_terminate(onTerminate);
    int status = 1;
    try {
        status = runGuarded(options, factory, player);
    } catch (const std::exception& error) {
        status = stopOnFatalError(options, error.what());
    } catch (...) {
        status = stopOnFatalError(options, "an unknown exception");
    }
    std::set_terminate(previous);
    g_running = nullptr;
    return status;
}

int DesktopProgram::runGuarded(const DesktopOptions& options, const ApplicationFactory& factory,
                               const Player& player) {
    // A script with a mistake stops the program before anything starts.
    std::optional<Script> script;
    if (!player && !options.scriptPath.empty()) {
        std::string error;
        script = Script::load(options.scriptPath, &error);
        if (!script) {
            std::cerr << error << std::endl;
            return 1;
        }
    }
    const bool headless = options.app.headless;
    if (!headless && engine::ApplicationWindow::namesNoDisplay()) return refuseWithoutDisplay(false);
    if (!engine::ApplicationWindow::startSystem(!headless)) return headless ? 1 : refuseWithoutDisplay(false);
    if (!headless && engine::ApplicationWindow::drawsNowhere()) return refuseWithoutDisplay(true);
    int status = 0;
    {
        const WindowSettings settings(options.configDir);
        std::unique_ptr<engine::ApplicationWindow> window;
        std::unique_ptr<engine::Renderer> offscreen;
        engine::Renderer* renderer = nullptr;
        prepareDirector();
        if (headless) {
            offscreen = engine::Renderer::createOffscreen(options.windowWidth.value_or(768),
                                                          options.windowHeight.value_or(1024));
            renderer = offscreen.get();
            if (renderer) {
                engine::Director::getInstance()->setFrameSize(
                    static_cast<float>(renderer->getOutputWidth()),
                    static_cast<float>(renderer->getOutputHeight()));
            }
        } else {
            window = engine::ApplicationWindow::open(chooseWindow(options, settings));
            if (!window) return refuseWithoutDisplay(true);
            renderer = &window->renderer();
        }
        if (renderer == nullptr) {
            engine::logError("quillmoor: no surface to draw on");
            engine::ApplicationWindow::stopSystem();
            return 1;
        }
        renderer->setBarColor(kBarColor);
        // The data directory is set (and made) only once there is somewhere to play.
        applySeams(options);
        RunLog::start(options.app.dataDir);
        if (window) showIcon(*window);
        engine::Director* director = engine::Director::getInstance();
        if (window) {
            engine::Renderer* target = renderer;
            // A frame that would show what the window shows already is neither drawn nor presented.
            director->setRenderCallback(
                [target](engine::Scene& scene) { target->renderFrameIfChanged(scene); });
            engine::ApplicationWindow* shown = window.get();
            engine::WindowControl::install({[shown] { return shown->isFullscreen(); },
                                            [shown](bool fullscreen) { shown->setFullscreen(fullscreen); }});
        }
        std::unique_ptr<engine::Application> application = factory();
        application->setOptions(options.app);
        if (!application->applicationDidFinishLaunching()) {
            engine::logError("quillmoor: the application did not launch");
            status = 1;
        } else if (script) {
            const Player scripted = [&script](engine::Driver& driver, engine::Application& game,
                                              engine::Renderer& surface) {
                return runScript(*script, driver, game, surface);
            };
            status = runPlayer(scripted, *application, *renderer, window.get());
        } else if (player) {
            status = runPlayer(player, *application, *renderer, window.get());
        } else if (window) {
            runWindow(*application, *window);
        } else {
            runHeadless(*application);
        }
        // A script's window is the script's; only a player's window is remembered for the next start.
        if (window && !options.app.scripted) settings.save(window->placement());
        engine::WindowControl::uninstall();
        // The scene and its textures go before the renderer they were drawn with.
        director->setRenderCallback(nullptr);
        director->reset();
        application.reset();
    }
    RunLog::stop();
    engine::ApplicationWindow::stopSystem();
    return status;
}

}  // namespace desktop
