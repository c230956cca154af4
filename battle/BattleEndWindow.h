#pragma once
#include <functional>
#include <string>

namespace engine {
class Node;
}

// The two windows that end a battle, both growing from nothing over 0.4 s: the clear window (the
// dungeon's name, "clear", OK and the share buttons) and the defeat window ("勇者は力尽きた…", "lose", OK).
// OK plays the click sound and then calls ok.
class BattleEndWindow {
  public:
    static constexpr float kClearShare = 0.35f;
    static constexpr float kLoseShare = 0.25f;
    static constexpr const char* kLoseText = "勇者は力尽きた…";

    static void showClear(engine::Node* screen, const std::string& dungeonName,
                          const std::function<void()>& ok);
    static void showLose(engine::Node* screen, const std::function<void()>& ok);
};
