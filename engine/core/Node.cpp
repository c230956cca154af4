/*
 * Builds a scene graph in which a parent holds a reference on each child and the child keeps a
 * plain pointer back. Geometry setters only invalidate the local transform; it is rebuilt when
 * next read, while world transforms are multiplied up the parent chain on every request. Child
 * lists stay sorted by z-order, then arrival, which lets visit() draw back to front in one pass.
 * Entering and leaving the running scene walk down the tree over copies of these lists, because
 * handlers may change them. Timers, actions and listeners live in the Director's shared managers
 * under the node's address, so destruction must remove them there.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {

// One counter serves all parents. A child takes a fresh number on every insertion, reordering
// included, so among siblings of equal z-order the numbers rise in list order.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

constexpr size_t kNotFound = static_cast<size_t>(-1);

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// The copies hold references, so a loop survives a handler that removes or releases a child. Being
// in the copy does not prove the node is still a child, which is why the enter and exit loops test
// m_parent again.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : m_children) {
        // A child that someone else still holds outlives this node, so its back pointer is cleared
        // first; release() may delete the child, after which it can't be touched. No exit handlers
        // run for the children here.
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    Director* director = Director::getInstance();
    // The managers know the node by its raw address; an entry left behind would point to freed
    // memory.
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() {
    return createAndInit<Node>();
}

bool Node::init() {
    return true;
}

void Node::setPosition(const Vec2& position) {
    m_position = position;
    invalidateTransform();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    invalidateTransform();
}

// Turns the anchor fraction into local units: (0.5, 0.5) on a 200 x 100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    invalidateTransform();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    invalidateTransform();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    invalidateTransform();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, m_scaleY);
}

void Node::setScaleY(float scaleY) {
    setScale(m_scaleX, scaleY);
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    invalidateTransform();
}

void Node::setRotationY(float degrees) {
    m_rotationY = degrees;
    invalidateTransform();
}

// Maps local points to the parent's space and caches the result until a setter invalidates it.
// Scaling and rotation happen about the anchor: with anchor point (100, 50), position (300, 200),
// scale 2 and no rotation, the translation is (100, 100), so local (100, 50) lands on (300, 200)
// again.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!m_transformDirty) return m_transform;
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = m_position;
    // The position then names the unscaled, unrotated bottom-left corner, yet the node still turns
    // and scales about its anchor.
    if (m_ignoreAnchorPointForPosition) origin += anchor;
    // Clockwise on screen is the negative mathematical direction with y up.
    float angle = -radians(m_rotation);
    float cosine = std::cos(angle);
    float sine = std::sin(angle);
    // A turn about the vertical axis is flattened to a change of width: 60 degrees halves it, 180
    // degrees mirrors it.
    float scaleX = m_scaleX * std::cos(radians(m_rotationY));
    float a = cosine * scaleX;
    float b = sine * scaleX;
    float c = -sine * m_scaleY;
    float d = cosine * m_scaleY;
    m_transform = {
        a, b, c, d, origin.x - (a * anchor.x + c * anchor.y), origin.y - (b * anchor.x + d * anchor.y)};
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
        // The ancestor goes on the left, so that a point passes through the inner transform first,
        // the same order as in visit().
        transform = ancestor->getNodeToParentTransform() * transform;
    }
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// The point is taken relative to the anchor, so (0, 0) gives the anchor's place in the world.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// Measured in the parent's space from the content size alone; children reaching outside it don't
// count.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, m_contentSize));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(Rect(Vec2::ZERO, m_contentSize));
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node != nullptr; node = node->m_parent) {
        if (!node->m_visible) return false;
    }
    return true;
}

// Opacities multiply as fractions of 255, rounded down: 128 under a parent passing 128 gives 16384
// / 255 = 64.
DrawState Node::ownDrawState(const DrawState& parentState) const {
    DrawState own;
    own.opacity = static_cast<uint8_t>(m_opacity * parentState.opacity / 255);
    own.color = m_color.modulate(parentState.color);
    return own;
}

// With a cascade flag off, children get the DrawState default for that part instead of this node's
// value.
DrawState Node::childDrawState(const DrawState& own) const {
    DrawState passed;
    if (m_cascadeOpacity) passed.opacity = own.opacity;
    if (m_cascadeColor) passed.color = own.color;
    return passed;
}

// Recurses to the root to get the state visit() would hand to draw(). Visibility plays no part in
// it.
DrawState Node::getDisplayedState() const {
    DrawState fromParent;
    if (m_parent != nullptr) fromParent = m_parent->childDrawState(m_parent->getDisplayedState());
    return ownDrawState(fromParent);
}

uint8_t Node::getDisplayedOpacity() const {
    return getDisplayedState().opacity;
}

Color3B Node::getDisplayedColor() const {
    return getDisplayedState().color;
}

void Node::addChild(Node* child) {
    if (child == nullptr) {
        log("engine: addChild(nullptr) ignored");
        return;
    }
    addChild(child, child->m_localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child == nullptr) {
        log("engine: addChild(nullptr) ignored");
        return;
    }
    if (child->m_parent != nullptr) {
        logf("engine: addChild of a node that already has a parent ignored (%s)", child->className());
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused as well.
    for (const Node* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_parent) {
        if (ancestor == child) {
            log("engine: addChild that would make a cycle ignored");
            return;
        }
    }
    // This reference is given back by detachChild() or by the parent's destructor.
    child->retain();
    child->m_parent = this;
    child->invalidateTransform();
    insertChild(child, localZOrder);
    // The child is linked and in the list before its handlers run, so they can use the tree. If
    // the parent's transition is still going on, the second call is left to
    // onEnterTransitionDidFinish(), which reaches the child later.
    if (m_running) {
        child->onEnter();
        if (m_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the insertion so that onEnter() can already see the tag. A node refused because
    // it has a parent keeps its old one.
    if (child != nullptr && child->m_parent == nullptr) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr && child->m_parent == nullptr) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = nextOrderOfArrival();
    // Newest arrival goes after every sibling of the same or lower z-order.
    auto position = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                                     [](int z, const Node* sibling) { return z < sibling->m_localZOrder; });
    m_children.insert(position, child);
}

size_t Node::indexOfChild(const Node* child) const {
    auto found = std::find(m_children.begin(), m_children.end(), child);
    return found == m_children.end() ? kNotFound : static_cast<size_t>(found - m_children.begin());
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

void Node::setLocalZOrder(int localZOrder) {
    if (m_parent != nullptr) {
        m_parent->reorderChild(this, localZOrder);
    } else {
        m_localZOrder = localZOrder;
    }
}

// Moves the child within the list without exit or enter calls and without touching its reference.
// Setting the z-order it already has still puts it after its equals: A, B at the same z become B,
// A when A is reordered.
void Node::reorderChild(Node* child, int localZOrder) {
    size_t index = indexOfChild(child);
    if (index == kNotFound) return;
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    insertChild(child, localZOrder);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->m_parent != this) return;
    detachChild(child, cleanup);
}

// The child exits and is cleaned up while still linked to its parent, so its handlers can reach
// the tree; only then is it unlinked.
void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child valid to the end of the function, even if a handler or the release() below
    // gives up the last other reference.
    RefPtr<Node> keepAlive(child);
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // An onExit handler may have removed it already.
    size_t index = indexOfChild(child);
    // In that case the nested call has already released the parent's reference, and a second
    // release would be one too many.
    if (index == kNotFound) return;
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        // Skips children that an earlier handler removed or moved elsewhere. Children added by
        // handlers meanwhile are not in the copy and stay.
        if (child->m_parent == this) detachChild(child.get(), cleanup);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

// The parent's reference may be the last one, so the node may be gone when this returns unless the
// caller holds its own.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent != nullptr) m_parent->removeChild(this, cleanup);
}

void Node::onEnter() {
    m_transitionFinished = false;
    // Set before the children are copied: a child added by a handler enters through addChild(),
    // and the m_running test below keeps it from entering twice.
    m_running = true;
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this && !child->m_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // Set before the walk, so that a child added by a handler during it is told by addChild(), as
    // the copy lacks it.
    m_transitionFinished = true;
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this && child->m_running) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this && child->m_running) child->onExitTransitionDidStart();
    }
}

// Children leave first, so their handlers still find this node running.
void Node::onExit() {
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this && child->m_running) child->onExit();
    }
    m_running = false;
    m_transitionFinished = false;
}

// Covers the whole subtree, whether running or not. Event listeners are left registered; they go
// when the node is destroyed.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : snapshot(m_children)) child->cleanup();
}

// An invisible node hides its whole subtree. Children with negative z-order are drawn behind the
// node itself: with -1, 0 and 2 the order is -1, the node, 0, 2. The loops index the live list, so
// drawing code must not add, remove or reorder children here.
void Node::visit(DrawContext& context, const AffineTransform& parentWorld, const DrawState& parentState) {
    if (!m_visible) return;
    AffineTransform world = parentWorld * getNodeToParentTransform();
    DrawState own = ownDrawState(parentState);
    DrawState passed = childDrawState(own);
    size_t index = 0;
    for (; index < m_children.size() && m_children[index]->m_localZOrder < 0; ++index) {
        m_children[index]->visit(context, world, passed);
    }
    draw(context, world, own);
    for (; index < m_children.size(); ++index) m_children[index]->visit(context, world, passed);
}

void Node::draw(DrawContext& context, const AffineTransform& world, const DrawState& state) {
    (void)context, (void)world, (void)state;
}

void Node::scheduleUpdate() {
    getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
    return getScheduler()->isUpdateScheduled(this);
}

void Node::update(float dt) {
    (void)dt;
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, kRepeatForever, 0.0f, key);
}

// A repeat count of 0 is what makes this a single run, after delay.
void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

// Returns the action it was given, so a caller can create, start and keep it in one expression.
Action* Node::runAction(Action* action) {
    getActionManager()->addAction(action, this);
    return action;
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace engine
