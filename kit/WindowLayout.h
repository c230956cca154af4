#pragma once
#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine

// Lays a window's content out for what it holds: the pieces stacked top to bottom, each centred on the
// window's middle line, the whole stack centred in the free space between two heights. A wrapped label's
// box is as wide as its wrap width while its lines are often shorter, so a label is centred by its longest
// line; its lines keep their own alignment.
class WindowLayout {
  public:
    static constexpr float kGap = 20.0f;

    // The width of the label's longest line, in its parent's space.
    static float inkWidth(const engine::Label* label);

    // Moves the nodes (all in one parent space) so that they stand top to bottom, gap apart, centred on
    // centreX, the stack centred between top and bottom.
    static void centreStack(const std::vector<engine::Node*>& nodes, float centreX, float top, float bottom,
                            float gap = kGap);

    // Moves node so that its box (a label: its longest line) is centred on centreX with its top at top.
    static void placeCentred(engine::Node* node, float centreX, float top);
};
