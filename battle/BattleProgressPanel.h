#pragma once
#include "engine/core/Node.h"

namespace engine {
class Label;
}  // namespace engine

// The floor chart across the top: "ProgressBG" with its line, one node picture per floor ("Node1" first)
// spread evenly over the background, shrunk as needed so that up to 40 floors stay apart, and the marker
// "CurrentFloor" on the floor being fought, never covering more than a quarter of its node's neighbours,
// with "FloorText" ("3 / 40") under it.
class BattleProgressPanel : public engine::Node {
  public:
    // How the nodes share the chart's width: every node at nodeScale, their left edges pitch apart, and
    // the marker at most markerWidth wide (its picture's own size when that is smaller).
    struct ChartLayout {
        float nodeScale = 1.0f;
        float pitch = 0.0f;
        float markerWidth = 0.0f;
    };
    static ChartLayout layoutFor(int floors, float width, float nodeWidth);

    static BattleProgressPanel* create(const engine::Vec2& origin, const engine::Size& visible, int floors);
    using Node::init;
    bool init(const engine::Vec2& origin, const engine::Size& visible, int floors);
    const char* className() const override { return "BattleProgressPanel"; }

    // Puts the marker on the node of that floor (from 1); a floor without a node leaves it where it is.
    void moveMarker(int floor);
    // The background's rectangle in the parent's space (the settings button hangs below its right end).
    engine::Rect backgroundBox() const;

  private:
    engine::Node* m_background = nullptr;
    engine::Node* m_marker = nullptr;
    engine::Label* m_floorText = nullptr;
    int m_floors = 0;
};
