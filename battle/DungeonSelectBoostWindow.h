#pragma once
#include <functional>

namespace engine {
class Node;
}
struct DungeonSelectBoost;

// The window of one boost: its item's name and picture, the stock ("NumLabel"), the description, the use
// button ("OkBtn" in "Menu": gray and inert while the boost runs or the stock is empty) and, when a video
// is ready and its cool-down allows, the video button ("MovieBtn" in "MovieMenu"), which asks the
// activity to play the boost's video. use runs when the use button is pressed (it plays the click itself),
// then the window closes. Everything sits directly on the window's modal layer in screen space.
class DungeonSelectBoostWindow {
  public:
    static constexpr const char* kMenuName = "Menu";
    // The window's modal layer; with the boost the screen opened it for, this is how a reward knows it.
    static constexpr const char* kLayerName = "BoostWindow";
    static constexpr float kHeightShare = 0.49f;
    // The two buttons stand this far either side of the centre line.
    static constexpr float kButtonGap = 7.0f;

    static void show(engine::Node* screen, const DungeonSelectBoost& boost, const std::function<void()>& use);
    // After the boost's video: the stock is count, the video button goes and the use button stands alone
    // in the middle of the screen, usable unless the boost runs. window is the layer show() opened.
    static void refresh(engine::Node* window, int count, bool running);
};
