/*
 * Plays a user against the director: it looks up nodes in the current scene's tree, sends touches,
 * keys and wheel turns to the event dispatcher, and reads back what nodes show. Presses, keys and
 * wheel turns first run frames through step() until a scene transition ends, and call
 * applyPendingScene() after dispatching. One finger is tracked by m_pressed and m_fingerAt, so
 * moveTo() and release() do nothing unless a press came first. Time advances in whole frames, run
 * by the stepper if one is set and by the director otherwise.
 */
#include "engine/media/Driver.h"

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/Label.h"

namespace engine {
namespace {

// Pre-order, children in draw order; stops when visit returns true.
bool walk(Node* node, const std::function<bool(Node*)>& visit) {
    if (visit(node)) return true;
    for (Node* child : node->getChildren()) {
        if (walk(child, visit)) return true;
    }
    return false;
}

// The order pictures reach the screen: children behind (z < 0), the node, then the rest.
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    // A hidden node takes its whole subtree out of the list.
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on children being sorted by z order: this loop stops at the first child with z of 0
    // or more, and the second loop carries on from there.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectDrawOrder(children[i], out);
}

Node* findNamed(Node* root, const std::string& name, bool visibleOnly) {
    Node* found = nullptr;
    walk(root, [&](Node* node) {
        if (node->getName() != name) return false;
        if (visibleOnly && !node->isVisibleInTree()) return false;
        found = node;
        return true;
    });
    return found;
}

// "A/B" gives A and B; a path without a slash gives one part, and an empty path gives one empty
// part. The result is therefore never empty, which findAll() needs for back().
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

Node* findPath(Node* root, const std::string& path, bool visibleOnly) {
    if (root == nullptr) return nullptr;
    Node* current = root;
    for (const std::string& part : splitPath(path)) {
        // Each part is searched from the node the previous part found, that node included. The
        // first match is kept without backtracking: if the first A has no B below it, a later A is
        // not tried.
        current = findNamed(current, part, visibleOnly);
        if (current == nullptr) return nullptr;
    }
    return current;
}

// Escapes newlines, quotes and backslashes, so that a newline in a name or text cannot break the
// one line per node in dump().
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Rounds to one decimal: 12.34 becomes 123.4, then 123, and prints as 12.3, while 12.0 prints as
// 12.
std::string formatNumber(float value) {
    std::ostringstream out;
    out << std::round(value * 10.0f) / 10.0f;
    return out.str();
}

}  // namespace

// The parameter hides the member function of the same name, hence this->. With a null director,
// director() looks up the shared instance at each call.
Driver::Driver(Director* director) : m_director(director) {
    this->director().getEventDispatcher()->setInputFilter(&KeyFocus::getInstance());
}

Director& Driver::director() const {
    return m_director ? *m_director : *Director::getInstance();
}

// At 1/60 s a frame, 0.5 s gives 30 frames, and 0.001 s rounds to 0 and is raised to 1. Zero or
// negative arguments give 0, which also avoids a division by zero.
int Driver::framesFor(double seconds, double interval) {
    if (seconds <= 0.0 || interval <= 0.0) return 0;
    const long frames = std::lround(seconds / interval);
    return frames < 1 ? 1 : static_cast<int>(frames);
}

void Driver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (m_stepper) {
            m_stepper();
        } else {
            director().stepFrame();
        }
    }
}

void Driver::advance(double seconds) {
    step(framesFor(seconds, director().getAnimationInterval()));
}

Scene* Driver::scene() const {
    return director().getCurrentScene();
}

std::string Driver::screenName() const {
    Scene* current = scene();
    if (current == nullptr) return "";
    const std::string own = current->className();
    if (own != "Scene") return own;
    // The screen's own layer is the one its createScene() added first; later layers are windows on it.
    Node* main = nullptr;
    for (Node* child : current->getChildren()) {
        if (dynamic_cast<Layer*>(child) == nullptr) continue;
        // The arrival number decides, not the position among the children, because z order affects
        // that position.
        if (main == nullptr || child->getOrderOfArrival() < main->getOrderOfArrival()) main = child;
    }
    return main ? main->className() : own;
}

Node* Driver::find(const std::string& name) const {
    return findPath(scene(), name, true);
}

Node* Driver::findAny(const std::string& name) const {
    // Two passes, so a visible node wins even if a hidden one comes earlier in the tree.
    Node* visible = find(name);
    return visible ? visible : findPath(scene(), name, false);
}

std::vector<Node*> Driver::findAll(const std::string& name) const {
    std::vector<Node*> found;
    if (scene() == nullptr) return found;
    // The parent parts of a path are ignored here, and the visitor returns false so that the walk
    // goes on to the end.
    const std::string last = splitPath(name).back();
    walk(scene(), [&](Node* node) {
        if (node->getName() == last) found.push_back(node);
        return false;
    });
    return found;
}

Node* Driver::findByTag(int tag) const {
    Node* found = nullptr;
    if (scene() == nullptr) return nullptr;
    walk(scene(), [&](Node* node) {
        if (node->getTag() != tag || !node->isVisibleInTree()) return false;
        found = node;
        return true;
    });
    return found;
}

Node* Driver::findByPicture(const std::string& picture) const {
    if (scene() == nullptr) return nullptr;
    std::vector<Node*> order;
    collectDrawOrder(scene(), order);
    // Goes through the draw order backwards, because what is drawn last lies in front.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->describe().picture == picture) return *it;
    }
    return nullptr;
}

