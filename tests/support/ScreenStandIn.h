#pragma once
#include <string>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "kit/ScreenId.h"
#include "kit/ScreenRouter.h"

// What a test program that does not build a screen shows in its place: an empty scene whose main layer
// carries the screen's class name, so a test sees where a button led without linking that screen's folder.
class ScreenStandIn : public engine::Layer {
  public:
    static engine::Scene* createScene(ScreenId id) {
        auto* layer = engine::createAndInit<ScreenStandIn>();
        if (layer == nullptr) return nullptr;
        layer->m_name = screenName(id);
        layer->setName(layer->m_name);
        return engine::Scene::createWith(layer);
    }
    const char* className() const override { return m_name.c_str(); }

    // A stand-in for every screen of the game and for the story player.
    static void routeEveryScreen(ScreenRouter& router);
    // What the last stand-in built was opened with (a cleared run's pay-out, or nothing).
    static RunResult& lastRunResult() {
        static RunResult result;
        return result;
    }

  private:
    std::string m_name;
};

// The story player's stand-in: a layer over the whole screen, named "SkipBtn", that swallows every touch
// and ends the episode at the first one, so a caller's wait for the story to close can be tested.
class StoryStandIn : public engine::Layer {
  public:
    static engine::Node* create(int episode) {
        auto* layer = engine::createAndInit<StoryStandIn>();
        if (layer == nullptr) return nullptr;
        layer->m_episode = episode;
        layer->setName("SkipBtn");
        layer->setContentSize(engine::Director::getInstance()->getVisibleSize());
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        listener->onTouchEnded = [layer](engine::Touch*, engine::Event*) { layer->removeFromParent(); };
        layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        return layer;
    }
    int episode() const { return m_episode; }

  private:
    int m_episode = 0;
};

inline void ScreenStandIn::routeEveryScreen(ScreenRouter& router) {
    lastRunResult() = {};
    for (ScreenId id : allScreens()) {
        router.setFactory(id, ScreenRouter::RunResultFactory([id](const RunResult& result) {
                              lastRunResult() = result;
                              return createScene(id);
                          }));
    }
    router.setStoryPlayerFactory(&StoryStandIn::create);
}

// The real screens this test program builds, defined once in each screen folder's test program; they
// replace the stand-ins.
void addScreensUnderTest(ScreenRouter& router);
