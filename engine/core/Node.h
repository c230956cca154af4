#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color3B.h"
#include "engine/core/DrawState.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

class Action;
class ActionManager;
class DrawContext;
class EventDispatcher;
class Scheduler;
class Touch;

// Repeat count meaning "until unscheduled".
inline constexpr unsigned int kRepeatForever = 0xFFFFFFFEu;

// A scene-graph node: transform, children, visibility, order and the hooks subclasses override.
//
// A parent holds a reference on each child (see Ref for the ownership rule). Children are kept in
// draw order: by local z-order, then by the order they were added or last re-ordered. Removing a node
// detaches it at once; a node that removes itself (or its parent) from inside one of its own callbacks
// stays alive until that callback returns, because every dispatcher holds a reference while it calls.
// Timers, actions and listeners of a node run only while it is part of the running scene (isRunning())
// and end when it is destroyed or cleaned up.
class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // Extra facts for a scripted dump: the picture a node draws, the text it shows.
    struct Description {
        std::string picture;
        std::string text;
    };

    static Node* create();
    virtual bool init();

    // The class a dump and scene queries report ("Node", "Sprite", "TitleScene").
    virtual const char* className() const { return "Node"; }
    virtual Description describe() const { return {}; }
    // Whether the node accepts input; buttons and menus override.
    virtual bool isEnabled() const { return true; }

    // --- transform ---
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(x, m_position.y); }
    void setPositionY(float y) { setPosition(m_position.x, y); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // Normalised: (0,0) bottom-left, (0.5,0.5) centre (the default), (1,1) top-right.
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    // When set, the position places the bottom-left corner instead of the anchor (scenes and layers).
    void setIgnoreAnchorPointForPosition(bool ignore);
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale (callers that use uneven scales ask for each axis).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise on screen, about the anchor.
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    // Degrees about the vertical axis through the anchor, seen orthographically: the node's width is
    // foreshortened by cos(angle); at 90 it is edge-on, past 90 its back (mirror image) shows.
    void setRotationY(float degrees);
    float getRotationY() const { return m_rotationY; }

    const AffineTransform& getNodeToParentTransform() const;
    // Up to the root of the tree this node is in (the scene when attached).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's coordinates (axis-aligned around a rotated node).
    Rect getBoundingBox() const;
    // The content rectangle in world (design) coordinates.
    Rect getWorldBoundingBox() const;

    // --- visibility, colour, opacity ---
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    // Whether this node passes its displayed opacity / colour on to its children (off by default).
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    // Own value combined with what cascading ancestors pass down: what the node is drawn with.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    DrawState getDisplayedState() const;

    // --- identity ---
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // --- children ---
    // Adds with the child's current z-order (0 for a new node); a child that has a parent is refused.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // In draw order.
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // The first direct child (in draw order) with that tag / name, or nullptr.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Re-sorts the node among its siblings: it goes last (in front) among those at the same z-order.
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return m_localZOrder; }
    void reorderChild(Node* child, int localZOrder);
    // cleanup stops the child's actions and timers (recursively); pass false to move a node elsewhere.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);

    // --- running tree ---
    // Called when the node becomes part of the running scene, children after their parent.
    virtual void onEnter();
    // Called once a transition bringing this node in has finished (right after onEnter without one).
    virtual void onEnterTransitionDidFinish();
    // Called when the node leaves the running scene, children before their parent.
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops all actions, timers and the per-frame update of this node and its subtree.
    virtual void cleanup();

    // --- drawing ---
    // Draws the subtree: children with z < 0, then draw(), then the rest; invisible nodes are skipped.
    virtual void visit(DrawContext& context, const AffineTransform& parentWorld,
                       const DrawState& parentState);
    // Draws this node alone; world maps node space to the context's surface. Empty here.
    virtual void draw(DrawContext& context, const AffineTransform& world, const DrawState& state);
    // What this node passes to its children given its own displayed state.
    DrawState childDrawState(const DrawState& own) const;
    DrawState ownDrawState(const DrawState& parentState) const;

    // --- scheduling (delegates to the director's Scheduler) ---
    // Calls update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt);
    // Repeating timer under key: first call after delay (or after one interval when delay is 0), then
    // every interval, repeat + 1 calls in all (kRepeatForever: until unscheduled). Rescheduling a key
    // updates its interval and keeps its progress. interval 0 means every frame.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    // One call after delay seconds.
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    // Safe from inside the timer's own callback.
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- actions (delegates to the director's ActionManager) ---
    // The node keeps the action until it finishes or is stopped; returns it.
    Action* runAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // Ever-increasing stamp taken when added or re-ordered; ties in z-order fall back to it.
    uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

    // Use create(); public only so that createAndInit can construct subclasses.
    Node();

  protected:
    ~Node() override;

    void invalidateTransform() { m_transformDirty = true; }

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    size_t indexOfChild(const Node* child) const;

    Vec2 m_position;
    Vec2 m_anchorPoint{0.5f, 0.5f};
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    float m_rotationY = 0.0f;
    bool m_ignoreAnchorPointForPosition = false;
    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;

    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color = Color3B::WHITE;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    int m_tag = INVALID_TAG;
    std::string m_name;
    int m_localZOrder = 0;
    uint64_t m_orderOfArrival = 0;

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    bool m_running = false;
    bool m_transitionFinished = false;
};

}  // namespace engine
