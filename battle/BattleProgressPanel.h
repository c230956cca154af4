#pragma once
#include "engine/core/Node.h"

// The floor chart across the top: "ProgressBG" with its line, one node picture per floor ("Node1" first)
// spread evenly over the background, and the marker "CurrentFloor" on the floor being fought.
class BattleProgressPanel : public engine::Node {
  public:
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
};
