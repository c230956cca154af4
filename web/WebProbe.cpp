#include "web/WebProbe.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/media/Application.h"
#include "engine/media/ApplicationWindow.h"
#include "engine/media/Driver.h"
#include "engine/media/Renderer.h"
#include "engine/media/TextLayout.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"
#include "web/BrowserStorage.h"

namespace {

engine::ApplicationWindow* g_window = nullptr;
bool g_framesByTest = false;

// The answer a query hands back to JavaScript, valid until the next query.
const char* answer(std::string text) {
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}

engine::Driver& driver() {
    static engine::Driver instance;
    return instance;
}

// clang-format off
EM_JS(char*, quillmoor_page_parameter, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    const length = lengthBytesUTF8(value) + 1;
    const text = _malloc(length);
    stringToUTF8(value, text, length);
    return text;
});
// clang-format on

}  // namespace

std::optional<std::string> WebProbe::pageParameter(const char* name) {
    char* value = quillmoor_page_parameter(name);
    if (value == nullptr) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

bool WebProbe::applyPageSeams() {
    if (const auto seed = pageParameter("seed")) {
        platform::Random::setSource(std::make_shared<platform::SeededRandom>(
            static_cast<std::uint32_t>(std::strtoul(seed->c_str(), nullptr, 10))));
    }
    if (const auto clock = pageParameter("clock")) {
        platform::Clock::set(static_cast<std::uint32_t>(std::strtoul(clock->c_str(), nullptr, 10)));
    }
    g_framesByTest = pageParameter("frames") == "manual";
    return g_framesByTest;
}

void WebProbe::attach(engine::ApplicationWindow& window) {
    g_window = &window;
}

bool WebProbe::framesRunByTest() {
    return g_framesByTest;
}

extern "C" {

// The running screen's class name ("TitleScene"); "" before the first one.
EMSCRIPTEN_KEEPALIVE const char* quillmoor_screen() {
    return answer(engine::Director::getInstance()->getRunningScene() ? driver().screenName() : "");
}

// The centre of the first visible node of that name in page (CSS) pixels, origin top left, as
// "x y"; "" when no such node is visible or a fade holds the input.
EMSCRIPTEN_KEEPALIVE const char* quillmoor_locate(const char* name) {
    const engine::Node* node = driver().find(name);
    if (node == nullptr || g_window == nullptr) return answer("");
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 frame = director->convertDesignToFrame(engine::Driver::centreOf(node));
    const double pixelsPerPoint = g_window->pixelsPerPoint();
    return answer(std::to_string(frame.x / pixelsPerPoint) + " " + std::to_string(frame.y / pixelsPerPoint));
}

EMSCRIPTEN_KEEPALIVE int quillmoor_is_visible(const char* name) {
    return driver().find(name) != nullptr ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* quillmoor_text(const char* name) {
    return answer(engine::Driver::text(driver().findAny(name)));
}

// True while a fade between screens holds the input, as a patient finger waits for.
EMSCRIPTEN_KEEPALIVE int quillmoor_input_held() {
    return engine::Director::getInstance()->isInTransition() ? 1 : 0;
}

// With "?frames=manual": handles the events waiting (the test's touches), then runs that many frames.
EMSCRIPTEN_KEEPALIVE void quillmoor_advance(int frames) {
    if (!g_framesByTest || g_window == nullptr) return;
    if (auto* application = engine::Application::getInstance()) g_window->pollEvents(*application, true);
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame();
    BrowserStorage::syncIfChanged();
}

// Draws the running scene as it stands now, for a screenshot taken between frames (the desktop's script
// draws its screenshots the same way).
EMSCRIPTEN_KEEPALIVE void quillmoor_draw() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene != nullptr && g_window != nullptr) g_window->renderer().renderFrame(*scene);
}

// The lines TextLayout makes of text at a width, with full-width characters 10 points wide and ASCII 5 (the
// measure of the line-break tables the desktop tests), joined by "\n": the browser build's ICU and data
// must split every text as the desktop's do.
EMSCRIPTEN_KEEPALIVE const char* quillmoor_break_lines(const char* text, float width) {
    const std::u32string codepoints = engine::TextLayout::decodeUtf8(text);
    const auto tenPoints = [](char32_t c) { return c < 0x80 ? 5.0f : 10.0f; };
    std::string joined;
    bool first = true;
    for (const engine::TextLayout::Line& line :
         engine::TextLayout::breakLines(codepoints, tenPoints, width)) {
        if (!first) joined += "\n";
        first = false;
        joined += engine::TextLayout::encodeUtf8(
            std::u32string_view(codepoints).substr(line.begin, line.end - line.begin));
    }
    return answer(joined);
}

EMSCRIPTEN_KEEPALIVE int quillmoor_saved_copies() {
    return BrowserStorage::completedSyncs();
}

}  // extern "C"
