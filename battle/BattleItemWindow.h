#pragma once
#include <functional>

namespace engine {
class Node;
}

// The item window: the three recovery items side by side, each with its name and a badge with the stock.
// An item is gray and inert when none is in stock or the hero's HP is already full. Pressing a usable one
// calls use with its id; the close button closes the window.
class BattleItemWindow {
  public:
    static constexpr int kItems = 3;
    static constexpr float kHeightShare = 0.28f;

    // The window's bottom edge sits at bottom (screen space), centred across the screen.
    static void show(engine::Node* screen, bool heroHpFull, float bottom,
                     const std::function<void(int)>& use);
};
