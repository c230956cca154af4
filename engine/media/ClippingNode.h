#pragma once
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Shows its children only inside a rectangle: the stencil node's content rectangle (placed by the stencil's
// own transform in this node's space), cut to any clipping node around it. The stencil is not drawn. The
// cut is the axis-aligned box around that rectangle on screen, exact while nothing is rotated in the plane.
// Holds a reference on the stencil.
class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    const char* className() const override { return "ClippingNode"; }

    void setStencil(Node* stencil) { m_stencil = stencil; }
    Node* getStencil() const { return m_stencil.get(); }
    // Kept for callers written against alpha-tested stencils; a rectangle has no alpha to test.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    // The rectangle used when there is no stencil, in this node's space; zero size clips nothing.
    void setClippingRegion(const Rect& region) { m_region = region; }

    void visit(DrawContext& context, const AffineTransform& parentWorld,
               const DrawState& parentState) override;

  protected:
    ClippingNode() = default;

  private:
    RefPtr<Node> m_stencil;
    Rect m_region;
    float m_alphaThreshold = 1.0f;
};

}  // namespace engine
