#include "engine/media/ApplicationWindow.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/media/Application.h"
#include "engine/media/DesktopInput.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/Renderer.h"

namespace engine {
namespace {
// The desktop mouse is one finger; the script driver uses another id so the two never mix.
constexpr int kMouseTouchId = 0;
constexpr float kDesignWidth = 768.0f;
constexpr float kDesignHeight = 1024.0f;
}  // namespace

bool ApplicationWindow::startSystem(bool video) {
    if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) != 0) {
        logf("window: SDL cannot start: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool ApplicationWindow::drawsNowhere() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && *chosen != '\0') return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

void ApplicationWindow::stopSystem() {
    SDL_Quit();
}

std::unique_ptr<ApplicationWindow> ApplicationWindow::open(double scale, bool fullscreen) {
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = static_cast<int>(std::lround(kDesignWidth * scale));
    const int height = static_cast<int>(std::lround(kDesignHeight * scale));
    SDL_Window* window =
        SDL_CreateWindow("Quillmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        logf("window: cannot open: %s", SDL_GetError());
        return nullptr;
    }
    auto renderer = Renderer::createForWindow(window);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<ApplicationWindow> result(new ApplicationWindow(window, std::move(renderer)));
    result->updateFrameSize();
    KeyFocus::install();
    return result;
}

ApplicationWindow::ApplicationWindow(SDL_Window* window, std::unique_ptr<Renderer> renderer)
    : m_window(window),
      m_renderer(std::move(renderer)),
      m_input(std::make_unique<DesktopInput>([this](int x, int y) { return designPointOf(x, y); })) {}

ApplicationWindow::~ApplicationWindow() {
    m_input.reset();
    m_renderer.reset();
    SDL_DestroyWindow(m_window);
}

void ApplicationWindow::updateFrameSize() {
    const int width = m_renderer->getOutputWidth();
    const int height = m_renderer->getOutputHeight();
    if (width > 0 && height > 0) {
        Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    }
}

void ApplicationWindow::pollEvents(Application& application, bool acceptInput) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, application, acceptInput);
}

void ApplicationWindow::handle(const SDL_Event& event, Application& application, bool acceptInput) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            application.quit();
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    application.quit();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (m_mouseDown) dispatcher->touchesCancelled(kMouseTouchId, 0, 0);
                    m_mouseDown = false;
                    application.enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    application.enterForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateFrameSize();
                    break;
                default:
                    break;
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            if (acceptInput && !application.isInBackground()) mouseToTouch(event);
            return;
        case SDL_KEYUP:
        case SDL_KEYDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_MOUSEWHEEL:
            if (!acceptInput || application.isInBackground()) return;
            if (!m_input->handle(event, *dispatcher)) return;
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            m_input->handle(event, *dispatcher);
            return;
        default:
            return;
    }
    Director::getInstance()->applyPendingScene();
}

Vec2 ApplicationWindow::designPointOf(int x, int y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return Vec2(-1, -1);
    // Mouse positions are in window points; the director maps output pixels.
    const float toPixelsX =
        static_cast<float>(m_renderer->getOutputWidth()) / static_cast<float>(windowWidth);
    const float toPixelsY =
        static_cast<float>(m_renderer->getOutputHeight()) / static_cast<float>(windowHeight);
    return Director::getInstance()->convertFrameToDesign(
        Vec2(static_cast<float>(x) * toPixelsX, static_cast<float>(y) * toPixelsY));
}

void ApplicationWindow::mouseToTouch(const SDL_Event& event) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    int x = 0;
    int y = 0;
    if (event.type == SDL_MOUSEMOTION) {
        x = event.motion.x;
        y = event.motion.y;
    } else {
        if (event.button.button != SDL_BUTTON_LEFT) return;
        x = event.button.x;
        y = event.button.y;
    }
    Director* director = Director::getInstance();
    const Vec2 design = designPointOf(x, y);
    EventDispatcher* dispatcher = director->getEventDispatcher();
    if (event.type == SDL_MOUSEBUTTONDOWN && !m_mouseDown) {
        m_mouseDown = true;
        // Keeps the release coming to us when the finger leaves the window while pressed.
        SDL_CaptureMouse(SDL_TRUE);
        dispatcher->touchesBegan(kMouseTouchId, design.x, design.y);
    } else if (event.type == SDL_MOUSEMOTION && m_mouseDown) {
        dispatcher->touchesMoved(kMouseTouchId, design.x, design.y);
    } else if (event.type == SDL_MOUSEBUTTONUP && m_mouseDown) {
        m_mouseDown = false;
        SDL_CaptureMouse(SDL_FALSE);
        dispatcher->touchesEnded(kMouseTouchId, design.x, design.y);
    } else {
        return;
    }
    director->applyPendingScene();
}

void ApplicationWindow::pace(double interval) {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const auto step = static_cast<std::uint64_t>(interval * static_cast<double>(frequency));
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // After a long stall (a debugger, a slow frame) start counting afresh instead of racing to catch up.
    if (m_nextFrameAt == 0 || now > m_nextFrameAt + step * 4) m_nextFrameAt = now;
    m_nextFrameAt += step;
    while (true) {
        const std::uint64_t current = SDL_GetPerformanceCounter();
        if (current >= m_nextFrameAt) return;
        const std::uint64_t leftMs = (m_nextFrameAt - current) * 1000 / frequency;
        SDL_Delay(leftMs > 1 ? static_cast<Uint32>(leftMs - 1) : 0);
    }
}

}  // namespace engine
