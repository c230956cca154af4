/*
 * Shows a battle's text lines in a frame and scrolls them upwards turn by turn. showLines puts the
 * new labels under the old ones and moves all of them by the height of the old block, so the new
 * ones end at the top. As each move ends, labelScrolled drops a label that has left the area and
 * passes the news on to the caller. m_labels has to match what is on show, because both the
 * positions and the distance come from its size.
 */
#include "battle/BattleLogPanel.h"

#include "engine/core/Actions.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "kit/GameLabel.h"
#include "state/BattlePacing.h"

namespace {
// The stencil is this much shorter than the frame: a line leaving at the top is cut inside the rim,
// never across it.
constexpr float kStencilTrim = 24.0f;
}  // namespace

BattleLogPanel* BattleLogPanel::create(float centreX, float bottom) {
    return engine::createAndInit<BattleLogPanel>(centreX, bottom);
}

bool BattleLogPanel::init(float centreX, float bottom) {
    if (!Node::init()) return false;
    engine::Sprite* frame = engine::Sprite::create("Battle/log_frame.png");
    frame->setName("LogFrame");
    frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    frame->setPosition(centreX, bottom);
    addChild(frame, 0);
    m_frame = frame;

    const engine::Rect box = frame->getBoundingBox();
    engine::Node* stencil = engine::Node::create();
    stencil->setContentSize(engine::Size(box.size.width, box.size.height - kStencilTrim));
    stencil->setPosition(box.center());
    // Kept in the panel's space: lines are laid out from its top edge, and a line whose top
    // reaches that edge counts as gone.
    m_area = stencil->getBoundingBox();

    m_clip = engine::ClippingNode::create(stencil);
    m_clip->setName("Clip");
    m_clip->setAlphaThreshold(0.0f);
    addChild(m_clip, 1);
    return true;
}

void BattleLogPanel::showLines(const std::vector<std::string>& lines, const std::function<void()>& scrolled) {
    // Counts the previous turn's lines before new ones join; it sets both how far everything rises
    // and which labels fade.
    const std::size_t before = m_labels.size();
    float lineHeight = 0.0f;
    for (const std::string& line : lines) {
        engine::Label* label = GameLabel::create(line, kFontSize);
        label->setName("LogLabel");
        label->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
        lineHeight = label->getContentSize().height;
        label->setPosition(m_area.getMinX() + kTextLeft,
                           m_area.getMaxY() - (kInset + static_cast<float>(m_labels.size()) * lineHeight));
        m_clip->addChild(label);
        m_labels.push_back(label);
    }
    // With no new lines the height comes from an old one, so the old lines still scroll away. If
    // there are no labels at all, nothing moves and scrolled is not called.
    if (lineHeight <= 0.0f && !m_labels.empty()) lineHeight = m_labels.back()->getContentSize().height;

    const engine::Vec2 rise(0.0f, static_cast<float>(before) * lineHeight);
    // The callbacks may drop entries from the list, so the labels to move are taken first.
    const std::vector<engine::Label*> moving(m_labels.begin(), m_labels.end());
    for (std::size_t i = 0; i < moving.size(); ++i) {
        engine::Label* label = moving[i];
        // The previous turn's lines fade as they rise, so none is seen sliced by the frame's top edge.
        engine::FiniteTimeAction* move = engine::MoveBy::create(BattlePacing::kLogScrollSeconds, rise);
        if (i < before)
            move = engine::Spawn::create(move, engine::FadeOut::create(BattlePacing::kLogScrollSeconds));
        // The first turn has a rise of zero but still takes the full scroll time, so the
        // callback's timing stays the same.
        label->runAction(engine::Sequence::create(
            move, engine::CallFunc::create([this, label, scrolled] { labelScrolled(label, scrolled); })));
    }
}

void BattleLogPanel::labelScrolled(engine::Label* label, const std::function<void()>& scrolled) {
    // The anchor is the label's top edge. The last old line ends one line height less kInset above
    // the area's top, so lines have to be at least 15 high to be removed.
    if (label->getPositionY() >= m_area.getMaxY()) {
        label->removeFromParent();
        // Dropping the front entry matches the removed label because the moves last equally long
        // and are started oldest first.
        if (!m_labels.empty()) m_labels.pop_front();
    }
    if (scrolled) scrolled();
}

engine::Rect BattleLogPanel::frameBox() const {
    return m_frame->getBoundingBox();
}
