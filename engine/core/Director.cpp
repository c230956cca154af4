/*
 * Runs the game frame by frame, changes scenes at fixed points and converts between frame pixels
 * and design points. Scene requests are only stored in m_nextScene; applyPendingScene() carries
 * them out, called twice per frame from mainLoop() and by the event dispatcher after input that
 * arrives outside a frame. Setters for the sizes and policies end in updateViewScale(), whose two
 * scales the visible-area and conversion methods read. The setters refuse sizes that are not above
 * zero, so those methods divide without checking.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TransitionScene.h"

namespace engine {

namespace {
constexpr double kDefaultInterval = 1.0 / 60.0;
// reset() gives this to both the design and the frame size, and the header initialises both
// members with the same numbers; change them together.
const Size kDefaultDesignSize{768.0f, 1024.0f};
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released after main() returns still unregister through it.
    static Director* director = new Director();
    return director;
}

// The size members already hold their header defaults here, so the first scale comes out as 1 on
// both axes.
Director::Director()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_eventDispatcher(new EventDispatcher()) {
    updateViewScale();
}

// Without a running scene the new one is entered inside this call; otherwise the request waits
// like one from replaceScene().
void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        log("engine: runWithScene(nullptr) ignored");
        return;
    }
    m_nextScene = scene;
    if (!m_runningScene) applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log("engine: replaceScene(nullptr) ignored");
        return;
    }
    // The last request wins: one still pending is overwritten and does not get entered.
    m_nextScene = scene;
}

Scene* Director::getCurrentScene() const {
    // A pending scene counts before the running one, so right after replaceScene(next) this
    // already answers next, although its onEnter() has not run.
    Scene* scene = m_nextScene ? m_nextScene.get() : m_runningScene.get();
    if (scene == nullptr) return nullptr;
    if (TransitionScene* transition = scene->asTransition()) return transition->getInScene();
    return scene;
}

// Looks only at the running scene: a transition still pending, or one finished but not yet
// replaced, gives false.
bool Director::isInTransition() const {
    if (!m_runningScene) return false;
    TransitionScene* transition = m_runningScene->asTransition();
    return transition != nullptr && !transition->isFinished();
}

void Director::applyPendingScene() {
    if (!m_nextScene) return;
    setNextScene();
}

// Needs a pending scene, which applyPendingScene() checks; next is used below without a null test.
void Director::setNextScene() {
    // Emptied before any scene call-back runs, so a replaceScene() made from onExit() or onEnter()
    // stays stored as a new request for the next applyPendingScene().
    RefPtr<Scene> next = std::move(m_nextScene);
    m_nextScene = nullptr;
    // Keeps the outgoing scene alive through its exit calls and the overwriting of m_runningScene.
    RefPtr<Scene> old = m_runningScene;
    if (old == next) return;
    bool nextIsTransition = next->asTransition() != nullptr;
    // A transition keeps the outgoing scene running until it has faded out.
    if (old && !nextIsTransition) {
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
    }
    m_runningScene = next;
    // A scene that is already running is not entered twice, but it still gets
    // onEnterTransitionDidFinish() unless it is itself a transition.
    if (!next->isRunning()) next->onEnter();
    if (!nextIsTransition) next->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    if (m_animating) {
        // While this is set, EventDispatcher::finishDispatch() leaves scene changes to the two
        // calls below.
        m_inFrame = true;
        ++m_totalFrames;
        // Counts the unscaled dt: at time scale 2 a frame of 0.02 s moves actions and timers by
        // 0.04 s but this by 0.02 s.
        m_elapsedTime += dt;
        runPreFrameHooks();
        // Changes asked for between frames or by a hook land here, so the new scene is in place
        // for this frame's actions and timers.
        applyPendingScene();
        const auto scaled = static_cast<float>(dt * m_timeScale);
        m_actionManager->update(scaled);
        m_scheduler->update(scaled);
        // Changes asked for by an action or timer land here, so the render below draws the new
        // scene.
        applyPendingScene();
        if (m_runningScene && m_renderCallback) m_renderCallback(*m_runningScene);
        m_inFrame = false;
    }
    AutoreleasePool::getInstance().clear();
    // One write for the frame's lines, not one per line.
    flushConsoleLog();
}

void Director::stepFrame() {
    mainLoop(static_cast<float>(m_animationInterval));
}

void Director::setTimeScale(double scale) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(scale > 0.0)) {
        logf("engine: time scale %f ignored", scale);
        return;
    }
    m_timeScale = scale;
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        logf("engine: frame interval %f ignored", seconds);
        return;
    }
    m_animationInterval = seconds;
}

int Director::addPreFrameHook(std::function<void()> hook) {
    int id = m_nextHookId++;
    m_preFrameHooks.push_back({id, std::move(hook)});
    return id;
}

void Director::removePreFrameHook(int id) {
    std::erase_if(m_preFrameHooks, [id](const PreFrameHook& entry) { return entry.id == id; });
}

// Works from a copy of the ids because a hook may add or remove hooks and so move the vector's
// elements. With hooks 1, 2 and 3, if hook 1 removes 2 and adds 4, this frame runs 1 and 3, and 4
// starts next frame.
void Director::runPreFrameHooks() {
    std::vector<int> ids;
    ids.reserve(m_preFrameHooks.size());
    for (const PreFrameHook& entry : m_preFrameHooks) ids.push_back(entry.id);
    for (int id : ids) {
        auto found = std::find_if(m_preFrameHooks.begin(), m_preFrameHooks.end(),
                                  [id](const PreFrameHook& entry) { return entry.id == id; });
        if (found == m_preFrameHooks.end()) continue;  // removed by an earlier hook
        std::function<void()> hook = found->hook;      // the hook may remove itself
        hook();
    }
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.0f && height > 0.0f)) {
        logf("engine: design resolution %gx%g ignored", width, height);
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    updateViewScale();
}

void Director::setFramePolicy(std::optional<ResolutionPolicy> policy) {
    m_framePolicy = policy;
    updateViewScale();
}

void Director::setFrameSize(float width, float height) {
    if (!(width > 0.0f && height > 0.0f)) {
        logf("engine: frame size %gx%g ignored", width, height);
        return;
    }
    m_frameSize = Size(width, height);
    updateViewScale();
}

// Must run after every change of a size or policy. A 768x1024 design in a 1536x1024 frame gives
// ratios 2 and 1: NoBorder takes 2, ShowAll takes 1, ExactFit keeps 2 across and 1 down.
void Director::updateViewScale() {
    float scaleX = m_frameSize.width / m_designSize.width;
    float scaleY = m_frameSize.height / m_designSize.height;
    switch (getEffectivePolicy()) {
        case ResolutionPolicy::NoBorder:
            m_scaleX = m_scaleY = std::max(scaleX, scaleY);
            break;
        case ResolutionPolicy::ShowAll:
            m_scaleX = m_scaleY = std::min(scaleX, scaleY);
            break;
        case ResolutionPolicy::ExactFit:
            m_scaleX = scaleX;
            m_scaleY = scaleY;
            break;
    }
}

Size Director::getVisibleSize() const {
    if (getEffectivePolicy() != ResolutionPolicy::NoBorder) return m_designSize;
    return {m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY};
}

// For the 1536x1024 frame under NoBorder the visible size is 768x512, so the origin is (0, 256).
Vec2 Director::getVisibleOrigin() const {
    if (getEffectivePolicy() != ResolutionPolicy::NoBorder) return Vec2::ZERO;
    Size visible = getVisibleSize();
    return {(m_designSize.width - visible.width) / 2.0f, (m_designSize.height - visible.height) / 2.0f};
}

// The viewport offset is negative where the design overflows the frame. In that same example it is
// (0, -512), so pixel (0, 0) lies 256 points below the design's top and becomes (0, 768), the top
// of the visible area.
Vec2 Director::convertFrameToDesign(const Vec2& framePoint) const {
    float viewportX = (m_frameSize.width - m_designSize.width * m_scaleX) / 2.0f;
    float viewportY = (m_frameSize.height - m_designSize.height * m_scaleY) / 2.0f;
    float x = (framePoint.x - viewportX) / m_scaleX;
    float yDown = (framePoint.y - viewportY) / m_scaleY;
    return {x, m_designSize.height - yDown};
}

Vec2 Director::convertDesignToFrame(const Vec2& designPoint) const {
    float viewportX = (m_frameSize.width - m_designSize.width * m_scaleX) / 2.0f;
    float viewportY = (m_frameSize.height - m_designSize.height * m_scaleY) / 2.0f;
    return {designPoint.x * m_scaleX + viewportX,
            (m_designSize.height - designPoint.y) * m_scaleY + viewportY};
}

Rect Director::getDesignAreaInFrame() const {
    const float width = m_designSize.width * m_scaleX;
    const float height = m_designSize.height * m_scaleY;
    return {(m_frameSize.width - width) / 2.0f, (m_frameSize.height - height) / 2.0f, width, height};
}

std::optional<Vec2> Director::convertFrameToDesignArea(const Vec2& framePoint) const {
    const Vec2 design = convertFrameToDesign(framePoint);
    // Points exactly on the edge count as inside.
    if (design.x < 0.0f || design.y < 0.0f || design.x > m_designSize.width || design.y > m_designSize.height)
        return std::nullopt;
    return design;
}

void Director::reset() {
    m_nextScene = nullptr;
    if (m_runningScene) {
        RefPtr<Scene> old = std::move(m_runningScene);
        m_runningScene = nullptr;
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
    }
    // Has to come before the listeners go: unregistering drops their claims, and onTouchCancelled
    // would then reach nobody.
    m_eventDispatcher->cancelAllTouches();
    m_eventDispatcher->removeAllEventListeners();
    m_eventDispatcher->setEnabled(true);
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    // m_nextHookId is not reset, so an id kept from before cannot remove a hook added later.
    m_preFrameHooks.clear();
    m_renderCallback = nullptr;
    m_animationInterval = kDefaultInterval;
    m_timeScale = 1.0;
    m_animating = true;
    m_ending = false;
    m_inFrame = false;
    m_totalFrames = 0;
    m_elapsedTime = 0.0;
    m_designSize = kDefaultDesignSize;
    m_frameSize = kDefaultDesignSize;
    m_policy = ResolutionPolicy::NoBorder;
    m_framePolicy.reset();
    updateViewScale();
    // Drained last, so that objects autoreleased during the teardown above are freed too.
    AutoreleasePool::getInstance().clear();
}

}  // namespace engine
