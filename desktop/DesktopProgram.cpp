#include "desktop/DesktopProgram.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>

#include "BuildSettings.h"
#include "desktop/CommandLine.h"
#include "desktop/ScriptRunner.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/media/Application.h"
#include "engine/media/ApplicationWindow.h"
#include "engine/media/Driver.h"
#include "engine/media/HttpClient.h"
#include "engine/media/Renderer.h"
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

void prepareDirector() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 30.0);
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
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
    if (options.scriptPath.empty()) return run(options, factory, Player());
    // A script with a mistake stops the program before anything starts.
    std::string error;
    std::optional<Script> script = Script::load(options.scriptPath, &error);
    if (!script) {
        std::cerr << error << std::endl;
        return 1;
    }
    return run(
        options, factory,
        [&script](engine::Driver& driver, engine::Application& application, engine::Renderer& renderer) {
            return runScript(*script, driver, application, renderer);
        });
}

int DesktopProgram::run(const DesktopOptions& options, const ApplicationFactory& factory,
                        const Player& player) {
    const bool headless = options.app.headless;
    if (!engine::ApplicationWindow::startSystem(!headless)) return headless ? 1 : refuseWithoutDisplay(false);
    if (!headless && engine::ApplicationWindow::drawsNowhere()) return refuseWithoutDisplay(true);
    int status = 0;
    {
        std::unique_ptr<engine::ApplicationWindow> window;
        std::unique_ptr<engine::Renderer> offscreen;
        engine::Renderer* renderer = nullptr;
        prepareDirector();
        if (headless) {
            offscreen = engine::Renderer::createOffscreen(768, 1024);
            renderer = offscreen.get();
        } else {
            window = engine::ApplicationWindow::open(options.scale, options.fullscreen);
            if (!window) return refuseWithoutDisplay(true);
            renderer = &window->renderer();
        }
        if (renderer == nullptr) {
            engine::log("quillmoor: no surface to draw on");
            engine::ApplicationWindow::stopSystem();
            return 1;
        }
        // The data directory is set (and made) only once there is somewhere to play.
        applySeams(options);
        engine::Director* director = engine::Director::getInstance();
        if (window) {
            engine::Renderer* target = renderer;
            director->setRenderCallback([target](engine::Scene& scene) { target->renderFrame(scene); });
        }
        std::unique_ptr<engine::Application> application = factory();
        application->setOptions(options.app);
        if (!application->applicationDidFinishLaunching()) {
            engine::log("quillmoor: the application did not launch");
            status = 1;
        } else if (player) {
            status = runPlayer(player, *application, *renderer, window.get());
        } else if (window) {
            runWindow(*application, *window);
        } else {
            runHeadless(*application);
        }
        // The scene and its textures go before the renderer they were drawn with.
        director->setRenderCallback(nullptr);
        director->reset();
        application.reset();
    }
    engine::ApplicationWindow::stopSystem();
    return status;
}

}  // namespace desktop
