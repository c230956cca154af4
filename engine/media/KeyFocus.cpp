#include "engine/media/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/LayerColor.h"
#include "engine/core/RefPtr.h"
#include "engine/media/Button.h"
#include "engine/media/FocusMarker.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItem.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/ScrollView.h"
#include "engine/media/Slider.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"

namespace engine {
namespace {

// Centres closer than this in height are read as one row.
constexpr float kRowTolerance = 16.0f;
// Moving with an arrow, a button off to the side counts this much more than one straight ahead.
constexpr float kSidewaysWeight = 2.0f;

bool isNavigation(KeyCode code) {
    return code == KeyCode::UpArrow || code == KeyCode::DownArrow || code == KeyCode::LeftArrow ||
           code == KeyCode::RightArrow || code == KeyCode::Tab || code == KeyCode::BackTab;
}

bool isPress(KeyCode code) {
    return code == KeyCode::Enter || code == KeyCode::Space;
}

// The walk starts at the parent, so a list is not its own enclosing list, and with nested lists
// the innermost one is returned.
ScrollView* enclosingList(const Node* node) {
    for (Node* up = node->getParent(); up != nullptr; up = up->getParent()) {
        if (auto* list = dynamic_cast<ScrollView*>(up)) return list;
    }
    return nullptr;
}

bool isOnScreen(const Node* node) {
    const Director* director = Director::getInstance();
    const Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    return node->getWorldBoundingBox().intersectsRect(visible);
}

// Whether anything of the node's subtree reaches the screen.

bool showsSomething(const Node* node) {
    // A hidden node ends the search for its whole subtree. Zero opacity rules out only the node
    // itself: its children are still tested by their own displayed opacity.
    if (!node->isVisible()) return false;
    if (node->getDisplayedOpacity() > 0) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
            const Texture* texture = sprite->getTexture();
            // A sprite whose shown part of the texture is blank is not a final no, since a child
            // may still have something to see.
            if (texture != nullptr && !texture->isBlankIn(sprite->getTextureRect())) return true;
        } else if (const auto* label = dynamic_cast<const Label*>(node)) {
            if (!label->getString().empty()) return true;
        } else if (dynamic_cast<const LayerColor*>(node) != nullptr ||
                   dynamic_cast<const Scale9Sprite*>(node) != nullptr ||
                   dynamic_cast<const ProgressTimer*>(node) != nullptr ||
                   dynamic_cast<const RenderTexture*>(node) != nullptr) {
            return true;
        }
    }
    for (const Node* child : node->getChildren()) {
        if (showsSomething(child)) return true;
    }
    return false;
}

MenuItem::FocusRole roleOf(const Node* node) {
    const auto* item = dynamic_cast<const MenuItem*>(node);
    return item != nullptr ? item->getFocusRole() : MenuItem::FocusRole::Usual;
}

// A list's row is often a transparent touch area over the row's own pictures, so inside a list it counts
// as a button; outside one, a button with nothing to see (an empty item, a transparent picture or colour)
// is a guard band that keeps touches from rows scrolled under a header, no button to the player.
// A screen marks the transparent buttons that are real choices (FocusRole::Choice).
bool looksLikeAButton(const Node* node) {
    return enclosingList(node) != nullptr || roleOf(node) == MenuItem::FocusRole::Choice ||
           showsSomething(node);
}

bool isPressable(const Node* node) {
    if (!node->isRunning() || !node->isVisibleInTree()) return false;
    if (const auto* item = dynamic_cast<const MenuItem*>(node)) {
        const auto* menu = dynamic_cast<const Menu*>(item->getParent());
        return item->isEnabled() && menu != nullptr && menu->isEnabled() && looksLikeAButton(item);
    }
    if (const auto* button = dynamic_cast<const Button*>(node)) {
        return button->isEnabled() && button->isTouchEnabled() && looksLikeAButton(button);
    }
    if (const auto* slider = dynamic_cast<const Slider*>(node)) return slider->isEnabled();
    return false;
}

bool isInView(const Node* node) {
    // A row scrolled away is still a button: the focus scrolls its list to it.
    if (const ScrollView* list = enclosingList(node)) return list->isVisibleInTree() && isOnScreen(list);
    return isOnScreen(node);
}

