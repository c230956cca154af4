/*
 * Stands in as the running scene while one scene gives way to another. onEnter() turns input off
 * and enters the incoming scene, visit() draws one of the two, and finish() exits the outgoing
 * scene and asks the director for the incoming one. m_finished tells onExit() and cleanup()
 * whether the incoming scene was released to the director or must be shut down here.
 */
#include "engine/core/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine {

TransitionScene::~TransitionScene() = default;

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (scene == nullptr) {
        log("engine: transition without an incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    Director* director = Director::getInstance();
    if (scene == director->getRunningScene()) {
        log("engine: transition to the scene that is already running");
        return false;
    }
    m_duration = duration < 0.0f ? 0.0f : duration;
    m_inScene = scene;
    m_outScene = director->getRunningScene();
    // With nothing running yet, an empty scene takes the place, so the other methods use
    // m_outScene without a null test.
    if (!m_outScene) m_outScene = Scene::create();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (m_outScene->isRunning()) m_outScene->onExitTransitionDidStart();
    if (!m_inScene->isRunning()) m_inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    if (m_outScene->isRunning()) m_outScene->onExit();
    // Interrupted by another scene change: the incoming scene never became the running one.
    if (!m_finished && m_inScene->isRunning()) m_inScene->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    m_outScene->cleanup();
    if (!m_finished) m_inScene->cleanup();
}

void TransitionScene::finish() {
    if (m_finished) return;
    // Set before replaceScene(), because onExit() and cleanup() read it to leave the incoming
    // scene running.
    m_finished = true;
    m_showingIn = true;
    if (m_outScene->isRunning()) m_outScene->onExit();
    Director* director = Director::getInstance();
    // A transition that was itself replaced has nothing to hand over.
    if (director->getRunningScene() == this) director->replaceScene(m_inScene.get());
}

void TransitionScene::visit(DrawContext& context, const AffineTransform& parentWorld,
                            const DrawState& parentState) {
    if (!isVisible()) return;
    Scene* shown = m_showingIn ? m_inScene.get() : m_outScene.get();
    // The chosen scene is drawn first, so the transition's own children land on top of it.
    shown->visit(context, parentWorld, parentState);
    Scene::visit(context, parentWorld, parentState);
}

}  // namespace engine
