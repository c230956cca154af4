#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// The two constructors every screen offers, written once: a screen class derives from
// ScreenCreation<itself> beside ScreenLayer and gets create() and createScene().
template <class Screen>
class ScreenCreation {
  public:
    // A new screen layer, initialised and autoreleased; nullptr when its init() failed.
    static Screen* create() { return engine::createAndInit<Screen>(); }
    // A new scene holding one new screen layer under the screen's class name; nullptr when the screen
    // could not be built, so the router leaves the player where they are instead of on an empty scene.
    static engine::Scene* createScene() {
        Screen* screen = create();
        return screen != nullptr ? engine::Scene::createWith(screen) : nullptr;
    }
};
