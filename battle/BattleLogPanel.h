#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {
class ClippingNode;
class Label;
}  // namespace engine

// The battle log: the frame "LogFrame" and the clipping area "Clip" inside it, where each turn's lines
// appear under the previous turn's and then everything scrolls up until this turn's lines start at the
// top; lines that end above the area remove themselves. One turn's lines are shown at a time.
class BattleLogPanel : public engine::Node {
  public:
    static constexpr float kFontSize = 24.0f;
    static constexpr float kInset = 15.0f;
    // The lines start this far in from the frame's left edge, clear of its rounded rim.
    static constexpr float kTextLeft = 32.0f;

    // The frame is centred on centreX with its bottom edge at bottom (parent's space).
    static BattleLogPanel* create(float centreX, float bottom);
    using Node::init;
    bool init(float centreX, float bottom);
    const char* className() const override { return "BattleLogPanel"; }

    // Adds the lines below those shown and scrolls; scrolled runs once per label when its move ends.
    void showLines(const std::vector<std::string>& lines, const std::function<void()>& scrolled);

    // The frame's rectangle in the parent's space.
    engine::Rect frameBox() const;
    // The labels now in the log, oldest first.
    const std::deque<engine::Label*>& labels() const { return m_labels; }

  private:
    void labelScrolled(engine::Label* label, const std::function<void()>& scrolled);

    engine::Node* m_frame = nullptr;
    engine::ClippingNode* m_clip = nullptr;
    engine::Rect m_area;
    std::deque<engine::Label*> m_labels;
};
