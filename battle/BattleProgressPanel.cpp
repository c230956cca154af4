#include "battle/BattleProgressPanel.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "kit/GameLabel.h"

namespace {
constexpr float kInset = 15.0f;
// The least room between two nodes; the marker keeps this clear of its neighbours' inner quarters.
constexpr float kMinGap = 4.0f;
constexpr float kMarkerClearance = 1.0f;
constexpr float kFloorTextSize = 22.0f;
constexpr float kFloorTextBelow = 2.0f;
// The settings button and the element chart hang under the right half of the chart, so the floor text
// follows the marker no further right than the middle.
constexpr float kFloorTextRightmostShare = 0.5f;

float nodeWidth() {
    // A throwaway sprite, made just to learn the picture's width before the layout is worked out.
    // A width of 0 makes layoutFor return its defaults.
    engine::Sprite* probe = engine::Sprite::create("Battle/chart.png");
    return probe ? probe->getContentSize().width : 0.0f;
}
}  // namespace

// Nodes keep their picture's size while they fit with kMinGap between them, and shrink together beyond
// that; the marker may reach a quarter into each neighbour of its node.
BattleProgressPanel::ChartLayout BattleProgressPanel::layoutFor(int floors, float width, float nodeWidth) {
    ChartLayout layout;
    if (floors < 1 || nodeWidth <= 0.0f) return layout;
    const float n = static_cast<float>(floors);
    // For 10 floors, width 300 and nodes 40 wide: (300 - 36) / 400 = 0.66, so nodes are 26.4 wide
    // and the pitch is 273.6 / 9 = 30.4, leaving the gap of 4. The marker gets 60.8 - 13.2 - 2 =
    // 45.6, which reaches 5.6 into each neighbour, 1 short of its quarter of 6.6.
    layout.nodeScale = std::min(1.0f, (width - (n - 1) * kMinGap) / (n * nodeWidth));
    const float node = nodeWidth * layout.nodeScale;
    // The last node's left edge lands at width - node, so the row fills the width exactly. A
    // single floor has no spacing, and the test avoids dividing by zero.
    layout.pitch = floors > 1 ? (width - node) / (n - 1) : 0.0f;
    // Up to a quarter of each neighbour may hide under the marker: they stay whole enough to count.
    layout.markerWidth = floors > 1 ? 2 * layout.pitch - node / 2 - 2 * kMarkerClearance : width;
    return layout;
}

BattleProgressPanel* BattleProgressPanel::create(const engine::Vec2& origin, const engine::Size& visible,
                                                 int floors) {
    return engine::createAndInit<BattleProgressPanel>(origin, visible, floors);
}

bool BattleProgressPanel::init(const engine::Vec2& origin, const engine::Size& visible, int floors) {
    if (!Node::init()) return false;
    const engine::Vec2 top(origin.x + visible.width / 2, origin.y + visible.height);
    engine::Sprite* background = engine::Sprite::create("Battle/chart_bg.png");
    background->setName("ProgressBG");
    background->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    background->setPosition(top);
    addChild(background, 0);
    m_background = background;

    engine::Sprite* line = engine::Sprite::create("Battle/chart_line.png");
    line->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    line->setPosition(top);
    addChild(line, 1);

    const engine::Rect box = backgroundBox();
    const ChartLayout layout = layoutFor(floors, box.size.width - 2 * kInset, nodeWidth());
    for (int floor = 1; floor <= floors; ++floor) {
        engine::Sprite* node = engine::Sprite::create("Battle/chart.png");
        node->setName("Node" + std::to_string(floor));
        node->setScale(layout.nodeScale);
        node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        node->setPosition(box.getMinX() + kInset + static_cast<float>(floor - 1) * layout.pitch,
                          box.getMidY());
        addChild(node, 2);
    }

    engine::Sprite* marker = engine::Sprite::create("Battle/chart_selected.png");
    marker->setName("CurrentFloor");
    const float markerWidth = marker->getContentSize().width;
    if (markerWidth > 0.0f) marker->setScale(std::min(1.0f, layout.markerWidth / markerWidth));
    addChild(marker, 3);
    m_marker = marker;
    m_floors = floors;
    m_floorText = GameLabel::create("", kFloorTextSize, 2);
    m_floorText->setName("FloorText");
    m_floorText->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    addChild(m_floorText, 3);
    moveMarker(1);
    return true;
}

void BattleProgressPanel::moveMarker(int floor) {
    engine::Node* node = getChildByName("Node" + std::to_string(floor));
    if (node == nullptr) {
        engine::logf("floor chart: no node for floor %d", floor);
        return;
    }
    m_marker->setPosition(node->getBoundingBox().center());
    m_floorText->setString(std::to_string(floor) + " / " + std::to_string(m_floors));
    const engine::Rect box = backgroundBox();
    const float half = m_floorText->getContentSize().width / 2;
    const float x = std::clamp(m_marker->getPositionX(), box.getMinX() + kInset + half,
                               box.getMinX() + box.size.width * kFloorTextRightmostShare);
    m_floorText->setPosition(x, box.getMinY() - kFloorTextBelow);
}

engine::Rect BattleProgressPanel::backgroundBox() const {
    return m_background->getBoundingBox();
}
