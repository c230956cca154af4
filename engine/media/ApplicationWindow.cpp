#include "engine/media/ApplicationWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/media/Application.h"
#include "engine/media/DesktopInput.h"
#include "engine/media/FocusMarker.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/Renderer.h"

namespace engine {
namespace {
// The desktop mouse is one finger; the script driver uses another id so the two never mix.
constexpr int kMouseTouchId = 0;
}  // namespace

bool ApplicationWindow::startSystem(bool video) {
    if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) != 0) {
        logf("window: SDL cannot start: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool ApplicationWindow::namesNoDisplay() {
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    return !named("SDL_VIDEODRIVER") && !named("DISPLAY") && !named("WAYLAND_DISPLAY");
}

bool ApplicationWindow::drawsNowhere() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && *chosen != '\0') return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

bool ApplicationWindow::showErrorMessage(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

void ApplicationWindow::stopSystem() {
    SDL_Quit();
}

namespace {

// A remembered position is used only while some display still shows the window's top-left corner
// area: a monitor that went away must not leave the window where nobody can see it.
bool onSomeDisplay(int x, int y) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        constexpr int kGrip = 32;
        if (x + kGrip > bounds.x && x < bounds.x + bounds.w - kGrip && y >= bounds.y &&
            y < bounds.y + bounds.h - kGrip)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<ApplicationWindow> ApplicationWindow::open(const WindowPlacement& placement) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (placement.maximised) flags |= SDL_WINDOW_MAXIMIZED;
    int x = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    if (placement.x && placement.y && onSomeDisplay(*placement.x, *placement.y)) {
        x = *placement.x;
        y = *placement.y;
    }
    SDL_Window* window = SDL_CreateWindow("Quillmoor", x, y, placement.width, placement.height, flags);
    if (window == nullptr) {
        logf("window: cannot open: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
    auto renderer = Renderer::createForWindow(window);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<ApplicationWindow> result(new ApplicationWindow(window, std::move(renderer)));
    result->m_windowed = placement;
    result->m_windowed.fullscreen = false;
    result->m_windowed.maximised = false;
    result->rememberWindowedPlacement();
    result->updateFrameSize();
    KeyFocus::install();
    logDebug("window: %dx%d points, drawable %dx%d pixels%s", placement.width, placement.height,
             result->m_renderer->getOutputWidth(), result->m_renderer->getOutputHeight(),
             placement.fullscreen ? ", fullscreen" : "");
    return result;
}

ApplicationWindow::ApplicationWindow(SDL_Window* window, std::unique_ptr<Renderer> renderer)
    : m_window(window),
      m_renderer(std::move(renderer)),
      m_input(std::make_unique<DesktopInput>([this](int x, int y) { return designPointOf(x, y); })) {}

ApplicationWindow::~ApplicationWindow() {
    if (m_handCursor != nullptr) SDL_FreeCursor(m_handCursor);
    if (m_arrowCursor != nullptr) SDL_FreeCursor(m_arrowCursor);
    m_input.reset();
    m_renderer.reset();
    SDL_DestroyWindow(m_window);
}

bool ApplicationWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void ApplicationWindow::setFullscreen(bool fullscreen) {
    if (fullscreen == isFullscreen()) return;
    if (fullscreen) rememberWindowedPlacement();
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logf("window: fullscreen not changed: %s", SDL_GetError());
        return;
    }
    // A window that started fullscreen has no windowed size of its own yet: back to the one kept.
    if (!fullscreen) {
        SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
        if (m_windowed.x && m_windowed.y) SDL_SetWindowPosition(m_window, *m_windowed.x, *m_windowed.y);
    }
    updateFrameSize();
}

// Only a plain window's geometry is worth keeping: fullscreen and maximised sizes are the display's.
void ApplicationWindow::rememberWindowedPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
    int width = 0, height = 0, x = 0, y = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    SDL_GetWindowPosition(m_window, &x, &y);
    // SDL reports where the inside of the window is, but a window is opened (and moved) by its frame,
    // the window manager's title bar and borders included: the frame's corner is kept, so the next start
    // opens the window exactly where this one is instead of a title bar lower.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, nullptr, nullptr) == 0) {
        x -= left;
        y -= top;
    }
    if (width > 0 && height > 0) {
        m_windowed.width = width;
        m_windowed.height = height;
    }
    m_windowed.x = x;
    m_windowed.y = y;
}

WindowPlacement ApplicationWindow::placement() const {
    WindowPlacement result = m_windowed;
    result.fullscreen = isFullscreen();
    result.maximised = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED) != 0;
    return result;
}

