/*
 * Builds scene roots that take their size from the director when they are initialised.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Scene* Scene::create() {
    return createAndInit<Scene>();
}

Scene* Scene::createWith(Node* screen) {
    Scene* scene = create();
    // The scene is returned even without a screen, so callers get null only when create() itself
    // fails.
    if (scene != nullptr && screen != nullptr) scene->addChild(screen, 0, screen->className());
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
