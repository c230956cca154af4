#pragma once
#include <functional>
#include <map>

#include "kit/ScreenId.h"
#include "state/RunResult.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The one way from a screen to the next: screens ask for a ScreenId and the router builds it with the
// factory the program registered for it. The program (or a test) fills the factories in before the first
// screen runs, so no screen library needs to know another.
class ScreenRouter {
  public:
    using SceneFactory = std::function<engine::Scene*()>;
    // A screen opened with what a cleared run pays out (the result screen).
    using RunResultFactory = std::function<engine::Scene*(const RunResult& result)>;
    // Builds a story player already showing the first line of episode (1 to 11).
    using StoryPlayerFactory = std::function<engine::Node*(int episode)>;

    static ScreenRouter& getInstance();

    void setFactory(ScreenId id, SceneFactory factory);
    void setFactory(ScreenId id, RunResultFactory factory);
    void setStoryPlayerFactory(StoryPlayerFactory factory);
    // Forgets every factory (tests start from an empty router).
    void clear();

    bool has(ScreenId id) const;
    // A new autoreleased scene of that screen, given result when it takes one; nullptr, after one log line,
    // when none is registered or the screen failed to build.
    engine::Scene* createScene(ScreenId id, const RunResult& result = {}) const;
    // Replaces the running scene with a new one of that screen, through a fade of fadeSeconds when that is
    // positive. False (the caller stays where it is) when the scene could not be built.
    bool goTo(ScreenId id, float fadeSeconds = 0.0f) const;
    // The same for a screen that shows what a cleared run pays out.
    bool goTo(ScreenId id, const RunResult& result, float fadeSeconds = 0.0f) const;
    // Starts the director on that screen, for the program's first scene.
    bool runFirst(ScreenId id, const RunResult& result = {}) const;
    // A story player for episode, autoreleased; nullptr, after one log line, when none is registered. The
    // caller adds it under tag and z-order 193 and waits until it has removed itself.
    engine::Node* createStoryPlayer(int episode) const;

  private:
    std::map<ScreenId, RunResultFactory> m_factories;
    StoryPlayerFactory m_storyPlayer;
};
