/*
 * Places nodes by their bounding boxes in their parent's space, with y growing upwards.
 * centreStack() measures the whole stack first, then walks down it and leaves the sideways
 * centring to placeCentred().
 */
#include "kit/WindowLayout.h"

#include <algorithm>

#include "engine/core/Rect.h"
#include "engine/media/Label.h"

float WindowLayout::inkWidth(const engine::Label* label) {
    float widest = 0.0f;
    for (const engine::TextLayout::Line& line : label->getLines()) widest = std::max(widest, line.width);
    return widest * label->getScaleX();
}

void WindowLayout::placeCentred(engine::Node* node, float centreX, float top) {
    const engine::Rect box = node->getBoundingBox();
    float shiftX = centreX - box.getMidX();
    const auto* label = dynamic_cast<const engine::Label*>(node);
    if (label != nullptr && label->getHorizontalAlignment() == engine::TextHAlignment::Left) {
        const float inkLeft =
            box.getMinX() + static_cast<float>(label->getOutlineSize()) * label->getScaleX();
        // The box of a left-aligned label starts one scaled outline before its text, so the text's
        // left edge is moved to half a line width left of centreX.
        shiftX = centreX - inkWidth(label) / 2 - inkLeft;
    }
    node->setPosition(node->getPositionX() + shiftX, node->getPositionY() + top - box.getMaxY());
}

void WindowLayout::centreStack(const std::vector<engine::Node*>& nodes, float centreX, float top,
                               float bottom, float gap) {
    // The size is unsigned, so size() - 1 would wrap round for an empty list.
    if (nodes.empty()) return;
    float height = gap * static_cast<float>(nodes.size() - 1);
    for (const engine::Node* node : nodes) height += node->getBoundingBox().size.height;
    // With top 300, bottom 100 and two nodes 40 high 20 apart, height is 100 and y starts at 250:
    // the nodes fill 250 to 210 and 190 to 150, leaving 50 free at each end.
    float y = (top + bottom + height) / 2;
    for (engine::Node* node : nodes) {
        placeCentred(node, centreX, y);
        y -= node->getBoundingBox().size.height + gap;
    }
}
