#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scheduler;

// How the design area is fitted into the frame. NoBorder: one uniform scale that fills the whole frame;
// what overflows is cropped (the visible area is then a centred part of the design area). ShowAll: one
// uniform scale that shows the whole design area, centred, with bars on two sides when the shapes differ.
enum class ResolutionPolicy { NoBorder, ShowAll, ExactFit };

// Runs the frame loop: one running scene, the scheduler, actions, input dispatch and the hook that
// renders a frame. The one instance lives for the process.
//
// Scene changes are never made in the middle of a dispatch: replaceScene() records the next scene and
// it takes effect at the next safe point (after the frame's updates, before rendering; or when the
// input entry point that asked for it returns).
class Director {
  public:
    static Director* getInstance();

    // --- scenes ---
    // Starts the first scene at once (or replaces, when one is running).
    void runWithScene(Scene* scene);
    // Pass a transition (TransitionFade::create(0.5f, next)) to change inside a fade.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }
    // The screen the player is being brought to: while a transition runs its incoming scene, else the
    // running scene. nullptr before the first scene.
    Scene* getCurrentScene() const;
    bool isInTransition() const;
    // Applies a pending scene change now; called by the loop and the input entry points.
    void applyPendingScene();
    bool hasPendingScene() const { return m_nextScene != nullptr; }

    // --- frame loop ---
    // One frame: pre-frame hooks, actions and timers advanced by dt, pending scene change, render,
    // autorelease pool drained. Does nothing but drain the pool while the animation is stopped.
    void mainLoop(float dt);
    // One frame of exactly the animation interval (headless runs and tests).
    void stepFrame();
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    // Actions and timers advance by the frame time times this factor (1 by default, kept above 0), so a
    // screen can play its animations faster without a frame more or less of game logic per step.
    void setTimeScale(double scale);
    double getTimeScale() const { return m_timeScale; }
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Asks the main loop to end; the desktop loop stops once isEnding() is true.
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }
    uint64_t getTotalFrames() const { return m_totalFrames; }
    // True while mainLoop() runs a frame.
    bool isInFrame() const { return m_inFrame; }
    // Game time advanced so far, in seconds.
    double getElapsedTime() const { return m_elapsedTime; }

    // Draws the running scene; installed by the media layer. Without one, frames are not drawn.
    using RenderCallback = std::function<void(Scene& scene)>;
    void setRenderCallback(RenderCallback callback) { m_renderCallback = std::move(callback); }
    // Runs at the start of every frame, before the scheduler (the HTTP client drains its queue here).
    // Returns an id for removePreFrameHook. Hooks added while hooks run start next frame.
    int addPreFrameHook(std::function<void()> hook);
    void removePreFrameHook(int id);

    // --- view ---
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The owner of the frame may fit the design its own way whatever the game asks for: a desktop window
    // of any shape shows the whole design (ShowAll) where a phone fills its screen. Kept until cleared
    // (nullopt) or reset(); the design-resolution call keeps its own policy for when none is set.
    void setFramePolicy(std::optional<ResolutionPolicy> policy);
    ResolutionPolicy getEffectivePolicy() const { return m_framePolicy.value_or(m_policy); }
    // The window (or screen) size in pixels.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    // The design size (768 x 1024 in this game).
    const Size& getWinSize() const { return m_designSize; }
    // The part of the design area that is on screen, and its bottom-left corner in design points.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Pixels per design point on each axis (equal under NoBorder and ShowAll).
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // A frame pixel (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 convertFrameToDesign(const Vec2& framePoint) const;
    Vec2 convertDesignToFrame(const Vec2& designPoint) const;
    // The design area's box in frame pixels (origin top-left, y down); larger than the frame under
    // NoBorder, inside it under ShowAll.
    Rect getDesignAreaInFrame() const;
    // A frame pixel to design points when it falls on the design area; nothing on the bars around it.
    std::optional<Vec2> convertFrameToDesignArea(const Vec2& framePoint) const;

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

    // Back to a fresh start for tests: the running scene exits and is released, timers, actions and
    // listeners are dropped, hooks removed, the view and the frame interval reset, the pool drained.
    void reset();

  private:
    Director();
    void updateViewScale();
    void runPreFrameHooks();
    void setNextScene();

    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    EventDispatcher* m_eventDispatcher;

    double m_animationInterval = 1.0 / 60.0;
    double m_timeScale = 1.0;
    bool m_animating = true;
    bool m_ending = false;
    bool m_inFrame = false;
    uint64_t m_totalFrames = 0;
    double m_elapsedTime = 0.0;
    RenderCallback m_renderCallback;

    struct PreFrameHook {
        int id;
        std::function<void()> hook;
    };
    std::vector<PreFrameHook> m_preFrameHooks;
    int m_nextHookId = 1;

    Size m_designSize{768.0f, 1024.0f};
    Size m_frameSize{768.0f, 1024.0f};
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    std::optional<ResolutionPolicy> m_framePolicy;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

}  // namespace engine
