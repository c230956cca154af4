#pragma once

namespace engine {

class Node;

// Passed to listener callbacks with each touch or key; lives for one dispatch only.
class Event {
  public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : m_type(type) {}
    Type getType() const { return m_type; }
    // The node of the listener being called (nullptr for fixed-priority listeners).
    Node* getCurrentTarget() const { return m_currentTarget; }
    // No further listener receives this event.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

    void setCurrentTarget(Node* target) { m_currentTarget = target; }

  private:
    Type m_type;
    Node* m_currentTarget = nullptr;
    bool m_stopped = false;
};

}  // namespace engine
