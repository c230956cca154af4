#pragma once
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The screens of battle/, rewards/ and town/ that the start-up and title screens lead to, and the story
// player the title plays the prologue with. A screen that is not built into the program answers
// nullptr after one log line naming it, and the caller stays where it is.
class ScreenLinks {
  public:
    static engine::Scene* dungeonSelect();
    static engine::Scene* library();
    static engine::Scene* debt();
    static engine::Scene* status();
    static engine::Scene* shop();
    static engine::Scene* battle();
    // A story player already showing the first line of episode (1 to 11); the caller adds it under
    // tag and z-order 193 and waits until it has removed itself.
    static engine::Node* storyPlayer(int episode);

    // Whether the screen (or "ScenarioLayer") of that class is built into the program.
    static bool has(const std::string& screen);

  private:
    static engine::Scene* notBuilt(const std::string& screen);
};
