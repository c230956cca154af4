#pragma once
#include "engine/core/Node.h"

namespace engine {

class TransitionScene;

// The root of a screen's tree; the director runs one at a time. Sized to the design resolution.
class Scene : public Node {
  public:
    static Scene* create();
    // A new scene holding one screen layer, named after its class so scripts and dumps find it.
    // A null layer (its init failed) gives an empty scene.
    static Scene* createWith(Node* screen);
    bool init() override;
    const char* className() const override { return "Scene"; }

    // Non-null when this scene is a transition between two others.
    virtual TransitionScene* asTransition() { return nullptr; }

    Scene();
};

}  // namespace engine
