#include "battle/BattleProgressPanel.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/media/Sprite.h"

namespace {
constexpr float kInset = 15.0f;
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
    for (int floor = 1; floor <= floors; ++floor) {
        engine::Sprite* node = engine::Sprite::create("Battle/chart.png");
        node->setName("Node" + std::to_string(floor));
        const float width = node->getContentSize().width;
        // A one-floor chart has no gap to share out; its node simply starts at the inset.
        const float gap = floors > 1 ? (box.size.width - 2 * kInset - floors * width) / (floors - 1) : 0.0f;
        node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        node->setPosition(box.getMinX() + kInset + (floor - 1) * (width + gap), box.getMidY());
        addChild(node, 2);
    }

    engine::Sprite* marker = engine::Sprite::create("Battle/chart_selected.png");
    marker->setName("CurrentFloor");
    addChild(marker, 3);
    m_marker = marker;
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
}

engine::Rect BattleProgressPanel::backgroundBox() const {
    return m_background->getBoundingBox();
}
