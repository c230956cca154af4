/*
 * Drives the Director one frame at a time and checks how it maps the window to the design, changes
 * scenes and counts time. Time moves only when a test steps a frame, so opacities, timer calls and
 * positions can be worked out exactly from the frame number. The current scene is the one the game
 * asked for, while the running scene may be a transition leading to it. replaceScene takes effect
 * as frames are stepped, whereas runWithScene acts at once.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MoveBy.h"
#include "engine/core/RefPtr.h"
#include "engine/core/TransitionFade.h"

using namespace engine;

using DirectorTest = CoreTest;

// A frame size, and the part of the 768 by 1024 design expected to show in it, in design units.
struct ViewCase {
    const char* label;
    float frameWidth, frameHeight;
    float visibleWidth, visibleHeight;
    float originX, originY;
};

// Found by GoogleTest through the type, so a failing case prints its label.
void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.label;
}

class NoBorderTest : public CoreTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(NoBorderTest, VisibleAreaIsTheCentredPartThatFitsTheFrame) {
    const ViewCase& c = GetParam();
    // NoBorder takes the larger of the two scales so that the frame is filled. For the 1080 by
    // 1920 phone they are 1.40625 and 1.875. With 1.875 the visible width is 1080 / 1.875 = 576,
    // and centring leaves (768 - 576) / 2 = 96 on the left.
    director()->setDesignResolutionSize(768, 1024, ResolutionPolicy::NoBorder);
    director()->setFrameSize(c.frameWidth, c.frameHeight);
    EXPECT_EQ(director()->getWinSize(), Size(768, 1024));
    Size visible = director()->getVisibleSize();
    Vec2 origin = director()->getVisibleOrigin();
    EXPECT_NEAR(visible.width, c.visibleWidth, 0.01f);
    EXPECT_NEAR(visible.height, c.visibleHeight, 0.01f);
    EXPECT_NEAR(origin.x, c.originX, 0.01f);
    EXPECT_NEAR(origin.y, c.originY, 0.01f);

    // The frame's corners are the visible area's corners.
    Vec2 topLeft = director()->convertFrameToDesign(Vec2(0, 0));
    // Frame y grows downwards and design y upwards, so the frame's bottom edge is the design's
    // lower y.
    Vec2 bottomRight = director()->convertFrameToDesign(Vec2(c.frameWidth, c.frameHeight));
    EXPECT_NEAR(topLeft.x, c.originX, 0.01f);
    EXPECT_NEAR(topLeft.y, c.originY + c.visibleHeight, 0.01f);
    EXPECT_NEAR(bottomRight.x, c.originX + c.visibleWidth, 0.01f);
    EXPECT_NEAR(bottomRight.y, c.originY, 0.01f);
    // The design's centre has to land on the frame's centre in every case, because the hidden part
    // is split evenly.
    Vec2 back = director()->convertDesignToFrame(Vec2(384, 512));
    EXPECT_NEAR(back.x, c.frameWidth / 2, 0.01f);
    EXPECT_NEAR(back.y, c.frameHeight / 2, 0.01f);
}

// The labels become part of the test names, so they must be unique and made of letters and digits.
// Where the frame is wider than the design the cut is vertical: "wide" scales by 1024 / 768, shows
// 576 units of height and starts at (1024 - 576) / 2 = 224.
INSTANTIATE_TEST_SUITE_P(Cases, NoBorderTest,
                         ::testing::Values(ViewCase{"design", 768, 1024, 768, 1024, 0, 0},
                                           ViewCase{"double", 1536, 2048, 768, 1024, 0, 0},
                                           ViewCase{"tallPhone", 1080, 1920, 576, 1024, 96, 0},
                                           ViewCase{"wide", 1024, 768, 768, 576, 0, 224},
                                           ViewCase{"oldPhone", 640, 960, 682.6667f, 1024, 42.6667f, 0},
                                           ViewCase{"smallSquare", 300, 300, 768, 768, 0, 128}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(DirectorTest, BadViewSizesAreIgnored) {
    // A zero or negative side leaves the earlier sizes in force, so the whole design remains
    // visible.
    director()->setFrameSize(0, 100);
    director()->setFrameSize(-5, -5);
    director()->setDesignResolutionSize(0, 0, ResolutionPolicy::NoBorder);
    EXPECT_EQ(director()->getVisibleSize(), Size(768, 1024));
}

TEST_F(DirectorTest, FadeTransitionSwapsScenesAtTheMiddleAndHandsOverAtTheEnd) {
    Scene* outgoing = runScene();
    bool outgoingDestroyed = false;
    // The probe sets the flag when it is destroyed, which tells when the outgoing scene is really
    // released. The raw pointer outgoing must not be used after that.
    outgoing->addChild(ProbeNode::create("old", &outgoingDestroyed));
    runFrames(1);
    Scene* incoming = Scene::create();
    incoming->addChild(ProbeNode::create("new"));
    TransitionFade* fade = TransitionFade::create(0.5f, incoming);
    ASSERT_NE(fade, nullptr);
    director()->replaceScene(fade);
    EXPECT_EQ(director()->getCurrentScene(), incoming) << "asked-for screen counts at once";

    std::vector<int> opacity;
    std::vector<std::string> drawn;
    // Draws the scene into a recorder and keeps the first name drawn, which shows whether the old
    // or the new scene lies under the fade in that frame.
    director()->setRenderCallback([&](Scene& scene) {
        RecordingContext context;
        scene.visit(context, AffineTransform::IDENTITY, DrawState());
        drawn.push_back(context.drawn.empty() ? "" : context.drawn.front());
    });
    // A frame lasts 1/30 s, so fourteen of them stay just inside the 0.5 s fade.
    for (int frame = 1; frame <= 14; ++frame) {
        director()->stepFrame();
        ASSERT_EQ(director()->getRunningScene(), fade) << frame;
        EXPECT_TRUE(director()->isInTransition());
        EXPECT_EQ(director()->getCurrentScene(), incoming);
        EXPECT_TRUE(incoming->isRunning()) << "the incoming scene enters when the fade starts";
        EXPECT_TRUE(outgoing->isRunning()) << "the outgoing scene leaves when the fade ends";
        opacity.push_back(fade->getFadeLayer()->getOpacity());
    }
    // Black at 0.25 s falls between frames 7 and 8: the leftover of frame 8 already fades back.
    EXPECT_EQ(opacity[0], 34);
    // Each half lasts 0.25 s, or 7.5 frames, so one frame changes the opacity by 255 / 7.5 = 34.
    // After frame 7 it is 7 × 34 = 238.
    EXPECT_EQ(opacity[6], 238);
    // Half of frame 8 finishes the darkening and the other half takes 17 off again: 255 - 17 =
    // 238. Each later frame takes off another 34.
    EXPECT_EQ(opacity[7], 238);
    EXPECT_EQ(opacity[8], 204);
    EXPECT_EQ(opacity[13], 34);
    // Index 6 is frame 7. The scenes are swapped within frame 8, at the darkest moment, so the
    // change is not seen.
    EXPECT_EQ(drawn[6], "old");
    EXPECT_EQ(drawn[7], "new");
    director()->stepFrame();
    EXPECT_EQ(director()->getRunningScene(), incoming) << "frame 15 ends the 0.5 s fade";
    EXPECT_FALSE(director()->isInTransition());
    // When the fade hands over, nothing holds the outgoing scene any longer.
    EXPECT_TRUE(outgoingDestroyed);
    runFrames(1);
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_EQ(drawn.back(), "new");
}

TEST_F(DirectorTest, ReplacingTheSceneDuringAFadeEndsItCleanly) {
    runScene();
    // The RefPtr keeps the scene alive after its fade is dropped, so isRunning can still be asked
    // below.
    RefPtr<Scene> fading = Scene::create();
    bool fadingDestroyed = false;
    fading->addChild(ProbeNode::create("fading", &fadingDestroyed));
    director()->replaceScene(TransitionFade::create(1.0f, fading));
    // Five frames are about 0.17 s of a one-second fade, so the replacement comes before its
    // middle.
    runFrames(5);
    RefPtr<Scene> last = Scene::create();
    director()->replaceScene(last);
    // Two seconds, longer than the dropped fade would have taken, so anything it still did would
    // show.
    runFrames(60);
    EXPECT_EQ(director()->getRunningScene(), last);
    EXPECT_FALSE(fading->isRunning());
    // Gives up the test's own reference. If the scene is destroyed now, neither the Director nor
    // the fade was still holding it.
    fading.reset();
    EXPECT_TRUE(fadingDestroyed);
    // An abandoned fade must not leave event delivery switched off.
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(DirectorTest, ATransitionToTheRunningSceneIsRefused) {
    Scene* scene = runScene();
    // The refusal is a null pointer, so a caller has to check the result of create before handing
    // it on.
    EXPECT_EQ(TransitionFade::create(0.5f, scene), nullptr);
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
}

TEST_F(DirectorTest, SceneChangesFromTimersApplyAfterTheFrameUpdates) {
    Scene* first = runScene();
    Node* node = Node::create();
    first->addChild(node);
    RefPtr<Scene> second = Scene::create();
    int laterTimerCalls = 0;
    // Both timers are due in the same frame and this one was scheduled first. The second one can
    // therefore see that the request has not yet changed the running scene.
    node->scheduleOnce([&](float) { director()->replaceScene(second); }, 0.1f, "go");
    node->scheduleOnce(
        [&](float) {
            ++laterTimerCalls;
            EXPECT_EQ(director()->getRunningScene(), first);
        },
        0.1f, "same frame");
    std::vector<Scene*> rendered;
    director()->setRenderCallback([&](Scene& scene) { rendered.push_back(&scene); });
    runFrames(3);
    EXPECT_EQ(laterTimerCalls, 1);
    ASSERT_EQ(rendered.size(), 3u);
    EXPECT_EQ(rendered[1], first);
    EXPECT_EQ(rendered[2], second.get()) << "the frame that asked for it already draws the new scene";
}

TEST_F(DirectorTest, StoppedAnimationFreezesTimeAndResumes) {
    Node* node = Node::create();
    runScene()->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "every frame");
    director()->stopAnimation();
    runFrames(10);
    EXPECT_EQ(ticks, 0);
    // Frames stepped while stopped are not counted either, so the frame count and the timers stay
    // in step.
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    director()->startAnimation();
    runFrames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, PreFrameHooksRunFirstAndMayRemoveThemselves) {
    Node* node = Node::create();
    runScene()->addChild(node);
    std::vector<std::string> order;
    node->schedule([&](float) { order.push_back("timer"); }, "t");
    // Declared before the assignment because the hook captures it by reference and needs the id
    // that addPreFrameHook returns only afterwards.
    int onceId = 0;
    onceId = director()->addPreFrameHook([&] {
        order.push_back("once");
        director()->removePreFrameHook(onceId);
    });
    director()->addPreFrameHook([&] { order.push_back("hook"); });
    runFrames(2);
    // The first hook removes itself while the hooks are being run, and the second is still called
    // in that same frame. Removal must not make the loop skip its neighbour.
    EXPECT_EQ(order, (std::vector<std::string>{"once", "hook", "timer", "hook", "timer"}));
}

TEST_F(DirectorTest, StepFrameAdvancesExactlyOneInterval) {
    director()->setAnimationInterval(1.0 / 30.0);
    runFrames(30);
    EXPECT_NEAR(director()->getElapsedTime(), 1.0, 1e-5);
    EXPECT_EQ(director()->getTotalFrames(), 30u);
    // A zero interval is refused and the earlier one stays.
    director()->setAnimationInterval(0);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30.0);
}

TEST_F(DirectorTest, ATimeScaleSpeedsActionsAndTimersButNotTheFrameCount) {
    director()->setAnimationInterval(1.0 / 30.0);
    director()->setTimeScale(2.0);
    Node* node = Node::create();
    runScene()->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(30, 0)));
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "half a second");
    // Each frame gives timers and actions 2/30 s. Seven frames make 0.467 s, short of the timer's
    // 0.5 s, and the eighth brings 0.533 s.
    runFrames(7);
    EXPECT_EQ(fired, 0);
    runFrames(1);
    EXPECT_EQ(fired, 1) << "0.5 s of timer time is 7.5 frames at twice the speed";
    runFrames(7);
    // Fifteen frames at 2/30 s are exactly the one second of the move.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f) << "a one-second move ends in fifteen frames";
    EXPECT_EQ(director()->getTotalFrames(), 15u);
    // Fifteen frames of 1/30 s, without the factor of two.
    EXPECT_NEAR(director()->getElapsedTime(), 0.5, 1e-5) << "the frames' own time is not scaled";

    for (double refused : {0.0, -1.0}) director()->setTimeScale(refused);
    EXPECT_DOUBLE_EQ(director()->getTimeScale(), 2.0);
    // reset also puts the time scale back to 1, so it does not carry over.
    director()->reset();
    EXPECT_DOUBLE_EQ(director()->getTimeScale(), 1.0);
}

TEST_F(DirectorTest, EndAsksTheLoopToStop) {
    EXPECT_FALSE(director()->isEnding());
    director()->end();
    EXPECT_TRUE(director()->isEnding());
}

TEST_F(DirectorTest, RunWithSceneStartsAtOnce) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    // No frame has been stepped yet, so the scene was entered within the call and nothing is left
    // pending.
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_FALSE(director()->hasPendingScene());
}

// The desktop's frame policy shows the whole design whatever the game asks for; frame points on the bars
// map to no design point, and clearing the policy gives the game's own back.
TEST_F(DirectorTest, AFramePolicyOfShowAllKeepsTheWholeDesignBetweenBars) {
    director()->setDesignResolutionSize(768, 1024, ResolutionPolicy::NoBorder);
    director()->setFramePolicy(ResolutionPolicy::ShowAll);
    // ShowAll takes the smaller scale: 1920 / 768 is 2.5 and 1080 / 1024 is about 1.0547. The
    // design is then 768 × 1.0547 = 810 wide, which leaves bars of (1920 - 810) / 2 = 555 on each
    // side.
    director()->setFrameSize(1920, 1080);
    EXPECT_EQ(director()->getVisibleSize(), Size(768, 1024));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0));
    const Rect area = director()->getDesignAreaInFrame();
    EXPECT_NEAR(area.origin.x, 555.0f, 0.01f);
    EXPECT_NEAR(area.size.width, 810.0f, 0.01f);
    EXPECT_NEAR(area.size.height, 1080.0f, 0.01f);
    struct Case {
        Vec2 frame;
        bool onDesign;
    };
    // The design covers x from 555 to 1365, so the first four points lie one unit to either side
    // of its two edges.
    for (const Case& c :
         {Case{{554.0f, 540.0f}, false}, Case{{556.0f, 540.0f}, true}, Case{{1364.0f, 540.0f}, true},
          Case{{1366.0f, 540.0f}, false}, Case{{10.0f, 10.0f}, false}}) {
        EXPECT_EQ(director()->convertFrameToDesignArea(c.frame).has_value(), c.onDesign) << c.frame.x;
    }
    const std::optional<Vec2> middle = director()->convertFrameToDesignArea(Vec2(960, 540));
    ASSERT_TRUE(middle.has_value());
    EXPECT_NEAR(middle->x, 384.0f, 0.01f);
    EXPECT_NEAR(middle->y, 512.0f, 0.01f);

    // The game's design call does not undo the desktop's choice; clearing it does.
    director()->setDesignResolutionSize(768, 1024, ResolutionPolicy::NoBorder);
    EXPECT_EQ(director()->getEffectivePolicy(), ResolutionPolicy::ShowAll);
    director()->setFramePolicy(std::nullopt);
    EXPECT_EQ(director()->getEffectivePolicy(), ResolutionPolicy::NoBorder);
    // Back under NoBorder the scale is 2.5, so 1080 / 2.5 = 432 units of the design's height are
    // visible.
    EXPECT_NEAR(director()->getVisibleSize().height, 1080.0f * 768.0f / 1920.0f, 0.5f);
    EXPECT_TRUE(director()->convertFrameToDesignArea(Vec2(10, 10)).has_value()) << "no bars under NoBorder";
}
