/*
 * Maps each ScreenId to one stored factory and hands the scenes it builds to the director. Both
 * kinds of factory end up in the form that takes a RunResult, so createScene has a single way to
 * call them, and goTo and runFirst both rely on it. The director is touched only once a scene
 * exists, so a failed build leaves the running screen as it was.
 */
#include "kit/ScreenRouter.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

ScreenRouter& ScreenRouter::getInstance() {
    static ScreenRouter router;
    return router;
}

void ScreenRouter::setFactory(ScreenId id, SceneFactory factory) {
    // An empty factory is stored as null, not wrapped: the wrapper itself would count as filled,
    // pass the check in createScene and throw when it called the empty function.
    if (!factory) {
        m_factories[id] = nullptr;
        return;
    }
    m_factories[id] = [build = std::move(factory)](const RunResult&) { return build(); };
}

void ScreenRouter::setFactory(ScreenId id, RunResultFactory factory) {
    m_factories[id] = std::move(factory);
}

void ScreenRouter::setStoryPlayerFactory(StoryPlayerFactory factory) {
    m_storyPlayer = std::move(factory);
}

void ScreenRouter::clear() {
    m_factories.clear();
    m_storyPlayer = nullptr;
}

bool ScreenRouter::has(ScreenId id) const {
    return m_factories.count(id) > 0;
}

engine::Scene* ScreenRouter::createScene(ScreenId id, const RunResult& result) const {
    const auto factory = m_factories.find(id);
    if (factory == m_factories.end() || !factory->second) {
        engine::logf("%s is not part of this program; staying on this screen", screenName(id));
        return nullptr;
    }
    engine::Scene* scene = factory->second(result);
    if (scene == nullptr) engine::logf("%s could not be built; staying on this screen", screenName(id));
    return scene;
}

bool ScreenRouter::goTo(ScreenId id, float fadeSeconds) const {
    return goTo(id, RunResult{}, fadeSeconds);
}

bool ScreenRouter::goTo(ScreenId id, const RunResult& result, float fadeSeconds) const {
    // Built before the caches are emptied, so pictures the new screen shares with the old one are
    // still loaded and stay in use.
    engine::Scene* next = createScene(id, result);
    if (next == nullptr) return false;
    // The screen left and the one made hold what they show; the rest need not stay in memory.
    engine::SpriteFrameCache::getInstance().releaseUnusedAtlases();
    engine::TextureCache::getInstance().releaseUnused();
    engine::Director* director = engine::Director::getInstance();
    // Zero or a negative time swaps the scenes at once.
    if (fadeSeconds > 0.0f) {
        director->replaceScene(engine::TransitionFade::create(fadeSeconds, next));
    } else {
        director->replaceScene(next);
    }
    return true;
}

bool ScreenRouter::runFirst(ScreenId id, const RunResult& result) const {
    engine::Scene* first = createScene(id, result);
    if (first == nullptr) return false;
    engine::Director::getInstance()->runWithScene(first);
    return true;
}

engine::Node* ScreenRouter::createStoryPlayer(int episode) const {
    if (!m_storyPlayer) {
        engine::logf("the story player is not part of this program; episode %d is not played", episode);
        return nullptr;
    }
    return m_storyPlayer(episode);
}
