/*
 * Draws a node's subtree between a clip push and pop on the renderer, so that it is cut to a
 * rectangle. The rectangle comes from the stencil if one is set, else from a region with positive
 * width and height. With neither, the node draws like a plain one.
 */
#include "engine/media/ClippingNode.h"

#include "engine/core/DrawContext.h"
#include "engine/media/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->m_stencil = stencil;
    node->autorelease();
    return node;
}

void ClippingNode::visit(DrawContext& context, const AffineTransform& parentWorld,
                         const DrawState& parentState) {
    if (!isVisible()) return;
    // The clip stack belongs to Renderer, so another kind of DrawContext draws the subtree uncut.
    auto* renderer = dynamic_cast<Renderer*>(&context);
    const bool clipsByStencil = m_stencil != nullptr;
    const bool clipsByRegion = !clipsByStencil && m_region.size.width > 0.0f && m_region.size.height > 0.0f;
    if (!renderer || (!clipsByStencil && !clipsByRegion)) {
        Node::visit(context, parentWorld, parentState);
        return;
    }
    const AffineTransform world = parentWorld * getNodeToParentTransform();
    if (clipsByStencil) {
        renderer->pushClip(world * m_stencil->getNodeToParentTransform(),
                           Rect(Vec2::ZERO, m_stencil->getContentSize()));
    } else {
        renderer->pushClip(world, m_region);
    }
    Node::visit(context, parentWorld, parentState);
    // Balances the push above; otherwise whatever is drawn next would stay clipped.
    renderer->popClip();
}

}  // namespace engine
