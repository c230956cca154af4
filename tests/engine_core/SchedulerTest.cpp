/*
 * Drives node timers and per-frame updates through a director stepped one frame at a time, and
 * checks on which frame each callback runs. A test puts a node in the running scene, schedules
 * callbacks that write to local counters, steps frames, then compares the counters. The
 * parameterised test sets its own frame interval; the expectations elsewhere assume 1/30 s a
 * frame, so 0.1 s is 3 frames and 0.5 s is 15. Callbacks capture locals by reference, so those
 * must outlive the frames being stepped.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"

using namespace engine;

namespace {

// Counts the per-frame update calls and keeps the last time step, so a test can tell a paused node
// from a running one.
class UpdateCounter : public Node {
  public:
    static UpdateCounter* create() { return createAndInit<UpdateCounter>(); }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0;
};

}  // namespace

using SchedulerTest = CoreTest;

// One row of the timing table. repeat counts the calls after the first, so 2 gives three calls. A
// delay replaces the first interval: delay 1.0 with interval 0.5 at 30 frames a second fires on
// frames 30, 45 and 60.
struct TimerCase {
    const char* label;
    double frameInterval;
    float interval;
    unsigned int repeat;
    float delay;
    int frames;
    std::vector<int> expectedFrames;
};

// GoogleTest finds this by argument lookup and prints the label for a failed case instead of the
// raw bytes of the struct. It has to stay in the namespace of TimerCase.
void PrintTo(const TimerCase& c, std::ostream* out) {
    *out << c.label;
}

class TimerFrameTest : public CoreTest, public ::testing::WithParamInterface<TimerCase> {};

// Float frame times summed up drift either side of the interval; the firing frame must not.
TEST_P(TimerFrameTest, FiresOnTheExactFrame) {
    const TimerCase& c = GetParam();
    director()->setAnimationInterval(c.frameInterval);
    Node* node = Node::create();
    runScene()->addChild(node);
    std::vector<int> fired;
    // The callback reads this by reference, so the loop below must advance this same variable; a
    // new loop variable would leave each recorded frame at 0.
    int frame = 0;
    node->schedule([&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay, "timer");
    for (frame = 1; frame <= c.frames; ++frame) director()->stepFrame();
    EXPECT_EQ(fired, c.expectedFrames);
}

// Expected frames are the interval divided by the frame time, as in 0.5 / (1/30) = 15. An interval
// shorter than a frame fires several times in it: 1/60 s at 30 frames a second gives two calls a
// frame, hence 1, 1, 2, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFrameTest,
    ::testing::Values(
        TimerCase{"halfSecondAt30", 1.0 / 30, 0.5f, kRepeatForever, 0, 46, {15, 30, 45}},
        TimerCase{"tenthAt30", 1.0 / 30, 0.1f, kRepeatForever, 0, 13, {3, 6, 9, 12}},
        TimerCase{"oneSecondAt30", 1.0 / 30, 1.0f, kRepeatForever, 0, 91, {30, 60, 90}},
        TimerCase{"tenthAt60", 1.0 / 60, 0.1f, kRepeatForever, 0, 37, {6, 12, 18, 24, 30, 36}},
        TimerCase{"repeatTwiceMeansThreeCalls", 1.0 / 30, 0.5f, 2, 0, 120, {15, 30, 45}},
        TimerCase{"delayThenInterval", 1.0 / 30, 0.5f, 2, 1.0f, 120, {30, 45, 60}},
        TimerCase{"onceAfterDelay", 1.0 / 30, 0.0f, 0, 1.5f, 120, {45}},
        TimerCase{"everyFrame", 1.0 / 30, 0.0f, kRepeatForever, 0, 4, {1, 2, 3, 4}},
        TimerCase{
            "intervalShorterThanFrameCatchesUp", 1.0 / 30, 1.0f / 60, kRepeatForever, 0, 2, {1, 1, 2, 2}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    Node* node = Node::create();
    runScene()->addChild(node);
    int calls = 0;
    float passed = 0;
    node->scheduleOnce(
        [&](float dt) {
            ++calls;
            passed = dt;
        },
        1.5f, "once");
    // 44 frames are about 1.467 s, just short of the delay; the 45th reaches 1.5 s.
    runFrames(44);
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 1);
    // The callback is given the whole delay it waited, not the 1/30 s of the frame it fired in.
    EXPECT_FLOAT_EQ(passed, 1.5f);
    EXPECT_FALSE(node->isScheduled("once"));
    runFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ATimerStopsItselfFromItsOwnCallback) {
    Node* node = Node::create();
    runScene()->addChild(node);
    int ticks = 0;
    node->schedule(
        [&](float) {
            // The third tick comes on frame 9, so 21 of the 30 frames are left in which a timer
            // that survived its own cancelling would show up.
            if (++ticks == 3) node->unschedule("tutorialTime");
        },
        0.1f, "tutorialTime");
    runFrames(30);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(node->isScheduled("tutorialTime"));
}

TEST_F(SchedulerTest, ALastCallMayScheduleTheSameKeyAgain) {
    Node* node = Node::create();
    runScene()->addChild(node);
    std::vector<uint64_t> frames;
    // A named std::function lets the callback pass itself on. It captures itself by reference, so
    // it must stay in scope while a timer may still fire.
    std::function<void(float)> again = [&](float) {
        frames.push_back(director()->getTotalFrames());
        // Runs inside the timer's last call, when the key has only just been used up. The new
        // timer must count a full 15 frames, not be swallowed by the one that is ending.
        if (frames.size() < 3) node->scheduleOnce(again, 0.5f, "chain");
    };
    node->scheduleOnce(again, 0.5f, "chain");
    runFrames(60);
    EXPECT_EQ(frames, (std::vector<uint64_t>{15, 30, 45}));
}

TEST_F(SchedulerTest, RescheduleKeepsProgressAndDoesNotDuplicate) {
    Node* node = Node::create();
    runScene()->addChild(node);
    int first = 0, second = 0;
    node->schedule([&](float) { ++first; }, 1.0f, "key");
    runFrames(20);
    // Same key and interval after 20 of 30 frames. Only the callback is swapped, so 10 more frames
    // complete the second; a restarted count would leave second at 0.
    node->schedule([&](float) { ++second; }, 1.0f, "key");
    runFrames(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "fires at the original schedule, with the new callback";
    EXPECT_EQ(director()->getScheduler()->timerCount(), 1u);
}

TEST_F(SchedulerTest, TimersAndUpdatesPauseWhileTheNodeIsOffTheRunningTree) {
    Scene* scene = runScene();
    // Held by a RefPtr because no parent owns the node during the first 30 frames or after it is
    // taken out.
    RefPtr<UpdateCounter> node = UpdateCounter::create();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    node->scheduleUpdate();
    runFrames(30);
    EXPECT_EQ(ticks, 0) << "scheduled before being added: waits";
    EXPECT_EQ(node->updates, 0);

    scene->addChild(node);
    runFrames(10);
    EXPECT_EQ(node->updates, 10);
    EXPECT_FLOAT_EQ(node->lastDt, 1.0f / 30);
    // Passing false keeps the timer and update registered but paused. The timer has counted 10 of
    // its 15 frames here, so after the node returns, 4 frames are not enough and the fifth fires
    // it.
    node->removeFromParentAndCleanup(false);
    runFrames(100);
    EXPECT_EQ(node->updates, 10);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    runFrames(4);
    EXPECT_EQ(ticks, 0) << "time off the tree does not count";
    runFrames(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SchedulerTest, RemovingWithCleanupCancelsTimers) {
    Scene* scene = runScene();
    RefPtr<UpdateCounter> node = UpdateCounter::create();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    node->scheduleUpdate();
    scene->addChild(node);
    // The default removal cleans up, so adding the node again below does not bring its callbacks
    // back. The RefPtr keeps the node readable in between.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_FALSE(node->isUpdateScheduled());
    scene->addChild(node);
    runFrames(30);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->updates, 0);
}

TEST_F(SchedulerTest, TimersEndWithTheirNode) {
    Scene* scene = runScene();
    bool destroyed = false;
    int ticks = 0;
    Node* node = ProbeNode::create("owner", &destroyed);
    scene->addChild(node);
    node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    runFrames(3);
    EXPECT_EQ(ticks, 1);
    // The scene is the only owner by now, so this destroys the node at once and the raw pointer
    // must not be used afterwards. The callback touches only ticks, which is still valid.
    scene->removeChild(node);
    ASSERT_TRUE(destroyed);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
    runFrames(30);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SchedulerTest, ANodeRemovingItselfFromItsTimerIsFreedAfterTheCallback) {
    Scene* scene = runScene();
    bool destroyed = false;
    bool aliveDuringCallback = false;
    Node* node = ProbeNode::create("self", &destroyed);
    scene->addChild(node);
    int otherTicks = 0;
    Node* other = Node::create();
    scene->addChild(other);
    node->schedule(
        [&](float) {
            // The scene gives up the node while its callback is running, so the scheduler has to
            // keep it alive until the call returns. The flag is tested before getName so that a
            // destroyed node is not read.
            node->removeFromParent();
            aliveDuringCallback = !destroyed && node->getName() == "self";
        },
        0.1f, "suicide");
    // Scheduled after the self-removing timer and due on the same frame 3, so it shows that the
    // removal does not disturb the rest of that frame's timers.
    other->schedule([&](float) { ++otherTicks; }, 0.1f, "other");
    runFrames(3);
    EXPECT_TRUE(aliveDuringCallback);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(otherTicks, 1) << "later timers in the same frame still run";
    runFrames(3);
    EXPECT_EQ(otherTicks, 2);
}

TEST_F(SchedulerTest, ATimerAddedDuringAFrameStartsCountingNextFrame) {
    Node* node = Node::create();
    runScene()->addChild(node);
    std::vector<uint64_t> innerFrames;
    node->scheduleOnce(
        [&](float) {
            // Interval 0 means every frame. The outer timer fires on frame 3, and the inner one
            // must wait for frame 4 rather than run in the pass that created it.
            node->schedule([&](float) { innerFrames.push_back(director()->getTotalFrames()); }, 0.0f,
                           "inner");
        },
        0.1f, "outer");
    runFrames(5);
    EXPECT_EQ(innerFrames, (std::vector<uint64_t>{4, 5}));
}

TEST_F(SchedulerTest, UnscheduleAllCallbacksStopsUpdateAndTimers) {
    RefPtr<UpdateCounter> node = UpdateCounter::create();
    runScene()->addChild(node);
    int ticks = 0;
    node->scheduleUpdate();
    // Without an interval the timer fires each frame, 6 times in 6 frames; the 0.2 s timer below
    // needs all 6 frames for its single call.
    node->schedule([&](float) { ++ticks; }, "a");
    node->schedule([&](float) { ++ticks; }, 0.2f, "b");
    runFrames(6);
    EXPECT_EQ(ticks, 6 + 1);
    node->unscheduleAllCallbacks();
    runFrames(6);
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(node->updates, 6);
}
