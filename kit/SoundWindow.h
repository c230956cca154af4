#pragma once
#include <functional>

#include "kit/GameWindow.h"

namespace engine {
class Node;
}

// The sound settings window the title and the battle open, one layout for both: the title and its line,
// the music and effects switches in one column (captions right of the middle line's left, switches right
// of it), what the caller adds under a second line (the promotion pair), the close and options buttons;
// the frame as tall as what it holds, its top where every small window of the game has it.
class SoundWindow {
  public:
    struct Names {
        const char* frame;
        const char* title;
        const char* menu;
    };
    // Adds the nodes that stand under the second line from top down and answers their bottom; adding
    // nothing answers top, and no second line is drawn.
    using Extras = std::function<float(const GameWindow& window, float top)>;

    static constexpr float kPadding = 30.0f;

    // Opens the window on screen's layer in screen space, its layer named "SettingWindow".
    static GameWindow open(engine::Node* screen, const Names& names, const std::function<void()>& flipSe,
                           const Extras& extras);
    // The top edge of a small window: where a window 0.4 of the screen high, 130 points above the
    // centre, has it.
    static float frameTop();
    // A frame of the shared width with its top at frameTop() and height first (fitted later).
    static engine::Rect firstBox(float height);
};