// The node itself counts as its own ancestor, which is how inFrontOfModal() keeps the modal node
// as well as its descendants.
bool isAncestorOf(const Node* ancestor, const Node* node) {
    for (const Node* up = node; up != nullptr; up = up->getParent()) {
        if (up == ancestor) return true;
    }
    return false;
}

// Nodes drawn after the front-most modal layer or inside it; all of them without one.
std::vector<Node*> inFrontOfModal() {
    std::vector<Node*> order = EventDispatcher::nodesInDrawOrder();
    const std::vector<Node*> modals = Director::getInstance()->getEventDispatcher()->modalNodes();
    // The loop runs to the end, so front holds the last modal node drawn, or -1 without one. For a
    // draw order A, M1, B, M2, C with M1 and M2 modal it ends at 3.
    int front = -1;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        if (std::find(modals.begin(), modals.end(), order[i]) != modals.end()) front = i;
    }
    if (front < 0) return order;
    const Node* modal = order[front];
    std::vector<Node*> out;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        // The ancestor test keeps descendants that are drawn before the modal node itself, which
        // the index test alone would drop.
        if (i > front || isAncestorOf(modal, order[i])) out.push_back(order[i]);
    }
    return out;
}

// World space makes buttons under different parents comparable.
Vec2 centre(const Node* node) {
    return node->getWorldBoundingBox().center();
}

// Top row first, left to right within a row.
std::vector<Node*> inReadingOrder(std::vector<Node*> buttons) {
    // The y axis points up, so the larger y comes first. Both sorts here are stable, so buttons
    // with equal centres keep their draw order.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const Node* a, const Node* b) { return centre(a).y > centre(b).y; });
    std::size_t rowStart = 0;
    // Height is compared with the first, highest button of the row, not with the neighbour:
    // centres at 300, 290 and 280 give the rows 300, 290 and then 280, as 300 - 280 is over the
    // tolerance. A row is sorted by x only once it is closed, so buttons[rowStart] stays the
    // highest until then. The extra pass at i == size() closes the last row.
    for (std::size_t i = 1; i <= buttons.size(); ++i) {
        if (i < buttons.size() && centre(buttons[rowStart]).y - centre(buttons[i]).y < kRowTolerance)
            continue;
        std::stable_sort(buttons.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         buttons.begin() + static_cast<std::ptrdiff_t>(i),
                         [](const Node* a, const Node* b) { return centre(a).x < centre(b).x; });
        rowStart = i;
    }
    return buttons;
}

// The default covers the right arrow; next() deals with Tab and BackTab before it asks for a
// direction.
Vec2 directionOf(KeyCode code) {
    switch (code) {
        case KeyCode::UpArrow:
            return Vec2(0, 1);
        case KeyCode::DownArrow:
            return Vec2(0, -1);
        case KeyCode::LeftArrow:
            return Vec2(-1, 0);
        default:
            return Vec2(1, 0);
    }
}

// Where the first navigation key shows the focus: a window's expected answer, else the first (or with
// Shift+Tab the last) button in reading order that does not wait for a deliberate move.
Node* firstFocus(const std::vector<Node*>& buttons, KeyCode code) {
    for (Node* button : buttons) {
        if (roleOf(button) == MenuItem::FocusRole::Default) return button;
    }
    std::vector<Node*> ordered;
    for (Node* button : inReadingOrder(buttons)) {
        if (roleOf(button) != MenuItem::FocusRole::Deliberate) ordered.push_back(button);
    }
    if (ordered.empty()) return nullptr;
    return code == KeyCode::BackTab ? ordered.back() : ordered.front();
}

// The button Enter and Space press while no focus is shown: a window's expected answer, or the only
// button of the front-most window.
Node* answerButton(const std::vector<Node*>& buttons) {
    std::vector<Node*> answers;
    for (Node* button : buttons) {
        const MenuItem::FocusRole role = roleOf(button);
        if (role == MenuItem::FocusRole::Default) return button;
        if (role != MenuItem::FocusRole::Deliberate) answers.push_back(button);
    }
    const bool windowOpen = !Director::getInstance()->getEventDispatcher()->modalNodes().empty();
    return windowOpen && answers.size() == 1 ? answers.front() : nullptr;
}

bool isHeldDown(const Node* node) {
    if (const auto* item = dynamic_cast<const MenuItem*>(node)) return item->isSelected();
    if (const auto* button = dynamic_cast<const Button*>(node)) return button->isHighlighted();
    return false;
}

}  // namespace