bool ApplicationWindow::setIcon(const std::string& picturePath) {
    SDL_Surface* icon = IMG_Load(picturePath.c_str());
    if (icon == nullptr) {
        logf("window: icon %s not read: %s", picturePath.c_str(), IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void ApplicationWindow::resize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
    updateFrameSize();
}

double ApplicationWindow::pixelsPerPoint() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (width <= 0) return 1.0;
    return static_cast<double>(m_renderer->getOutputWidth()) / width;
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
            handleWindowEvent(event, application, acceptInput);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            if (acceptInput && !application.isInBackground()) mouseToTouch(event);
            return;
        case SDL_KEYUP:
        case SDL_KEYDOWN:
            // F11 and Alt+Enter are the window's, even while a script plays; the game never sees them.
            if (handleWindowKey(event.key)) return;
            [[fallthrough]];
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

void ApplicationWindow::handleWindowEvent(const SDL_Event& event, Application& application,
                                          bool acceptInput) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            application.quit();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m_minimised = true;
            updateBackground(application);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            m_minimised = false;
            updateBackground(application);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A script plays on in a window that is not in front; only a player's game waits for them.
            if (!acceptInput) break;
            m_focusLost = true;
            updateBackground(application);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_focusLost = false;
            updateBackground(application);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            keepMinimumSize();
            rememberWindowedPlacement();
            updateFrameSize();
            redrawNow();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            hover(nullptr);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            redrawNow();
            break;
        case SDL_WINDOWEVENT_MOVED:
            rememberWindowedPlacement();
            break;
        default:
            break;
    }
}

// The minimum is a hint to the window manager, which some apply only to the player's own dragging: a
// window made smaller all the same (by a program, by another manager) grows back to it.
void ApplicationWindow::keepMinimumSize() {
    if ((SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) != 0) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (width >= kMinimumWidth && height >= kMinimumHeight) return;
    SDL_SetWindowSize(m_window, std::max(width, kMinimumWidth), std::max(height, kMinimumHeight));
}

// The pointer over a button: a light wash on it and the hand cursor, as links and buttons have on a desktop.
void ApplicationWindow::hover(Node* button) {
    if (FocusMarker* marker = FocusMarker::of(button != nullptr)) marker->setHovered(button);
    if (m_handCursor == nullptr) m_handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (m_arrowCursor == nullptr) m_arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_Cursor* wanted = button != nullptr ? m_handCursor : m_arrowCursor;
    if (wanted != nullptr && SDL_GetCursor() != wanted) SDL_SetCursor(wanted);
}

// What the window showed is gone (uncovered, resized): it is drawn again at once, also while the game is
// paused in the background and runs no frames.
void ApplicationWindow::redrawNow() {
    m_renderer->redrawNextFrame();
    if (Scene* scene = Director::getInstance()->getRunningScene()) m_renderer->renderFrameIfChanged(*scene);
}

// The application notifies the game only on a real change, so a minimise (which also takes the focus)
// and the restore that gives it back leave and return once: the save is reloaded once.
void ApplicationWindow::updateBackground(Application& application) {
    const bool away = m_minimised || m_focusLost;
    if (away == application.isInBackground()) return;
    if (away) {
        if (m_mouseDown) Director::getInstance()->getEventDispatcher()->touchesCancelled(kMouseTouchId, 0, 0);
        m_mouseDown = false;
        application.enterBackground();
    } else {
        application.enterForeground();
    }
}

bool ApplicationWindow::handleWindowKey(const SDL_KeyboardEvent& key) {
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool toggles = key.keysym.sym == SDLK_F11 ||
                         (alt && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER));
    if (!toggles) return false;
    // The press toggles (a held key does not repeat it); its release is swallowed too, so the game never
    // sees half of the chord.
    if (key.type == SDL_KEYDOWN && key.repeat == 0) toggleFullscreen();
    return true;
}

Vec2 ApplicationWindow::framePixelOf(int x, int y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return Vec2(-1, -1);
    // Mouse positions are in window points; the director maps output pixels.
    const float toPixelsX =
        static_cast<float>(m_renderer->getOutputWidth()) / static_cast<float>(windowWidth);
    const float toPixelsY =
        static_cast<float>(m_renderer->getOutputHeight()) / static_cast<float>(windowHeight);
    return Vec2(static_cast<float>(x) * toPixelsX, static_cast<float>(y) * toPixelsY);
}

Vec2 ApplicationWindow::designPointOf(int x, int y) const {
    return Director::getInstance()->convertFrameToDesign(framePixelOf(x, y));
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
    const Vec2 pixel = framePixelOf(x, y);
    const Vec2 design = director->convertFrameToDesign(pixel);
    EventDispatcher* dispatcher = director->getEventDispatcher();
    if (event.type == SDL_MOUSEBUTTONDOWN && !m_mouseDown) {
        // The bars around the design area are no part of the game: a press there touches nothing.
        if (!director->convertFrameToDesignArea(pixel)) return;
        m_mouseDown = true;
        // Keeps the release coming to us when the finger leaves the window while pressed.
        SDL_CaptureMouse(SDL_TRUE);
        dispatcher->touchesBegan(kMouseTouchId, design.x, design.y);
    } else if (event.type == SDL_MOUSEMOTION && !m_mouseDown) {
        hover(director->convertFrameToDesignArea(pixel) ? KeyFocus::buttonAt(design) : nullptr);
        return;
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
    // Sleeps the whole wait, rounded up to a millisecond: a frame may start up to a millisecond late, but
    // no core spins through the last one, which costs more than an idle frame itself.
    const std::uint64_t current = SDL_GetPerformanceCounter();
    if (current >= m_nextFrameAt) return;
    const std::uint64_t leftMs = ((m_nextFrameAt - current) * 1000 + frequency - 1) / frequency;
    SDL_Delay(static_cast<Uint32>(leftMs));
}

}  // namespace engine
