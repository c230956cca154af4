#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/media/Label.h"
#include "platform/ActivityBridge.h"
#include "platform/DesktopActivity.h"
#include "platform/JavaClasses.h"
#include "platform/VideoOverlay.h"

using platform::ActivityBridge;
using platform::DesktopActivity;
using platform::VideoOverlay;

namespace {

class VideoOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director()->reset();
        // runSeconds counts on this interval: it steps 30 frames for each second.
        director()->setAnimationInterval(1.0 / 30);
        ActivityBridge::getInstance().reset();
        DesktopActivity::getInstance().reset();
        DesktopActivity::getInstance().install();
        DesktopActivity::getInstance().setVideoPresenter(VideoOverlay::presenter());
        ActivityBridge::getInstance().registerNativeMethod("addKeyNum", [this] { ++m_keys; });

        m_scene = engine::Scene::create();
        engine::Layer* game = engine::Layer::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++m_gameTouches;
            return true;
        };
        // The listener is tied to a layer of the scene, as a game's own would be, so a node above
        // it can take the touch first.
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, game);
        m_scene->addChild(game);
        director()->runWithScene(m_scene);
        director()->stepFrame();
    }

    void TearDown() override {
        // The native method and the touch listener capture this fixture, so the singletons let go
        // of them before it is destroyed.
        DesktopActivity::getInstance().reset();
        ActivityBridge::getInstance().reset();
        director()->reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    void tap() {
        director()->getEventDispatcher()->touchesBegan(1, 384, 512);
        director()->getEventDispatcher()->touchesEnded(1, 384, 512);
    }
    void runSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.5 seconds give 45.5, cut to 45 frames.
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i) director()->stepFrame();
    }

    engine::Scene* m_scene = nullptr;
    int m_gameTouches = 0;
    int m_keys = 0;
};

}  // namespace

TEST_F(VideoOverlayTest, CoversTheGameUntilTheVideoHasBeenWaitedOut) {
    ActivityBridge::getInstance().callStaticVoidMethod(platform::JavaClasses::kActivity, "showAdfurikun",
                                                       "()V");
    auto* overlay = dynamic_cast<VideoOverlay*>(m_scene->getChildByTag(VideoOverlay::kTag));
    ASSERT_NE(overlay, nullptr);
    auto* remaining = dynamic_cast<engine::Label*>(overlay->getChildByName("VideoRemaining"));
    ASSERT_NE(remaining, nullptr);
    EXPECT_EQ(remaining->getString(), "残り 3 秒");
    auto* title = dynamic_cast<engine::Label*>(overlay->getChildByName("VideoTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "動画を再生しています\n終わるとごほうびがもらえます")
        << "neutral, no network named";

    tap();
    EXPECT_EQ(m_gameTouches, 0) << "the game does not see touches while the video plays";
    runSeconds(1.5);
    // Half of the 3 seconds has passed; the 1.5 left are shown as 2.
    EXPECT_EQ(remaining->getString(), "残り 2 秒");
    EXPECT_EQ(m_keys, 0);

    runSeconds(1.5);
    // 45 and 45 frames make the full 3 seconds, and the key is granted once.
    EXPECT_EQ(m_keys, 1);
    // The overlay has left the scene, so the pointers to it and its labels are not used beyond
    // this point.
    EXPECT_EQ(m_scene->getChildByTag(VideoOverlay::kTag), nullptr);
    tap();
    EXPECT_EQ(m_gameTouches, 1);
}
