#include "web/WebProgram.h"

#include <emscripten.h>

#include <cmath>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/media/Application.h"
#include "engine/media/ApplicationWindow.h"
#include "engine/media/HttpClient.h"
#include "engine/media/Renderer.h"
#include "platform/DesktopActivity.h"
#include "web/BrowserStorage.h"
#include "web/WebProbe.h"

namespace {

constexpr const char* kAssetDir = "/assets/";
constexpr double kFrameInterval = 1.0 / 30.0;
// After a long pause (a hidden tab, a slow frame) the game catches up this many frames at most, then
// carries on from now: time the page did not run is not played through in a burst.
constexpr int kMostFramesPerCall = 4;
// The same quiet frame colour as the desktop's around the design area.
constexpr engine::Color4B kBarColor{0x1d, 0x25, 0x45, 255};

// clang-format off
EM_JS(int, quillmoor_page_width, (), { return Math.max(1, window.innerWidth | 0); });
// clang-format on
// clang-format off
EM_JS(int, quillmoor_page_height, (), { return Math.max(1, window.innerHeight | 0); });
// clang-format on

// clang-format off
EM_JS(void, quillmoor_open_link, (const char* url), {
    const address = UTF8ToString(url);
    const opened = window.open(address, "_blank", "noopener,noreferrer");
    if (!opened) out("url: the browser did not open " + address);
});
// clang-format on

// clang-format off
EM_JS(void, quillmoor_game_stopped, (const char* reason), {
    if (Module.onGameStopped) Module.onGameStopped(UTF8ToString(reason));
});
// clang-format on

// The desktop stand-in hands links to its opener as {"xdg-open", url}; the page opens the url itself.
bool openInBrowser(const std::vector<std::string>& argv) {
    if (argv.size() < 2) return false;
    quillmoor_open_link(argv[1].c_str());
    return true;
}

void prepareDirector() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    // As on the desktop: a page of any shape shows the whole design between bars, every button in reach.
    director->setFramePolicy(engine::ResolutionPolicy::ShowAll);
    engine::HttpClient::getInstance().attachToDirector();
}

}  // namespace

void WebProgram::start(ApplicationFactory factory) {
    // Lives as long as the page: the loop below never returns to main().
    auto* program = new WebProgram(std::move(factory));
    BrowserStorage::mount();
    emscripten_set_main_loop_arg(&WebProgram::frame, program, 0, 0);
}

WebProgram::WebProgram(ApplicationFactory factory) : m_factory(std::move(factory)) {}

void WebProgram::frame(void* program) {
    static_cast<WebProgram*>(program)->step();
}

void WebProgram::step() {
    if (!m_launched) {
        if (!BrowserStorage::isLoaded()) return;
        m_launched = true;
        if (!launch()) return;
    }
    followPageSize();
    // A browser test runs the frames itself, and with them the events (WebProbe).
    if (WebProbe::framesRunByTest()) return;
    m_window->pollEvents(*m_application, true);
    if (m_application->isLoopEnding() || engine::Director::getInstance()->isEnding()) {
        stop("the game has ended");
        return;
    }
    runDueFrames();
    BrowserStorage::syncIfChanged();
}

bool WebProgram::launch() {
    if (!engine::ApplicationWindow::startSystem(true)) {
        stop("the page cannot draw");
        return false;
    }
    engine::WindowPlacement placement;
    placement.width = quillmoor_page_width();
    placement.height = quillmoor_page_height();
    m_window = engine::ApplicationWindow::open(placement);
    if (!m_window) {
        stop("the page cannot draw");
        return false;
    }
    m_pageWidth = placement.width;
    m_pageHeight = placement.height;
    m_window->renderer().setBarColor(kBarColor);
    prepareDirector();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({kAssetDir});
    files.setWritablePath(BrowserStorage::kDataDir);
    files.setFlushListener([](const std::string&) { BrowserStorage::markChanged(); });
    engine::Renderer* renderer = &m_window->renderer();
    engine::Director::getInstance()->setRenderCallback(
        [renderer](engine::Scene& scene) { renderer->renderFrame(scene); });

    WebProbe::applyPageSeams();
    WebProbe::attach(*m_window);
    engine::ApplicationOptions options;
    options.dataDir = BrowserStorage::kDataDir;
    options.assetDir = kAssetDir;
    options.infoUrl = build_settings::kInfoUrl;
    // Links go to a browser tab; the activity stand-in keeps that opener through its install at launch.
    platform::DesktopActivity::getInstance().setUrlSpawner(openInBrowser);
    m_application = m_factory();
    m_application->setOptions(options);
    if (!m_application->applicationDidFinishLaunching()) {
        stop("the game did not start");
        return false;
    }
    m_nextFrameAt = emscripten_get_now() / 1000.0;
    return true;
}

// The page fills the browser's viewport; the window (and the canvas behind it, at the device pixel
// ratio) follows every change of its size or orientation.
void WebProgram::followPageSize() {
    const int width = quillmoor_page_width();
    const int height = quillmoor_page_height();
    if (width == m_pageWidth && height == m_pageHeight) return;
    m_pageWidth = width;
    m_pageHeight = height;
    m_window->resize(width, height);
}

void WebProgram::runDueFrames() {
    engine::Director* director = engine::Director::getInstance();
    const double now = emscripten_get_now() / 1000.0;
    int frames = 0;
    while (m_nextFrameAt <= now && frames < kMostFramesPerCall) {
        director->stepFrame();
        m_nextFrameAt += kFrameInterval;
        ++frames;
    }
    if (m_nextFrameAt <= now) m_nextFrameAt = now + kFrameInterval;
}

void WebProgram::stop(const char* reason) {
    engine::logf("web: %s", reason);
    BrowserStorage::syncIfChanged();
    emscripten_cancel_main_loop();
    quillmoor_game_stopped(reason);
}
