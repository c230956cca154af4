/*
 * Checks that a modal layer shields the screen beneath it from touches until it is removed, and
 * that its window frame is built from the expected picture. A counting screen serves as the probe:
 * a tap that gets through raises its counter, and one taken by the layer leaves it alone.
 */
#include "StartupFixture.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/media/Scale9Sprite.h"
#include "kit/ModalLayer.h"

namespace {

// A screen that counts the touches reaching it.
class CountingScreen : public engine::Layer {
  public:
    static CountingScreen* create() { return engine::createAndInit<CountingScreen>(); }
    bool init() override {
        if (!engine::Layer::init()) return false;
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Returning true claims the touch, and with swallowing on it goes no further. Scene graph
        // priority offers a touch to the nodes drawn on top first, so a layer above can take it
        // before this counter sees it.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
    int touches = 0;
};

}  // namespace

TEST_F(StartupTest, AModalLayerDarkensTheScreenAndKeepsEveryTouchFromWhatIsBeneath) {
    engine::Scene* scene = engine::Scene::create();
    CountingScreen* screen = CountingScreen::create();
    scene->addChild(screen);
    show(scene);
    // Without this first hit, an unchanged count later could just mean that the listener never
    // worked.
    m_driver.tapAt(engine::Vec2(100, 100));
    ASSERT_EQ(screen->touches, 1);

    ModalLayer* modal = ModalLayer::create();
    // The same constant serves as z-order and as tag; the removal below relies on the tag.
    screen->addChild(modal, ModalLayer::kTag, ModalLayer::kTag);
    EXPECT_EQ(modal->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(modal->getOpacity(), 90);
    EXPECT_EQ(modal->getContentSize(), engine::Size(768, 1024));
    // The centre and two opposite corners, one unit inside the 768 x 1024 area, show that the
    // cover reaches the edges.
    for (const engine::Vec2& point : {engine::Vec2(1, 1), engine::Vec2(384, 512), engine::Vec2(767, 1023)}) {
        m_driver.tapAt(point);
    }
    EXPECT_EQ(screen->touches, 1) << "the dark area takes the touches";

    screen->removeChildByTag(ModalLayer::kTag);
    m_driver.tapAt(engine::Vec2(100, 100));
    EXPECT_EQ(screen->touches, 2) << "closing the window gives the screen its touches back";
}

TEST_F(StartupTest, TheWindowFrameIsTheNineSliceWindowPicture) {
    engine::Scale9Sprite* frame = ModalLayer::createWindowFrame(engine::Size(500, 300));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPictureName(), "window_waku.png");
    EXPECT_EQ(frame->getOriginalSize(), engine::Size(180, 180));
    // The insets cut the 180 x 180 picture into nine 60 x 60 parts. At 500 x 300 the corners keep
    // their size and the middle stretches to 380 x 180.
    EXPECT_EQ(frame->getCapInsets(), engine::Rect(60, 60, 60, 60));
    EXPECT_EQ(frame->getContentSize(), engine::Size(500, 300));
}
