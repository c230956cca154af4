/*
 * Feeds synthetic SDL events to the application window and checks what reaches the game. The
 * fixture opens a window at half the design size and attaches touch and keyboard listeners that
 * write to m_touches and m_keys, while RecordingApplication notes the lifecycle callbacks. Tests
 * push events into SDL's queue, call poll() to have the window process them, and then compare the
 * recorded lists. Nothing counts as delivered before that poll, so expectations come after it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/media/Application.h"
#include "engine/media/ApplicationWindow.h"
#include "engine/media/DesktopInput.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/Renderer.h"
#include "engine/media/ScrollView.h"

namespace {

// Notes each lifecycle callback as a string, in order, so that a test can check both the sequence
// and that none came twice.
class RecordingApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    void applicationWillQuit() override { events.push_back("save and quit"); }
    std::vector<std::string> events;
};

// The window under SDL's dummy video driver, fed with synthetic events as the desktop would send them.
class ApplicationWindowTest : public ::testing::Test {
  protected:
    // Brings up video, director and window in that order, then a scene whose listeners record what
    // arrives. The 384 by 512 window is exactly half the design, so one window pixel is two design
    // points.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        director()->reset();
        director()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
        engine::WindowPlacement placement;
        placement.width = 384;
        placement.height = 512;
        m_window = engine::ApplicationWindow::open(placement);
        ASSERT_NE(m_window, nullptr);

        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            record("began", t);
            // Claims the touch, so that its later moves and its end are recorded too.
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) { record("moved", t); };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) { record("ended", t); };
        // Stores no position, unlike the other three phases.
        touches->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
            m_touches.push_back("cancelled");
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keys = engine::EventListenerKeyboard::create();
        // Records releases only, so a full press and release leaves one entry.
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            m_keys.push_back(static_cast<int>(code));
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        director()->runWithScene(scene);
        // Opening a window queues SDL events of its own. They are dropped here so that the first
        // poll sees only what the test pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Runs in the reverse of the set-up: the scene and its listeners go first, then the pooled
    // objects, then the window, which has to be destroyed before SDL's video subsystem shuts down.
    void TearDown() override {
        director()->reset();
        engine::AutoreleasePool::getInstance().clear();
        m_window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Cuts the design coordinates to whole numbers, giving entries such as "began 384,512".
    void record(const char* phase, const engine::Touch* t) {
        m_touches.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(t->getLocation().x)) +
                            "," + std::to_string(static_cast<int>(t->getLocation().y)));
    }

    Uint32 windowId() const { return SDL_GetWindowID(m_window->sdlWindow()); }

    // Takes window coordinates, with y growing downwards from the top. SDL_Event is a union, so
    // motion and button events must fill different members. The motion's button state stays 0, so
    // a drag has to be recognised from the press that came before it.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = windowId();
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = windowId();
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }

    // Fills in the key symbol, the modifiers and the repeat flag; the scancode stays 0, so these
    // tests cover mapping by symbol only.
    void key(Uint32 type, SDL_Keycode code, Uint16 modifiers = KMOD_NONE, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.type = type;
        event.key.windowID = windowId();
        event.key.keysym.sym = code;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }

    // Only queues the notice. The real window is not minimised, restored or closed by it.
    void windowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId();
        event.window.event = what;
        SDL_PushEvent(&event);
    }

    // Passing false stands for a script driving the game: player input is dropped, while closing
    // the window and toggling fullscreen still work.
    void poll(bool acceptInput = true) { m_window->pollEvents(m_app, acceptInput); }

    RecordingApplication m_app;
    // Owned here but released in TearDown, before the video subsystem goes.
    std::unique_ptr<engine::ApplicationWindow> m_window;
    std::vector<std::string> m_touches;
    // Key codes as plain integers, which GoogleTest can print when a comparison fails.
    std::vector<int> m_keys;
};

TEST_F(ApplicationWindowTest, OpensATitledResizableWindowAtTheScale) {
    SDL_Window* window = m_window->sdlWindow();
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Quillmoor");
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 384);
    EXPECT_EQ(h, 512);
    // The director must learn the window's size from open() itself; no resize event is polled
    // here.
    EXPECT_EQ(director()->getFrameSize(), engine::Size(384, 512));
}

TEST_F(ApplicationWindowTest, TheLeftMouseButtonIsTheFingerInDesignPoints) {
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button down: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 192, 256);
    // Design y grows upwards, so it is flipped and then doubled: window y 128 becomes (512 - 128)
    // * 2 = 768, and x 192 becomes 384. The release at 0,512 is the bottom left corner, 0,0.
    mouse(SDL_MOUSEMOTION, 192, 128);
    mouse(SDL_MOUSEBUTTONUP, 0, 512);
    mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);
    poll();
    EXPECT_EQ(m_touches, (std::vector<std::string>{"began 384,512", "moved 384,768", "ended 0,0"}));
}

TEST_F(ApplicationWindowTest, NoBorderCropsAWideWindowAndTheMouseFollows) {
    SDL_SetWindowSize(m_window->sdlWindow(), 800, 512);
    // Called directly, so the new size applies without a poll.
    m_window->updateFrameSize();
    EXPECT_EQ(director()->getFrameSize(), engine::Size(800, 512));
    // 800 / 768 is the larger scale: the design fills the width and overflows above and below.
    EXPECT_FLOAT_EQ(director()->getScaleX(), 800.0f / 768.0f);
    // The window's centre stays the design's centre, 384,512. At the left edge x is 0, because the
    // design fills the width and is cropped only above and below.
    mouse(SDL_MOUSEBUTTONDOWN, 400, 256);
    mouse(SDL_MOUSEBUTTONUP, 0, 256);
    poll();
    EXPECT_EQ(m_touches, (std::vector<std::string>{"began 384,512", "ended 0,512"}));
}

TEST_F(ApplicationWindowTest, DesktopKeysReachTheListenersAsTheGameNamesThem) {
    struct Case {
        SDL_Keycode sdl;
        Uint16 modifiers;
        int code;  // 0: not delivered
    };
    // Alt+Enter and F11 each toggle fullscreen, so the two rows cancel out and the window is back
    // to its windowed size at the end.
    const Case cases[] = {
        {SDLK_ESCAPE, 0, static_cast<int>(engine::KeyCode::Escape)},
        {SDLK_BACKSPACE, 0, static_cast<int>(engine::KeyCode::Escape)},
        {SDLK_AC_BACK, 0, static_cast<int>(engine::KeyCode::Back)},
        {SDLK_RETURN, 0, static_cast<int>(engine::KeyCode::Enter)},
        {SDLK_KP_ENTER, 0, static_cast<int>(engine::KeyCode::Enter)},
        {SDLK_RETURN, KMOD_LALT, 0},  // the window's fullscreen toggle, not a button press
        {SDLK_SPACE, 0, static_cast<int>(engine::KeyCode::Space)},
        {SDLK_F11, 0, 0},  // the window's too: it toggles fullscreen itself
        {SDLK_a, 0, 0},
    };
    for (const Case& c : cases) {
        // The window lives through all the cases, so the previous key must be cleared before the
        // next one.
        m_keys.clear();
        key(SDL_KEYDOWN, c.sdl, c.modifiers);
        key(SDL_KEYUP, c.sdl, c.modifiers);
        poll();
        EXPECT_EQ(m_keys, c.code == 0 ? std::vector<int>{} : std::vector<int>{c.code})
            << SDL_GetKeyName(c.sdl);
    }
}

TEST_F(ApplicationWindowTest, AKeyHeldDownIsOnePressNotARepeatingOne) {
    int presses = 0;
    auto* counter = engine::EventListenerKeyboard::create();
    counter->onKeyPressed = [&presses](engine::KeyCode, engine::Event*) { ++presses; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(counter, 1);
    key(SDL_KEYDOWN, SDLK_SPACE);
    // Two repeats as a held key sends them, between the one real press and its release.
    key(SDL_KEYDOWN, SDLK_SPACE, 0, true);
    key(SDL_KEYDOWN, SDLK_SPACE, 0, true);
    key(SDL_KEYUP, SDLK_SPACE);
    poll();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(m_keys, std::vector<int>{static_cast<int>(engine::KeyCode::Space)});
}

TEST_F(ApplicationWindowTest, AGameControllersDpadAAndBAreTheArrowsEnterAndEscape) {
    // The directions are checked on the mapping function alone; A, B and X go through the event
    // queue.
    EXPECT_EQ(engine::DesktopInput::controllerKeyFor(SDL_CONTROLLER_BUTTON_DPAD_UP),
              engine::KeyCode::UpArrow);
    EXPECT_EQ(engine::DesktopInput::controllerKeyFor(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
              engine::KeyCode::DownArrow);
    EXPECT_EQ(engine::DesktopInput::controllerKeyFor(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
              engine::KeyCode::LeftArrow);
    EXPECT_EQ(engine::DesktopInput::controllerKeyFor(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
              engine::KeyCode::RightArrow);
    for (Uint8 button :
         {Uint8{SDL_CONTROLLER_BUTTON_A}, Uint8{SDL_CONTROLLER_BUTTON_B}, Uint8{SDL_CONTROLLER_BUTTON_X}}) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.button = button;
        SDL_PushEvent(&event);
        // The same event serves for the release, with its button still set. That works because
        // SDL_PushEvent copies the event into the queue.
        event.type = SDL_CONTROLLERBUTTONUP;
        SDL_PushEvent(&event);
    }
    poll();
    // X has no key assigned and leaves no entry.
    EXPECT_EQ(m_keys, (std::vector<int>{static_cast<int>(engine::KeyCode::Enter),
                                        static_cast<int>(engine::KeyCode::Escape)}));
}

TEST_F(ApplicationWindowTest, TheWheelScrollsTheListUnderThePointer) {
    // A list over the lower half of the design; the window is half the design's size.
    engine::ScrollView* list = engine::ScrollView::create();
    list->setContentSize(engine::Size(768, 512));
    // The content is 2000 high in a view of 512, which leaves 1488 points to scroll, enough for
    // the steps below.
    list->setInnerContainerSize(engine::Size(768, 2000));
    director()->getRunningScene()->addChild(list, 1);
    const float top = list->getInnerContainerPosition().y;
    auto wheel = [this](int x, int y, float notches, Uint32 direction) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = windowId();
        // The whole-number field cuts -1.5 to -1, while preciseY keeps the fraction. The expected
        // shift of 1.5 steps holds only if the precise value is used.
        event.wheel.y = static_cast<Sint32>(notches);
        event.wheel.preciseY = notches;
        event.wheel.direction = direction;
        event.wheel.mouseX = x;
        event.wheel.mouseY = y;
        SDL_PushEvent(&event);
    };
    // Window y 400 is design y (512 - 400) * 2 = 224, inside the list, which ends at 512. A turn
    // of -1.5 moves the content up by 1.5 steps.
    wheel(192, 400, -1.5f, SDL_MOUSEWHEEL_NORMAL);  // the lower half, towards the player
    poll();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top + 1.5f * engine::KeyFocus::kWheelStep);
    wheel(192, 400, -1, SDL_MOUSEWHEEL_FLIPPED);  // a "natural" setting: the same turn means up
    wheel(192, 100, -3, SDL_MOUSEWHEEL_NORMAL);   // over the upper half: no list there
    poll();
    // The flipped turn takes one step back, from 1.5 to 0.5. The last turn is at design y (512 -
    // 100) * 2 = 824, above the list, and changes nothing.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top + 0.5f * engine::KeyFocus::kWheelStep);
}

// A minimise in the middle of a press cancels the touch, so the game is not left with a finger
// that never lifts. The second restore must not report another return.
TEST_F(ApplicationWindowTest, MinimisingLeavesAndRestoringReturns) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    mouse(SDL_MOUSEBUTTONUP, 100, 100);  // away from the screen: ignored
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    poll();
    EXPECT_EQ(m_app.events, (std::vector<std::string>{"background", "foreground"}));
    // Fatal because the next line reads the second entry; the first is the press itself.
    ASSERT_EQ(m_touches.size(), 2u);
    EXPECT_EQ(m_touches[1], "cancelled");
}

TEST_F(ApplicationWindowTest, ClosingTheWindowSavesAndQuits) {
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    poll();
    EXPECT_EQ(m_app.events, std::vector<std::string>{"save and quit"});
    EXPECT_TRUE(m_app.isLoopEnding());
    SDL_Event quit{};
    // A second way of ending, sent after the close has already been handled.
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    poll();
    // Saved once, however many ways the window says goodbye.
    EXPECT_EQ(m_app.events.size(), 1u);
}

// Only the player's input is held back: the close request in the same poll must still end the
// loop.
TEST_F(ApplicationWindowTest, WhileAScriptDrivesTheMouseAndKeysAreIgnored) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    key(SDL_KEYUP, SDLK_ESCAPE);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    poll(false);
    EXPECT_TRUE(m_touches.empty());
    EXPECT_TRUE(m_keys.empty());
    EXPECT_TRUE(m_app.isLoopEnding());
}

// The desktop's fit: the whole design in the middle of a wide window, bars left and right. A press on a
// bar touches nothing; one on the design maps through the same transform as the drawing.
TEST_F(ApplicationWindowTest, UnderTheDesktopFitAPressOnTheBarsTouchesNothing) {
    // Replaces the NoBorder policy chosen in SetUp; updateFrameSize below then works with the new
    // policy and the new size.
    director()->setFramePolicy(engine::ResolutionPolicy::ShowAll);
    SDL_SetWindowSize(m_window->sdlWindow(), 800, 512);
    m_window->updateFrameSize();
    // 512 / 1024 is the smaller scale: the design is 384 wide, 208 from either edge.
    EXPECT_FLOAT_EQ(director()->getScaleX(), 0.5f);
    // x 100 lies left of the design's edge at 208, so neither this press nor its release is
    // recorded.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 256);
    mouse(SDL_MOUSEBUTTONUP, 100, 256);
    mouse(SDL_MOUSEBUTTONDOWN, 400, 256);
    // (700 - 208) / 0.5 = 984, beyond the design's width of 768: positions outside are passed on
    // as they are, not clamped.
    mouse(SDL_MOUSEMOTION, 700, 256);
    mouse(SDL_MOUSEBUTTONUP, 700, 256);
    poll();
    // A finger that went down on the design may leave it: the move and the release still reach the game.
    EXPECT_EQ(m_touches, (std::vector<std::string>{"began 384,512", "moved 984,512", "ended 984,512"}));
}

// Losing the focus pauses the game as the phone's background does, once however the window goes away
// (a minimise takes the focus too), and it comes back once, when it is both restored and in front.
TEST_F(ApplicationWindowTest, LosingTheFocusLeavesTheScreenOnceAndGettingItBackReturns) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The window is visible again but the focus is still elsewhere, so this alone must not bring
    // the game back.
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    poll();
    EXPECT_EQ(m_app.events, std::vector<std::string>{"background"}) << "restored but not yet in front";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // A repeated gain adds no second "foreground".
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    poll();
    EXPECT_EQ(m_app.events, (std::vector<std::string>{"background", "foreground"}));

    // A script plays on in a window that is not in front.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // With input off, the loss of focus is not reported, so the count stays at the two events
    // above.
    poll(false);
    EXPECT_EQ(m_app.events.size(), 2u);
}

// F11 and Alt+Enter belong to the window: they toggle desktop fullscreen, even while a script plays, and
// never reach the game; the windowed size is kept for the way back.
TEST_F(ApplicationWindowTest, F11AndAltEnterToggleFullscreenAndKeepTheWindowedSize) {
    key(SDL_KEYDOWN, SDLK_F11);
    // The release is sent as well, because a toggle on both press and release would end where it
    // began.
    key(SDL_KEYUP, SDLK_F11);
    poll(false);
    EXPECT_TRUE(m_window->isFullscreen());
    EXPECT_TRUE(m_window->placement().fullscreen);
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    poll();
    EXPECT_FALSE(m_window->isFullscreen());
    // Leaving fullscreen has to give back the size from before it, not that of the screen.
    const engine::WindowPlacement placement = m_window->placement();
    EXPECT_EQ(placement.width, 384);
    EXPECT_EQ(placement.height, 512);
    EXPECT_FALSE(placement.fullscreen);
    EXPECT_TRUE(m_keys.empty());
}

TEST_F(ApplicationWindowTest, TheWindowIsHighDpiAndShowsTheIcon) {
    EXPECT_TRUE(SDL_GetWindowFlags(m_window->sdlWindow()) & SDL_WINDOW_ALLOW_HIGHDPI);
    // The icon comes from the build directory, so the built assets must be there. A path that
    // cannot be loaded makes setIcon return false, as the next line expects.
    EXPECT_TRUE(m_window->setIcon(std::string(QUILLMOOR_BINARY_DIR) + "/assets/icons/quillmoor-64.png"));
    EXPECT_FALSE(m_window->setIcon("/no/such/icon.png"));
}

}  // namespace
