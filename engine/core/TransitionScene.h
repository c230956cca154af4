#pragma once
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

namespace engine {

// A scene that shows the outgoing scene and then the incoming one over a duration, then hands the
// director over to the incoming scene. The incoming scene enters (onEnter) when the transition starts,
// the outgoing one exits when it ends. Touches and keys are not dispatched while it runs.
class TransitionScene : public Scene {
  public:
    const char* className() const override { return "TransitionScene"; }
    TransitionScene* asTransition() override { return this; }

    Scene* getInScene() const { return m_inScene.get(); }
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const { return m_duration; }
    bool isFinished() const { return m_finished; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawContext& context, const AffineTransform& parentWorld,
               const DrawState& parentState) override;

  protected:
    TransitionScene() = default;
    ~TransitionScene() override;
    // The director's running scene becomes the outgoing one.
    bool initWithDuration(float duration, Scene* scene);
    // Subclasses draw the outgoing scene until this is called, then the incoming one.
    void showInScene() { m_showingIn = true; }
    // Ends the transition: the outgoing scene exits and the incoming one becomes the running scene.
    void finish();

  private:
    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    float m_duration = 0.0f;
    bool m_showingIn = false;
    bool m_finished = false;
};

}  // namespace engine
