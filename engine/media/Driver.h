#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Color3B.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Vec2.h"

namespace engine {

class Director;
class Node;
class Scene;

// A finger for tests and scripts: finds nodes the way a player sees them and touches them through the
// director's real event dispatcher, stepping frames of exactly the animation interval. Its keys reach
// the desktop's key focus (KeyFocus), which it installs, as the window's keys do. Node pointers it
// returns are borrowed from the running scene and valid until the tree changes.
class Driver {
  public:
    // The touch id the driver's finger uses (the desktop mouse uses 0).
    static constexpr int kFingerId = 1;
    // Input is off while the director fades between scenes; the finger waits this much game time at most.
    static constexpr double kTransitionPatience = 5.0;

    // Thrown by the touching and key calls when a fade still runs after kTransitionPatience; nothing was
    // touched.
    class InputBlocked : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    explicit Driver(Director* director = nullptr);

    // --- time ---
    // How one frame is run; the director's stepFrame() unless a window loop also draws and paces it.
    void setFrameStepper(std::function<void()> stepper) { m_stepper = std::move(stepper); }
    void step(int frames = 1);
    // Whole frames closest to seconds (at least one for any positive time).
    void advance(double seconds);
    static int framesFor(double seconds, double interval);

    // --- finding ---
    // The screen being shown: the incoming scene during a transition, else the running one.
    Scene* scene() const;
    // The class name of the running screen: its main layer's class, else the scene's.
    std::string screenName() const;
    // The first node (depth first, in draw order) with that name whose chain of parents is visible;
    // "Parent/Child" searches Child inside the first visible Parent. nullptr when none.
    Node* find(const std::string& name) const;
    // Like find(), but falls back to a hidden node when no visible one has the name.
    Node* findAny(const std::string& name) const;
    // Every node with that name (last path part), visible or not, in search order.
    std::vector<Node*> findAll(const std::string& name) const;
    Node* findByTag(int tag) const;
    // The front-most visible node drawn from that picture ("DungeonSelect/ok_btn.png").
    Node* findByPicture(const std::string& picture) const;

    // --- touching ---
    // Every touch and key below first lets a running fade finish, as a patient finger would, so it is not
    // dropped; a node found before that wait must survive the frames it runs.
    // Runs frames until no fade is under way; throws InputBlocked when one outlasts kTransitionPatience.
    void waitForInput();
    // Down on the node's on-screen centre, one frame, up; false when the node is null.
    bool tap(const Node* node);
    // Looks the node up once the fade is over, so a screen that builds its buttons when it has faded in
    // can be tapped right after the tap that opened it.
    bool tap(const std::string& name);
    void tapAt(const Vec2& point);
    // A tap at a pixel of the window (origin top-left, y down) through the director's frame transform, as
    // the mouse arrives; false, with nothing touched, on the bars around the design area.
    bool tapWindowAt(const Vec2& framePixel);
    // A held finger: down now, up with release() (at the last position).
    bool press(const Node* node);
    void pressAt(const Vec2& point);
    void moveTo(const Vec2& point);
    void release();
    bool isPressed() const { return m_pressed; }
    // Down at from, one move a frame along the line to to over seconds, then up.
    void drag(const Vec2& from, const Vec2& to, double seconds);
    // The back key pressed and released (listeners react to the release).
    void back();
    // A key pressed and released at once; keyDown and keyUp hold it over frames (Space's auto mode).
    void key(KeyCode code);
    void keyDown(KeyCode code);
    void keyUp(KeyCode code);
    // The mouse wheel turned by notches (positive: away from the player) with the pointer at point.
    void wheel(const Vec2& point, float notches);

    // --- reading ---
    static Vec2 centreOf(const Node* node);
    // The text a label (or any node describing text) shows; "" for others.
    static std::string text(const Node* node);
    // One colour per character of a label's text (UTF-8 code points); empty for non-labels.
    static std::vector<Color3B> characterColors(const Node* node);
    static bool isVisible(const Node* node);
    static bool isEnabled(const Node* node);
    static Color3B tint(const Node* node);
    // The running scene's tree, one node a line indented by depth (see docs/scripting.md).
    std::string dump() const;

  private:
    Director& director() const;

    Director* m_director;
    std::function<void()> m_stepper;
    bool m_pressed = false;
    Vec2 m_fingerAt;
};

}  // namespace engine