void KeyFocus::install() {
    Director::getInstance()->getEventDispatcher()->setInputFilter(&getInstance());
}

KeyFocus& KeyFocus::getInstance() {
    static KeyFocus focus;
    return focus;
}

// Draw order is kept, so a later entry lies in front of an earlier one; press() relies on this
// when several buttons match a shortcut.
std::vector<Node*> KeyFocus::reachableButtons() {
    std::vector<Node*> out;
    for (Node* node : inFrontOfModal()) {
        if (isPressable(node) && isInView(node)) out.push_back(node);
    }
    return out;
}

Node* KeyFocus::buttonAt(const Vec2& point) {
    Node* under = nullptr;
    for (Node* button : reachableButtons()) {
        if (button->getWorldBoundingBox().containsPoint(point)) under = button;
    }
    return under;
}

bool KeyFocus::isInFront(const Node* node) {
    const std::vector<Node*> front = inFrontOfModal();
    return std::find(front.begin(), front.end(), node) != front.end();
}

// The marker may still name a button that can no longer be pressed; the check against the
// reachable ones turns that into nullptr, without changing the marker.
Node* KeyFocus::shownFocus() {
    const FocusMarker* marker = FocusMarker::of(false);
    if (marker == nullptr || !marker->isShown()) return nullptr;
    Node* focused = marker->focused();
    if (focused == nullptr) return nullptr;
    const std::vector<Node*> buttons = reachableButtons();
    return std::find(buttons.begin(), buttons.end(), focused) != buttons.end() ? focused : nullptr;
}

bool KeyFocus::keyPressed(KeyCode code) {
    // Left and Right move a focused slider instead of the focus.
    if (code == KeyCode::LeftArrow || code == KeyCode::RightArrow) {
        if (auto* slider = dynamic_cast<Slider*>(shownFocus())) {
            slider->step(code == KeyCode::LeftArrow ? -1 : 1);
            return true;
        }
    }
    if (isNavigation(code)) {
        move(code);
        return true;
    }
    return isPress(code) && press(code);
}

bool KeyFocus::keyReleased(KeyCode code) {
    if (isNavigation(code)) return true;
    return isPress(code) && release(code);
}

// Only the display is switched off. The focused node is left in the marker, so the next navigation
// key can show it again in the same place.
void KeyFocus::touchBegan() {
    if (FocusMarker* marker = FocusMarker::of(false)) marker->setShown(false);
}

void KeyFocus::move(KeyCode code) {
    FocusMarker* marker = FocusMarker::of(true);
    if (marker == nullptr) return;
    const std::vector<Node*> buttons = reachableButtons();
    Node* current = marker->focused();
    if (std::find(buttons.begin(), buttons.end(), current) == buttons.end()) current = nullptr;
    Node* target = nullptr;
    if (buttons.empty()) {
        target = nullptr;
    } else if (current != nullptr && marker->isShown()) {
        target = next(buttons, current, code);
    } else if (current != nullptr) {
        target = current;  // the first key only shows where the focus was
    } else {
        target = firstFocus(buttons, code);
        // A second key while the focus is shown on nothing is the deliberate move onto such a button.
        if (target == nullptr && marker->isShown()) {
            const std::vector<Node*> ordered = inReadingOrder(buttons);
            target = code == KeyCode::BackTab ? ordered.back() : ordered.front();
        }
    }
    marker->setShown(true);
    marker->setFocused(target);
    if (target != nullptr) bringIntoView(target);
}