void Driver::waitForInput() {
    // 5 s at 1/60 s a frame is 300 frames. The check comes before the step, so 300 frames run and
    // the exception follows if the fade is still on.
    const int patience = framesFor(kTransitionPatience, director().getAnimationInterval());
    for (int frame = 0; director().isInTransition(); ++frame) {
        if (frame == patience) {
            const std::string screen = screenName();
            throw InputBlocked("the screen is still fading" + (screen.empty() ? "" : " to " + screen) +
                               " after " + formatNumber(static_cast<float>(kTransitionPatience)) +
                               " s of game time; input stays off until the fade ends");
        }
        step();
    }
}

Vec2 Driver::centreOf(const Node* node) {
    return node->getWorldBoundingBox().center();
}

bool Driver::tap(const Node* node) {
    if (node == nullptr) return false;
    waitForInput();
    // The centre is read after the wait, since the frames run there may move the node.
    tapAt(centreOf(node));
    return true;
}

bool Driver::tap(const std::string& name) {
    // The lookup must follow this wait; the second wait inside tap(node) then returns at once.
    waitForInput();
    return tap(find(name));
}

void Driver::tapAt(const Vec2& point) {
    pressAt(point);
    step();
    release();
}

bool Driver::tapWindowAt(const Vec2& framePixel) {
    const std::optional<Vec2> design = director().convertFrameToDesignArea(framePixel);
    if (!design) return false;
    tapAt(*design);
    return true;
}

bool Driver::press(const Node* node) {
    if (node == nullptr) return false;
    waitForInput();
    pressAt(centreOf(node));
    return true;
}

void Driver::pressAt(const Vec2& point) {
    // A finger still down from an earlier press is lifted first, as a real hand would.
    if (m_pressed) release();
    // Waits before m_pressed is set, so a thrown InputBlocked leaves no finger recorded as down.
    waitForInput();
    m_pressed = true;
    m_fingerAt = point;
    director().getEventDispatcher()->touchesBegan(kFingerId, point.x, point.y);
    director().applyPendingScene();
}

void Driver::moveTo(const Vec2& point) {
    if (!m_pressed) return;
    m_fingerAt = point;
    director().getEventDispatcher()->touchesMoved(kFingerId, point.x, point.y);
    director().applyPendingScene();
}

void Driver::release() {
    if (!m_pressed) return;
    // Cleared before the dispatch, so a release() made by a listener in response does nothing.
    m_pressed = false;
    director().getEventDispatcher()->touchesEnded(kFingerId, m_fingerAt.x, m_fingerAt.y);
    director().applyPendingScene();
}

void Driver::drag(const Vec2& from, const Vec2& to, double seconds) {
    pressAt(from);
    // At least one frame, so a drag over 0 s still moves. With 4 frames t is 0.25, 0.5, 0.75 and
    // 1, so the last move reaches the end point before the finger lifts.
    const int frames = std::max(1, framesFor(seconds, director().getAnimationInterval()));
    for (int i = 1; i <= frames; ++i) {
        step();
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        moveTo(from + (to - from) * t);
    }
    release();
}

void Driver::back() {
    key(KeyCode::Back);
}

void Driver::key(KeyCode code) {
    keyDown(code);
    keyUp(code);
}

void Driver::keyDown(KeyCode code) {
    waitForInput();
    director().getEventDispatcher()->keyPressed(code);
    director().applyPendingScene();
}

void Driver::keyUp(KeyCode code) {
    waitForInput();
    director().getEventDispatcher()->keyReleased(code);
    director().applyPendingScene();
}

void Driver::wheel(const Vec2& point, float notches) {
    waitForInput();
    director().getEventDispatcher()->wheelTurned(point.x, point.y, notches);
    director().applyPendingScene();
}

std::string Driver::text(const Node* node) {
    return node ? node->describe().text : std::string();
}

std::vector<Color3B> Driver::characterColors(const Node* node) {
    std::vector<Color3B> colors;
    const auto* label = dynamic_cast<const Label*>(node);
    if (label == nullptr) return colors;
    for (int i = 0; i < label->getStringLength(); ++i) colors.push_back(label->getCharColor(i));
    return colors;
}

bool Driver::isVisible(const Node* node) {
    return node && node->isVisibleInTree();
}

bool Driver::isEnabled(const Node* node) {
    return node && node->isEnabled();
}

Color3B Driver::tint(const Node* node) {
    return node ? node->getDisplayedColor() : Color3B::WHITE;
}

std::string Driver::dump() const {
    std::ostringstream out;
    if (scene() == nullptr) return "(no running scene)\n";
    // A std::function rather than auto, because the lambda has to call itself by name.
    std::function<void(Node*, int)> line = [&](Node* node, int depth) {
        const Rect box = node->getWorldBoundingBox();
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node->className()
            << " name=" << quoted(node->getName()) << " tag=" << node->getTag()
            << " z=" << node->getLocalZOrder() << " visible=" << (node->isVisible() ? 1 : 0)
            << " enabled=" << (node->isEnabled() ? 1 : 0) << " bounds=(" << formatNumber(box.origin.x) << ","
            << formatNumber(box.origin.y) << " " << formatNumber(box.size.width) << "x"
            << formatNumber(box.size.height) << ")";
        const Node::Description description = node->describe();
        if (!description.picture.empty()) out << " picture=" << quoted(description.picture);
        if (!description.text.empty()) out << " text=" << quoted(description.text);
        out << "\n";
        for (Node* child : node->getChildren()) line(child, depth + 1);
    };
    line(scene(), 0);
    return out.str();
}

}  // namespace engine
