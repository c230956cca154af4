/*
 * Drives the engine's event dispatcher with synthetic touches, keys and wheel turns, and checks
 * which handlers run and in what order. The shared pattern is to start a scene, attach listeners
 * to nodes, call the dispatcher directly and compare the lines the handlers logged with an
 * expected list. The dispatcher belongs to the Director singleton, so listeners, active touches
 * and the input filter are state reached through one global object. Nodes come from create() with
 * a reference held by the autorelease pool, so tests that watch destruction run a frame first to
 * leave the tree as owner.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/InputFilter.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Touch.h"
#include "engine/core/TransitionFade.h"

using namespace engine;

namespace {

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// Handlers append here in call order, so comparing the whole vector checks order, repeats and
// silence at once.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
};

// A touch listener on node that logs every phase under name; claims when claim is true.
EventListenerTouchOneByOne* listen(Node* node, const std::string& name, Journal& journal, bool claim = true,
                                   bool swallow = false) {
    // The lambdas hold journal by reference, so it must outlive every dispatch that reaches them.
    // The name is copied because callers pass literals, whose temporary string dies when listen()
    // returns.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [&journal, name, claim](Touch*, Event*) {
        journal.add(name + " began");
        return claim;
    };
    listener->onTouchMoved = [&journal, name](Touch*, Event*) { journal.add(name + " moved"); };
    listener->onTouchEnded = [&journal, name](Touch*, Event*) { journal.add(name + " ended"); };
    listener->onTouchCancelled = [&journal, name](Touch*, Event*) { journal.add(name + " cancelled"); };
    // The listener takes its place from the node's position in the scene graph, so z order and
    // parentage decide who hears first, not the order of listen() calls.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

// Press and release at one point with no move between. A claiming listener therefore logs two
// lines per tap and a declining one logs just "began", which is what the line counts in the tests
// below rely on.
void tap(float x = 10, float y = 10, int id = 0) {
    dispatcher()->touchesBegan(id, x, y);
    dispatcher()->touchesEnded(id, x, y);
}

}  // namespace

using EventDispatcherTest = CoreTest;

// One tree and the order in which its nodes should hear a touch. Nodes are built in list order, so
// a parent has to be listed before its children.
struct PriorityCase {
    const char* label;
    // Each node: name, parent name ("" = scene), z.
    std::vector<std::tuple<std::string, std::string, int>> nodes;
    std::vector<std::string> expectedBegan;
};

// GoogleTest finds this overload through the argument's type and prints the label for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const PriorityCase& c, std::ostream* out) {
    *out << c.label;
}

class TouchPriorityTest : public CoreTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(TouchPriorityTest, FrontMostNodeHearsFirst) {
    const PriorityCase& c = GetParam();
    Scene* scene = runScene();
    Journal journal;
    for (const auto& [name, parentName, z] : c.nodes) {
        Node* node = Node::create();
        node->setName(name);
        // An empty parent name means the scene itself. Any other name leaves parent null and
        // starts the search below.
        Node* parent = parentName.empty() ? scene : nullptr;
        if (parent == nullptr) {
            // Depth-first lookup among what was already built.
            std::vector<Node*> open{scene};
            // The vector serves as a stack. Children are pushed even after a match, but the loop
            // condition then ends the search, and an unknown name ends it with an empty stack and
            // parent still null.
            while (!open.empty() && parent == nullptr) {
                Node* candidate = open.back();
                open.pop_back();
                if (candidate->getName() == parentName) parent = candidate;
                for (Node* child : candidate->getChildren()) open.push_back(child);
            }
        }
        // The fatal form leaves the test here, so a mistyped parent name in the table is reported
        // rather than dereferenced on the next line.
        ASSERT_NE(parent, nullptr) << parentName;
        parent->addChild(node, z);
        // Declining keeps the touch travelling, so every node gets its turn and the journal shows
        // the complete order.
        listen(node, name, journal, false);
    }
    dispatcher()->touchesBegan(0, 10, 10);
    EXPECT_EQ(journal.lines.size(), c.expectedBegan.size());
    // The size check above does not stop the test, so the loop is bounded by both lengths and
    // still reports the first differing entries when one list is shorter.
    for (size_t index = 0; index < journal.lines.size() && index < c.expectedBegan.size(); ++index) {
        EXPECT_EQ(journal.lines[index], c.expectedBegan[index] + " began") << index;
    }
}

// Z is compared among siblings, not across the tree. In the last case lowChild has z 100 but sits
// inside low with z 1, so high with z 2 hears first, then lowChild, then low. The labels also
// become test name suffixes, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPriorityTest,
    ::testing::Values(PriorityCase{"insertion", {{"a", "", 0}, {"b", "", 0}, {"c", "", 0}}, {"c", "b", "a"}},
                      PriorityCase{"z", {{"a", "", 2}, {"b", "", 1}, {"c", "", 0}}, {"a", "b", "c"}},
                      PriorityCase{"childInFrontOfParent",
                                   {{"window", "", 205}, {"button", "window", 0}, {"bg", "", 0}},
                                   {"button", "window", "bg"}},
                      PriorityCase{"negativeChildBehindParent",
                                   {{"panel", "", 0}, {"under", "panel", -1}, {"over", "panel", 1}},
                                   {"over", "panel", "under"}},
                      PriorityCase{"deepSubtreeUnderHigherSibling",
                                   {{"low", "", 1}, {"lowChild", "low", 100}, {"high", "", 2}},
                                   {"high", "lowChild", "low"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(EventDispatcherTest, AFrontMostSwallowingListenerKeepsTheTouch) {
    Scene* scene = runScene();
    Journal journal;
    Node* back = Node::create();
    Node* modal = Node::create();
    scene->addChild(back);
    scene->addChild(modal, 205);
    listen(back, "back", journal);
    // The listener both claims and swallows. The back node has a claiming listener too, yet logs
    // neither "began" nor "ended", because it never gets the chance to claim.
    listen(modal, "modal", journal, true, true);
    tap();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"modal began", "modal ended"}));
}

TEST_F(EventDispatcherTest, ADeclinedTouchGoesOnAndAClaimedOneFollowsItsClaimant) {
    Scene* scene = runScene();
    Journal journal;
    Node* list = Node::create();
    Node* button = Node::create();
    Node* glass = Node::create();
    scene->addChild(list);
    scene->addChild(button, 1);
    scene->addChild(glass, 2);
    listen(list, "list", journal);
    listen(button, "button", journal);  // does not swallow: the list behind still scrolls
    // Glass is in front and declines, so it hears "began" and nothing later. Button and list both
    // claim, and each following phase reaches them in the same front to back order.
    listen(glass, "glass", journal, false);
    dispatcher()->touchesBegan(3, 10, 10);
    dispatcher()->touchesMoved(3, 10, 40);
    dispatcher()->touchesEnded(3, 10, 40);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"glass began", "button began", "list began", "button moved",
                                        "list moved", "button ended", "list ended"}));
    // The id stops being active once its end has been delivered, so the same number can start a
    // new touch.
    EXPECT_FALSE(dispatcher()->isTouchActive(3));
}

TEST_F(EventDispatcherTest, TouchesCarryTheirLocations) {
    Scene* scene = runScene();
    auto* listener = EventListenerTouchOneByOne::create();
    std::vector<Vec2> seen;
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* touch, Event* event) {
        // Assignment replaces the earlier content, so after two moves the vector describes the
        // second one: start (1, 2), previous (3, 5), current (6, 9), and delta (6 - 3, 9 - 5) =
        // (3, 4). The start stays fixed while previous advances with each move.
        seen = {touch->getStartLocation(), touch->getPreviousLocation(), touch->getLocation(),
                touch->getDelta()};
        EXPECT_EQ(event->getCurrentTarget(), scene);
        EXPECT_EQ(touch->getId(), 7);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    dispatcher()->touchesBegan(7, 1, 2);
    dispatcher()->touchesMoved(7, 3, 5);
    dispatcher()->touchesMoved(7, 6, 9);
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(1, 2), Vec2(3, 5), Vec2(6, 9), Vec2(3, 4)}));
}

TEST_F(EventDispatcherTest, AHandlerReplacingTheSceneTakesEffectAfterTheDispatch) {
    Scene* first = runScene();
    Journal journal;
    bool oldDestroyed = false;
    Node* front = ProbeNode::create("front", &oldDestroyed);
    Node* behind = Node::create();
    first->addChild(behind);
    first->addChild(front, 1);
    runFrames(1);  // only the tree owns the nodes now
    // Created after the frame above, so the pool's reference still keeps this scene alive until
    // the handler hands it to the Director.
    Scene* next = Scene::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        Director::getInstance()->replaceScene(next);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), first) << "not in the middle of the dispatch";
        journal.add("front began");
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { journal.add("front ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, front);
    listen(behind, "behind", journal);

    // No frame runs between this call and the checks, so the scene change must be completed before
    // touchesBegan() returns. The node behind still logs its "began", since the swap waits until
    // the whole dispatch is over.
    dispatcher()->touchesBegan(0, 5, 5);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_TRUE(oldDestroyed);
    dispatcher()->touchesEnded(0, 5, 5);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"front began", "behind began"}))
        << "the old scene's claimants went with it";
    // Both listeners were bound to nodes of the first scene and were dropped with them.
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ANodeRemovingItselfInItsHandlerIsSafe) {
    Scene* scene = runScene();
    Journal journal;
    bool destroyed = false;
    Node* behind = Node::create();
    Node* closeButton = ProbeNode::create("close", &destroyed);
    scene->addChild(behind);
    scene->addChild(closeButton, 1);
    // Drains the pool, so removal from the parent would release the last reference to the close
    // button.
    runFrames(1);
    listen(behind, "behind", journal);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [&](Touch*, Event* event) {
        // Nothing but the tree owns this node, yet the flag read on the next line must still say
        // "alive": the node has to last until its own handler is done. It is destroyed by the time
        // tap() returns.
        event->getCurrentTarget()->removeFromParent();
        journal.add("close ended " + std::string(destroyed ? "dead" : "alive"));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, closeButton);
    tap();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"behind began", "close ended alive", "behind ended"}));
    tap();
    // The first tap left three lines. The second finds just the node behind and adds its "began"
    // and "ended", giving 3 + 2 = 5.
    EXPECT_EQ(journal.lines.size(), 5u);
}

TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringADispatchWaitOrStop) {
    Scene* scene = runScene();
    Journal journal;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(c);
    scene->addChild(b);
    // Equal z values put the latest arrival in front, so the touch would go a, b, c.
    scene->addChild(a);
    EventListenerTouchOneByOne* toRemove = listen(b, "b", journal, false);
    auto* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        journal.add("a began");
        // The dispatch is already under way when the lists change. The removal counts at once, so
        // b stays silent, while the listener added to c waits for a later dispatch and "late" is
        // not logged.
        dispatcher()->removeEventListener(toRemove);
        listen(c, "late", journal, false);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(first, a);
    listen(c, "c", journal, false);
    dispatcher()->touchesBegan(0, 1, 1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a began", "c began"}));
}

TEST_F(EventDispatcherTest, ListenersPauseOffTheTreeAndGoWithTheirNode) {
    Scene* scene = runScene();
    Journal journal;
    // The RefPtr keeps the node alive while it is off the tree, which lets the test tell a paused
    // listener from a dropped one.
    RefPtr<Node> node = Node::create();
    listen(node, "node", journal);
    tap();
    EXPECT_TRUE(journal.lines.empty()) << "not on the running tree yet";
    scene->addChild(node);
    tap();
    EXPECT_EQ(journal.lines.size(), 2u);
    node->removeFromParent();
    tap();
    EXPECT_EQ(journal.lines.size(), 2u);
    // Taking the node off the tree silences its listener but keeps it registered, so it would work
    // again if the node were added back.
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
    node.reset();
    // Resetting the RefPtr leaves the pool's reference from create(). The frame drains it, the
    // node dies and its listener goes too.
    runFrames(1);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ClaimsOfADestroyedNodeAreDroppedMidTouch) {
    Scene* scene = runScene();
    Journal journal;
    Node* button = Node::create();
    scene->addChild(button);
    runFrames(1);
    listen(button, "button", journal);
    dispatcher()->touchesBegan(0, 1, 1);
    // With the pool drained, this destroys the button while its claim on touch 0 is open. The
    // later phases must find no claimant, and no "cancelled" is logged either.
    scene->removeChild(button);
    dispatcher()->touchesMoved(0, 2, 2);
    dispatcher()->touchesEnded(0, 2, 2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"button began"}));
}

TEST_F(EventDispatcherTest, FixedPriorityListenersWrapTheSceneGraph) {
    Scene* scene = runScene();
    Journal journal;
    listen(scene, "scene", journal, false);
    // Registered out of order on purpose. Negative priorities run before the scene graph in
    // ascending order, so -10 precedes -5, and positive ones run after it. These listeners have no
    // node, hence the null current target.
    for (int priority : {5, -5, -10}) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&journal, priority](Touch*, Event* event) {
            EXPECT_EQ(event->getCurrentTarget(), nullptr);
            journal.add(std::to_string(priority));
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    }
    dispatcher()->touchesBegan(0, 1, 1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"-10", "-5", "scene began", "5"}));
}

TEST_F(EventDispatcherTest, TheBackKeyReachesKeyListenersAsCode6) {
    // Checked at compile time, so renumbering the enum breaks the build rather than a run.
    static_assert(static_cast<int>(KeyCode::Back) == 6);
    Scene* scene = runScene();
    std::vector<std::string> seen;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](KeyCode code, Event*) {
        seen.push_back("up " + std::to_string(int(code)));
    };
    listener->onKeyPressed = [&](KeyCode code, Event*) {
        seen.push_back("down " + std::to_string(int(code)));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    dispatcher()->keyPressed(KeyCode::Back);
    dispatcher()->keyReleased(KeyCode::Back);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 6", "up 6"}));
}

TEST_F(EventDispatcherTest, InputIsIgnoredDuringAFadeAndAPressedTouchIsCancelled) {
    Scene* scene = runScene();
    Journal journal;
    listen(scene, "old", journal);
    dispatcher()->touchesBegan(0, 1, 1);
    Scene* next = Scene::create();
    listen(next, "new", journal);
    // The old scene's listener has claimed touch 0 and its finger is still down. Starting the
    // transition has to end that claim with "cancelled", as the real release would come when input
    // is being ignored.
    director()->replaceScene(TransitionFade::create(0.5f, next));
    runFrames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"old began", "old cancelled"}));
    tap();
    EXPECT_EQ(journal.lines.size(), 2u);
    // With the frame already run this makes 15, enough to finish the half second fade. After it
    // the new scene is the running one and hears taps.
    runFrames(14);
    EXPECT_EQ(director()->getRunningScene(), next);
    tap();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"old began", "old cancelled", "new began", "new ended"}));
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheDispatch) {
    Scene* scene = runScene();
    Journal journal;
    Node* front = Node::create();
    scene->addChild(front);
    listen(scene, "scene", journal, false);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event* event) {
        // The handler also declines, so the scene's silence can come from the stopped propagation
        // alone and not from a claim.
        event->stopPropagation();
        journal.add("front began");
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, front);
    dispatcher()->touchesBegan(0, 1, 1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"front began"}));
}

TEST_F(EventDispatcherTest, DisabledListenersAreSkipped) {
    Scene* scene = runScene();
    Journal journal;
    // Disabled after registration, so the flag has to be honoured at dispatch time. The listener
    // stays registered but hears nothing.
    listen(scene, "scene", journal)->setEnabled(false);
    tap();
    EXPECT_TRUE(journal.lines.empty());
}

namespace {

// Keeps Space for itself and notes everything it is shown.
class KeepingSpace : public InputFilter {
  public:
    // Logs before deciding, so the record shows keys it passes on as well. Returning true keeps
    // the key from the listeners.
    bool keyPressed(KeyCode code) override {
        seen.push_back("filter down " + std::to_string(static_cast<int>(code)));
        return code == KeyCode::Space;
    }
    bool keyReleased(KeyCode code) override { return code == KeyCode::Space; }
    void touchBegan() override { seen.push_back("filter touch"); }
    // Has no return value, so a filter can watch the wheel but not claim it. Just x and the notch
    // count are logged, cut to whole numbers.
    void wheel(const Vec2& point, float notches) override {
        seen.push_back("filter wheel " + std::to_string(static_cast<int>(point.x)) + " " +
                       std::to_string(static_cast<int>(notches)));
    }
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(EventDispatcherTest, TheInputFilterSeesInputFirstKeepsWhatItUsesAndOutlivesTheListeners) {
    Scene* scene = runScene();
    KeepingSpace filter;
    dispatcher()->setInputFilter(&filter);
    std::vector<std::string> listened;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode code, Event*) {
        listened.push_back("listener down " + std::to_string(static_cast<int>(code)));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    dispatcher()->keyPressed(KeyCode::Space);
    dispatcher()->keyPressed(KeyCode::Enter);
    dispatcher()->wheelTurned(30, 40, -2);
    dispatcher()->touchesBegan(0, 1, 1);
    // Both keys reach the filter, 59 for Space and 35 for Enter, but the listener is left with
    // Enter because the filter kept Space.
    EXPECT_EQ(filter.seen, (std::vector<std::string>{"filter down 59", "filter down 35", "filter wheel 30 -2",
                                                     "filter touch"}));
    EXPECT_EQ(listened, std::vector<std::string>{"listener down 35"});

    dispatcher()->removeAllEventListeners();
    EXPECT_EQ(dispatcher()->getInputFilter(), &filter);
    // The dispatcher holds a plain pointer to a local object and outlives this test, so it must be
    // detached before the filter goes out of scope.
    dispatcher()->setInputFilter(nullptr);
}

TEST_F(EventDispatcherTest, ModalNodesAreTheShownRunningOwnersOfModalListeners) {
    Scene* scene = runScene();
    Node* window = Node::create();
    Node* hidden = Node::create();
    Node* plain = Node::create();
    for (Node* node : {window, hidden, plain}) scene->addChild(node);
    hidden->setVisible(false);
    for (Node* node : {window, hidden, plain}) {
        auto* listener = EventListenerTouchOneByOne::create();
        // Window and hidden get modal listeners and plain does not, so each of the two excluded
        // nodes fails for a single reason: hidden is not shown, plain is not modal.
        listener->setModal(node != plain);
        listener->onTouchBegan = [](Touch*, Event*) { return true; };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    EXPECT_EQ(dispatcher()->modalNodes(), std::vector<Node*>{window});
    // This list ignores visibility: the hidden node keeps its place. The scene comes before its
    // children, which follow in order of arrival as their z values are equal.
    const std::vector<Node*> order = EventDispatcher::nodesInDrawOrder();
    EXPECT_EQ(order, (std::vector<Node*>{scene, window, hidden, plain}));
}