// Needs a non-empty list that contains from, which move() ensures. Tab wraps round at the ends; an
// arrow with nothing ahead returns from itself.
Node* KeyFocus::next(const std::vector<Node*>& buttons, const Node* from, KeyCode code) {
    if (code == KeyCode::Tab || code == KeyCode::BackTab) {
        const std::vector<Node*> ordered = inReadingOrder(buttons);
        const auto at = std::find(ordered.begin(), ordered.end(), from);
        const auto index = static_cast<std::ptrdiff_t>(at - ordered.begin());
        const auto count = static_cast<std::ptrdiff_t>(ordered.size());
        // Stepping back is written as count - 1 because % of a negative number is negative in C++.
        // With 4 buttons, going back from index 0 gives (0 + 3) % 4 = 3.
        const std::ptrdiff_t step = code == KeyCode::Tab ? 1 : count - 1;
        return ordered[static_cast<std::size_t>((index + step) % count)];
    }
    const Vec2 direction = directionOf(code);
    const Vec2 start = centre(from);
    Node* best = const_cast<Node*>(from);
    float bestScore = std::numeric_limits<float>::max();
    for (Node* candidate : buttons) {
        if (candidate == from) continue;
        const Vec2 offset = centre(candidate) - start;
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        // Centres level with the start, or within one point of it along the arrow, do not count as
        // ahead.
        if (ahead <= 1.0f) continue;
        const float sideways = std::fabs(offset.x * direction.y - offset.y * direction.x);
        // For the right arrow, a button at offset (100, 0) scores 100, while a nearer one at (50,
        // 40) scores 50 + 2 * 40 = 130, so the one straight ahead wins. Equal scores keep the one
        // drawn earlier.
        const float score = ahead + kSidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

void KeyFocus::bringIntoView(Node* button) {
    if (ScrollView* list = enclosingList(button)) list->scrollToShow(button->getWorldBoundingBox());
}

bool KeyFocus::press(KeyCode code) {
    FocusMarker* marker = FocusMarker::of(false);
    if (marker != nullptr && marker->held() != nullptr) return true;  // one key holds one button
    Node* target = shownFocus();
    if (target == nullptr) {
        for (Node* button : reachableButtons()) {
            const auto* item = dynamic_cast<const MenuItem*>(button);
            if (item != nullptr && item->getKeyShortcut() == code) target = button;
        }
    }
    if (target == nullptr) target = answerButton(reachableButtons());
    if (dynamic_cast<Slider*>(target) != nullptr) return true;  // a slider moves with Left and Right only
    if (target == nullptr || isHeldDown(target)) return false;
    marker = FocusMarker::of(true);
    if (marker == nullptr) return false;
    marker->hold(target, code);
    if (auto* item = dynamic_cast<MenuItem*>(target)) item->selected();
    if (auto* button = dynamic_cast<Button*>(target)) button->keyDown();
    return true;
}

bool KeyFocus::release(KeyCode code) {
    FocusMarker* marker = FocusMarker::of(false);
    // Only the key that began the hold can end it; releasing another leaves the button down.
    if (marker == nullptr || marker->held() == nullptr || marker->heldBy() != code) return false;
    // This reference is taken before letGo() and keeps the node alive to the end of the function,
    // even if activating it removes it from the scene.
    RefPtr<Node> held(marker->held());
    marker->letGo();
    // Like a finger lifted: it counts only where the button can still be pressed (a window that
    // opened meanwhile covers it).
    const std::vector<Node*> buttons = reachableButtons();
    const bool stillThere = std::find(buttons.begin(), buttons.end(), held.get()) != buttons.end();
    if (auto* item = dynamic_cast<MenuItem*>(held.get())) {
        if (!item->isSelected()) return true;  // a finger took it over meanwhile
        // The item is let up even when it can no longer be reached, or it would stay looking
        // pressed; only the activation depends on stillThere.
        item->unselected();
        if (stillThere) item->activate();
    }
    if (auto* button = dynamic_cast<Button*>(held.get())) button->keyUp(stillThere);
    return true;
}

void KeyFocus::wheel(const Vec2& point, float notches) {
    ScrollView* list = scrollViewAt(point);
    if (list == nullptr) return;
    // Turning away from the player shows what lies above (or to the left).
    const float distance = notches * kWheelStep;
    // Two notches make a distance of 120: a horizontal list gets (120, 0), any other direction
    // gets (0, -120).
    list->scrollBy(list->getDirection() == ScrollView::Direction::HORIZONTAL ? Vec2(distance, 0)
                                                                             : Vec2(0, -distance));
}

ScrollView* KeyFocus::scrollViewAt(const Vec2& point) {
    ScrollView* under = nullptr;
    for (Node* node : inFrontOfModal()) {
        auto* list = dynamic_cast<ScrollView*>(node);
        // A list that cannot scroll is passed over, so the wheel can reach a scrolling list around
        // or beneath it.
        if (list == nullptr || !list->isVisibleInTree() ||
            list->getDirection() == ScrollView::Direction::NONE)
            continue;
        // Later nodes are drawn in front, so the last match is the front-most list at the point.
        if (list->getWorldBoundingBox().containsPoint(point)) under = list;
    }
    return under;
}

}  // namespace engine
