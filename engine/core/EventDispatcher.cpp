/*
 * Delivers touches and keys to registered listeners and offers keys, wheel turns and touch-downs
 * to an optional filter first. A touch-down or key asks orderedListeners() for a snapshot in
 * calling order; the listeners that claim a touch-down are stored in m_touches, and the later
 * phases of that touch go to them alone. m_listeners holds the registered listeners by
 * registration number, while m_listenersByNode finds those of one node. Handlers may change
 * listeners, touches and nodes as they run, so the loops work on copies and look shared state up
 * again. Each dispatch raises m_dispatching and ends in finishDispatch(), which applies a
 * requested scene change once the outermost one is over.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/InputFilter.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {

// Numbers nodes in draw order; a higher number is drawn later, so it is nearer the player.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& wanted, int& counter) {
    // Children with negative z-order are numbered before their parent, the others after it. The
    // first loop stops at the first child that is not negative, so it relies on the children being
    // sorted by z-order. A parent P with children A at -1 and B at 0 gives A 0, P 1, B 2.
    const auto& children = node->getChildren();
    size_t index = 0;
    for (; index < children.size() && children[index]->getLocalZOrder() < 0; ++index) {
        numberInDrawOrder(children[index], wanted, counter);
    }
    auto found = wanted.find(node);
    // Only nodes already in wanted receive their number; the rest just advance the counter.
    if (found != wanted.end()) found->second = counter;
    ++counter;
    for (; index < children.size(); ++index) numberInDrawOrder(children[index], wanted, counter);
}

// The same walk as numberInDrawOrder(), listing the nodes instead; keep the two in step, or
// nodesInDrawOrder() will disagree with the order in which touches are offered.
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
    const auto& children = node->getChildren();
    size_t index = 0;
    for (; index < children.size() && children[index]->getLocalZOrder() < 0; ++index) {
        collectInDrawOrder(children[index], out);
    }
    out.push_back(node);
    for (; index < children.size(); ++index) collectInDrawOrder(children[index], out);
}

}  // namespace

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) {
        log("engine: scene-graph listener without listener or node ignored");
        return;
    }
    // A listener has a single node, priority and registration number, so it can be registered only
    // once at a time; a second registration would overwrite the number under which m_listeners
    // holds it.
    if (listener->m_registered) {
        log("engine: listener registered twice ignored");
        return;
    }
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    listener->m_registered = true;
    // The number serves both as the key in m_listeners and as the tie-break between listeners of
    // equal rank.
    listener->m_registrationOrder = m_nextRegistrationOrder++;
    m_listeners.emplace(listener->m_registrationOrder, listener);
    m_listenersByNode[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Zero is the value given to scene-graph listeners; a fixed priority has to be negative
    // (called before them) or positive (called after them).
    if (listener == nullptr || priority == 0) {
        log("engine: fixed-priority listener without listener or with priority 0 ignored");
        return;
    }
    if (listener->m_registered) {
        log("engine: listener registered twice ignored");
        return;
    }
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    listener->m_registered = true;
    listener->m_registrationOrder = m_nextRegistrationOrder++;
    m_listeners.emplace(listener->m_registrationOrder, listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !listener->m_registered) return;
    unregister(listener);
}

// Expects a registered listener. The node index is cleaned first, while m_node still names the
// key, and the reference in m_listeners goes last.
void EventDispatcher::unregister(EventListener* listener) {
    if (listener->m_node != nullptr) {
        const auto own = m_listenersByNode.find(listener->m_node);
        if (own != m_listenersByNode.end()) {
            std::erase(own->second, listener);
            // A node without listeners keeps no key in the index, so nothing stays behind under
            // its address once the node is gone.
            if (own->second.empty()) m_listenersByNode.erase(own);
        }
    }
    listener->m_registered = false;
    listener->m_node = nullptr;
    dropClaims(listener);
    auto found = m_listeners.find(listener->m_registrationOrder);
    if (found == m_listeners.end()) return;
    // Its callbacks may own the last reference to a node whose destructor unregisters more listeners.
    RefPtr<EventListener> released = std::move(found->second);
    // The entry is erased before released goes out of scope, so a destructor that re-enters this
    // method finds the map in order.
    m_listeners.erase(found);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    const auto own = m_listenersByNode.find(node);
    if (own == m_listenersByNode.end()) return;
    // Copied because unregister() shrinks, and finally erases, the list being walked.
    std::vector<RefPtr<EventListener>> matching(own->second.begin(), own->second.end());
    for (const RefPtr<EventListener>& listener : matching) {
        // Dropping an earlier listener may already have unregistered this one through a node's
        // destructor.
        if (listener->m_registered) unregister(listener.get());
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> all;
    for (const auto& [order, listener] : m_listeners) all.push_back(listener);
    for (const RefPtr<EventListener>& listener : all) {
        if (listener->m_registered) unregister(listener.get());
    }
    // Forgets the touches without telling anyone; call cancelAllTouches() first, as
    // Director::reset() does, when handlers need to hear of it.
    m_touches.clear();
}

void EventDispatcher::setEnabled(bool enabled) {
    // Once input is off, touchesEnded() is ignored, so listeners holding a touch get their
    // cancellation now. Disabling twice cancels nothing more.
    if (!enabled && m_enabled) cancelAllTouches();
    m_enabled = enabled;
}

// Builds the calling order: negative fixed priorities, then scene-graph listeners from the front
// node to the back, then positive ones. Priorities -1, 3 and -5 plus one node listener give -5,
// -1, the node, 3. The result holds references, so handlers may unregister listeners while the
// caller loops over it.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(int type) const {
    std::vector<RefPtr<EventListener>> before, sceneGraph, after;
    std::unordered_map<const Node*, int> drawIndex;
    for (const auto& [order, listener] : m_listeners) {
        if (static_cast<int>(listener->m_type) != type) continue;
        if (listener->m_node != nullptr) {
            sceneGraph.push_back(listener);
            // -1 means not found in the scene. Several listeners on one node share a single entry.
            drawIndex.emplace(listener->m_node, -1);
        } else if (listener->m_fixedPriority < 0) {
            before.push_back(listener);
        } else {
            after.push_back(listener);
        }
    }
    // Lower priorities go first. Equal ones fall back to registration order explicitly, since
    // std::sort does not preserve the order of equal elements.
    auto byPriority = [](const RefPtr<EventListener>& left, const RefPtr<EventListener>& right) {
        if (left->m_fixedPriority != right->m_fixedPriority)
            return left->m_fixedPriority < right->m_fixedPriority;
        return left->m_registrationOrder < right->m_registrationOrder;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    if (!sceneGraph.empty()) {
        // Without a running scene all indices stay at -1 and the scene-graph listeners are dropped
        // below.
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            int counter = 0;
            numberInDrawOrder(scene, drawIndex, counter);
        }
        // Nodes outside the running scene are never called.
        std::erase_if(sceneGraph,
                      [&](const RefPtr<EventListener>& listener) { return drawIndex[listener->m_node] < 0; });
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                         [&](const RefPtr<EventListener>& left, const RefPtr<EventListener>& right) {
                             int leftIndex = drawIndex[left->m_node];
                             int rightIndex = drawIndex[right->m_node];
                             // The larger number is drawn later and lies on top, so its node is
                             // asked first.
                             if (leftIndex != rightIndex) return leftIndex > rightIndex;
                             return left->m_registrationOrder < right->m_registrationOrder;
                         });
    }
    std::vector<RefPtr<EventListener>> ordered = std::move(before);
    ordered.insert(ordered.end(), sceneGraph.begin(), sceneGraph.end());
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

void EventDispatcher::touchesBegan(int id, float x, float y) {
    if (!m_enabled) return;
    // The filter hears of the touch-down whether or not a listener claims it afterwards.
    if (m_filter != nullptr) m_filter->touchBegan();
    Vec2 location(x, y);
    // A touch-down for an id still down means its end was lost; close it first.
    if (m_touches.count(id) != 0)
        dispatchTouchPhase(id, m_touches[id].touch->getLocation(), TouchPhase::Cancelled);
    ++m_dispatching;
    RefPtr<Touch> touch = Touch::create(id, location);
    // Recorded before the handlers run, so that a cancelAllTouches() from inside one also finds
    // this touch.
    m_touches[id].touch = touch;
    Event event(Event::Type::Touch);
    for (const RefPtr<EventListener>& listener :
         orderedListeners(static_cast<int>(EventListener::Type::TouchOneByOne))) {
        if (!listener->isActive()) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        if (!touchListener->onTouchBegan) continue;
        RefPtr<Node> keepAlive(listener->getAssociatedNode());  // the handler may remove its own node
        event.setCurrentTarget(keepAlive.get());
        // Called through a copy, because the handler may reassign or clear its listener's
        // onTouchBegan while it runs.
        auto onTouchBegan = touchListener->onTouchBegan;
        bool claimed = onTouchBegan(touch.get(), &event);
        // A listener that unregistered itself in its handler has already been through
        // dropClaims(); adding it now would leave a claim behind.
        if (claimed && touchListener->isRegistered()) {
            auto active = m_touches.find(id);
            // The handler may have cancelled this touch, or started another with the same id, so
            // the claim is added only if the entry still holds the same Touch object.
            if (active != m_touches.end() && active->second.touch == touch) {
                active->second.claimants.emplace_back(touchListener);
            }
        }
        // Swallowing takes effect only together with a claim: a swallowing listener that returns
        // false lets the touch go on to the next one.
        if ((claimed && touchListener->isSwallowTouches()) || event.isStopped()) break;
    }
    // A touch nobody claimed is forgotten, so later moves and ends for its id do nothing and
    // isTouchActive() is false.
    auto active = m_touches.find(id);
    if (active != m_touches.end() && active->second.touch == touch && active->second.claimants.empty()) {
        m_touches.erase(active);
    }
    --m_dispatching;
    finishDispatch();
}

void EventDispatcher::touchesMoved(int id, float x, float y) {
    if (m_enabled) dispatchTouchPhase(id, Vec2(x, y), TouchPhase::Moved);
}

void EventDispatcher::touchesEnded(int id, float x, float y) {
    if (m_enabled) dispatchTouchPhase(id, Vec2(x, y), TouchPhase::Ended);
}

void EventDispatcher::touchesCancelled(int id, float x, float y) {
    if (m_enabled) dispatchTouchPhase(id, Vec2(x, y), TouchPhase::Cancelled);
}

void EventDispatcher::cancelAllTouches() {
    // Ids are copied because each dispatch erases its entry and a handler may cancel further
    // touches; hence also the fresh lookup for each id. Each touch is cancelled at its last known
    // location.
    std::vector<int> ids;
    for (const auto& [id, active] : m_touches) ids.push_back(id);
    for (int id : ids) {
        auto active = m_touches.find(id);
        if (active != m_touches.end())
            dispatchTouchPhase(id, active->second.touch->getLocation(), TouchPhase::Cancelled);
    }
}

// Serves moves, ends and cancellations. An id without an entry, because nobody claimed it or it
// has already ended, is ignored.
void EventDispatcher::dispatchTouchPhase(int id, const Vec2& location, TouchPhase phase) {
    auto active = m_touches.find(id);
    if (active == m_touches.end()) return;
    RefPtr<Touch> touch = active->second.touch;
    // Both the touch and the claimants are copied: the entry is erased below for an end or
    // cancellation, and dropClaims() may shrink its list while this loop runs.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimants = active->second.claimants;
    touch->moveTo(location);
    // Gone before any handler runs, so a handler may start a new touch with the same id.
    if (phase != TouchPhase::Moved) m_touches.erase(active);
    ++m_dispatching;
    Event event(Event::Type::Touch);
    for (const RefPtr<EventListenerTouchOneByOne>& listener : claimants) {
        if (!listener->isActive()) continue;
        // If an earlier handler ended or cancelled the touch during this move, the remaining
        // claimants are skipped, so they do not receive a move after its end.
        if (phase == TouchPhase::Moved) {
            auto stillActive = m_touches.find(id);
            if (stillActive == m_touches.end() || stillActive->second.touch != touch) break;
        }
        std::function<void(Touch*, Event*)> callback;
        switch (phase) {
            case TouchPhase::Moved:
                callback = listener->onTouchMoved;
                break;
            case TouchPhase::Ended:
                callback = listener->onTouchEnded;
                break;
            case TouchPhase::Cancelled:
                callback = listener->onTouchCancelled;
                break;
        }
        if (!callback) continue;
        RefPtr<Node> keepAlive(listener->getAssociatedNode());
        event.setCurrentTarget(keepAlive.get());
        callback(touch.get(), &event);
        if (event.isStopped()) break;
    }
    --m_dispatching;
    finishDispatch();
}

void EventDispatcher::keyPressed(KeyCode code) {
    dispatchKey(code, true);
}

void EventDispatcher::keyReleased(KeyCode code) {
    dispatchKey(code, false);
}

// Wheel turns go to the filter alone; without one they are dropped.
void EventDispatcher::wheelTurned(float x, float y, float notches) {
    if (!m_enabled || m_filter == nullptr) return;
    ++m_dispatching;
    m_filter->wheel(Vec2(x, y), notches);
    --m_dispatching;
    finishDispatch();
}

// Runs from back to front, so the last node is the one on top; empty without a running scene. The
// pointers hold no references, so use them before the tree changes.
std::vector<Node*> EventDispatcher::nodesInDrawOrder() {
    std::vector<Node*> out;
    if (Scene* scene = Director::getInstance()->getRunningScene()) collectInDrawOrder(scene, out);
    return out;
}

// Follows the order of m_listeners, not the draw order, and a node with two modal listeners
// appears twice.
std::vector<Node*> EventDispatcher::modalNodes() const {
    std::vector<Node*> out;
    for (const auto& [order, listener] : m_listeners) {
        if (listener->m_type != EventListener::Type::TouchOneByOne || !listener->isActive()) continue;
        if (!static_cast<const EventListenerTouchOneByOne*>(listener.get())->isModal()) continue;
        Node* node = listener->getAssociatedNode();
        if (node != nullptr && node->isVisibleInTree()) out.push_back(node);
    }
    return out;
}

// Keys have no claims: a release is offered to the active keyboard listeners whether or not they
// handled the press.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!m_enabled) return;
    ++m_dispatching;
    // True from the filter consumes the key. This exit lowers the counter and finishes the
    // dispatch like the normal one, so a scene change the filter asked for still happens.
    if (m_filter != nullptr && (pressed ? m_filter->keyPressed(code) : m_filter->keyReleased(code))) {
        --m_dispatching;
        finishDispatch();
        return;
    }
    Event event(Event::Type::Keyboard);
    for (const RefPtr<EventListener>& listener :
         orderedListeners(static_cast<int>(EventListener::Type::Keyboard))) {
        if (!listener->isActive()) continue;
        auto* keyListener = static_cast<EventListenerKeyboard*>(listener.get());
        // A copy, so the handler may replace its own call-back while running.
        auto callback = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (!callback) continue;
        RefPtr<Node> keepAlive(listener->getAssociatedNode());
        event.setCurrentTarget(keepAlive.get());
        callback(code, &event);
        if (event.isStopped()) break;
    }
    --m_dispatching;
    finishDispatch();
}

bool EventDispatcher::isTouchActive(int id) const {
    return m_touches.count(id) != 0;
}

void EventDispatcher::dropClaims(const EventListener* listener) {
    // The touch itself stays until it ends: its id is still down, just no longer delivered there.
    for (auto& [id, active] : m_touches) {
        std::erase_if(active.claimants, [listener](const RefPtr<EventListenerTouchOneByOne>& claimant) {
            return claimant.get() == listener;
        });
    }
}

void EventDispatcher::finishDispatch() {
    // Scene changes asked for by a handler happen once the outermost dispatch is over, unless a frame is
    // under way (the frame applies them itself after its updates).
    if (m_dispatching > 0) return;
    Director* director = Director::getInstance();
    if (!director->isInFrame()) director->applyPendingScene();
}

}  // namespace engine
