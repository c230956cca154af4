#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/EventListener.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/KeyCode.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Touch.h"
#include "engine/core/Vec2.h"

namespace engine {

class InputFilter;
class Node;

// Delivers touches and keys to listeners. Scene-graph listeners are ordered front-most first: the
// reverse of draw order over the whole running scene (invisible nodes included; widgets check their
// own visibility). Listeners added, removed or disabled by a handler, nodes removed and scenes replaced
// during a dispatch are all safe: the order is fixed when a dispatch starts, and each listener is
// checked again just before it is called. A listener that goes away drops its claimed touches silently.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // The dispatcher holds a reference on the listener; node must outlive nothing (it unregisters
    // itself when destroyed). A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const { return m_listeners.size(); }

    // While disabled (during scene transitions) touches and keys are dropped; touches under way are
    // cancelled.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Entry points for the desktop window and the headless driver; design coordinates.
    void touchesBegan(int id, float x, float y);
    void touchesMoved(int id, float x, float y);
    void touchesEnded(int id, float x, float y);
    void touchesCancelled(int id, float x, float y);
    // Cancels every touch under way (the application leaving the screen).
    void cancelAllTouches();
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);
    // The mouse wheel over a design point; only the input filter uses it.
    void wheelTurned(float x, float y, float notches);
    // Sees every key, touch-down and wheel turn first (nullptr: none); not owned, kept across
    // removeAllEventListeners().
    void setInputFilter(InputFilter* filter) { m_filter = filter; }
    InputFilter* getInputFilter() const { return m_filter; }
    // The nodes of the running scene in draw order (back to front), invisible ones included.
    static std::vector<Node*> nodesInDrawOrder();
    // The nodes of active modal touch listeners (EventListenerTouchOneByOne::setModal) that are shown.
    std::vector<Node*> modalNodes() const;
    // Whether a touch with this id is down.
    bool isTouchActive(int id) const;

  private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimants;
    };
    enum class TouchPhase { Moved, Ended, Cancelled };

    std::vector<RefPtr<EventListener>> orderedListeners(int type) const;
    void dispatchTouchPhase(int id, const Vec2& location, TouchPhase phase);
    void dispatchKey(KeyCode code, bool pressed);
    void dropClaims(const EventListener* listener);
    void finishDispatch();
    void unregister(EventListener* listener);

    // By registration order, which is also the order ties are broken in; a node's own listeners beside,
    // so that removing them costs what that node has, not what the whole screen has.
    std::map<uint64_t, RefPtr<EventListener>> m_listeners;
    std::unordered_map<const Node*, std::vector<EventListener*>> m_listenersByNode;
    std::map<int, ActiveTouch> m_touches;
    bool m_enabled = true;
    uint64_t m_nextRegistrationOrder = 1;
    int m_dispatching = 0;
    InputFilter* m_filter = nullptr;
};

}  // namespace engine
