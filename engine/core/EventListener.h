#pragma once
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Base of touch and key listeners. A listener is registered with a node (scene-graph priority: called
// while the node is running, front-most node first; removed when the node is destroyed) or with a
// fixed priority (lower first; negative before all scene-graph listeners, positive after).
class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The node it was registered with, or nullptr.
    Node* getAssociatedNode() const { return m_node; }
    bool isRegistered() const { return m_registered; }
    // Whether the dispatcher may call it now: registered, enabled and (for a node) running.
    bool isActive() const;

  protected:
    explicit EventListener(Type type) : m_type(type) {}

  private:
    friend class EventDispatcher;

    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    uint64_t m_registrationOrder = 0;
};

}  // namespace engine
