/*
 * Checks the scene graph's node class: child ordering, lookup, ownership, enter and exit hooks,
 * cascading colour and opacity, and coordinate conversion. Most tests build a small tree, change
 * it and query it, while drawing tests visit it with a context that records what was drawn instead
 * of painting. Lifetime runs through all of it: create() leaves its reference with the autorelease
 * pool, addChild() makes the parent an owner, and a root outside any scene is often kept in a
 * RefPtr. Running a frame or clearing the pool drops the pool's share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/RefPtr.h"

using namespace engine;

namespace {

std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

// Visits with an identity transform and a default draw state, so nothing from outside the tree
// affects the result. Invisible subtrees leave no names.
std::vector<std::string> drawOrder(Node* root) {
    RecordingContext context;
    root->visit(context, AffineTransform::IDENTITY, DrawState());
    return context.drawn;
}

// Records enter/exit order across a tree.
class LifecycleNode : public Node {
  public:
    static LifecycleNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = new LifecycleNode();
        node->setName(name);
        node->m_log = log;
        // Hands the initial reference to the pool, so the caller must add the node to a parent or
        // hold it in a RefPtr before the next drain. The log is not owned and must outlive the
        // node's last exit.
        node->autorelease();
        return node;
    }
    void onEnter() override {
        // Logged before the base call, which passes the event on to the children, so a parent's
        // line precedes theirs.
        m_log->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        // The base call comes first here, so children log their exit before the parent does.
        // Swapping the two lines would hide the order the test wants to see.
        Node::onExit();
        m_log->push_back("exit " + getName());
    }

  private:
    std::vector<std::string>* m_log = nullptr;
};

}  // namespace

using NodeTest = CoreTest;

// Reorders are applied after all the adds. The expected list names the children alone, and the
// test works out where the parent is drawn among them.
struct OrderCase {
    const char* label;
    std::vector<std::pair<std::string, int>> adds;  // name, z
    std::vector<std::pair<std::string, int>> reorders;
    std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.label;
}

class ChildOrderTest : public CoreTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ChildOrderTest, ChildrenAreDrawnByZThenByArrival) {
    const OrderCase& c = GetParam();
    RefPtr<Node> parent = ProbeNode::create("parent");
    for (const auto& [name, z] : c.adds) parent->addChild(ProbeNode::create(name), z);
    // Setting a z order counts as a new arrival even when the value is unchanged:
    // "reorderGoesLastAmongPeers" sets a from 0 to 0 and it still moves behind b and c.
    for (const auto& [name, z] : c.reorders) parent->getChildByName(name)->setLocalZOrder(z);
    EXPECT_EQ(childNames(parent), c.expected);

    std::vector<std::string> expectedDraw;
    bool parentDrawn = false;
    for (const std::string& name : c.expected) {
        // A parent is drawn after its negative children and before the rest. For "negative" the
        // children are c (-5), b (-1), a (0), so the drawing goes c, b, parent, a.
        if (!parentDrawn && parent->getChildByName(name)->getLocalZOrder() >= 0) {
            expectedDraw.push_back("parent");
            parentDrawn = true;
        }
        expectedDraw.push_back(name);
    }
    // When every child is negative, or there are none, the loop never places the parent, so it is
    // drawn last.
    if (!parentDrawn) expectedDraw.push_back("parent");
    EXPECT_EQ(drawOrder(parent), expectedDraw);
}

// In "ties" the z values are a 1, b 0, c 1, d 0. Sorting by z and keeping arrival order among
// equals gives b, d, a, c.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChildOrderTest,
    ::testing::Values(
        OrderCase{"insertion", {{"a", 0}, {"b", 0}, {"c", 0}}, {}, {"a", "b", "c"}},
        OrderCase{"z", {{"a", 2}, {"b", 1}, {"c", 0}}, {}, {"c", "b", "a"}},
        OrderCase{"ties", {{"a", 1}, {"b", 0}, {"c", 1}, {"d", 0}}, {}, {"b", "d", "a", "c"}},
        OrderCase{"negative", {{"a", 0}, {"b", -1}, {"c", -5}}, {}, {"c", "b", "a"}},
        OrderCase{"reorderGoesLastAmongPeers", {{"a", 0}, {"b", 0}, {"c", 0}}, {{"a", 0}}, {"b", "c", "a"}},
        OrderCase{"reorderBehind", {{"a", 0}, {"b", 0}, {"c", 0}}, {{"c", -1}}, {"c", "a", "b"}},
        OrderCase{"tagsAsZ",
                  {{"window", 205}, {"story", 193}, {"exit", 206}, {"bg", 0}},
                  {},
                  {"bg", "story", "window", "exit"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(NodeTest, InvisibleNodeHidesItsSubtreeFromDrawing) {
    RefPtr<Node> root = ProbeNode::create("root");
    Node* hidden = ProbeNode::create("hidden");
    hidden->addChild(ProbeNode::create("child"));
    root->addChild(hidden);
    root->addChild(ProbeNode::create("shown"));
    hidden->setVisible(false);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "shown"}));
    // The child's own flag was never changed. The query must also look at its ancestors, so the
    // hidden parent makes it false.
    EXPECT_FALSE(hidden->getChildren()[0]->isVisibleInTree());
}

TEST_F(NodeTest, LookupByTagAndNameFindsFirstDirectChildInDrawOrder) {
    RefPtr<Node> parent = Node::create();
    Node* later = ProbeNode::create("same");
    Node* front = ProbeNode::create("same");
    // Added first but with the higher z, so it comes second in draw order. A lookup that followed
    // insertion order would return the wrong one of the two.
    parent->addChild(later, 5, 205);
    parent->addChild(front, 1, 205);
    Node* grandchild = ProbeNode::create("deep");
    front->addChild(grandchild, 0, 7);

    EXPECT_EQ(parent->getChildByTag(205), front);
    EXPECT_EQ(parent->getChildByName("same"), front);
    EXPECT_EQ(parent->getChildByTag(7), nullptr) << "lookup is not recursive";
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(parent->getChildByTag<ProbeNode>(205), front);
    EXPECT_EQ(parent->getChildByName<Layer>("same"), nullptr) << "wrong class gives nullptr";
    // This overload takes a name where the others take a tag, and the node is found under it
    // although it was created as "named".
    parent->addChild(ProbeNode::create("named"), 3, std::string("byName"));
    EXPECT_NE(parent->getChildByName("byName"), nullptr);
}

TEST_F(NodeTest, AddingANodeThatHasAParentOrWouldMakeACycleIsRefused) {
    RefPtr<Node> first = Node::create();
    RefPtr<Node> second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // The child already has a parent, so the call changes nothing: it stays with first and second
    // remains empty. Moving a node takes an explicit removal.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_EQ(second->getChildrenCount(), 0u);
    // The child sits below first, so accepting this would close a loop and a walk down the tree
    // would never end.
    child->addChild(first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    first->addChild(nullptr);
    EXPECT_EQ(first->getChildrenCount(), 1u);
}

TEST_F(NodeTest, ARemovedNodeIsFreedWithItsLastReference) {
    bool byRemoveChild = false, byTag = false, byName = false, bySelf = false, byAll = false, kept = false;
    RefPtr<Node> parent = Node::create();
    Node* a = ProbeNode::create("a", &byRemoveChild);
    parent->addChild(a);
    parent->addChild(ProbeNode::create("b", &byTag), 0, 11);
    parent->addChild(ProbeNode::create("c", &byName));
    Node* d = ProbeNode::create("d", &bySelf);
    parent->addChild(d);
    parent->addChild(ProbeNode::create("e", &byAll));
    RefPtr<Node> held = ProbeNode::create("f", &kept);
    parent->addChild(held);
    // Without this the pool's references would keep the nodes alive and none of the flags below
    // would be set at the moment of removal.
    AutoreleasePool::getInstance().clear();  // only the tree (and `held`) own them now

    parent->removeChild(a);
    EXPECT_TRUE(byRemoveChild);
    parent->removeChildByTag(11);
    EXPECT_TRUE(byTag);
    parent->removeChildByName("c");
    EXPECT_TRUE(byName);
    d->removeFromParent();
    EXPECT_TRUE(bySelf);
    // Two children are left at this point. The one named e has no other owner and dies, while f
    // loses its parent but survives through held until the reset.
    parent->removeAllChildren();
    EXPECT_TRUE(byAll);
    EXPECT_FALSE(kept) << "a RefPtr still holds it";
    EXPECT_EQ(held->getParent(), nullptr);
    held.reset();
    EXPECT_TRUE(kept);
}

TEST_F(NodeTest, AnUnaddedNodeLivesUntilThePoolDrains) {
    bool destroyed = false;
    // The returned pointer is dropped on purpose. The pool's reference is the only one, so the
    // node lasts until the frame drains it.
    ProbeNode::create("loose", &destroyed);
    EXPECT_FALSE(destroyed);
    runFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningTree) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    LifecycleNode* parent = LifecycleNode::create("parent", &log);
    // Building the subtree off the running tree logs nothing. Both enter lines appear when its
    // root is added to the running scene.
    parent->addChild(LifecycleNode::create("child", &log));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child"}));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    log.clear();
    // Holds the parent through its removal, so its running state can still be queried afterwards.
    RefPtr<Node> keep = parent;
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"exit child", "exit parent"}));
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(parent->getChildren()[0]->isRunning());
}

TEST_F(NodeTest, ReplacingTheSceneExitsTheOldTreeAndFreesIt) {
    std::vector<std::string> log;
    bool destroyed = false;
    Scene* first = runScene();
    first->addChild(LifecycleNode::create("old", &log));
    first->addChild(ProbeNode::create("probe", &destroyed));
    runFrames(1);
    // Drops the "enter old" line, leaving just what the scene change logs.
    log.clear();
    director()->replaceScene(Scene::create());
    // Outside an event dispatch the swap is checked after a frame, by which time the old tree has
    // exited and been freed.
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit old"}));
    EXPECT_TRUE(destroyed);
}

struct CascadeCase {
    const char* label;
    bool cascadeOpacity;
    bool cascadeColor;
    uint8_t expectedOpacity;
    Color3B expectedColor;
};

void PrintTo(const CascadeCase& c, std::ostream* out) {
    *out << c.label;
}

class CascadeTest : public CoreTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(CascadeTest, DisplayedValuesCombineOnlyThroughCascadingParents) {
    const CascadeCase& c = GetParam();
    RefPtr<Node> grandparent = ProbeNode::create("grandparent");
    Node* parent = ProbeNode::create("parent");
    Node* child = ProbeNode::create("child");
    grandparent->addChild(parent);
    parent->addChild(child);
    grandparent->setOpacity(128);
    grandparent->setCascadeOpacityEnabled(true);
    // With the grandparent cascading, the parent shows 128 * 128 / 255, about 64. The parent's own
    // switch, set per case, decides whether the child inherits that 64 or stays at 255.
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    parent->setCascadeOpacityEnabled(c.cascadeOpacity);
    parent->setCascadeColorEnabled(c.cascadeColor);
    // With colour cascading each channel is multiplied by the parent's and divided by 255: 128 *
    // 255, 255 * 0 and 255 * 128 give (128, 0, 128). Otherwise the child keeps its own colour.
    child->setColor(Color3B(128, 255, 255));

    EXPECT_EQ(parent->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedOpacity(), c.expectedOpacity);
    EXPECT_EQ(child->getDisplayedColor(), c.expectedColor);

    RecordingContext context;
    grandparent->visit(context, AffineTransform::IDENTITY, DrawState());
    // The child is the deepest node and is drawn last, so the back of the recorded states belongs
    // to it.
    ASSERT_EQ(context.drawn.back(), "child");
    EXPECT_EQ(context.states.back().opacity, c.expectedOpacity) << "visit and the query agree";
    EXPECT_EQ(context.states.back().color, c.expectedColor);
}

INSTANTIATE_TEST_SUITE_P(Cases, CascadeTest,
                         ::testing::Values(CascadeCase{"none", false, false, 255, Color3B(128, 255, 255)},
                                           CascadeCase{"opacity", true, false, 64, Color3B(128, 255, 255)},
                                           CascadeCase{"color", false, true, 255, Color3B(128, 0, 128)},
                                           CascadeCase{"both", true, true, 64, Color3B(128, 0, 128)}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(NodeTest, WorldTransformCombinesPositionAnchorScaleAndRotation) {
    RefPtr<Node> parent = Node::create();
    parent->setContentSize(Size(200, 100));
    parent->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setPosition(10, 10);  // centre anchor on (10, 10) of the parent
    parent->addChild(child);

    // The point (20, 10) is the child's centre, which lies at (10, 10) in the parent. Scaled by 2
    // and moved by (100, 50) it becomes (120, 70). The AR variant measures from the anchor, so
    // zero gives the same point.
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(20, 10)).fuzzyEquals(Vec2(120, 70), 1e-4f));
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2::ZERO).fuzzyEquals(Vec2(120, 70), 1e-4f));
    EXPECT_TRUE(child->convertToNodeSpace(Vec2(120, 70)).fuzzyEquals(Vec2(20, 10), 1e-4f));
    // In parent space the corner is the position minus half the size: (10 - 20, 10 - 10) = (-10,
    // 0). In world space that corner becomes (100 - 20, 50 + 0) = (80, 50) and the size doubles to
    // 80 by 40.
    EXPECT_EQ(child->getBoundingBox(), Rect(-10, 0, 40, 20));
    Rect world = child->getWorldBoundingBox();
    EXPECT_NEAR(world.getMinX(), 80, 1e-4f);
    EXPECT_NEAR(world.getMinY(), 50, 1e-4f);
    EXPECT_NEAR(world.size.width, 80, 1e-4f);
    EXPECT_NEAR(world.size.height, 40, 1e-4f);

    child->setRotation(90);  // clockwise on screen: the node's +x points down
    // The quarter turn takes (10, 0) to (0, -10), the parent's scale makes it (0, -20), and from
    // the anchor at (120, 70) that reaches (120, 50).
    Vec2 tip = child->convertToWorldSpaceAR(Vec2(10, 0));
    EXPECT_TRUE(tip.fuzzyEquals(Vec2(120, 50), 1e-3f)) << tip.x << "," << tip.y;
}

TEST_F(NodeTest, RotationAboutTheVerticalAxisForeshortensTheWidth) {
    struct Case {
        float degrees;
        float expectedWidth;
    };
    // The width shrinks with the absolute cosine of the angle: 100 * cos 60 = 50, nothing at 90,
    // and full width again at 180. The sign of the angle makes no difference to the box.
    for (Case c : {Case{0, 100}, Case{60, 50}, Case{90, 0}, Case{180, 100}, Case{-60, 50}}) {
        RefPtr<Node> node = Node::create();
        node->setContentSize(Size(100, 40));
        node->setRotationY(c.degrees);
        Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.size.width, c.expectedWidth, 1e-3f) << c.degrees;
        EXPECT_NEAR(box.size.height, 40, 1e-3f) << c.degrees;
        EXPECT_NEAR(box.getMidX(), 0, 1e-3f) << "turns about the anchor, " << c.degrees;
    }
    RefPtr<Node> mirrored = Node::create();
    mirrored->setContentSize(Size(100, 40));
    mirrored->setRotationY(180);
    // The box alone cannot tell front from back. The right edge is 50 to the right of the centre
    // anchor, which is at x 0, so a half turn puts it at -50.
    EXPECT_NEAR(mirrored->convertToWorldSpace(Vec2(100, 0)).x, -50, 1e-3f) << "the back shows mirrored";
}

TEST_F(NodeTest, EdgeOnNodeConvertsPointsWithoutBlowingUp) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(100, 40));
    // A zero scale flattens the node to a line, so its transform has no inverse. Which local point
    // comes back is left open; it just has to be finite.
    node->setScaleX(0.0f);
    Vec2 local = node->convertToNodeSpace(Vec2(10, 10));
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
}

TEST_F(NodeTest, LayersAndScenesFillTheDesignAreaFromTheirCorner) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    EXPECT_EQ(layer->getWorldBoundingBox(), Rect(0, 0, 768, 1024));
    layer->setScale(0.5f);  // scales about its centre, as windows popping in expect
    // Shrinking about the centre (384, 512) leaves half of each side: the corner is (384 - 192,
    // 512 - 256) = (192, 256) and the size 384 by 512.
    EXPECT_EQ(layer->getWorldBoundingBox(), Rect(192, 256, 384, 512));

    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 128));
    // The alpha of the creation colour becomes the node's opacity, and the other three channels
    // its colour.
    EXPECT_EQ(shade->getOpacity(), 128);
    EXPECT_EQ(shade->getColor(), Color3B::BLACK);
    RecordingContext context;
    shade->visit(context, AffineTransform::IDENTITY, DrawState());
    EXPECT_EQ(context.colorRects, 1);
    shade->setOpacity(0);
    shade->visit(context, AffineTransform::IDENTITY, DrawState());
    // The same context is reused, so an unchanged count proves the second visit added no
    // rectangle.
    EXPECT_EQ(context.colorRects, 1) << "a fully transparent fill is not drawn";
}

TEST_F(NodeTest, CreateAndInitReturnsNullAndFreesTheObjectWhenInitFails) {
    // Static because a local class cannot use the function's automatic variables. It keeps its
    // value between repeated runs, hence the separate reset.
    static bool destroyed;
    destroyed = false;
    class Failing : public Node {
      public:
        bool init() override { return false; }
        ~Failing() override { destroyed = true; }
    };
    EXPECT_EQ(createAndInit<Failing>(), nullptr);
    EXPECT_TRUE(destroyed);
    Node* node = Node::create();
    ASSERT_NE(node, nullptr);
    // The single reference belongs to the autorelease pool, as the next check confirms, so the
    // caller receives a pointer it does not own.
    EXPECT_EQ(node->getReferenceCount(), 1);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(node));
}
