/*
 * Runs actions on nodes frame by frame and checks on which frame each step takes effect and which
 * value the node ends with. At 30 frames per second 0.1 s is 3 frames and 0.5 s is 15, and the
 * expected numbers follow from that. The usual path is that runScene() gives a running scene, a
 * node joins it, runAction() starts the action and runFrames() or stepFrame() moves time on. The
 * table-driven part records frame numbers in a FrameLog, while the single tests look at end
 * values, tags, node lifetime and changes made inside callbacks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/RefPtr.h"

using namespace engine;

using ActionTest = CoreTest;

namespace {

// Frame numbers (counted from 1 after runAction) at which marks were made.
struct FrameLog {
    std::vector<int> frames;
    int frame = 0;
    // The callback keeps a pointer to this log, so the log must outlive every frame that can still
    // step the action.
    CallFunc* mark() {
        return CallFunc::create([this] { frames.push_back(frame); });
    }
};

}  // namespace

struct TimingCase {
    // Also the suffix of the generated test name, so it must be unique and made of letters, digits
    // or underscores.
    const char* label;
    // A factory and not a ready action, because the marks need the log that exists only once the
    // test body runs.
    std::function<Action*(FrameLog&)> make;
    int frames;
    std::vector<int> expectedMarks;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* out) {
    *out << c.label;
}

class ActionTimingTest : public CoreTest, public ::testing::WithParamInterface<TimingCase> {};

// Each step hands its leftover to the next, so marks land on whole frames of 1/30 s.
TEST_P(ActionTimingTest, StepsEndOnTheExactFrame) {
    const TimingCase& c = GetParam();
    Node* node = Node::create();
    runScene()->addChild(node);
    FrameLog log;
    node->runAction(c.make(log));
    // The loop counter is the very field that mark() reads, so a mark made during stepFrame()
    // records the frame in progress.
    for (log.frame = 1; log.frame <= c.frames; ++log.frame) director()->stepFrame();
    EXPECT_EQ(log.frames, c.expectedMarks);
}

// The frame count of a case often runs past its last mark, so an extra or late mark would show
// too. A call that leads a sequence takes no time and lands on frame 1. An instant action under
// RepeatForever runs once per frame; repeating it within the frame's leftover time would never
// end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionTimingTest,
    ::testing::Values(
        TimingCase{
            "delayHalfSecond",
            [](FrameLog& log) { return Sequence::create(DelayTime::create(0.5f), log.mark(), nullptr); },
            30,
            {15}},
        TimingCase{
            "leadingCallRunsOnFirstFrame",
            [](FrameLog& log) { return Sequence::create(log.mark(), DelayTime::create(0.5f), log.mark()); },
            30,
            {1, 15}},
        TimingCase{"splitDelays",
                   [](FrameLog& log) {
                       // 0.2 s is 6 frames and 0.3 s is 9, so the mark falls on frame 15, as with
                       // one delay of 0.5 s.
                       return Sequence::create(DelayTime::create(0.2f), DelayTime::create(0.3f), log.mark());
                   },
                   30,
                   {15}},
        TimingCase{"oddSteps",
                   [](FrameLog& log) {
                       // 0.25 s is 7.5 frames, so the first fade ends within frame 8. The half
                       // frame left over counts toward the second fade, which ends at 7.5 + 7.5 =
                       // 15; without the carry it would end on frame 16.
                       return Sequence::create(FadeTo::create(0.25f, 255), log.mark(),
                                               FadeTo::create(0.25f, 0), log.mark());
                   },
                   30,
                   {8, 15}},
        TimingCase{"moveThenCall",
                   [](FrameLog& log) {
                       // The closing nullptr adds no step; sequences are accepted with and without
                       // it.
                       return Sequence::create(MoveTo::create(0.5f, Vec2(10, 10)), log.mark(), nullptr);
                   },
                   30,
                   {15}},
        TimingCase{"heroAttackFrames",
                   [](FrameLog& log) {
                       return Sequence::create(DelayTime::create(0.2f), log.mark(), DelayTime::create(0.2f),
                                               log.mark(), DelayTime::create(0.2f), log.mark());
                   },
                   30,
                   {6, 12, 18}},
        TimingCase{"repeatTenths",
                   [](FrameLog& log) {
                       // Each round takes 3 frames, so five rounds end on frame 15, and the other
                       // 15 frames must add no sixth mark.
                       return Repeat::create(Sequence::create(DelayTime::create(0.1f), log.mark()), 5);
                   },
                   30,
                   {3, 6, 9, 12, 15}},
        TimingCase{"repeatForever",
                   [](FrameLog& log) {
                       // Frame 46 lies just past the third mark; the next would come only at frame
                       // 60.
                       return RepeatForever::create(Sequence::create(DelayTime::create(0.5f), log.mark()));
                   },
                   46,
                   {15, 30, 45}},
        TimingCase{"repeatForeverInstantOncePerFrame",
                   [](FrameLog& log) { return RepeatForever::create(log.mark()); },
                   3,
                   {1, 2, 3}},
        TimingCase{"spawnEndsWithLongest",
                   [](FrameLog& log) {
                       // The shorter child is done at frame 6, but the sequence goes on only when
                       // the fade ends at frame 15.
                       return Sequence::create(Spawn::create(DelayTime::create(0.2f), FadeOut::create(0.5f)),
                                               log.mark());
                   },
                   30,
                   {15}},
        TimingCase{"boxFlip",
                   [](FrameLog& log) {
                       // The first turn ends on frame 9. The second turn and the delay add 9 + 6
                       // frames, which gives 24.
                       return Sequence::create(RotateYBy::create(0.3f, 90), log.mark(),
                                               RotateYBy::create(0.3f, 90), DelayTime::create(0.2f),
                                               log.mark());
                   },
                   30,
                   {9, 24}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(ActionTest, IntervalActionsEndExactlyOnTheirTargetValues) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->setPosition(100, 100);
    node->setOpacity(255);
    // -90 + 90 ends at 0 after 9 frames; the value must then hold while the longer actions run on
    // to frame 15.
    node->setRotationY(-90);
    node->runAction(MoveTo::create(0.5f, Vec2(300, 50)));
    node->runAction(ScaleTo::create(0.5f, 0.95f));
    node->runAction(FadeOut::create(0.5f));
    node->runAction(TintTo::create(0.5f, Color3B::GRAY));
    node->runAction(RotateYBy::create(0.3f, 90));
    node->runAction(RotateBy::create(0.5f, 45));
    // Frame 7 of 15 lies inside the 0.5 s actions, so position and opacity must be between their
    // ends and not have jumped there.
    runFrames(7);
    EXPECT_GT(node->getPositionX(), 100);
    EXPECT_LT(node->getPositionX(), 300);
    EXPECT_GT(node->getOpacity(), 0);
    runFrames(8);
    EXPECT_EQ(node->getPosition(), Vec2(300, 50));
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.95f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.95f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), Color3B::GRAY);
    EXPECT_FLOAT_EQ(node->getRotationY(), 0);
    EXPECT_FLOAT_EQ(node->getRotation(), 45);
    // Finished actions must leave the node by themselves, with no call to stop them.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RelativeActionsAndFadeInStartFromTheCurrentValue) {
    Node* node = Node::create();
    runScene()->addChild(node);
    node->setPosition(10, 20);
    node->setScale(2);
    node->setOpacity(0);
    node->runAction(MoveBy::create(0.5f, Vec2(5, -5)));
    // The factor applies to the current scale: 2 * 0.5 gives 1.
    node->runAction(ScaleBy::create(0.5f, 0.5f));
    node->runAction(FadeIn::create(0.5f));
    node->runAction(RotateTo::create(0.5f, 350));  // from 0: the short way, -10
    // Halfway along the short way round the angle is already negative. It ends at -10 and is not
    // brought back to 350.
    runFrames(8);
    EXPECT_LT(node->getRotation(), 0);
    runFrames(7);
    EXPECT_EQ(node->getPosition(), Vec2(15, 15));
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node->getRotation(), -10);
}

// Each move must add only its own change per frame. If each wrote its start plus progress, the
// later one would erase the other, and the node would miss (100, 50). The tolerance covers
// rounding over 15 additions.
TEST_F(ActionTest, ConcurrentMovesAddUp) {
    Node* node = Node::create();
    runScene()->addChild(node);
    node->runAction(MoveBy::create(0.5f, Vec2(100, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 50)));
    runFrames(15);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(100, 50), 1e-3f));
}

TEST_F(ActionTest, JumpRisesAndLandsWhereItStarted) {
    Node* label = Node::create();
    runScene()->addChild(label);
    label->setPosition(50, 60);
    float highest = 60;
    label->runAction(JumpBy::create(0.5f, Vec2::ZERO, 10, 2));
    for (int frame = 0; frame < 15; ++frame) {
        director()->stepFrame();
        highest = std::max(highest, label->getPositionY());
    }
    // Two jumps in 15 frames have their middles at frames 3.75 and 11.25, between the sampled
    // frames, so the highest value seen may stay a little below 60 + 10.
    EXPECT_NEAR(highest, 70, 0.5f);
    EXPECT_EQ(label->getPosition(), Vec2(50, 60));
    Node* other = Node::create();
    runScene()->addChild(other);
    other->runAction(JumpTo::create(0.3f, Vec2(20, 30), 5, 1));
    runFrames(9);
    EXPECT_TRUE(other->getPosition().fuzzyEquals(Vec2(20, 30), 1e-4f));
}

TEST_F(ActionTest, BlinkTogglesVisibilityAndRestoresIt) {
    Node* arrow = Node::create();
    runScene()->addChild(arrow);
    arrow->runAction(Blink::create(2.0f, 5));  // 5 blinks of 0.4 s: hidden for 0.2, shown for 0.2
    std::vector<bool> visible;
    for (int frame = 0; frame < 12; ++frame) {
        director()->stepFrame();
        visible.push_back(arrow->isVisible());
    }
    // Frame 6 is 0.2 s and shows the node; frame 12 is 0.4 s, where the second blink begins by
    // hiding it again.
    EXPECT_EQ(visible, (std::vector<bool>{false, false, false, false, false, true, true, true, true, true,
                                          true, false}));
    // 12 + 48 frames make up the full 2 s.
    runFrames(48);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 0u);

    arrow->runAction(RepeatForever::create(Blink::create(2.0f, 5)));
    // After 0.1 s the node is in the hidden part of a blink, so stopping here is the case that
    // could leave it invisible.
    runFrames(3);
    EXPECT_FALSE(arrow->isVisible());
    arrow->stopAllActions();
    EXPECT_TRUE(arrow->isVisible()) << "stopping a blink shows the node again";
}

TEST_F(ActionTest, ActionsAreFoundAndStoppedByTag) {
    Node* node = Node::create();
    runScene()->addChild(node);
    // 0.6 s is 18 frames, which the checks on frames 17 and 18 below rely on.
    Action* attack = node->runAction(Sequence::create(DelayTime::create(0.6f), nullptr));
    attack->setTag(10000);
    node->runAction(FadeIn::create(0.5f))->setTag(10001);
    EXPECT_EQ(node->getActionByTag(10000), attack);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(42), nullptr);

    node->stopActionByTag(10001);
    EXPECT_EQ(node->getActionByTag(10001), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(17);
    EXPECT_NE(node->getActionByTag(10000), nullptr) << "still running at 17/30 s";
    runFrames(1);
    // Looked up by tag and not through the attack pointer, since the finished action may already
    // be destroyed.
    EXPECT_EQ(node->getActionByTag(10000), nullptr) << "finished at 0.6 s";
}

TEST_F(ActionTest, ActionsPauseOffTheTreeAndEndWithTheirNode) {
    Scene* scene = runScene();
    // No parent owns the node during the first 30 frames, so the RefPtr keeps it alive until it
    // joins the scene.
    RefPtr<Node> node = Node::create();
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    runFrames(30);
    EXPECT_EQ(calls, 0) << "not yet on the running tree";
    scene->addChild(node);
    // The 30 frames spent off the tree do not count: the delay still needs all of its 15 frames.
    runFrames(15);
    EXPECT_EQ(calls, 1);

    bool destroyed = false;
    Node* doomed = ProbeNode::create("doomed", &destroyed);
    scene->addChild(doomed);
    doomed->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    runFrames(5);
    scene->removeChild(doomed);
    // Removal must drop the last reference at once. The running action must not keep the node
    // alive, nor call back in the 30 frames that follow.
    ASSERT_TRUE(destroyed);
    runFrames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, ACallbackStoppingItsOwnSequenceEndsIt) {
    Node* node = Node::create();
    runScene()->addChild(node);
    int after = 0;
    // The second call takes no time and would run in the same frame as the first, so the sequence
    // must notice the stop between two steps and not only at the next frame.
    node->runAction(Sequence::create(CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; }), DelayTime::create(0.1f),
                                     CallFunc::create([&] { ++after; })));
    runFrames(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOutAndLaterStepsDoNotRun) {
    Scene* scene = runScene();
    bool destroyed = false;
    int after = 0;
    Node* story = ProbeNode::create("story", &destroyed);
    scene->addChild(story, 193, 193);
    story->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    // The delay ends on frame 3, so after two frames the node is still in place.
    runFrames(2);
    EXPECT_NE(scene->getChildByTag(193), nullptr);
    runFrames(1);
    EXPECT_EQ(scene->getChildByTag(193), nullptr);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(after, 0);
    // Nothing is checked after this; the frames only have to pass without stepping an action of
    // the destroyed node.
    runFrames(5);
}

TEST_F(ActionTest, ACallbackRemovingItsNodeWithCleanupIsSafe) {
    Scene* scene = runScene();
    bool destroyed = false;
    Node* window = ProbeNode::create("window", &destroyed);
    scene->addChild(window, 205, 205);
    Node* sibling = Node::create();
    scene->addChild(sibling);
    // Lasts 6 frames, 3 before and 3 after the window is gone. A step skipped while the other
    // target is removed would leave it short of 6.
    sibling->runAction(MoveBy::create(0.2f, Vec2(6, 0)));
    window->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* self) {
                                           self->getParent()->removeChildByTag(205);
                                       }),
                                       DelayTime::create(1.0f)));
    // A second action on the same node, which must also go when the first one removes the node in
    // the middle of its update.
    window->runAction(FadeOut::create(1.0f));
    runFrames(3);
    EXPECT_TRUE(destroyed);
    runFrames(3);
    EXPECT_TRUE(sibling->getPosition().fuzzyEquals(Vec2(6, 0), 1e-4f)) << "other targets unaffected";
}

TEST_F(ActionTest, AnActionStartedInsideACallbackBeginsNextFrame) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->runAction(Sequence::create(DelayTime::create(0.1f),
                                  CallFunc::create([b] { b->runAction(MoveBy::create(0.1f, Vec2(3, 0))); })));
    runFrames(3);
    // The new move would cover 1 of its 3 units per frame, so any step taken in frame 3 would show
    // here.
    EXPECT_EQ(b->getPositionX(), 0) << "started at frame 3, not stepped in it";
    runFrames(3);
    EXPECT_FLOAT_EQ(b->getPositionX(), 3);
}

TEST_F(ActionTest, AnActionRunsOnOneNodeAtATime) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    Action* move = MoveBy::create(0.1f, Vec2(3, 0));
    a->runAction(move);
    // The action already belongs to a, so this call must leave b without an action and must not
    // take the move away from a.
    b->runAction(move);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    runFrames(3);
    EXPECT_FLOAT_EQ(a->getPositionX(), 3);
    EXPECT_FLOAT_EQ(b->getPositionX(), 0);
}

TEST_F(ActionTest, EasedActionsKeepTheirEnds) {
    Scene* scene = runScene();
    Node* in = Node::create();
    Node* out = Node::create();
    Node* inOut = Node::create();
    for (Node* node : {in, out, inOut}) scene->addChild(node);
    in->runAction(EaseIn::create(MoveBy::create(0.5f, Vec2(100, 0)), 2));
    out->runAction(EaseOut::create(MoveBy::create(0.5f, Vec2(100, 0)), 2));
    inOut->runAction(EaseInOut::create(MoveBy::create(0.5f, Vec2(100, 0)), 2));
    // 5 of 15 frames is a third of the time, where an even move would stand at 100 / 3. Easing in
    // must lag behind that and easing out must be ahead.
    runFrames(5);
    EXPECT_LT(in->getPositionX(), 100.0f / 3);
    EXPECT_GT(out->getPositionX(), 100.0f / 3);
    runFrames(10);
    for (Node* node : {in, out, inOut}) EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionTest, ShowAndHideActOnTheirStep) {
    Node* node = Node::create();
    runScene()->addChild(node);
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create()));
    // Hide leads the sequence and acts on frame 1; the delay ends on frame 3, where Show follows
    // within the same frame.
    runFrames(1);
    EXPECT_FALSE(node->isVisible());
    runFrames(2);
    EXPECT_TRUE(node->isVisible());
}
