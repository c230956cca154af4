/*
 * Opens GameWindow through both open() and openOnLayer() on one plain layer, and checks in world
 * coordinates that the two put the frame and close button in the same place. Tapping the button
 * through the driver has to remove the window and click once.
 */
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemSprite.h"
#include "engine/media/Scale9Sprite.h"
#include "kit/GameWindow.h"
#include "kit/ModalLayer.h"
#include "tests/support/ScreenTestBase.h"

namespace {

class GameWindowTest : public ScreenTestBase {
  protected:
    void SetUp() override {
        resetDirector();
        makeTempDataDir("quillmoor-window-");
        useFiles({builtAssets()}, m_root.string() + "/");
        resetSingletons();
        m_screen = engine::Layer::create();
        show(engine::Scene::createWith(m_screen));
    }
    // The named node must be in the scene, since the result of find() is used at once.
    engine::Rect worldBox(const char* name) const { return m_driver.find(name)->getWorldBoundingBox(); }

    engine::Layer* m_screen = nullptr;
};

TEST_F(GameWindowTest, BothKindsPutTheFrameWhereAskedAndTheCloseButtonInItsCorner) {
    const engine::Size size(400, 300);
    const engine::Vec2 centre(384, 600);
    // Both passes share one screen, so the first window has to be gone before the second opens.
    for (bool onLayer : {false, true}) {
        SCOPED_TRACE(onLayer ? "screen space" : "own space");
        const GameWindow window = onLayer ? GameWindow::openOnLayer(m_screen, size, centre)
                                          : GameWindow::open(m_screen, size, centre);
        window.addCloseButton(m_screen);
        m_driver.step();
        const engine::Rect frame = worldBox("WindowFrame");
        EXPECT_FLOAT_EQ(frame.getMidX(), 384);
        EXPECT_FLOAT_EQ(frame.getMidY(), 600);
        EXPECT_FLOAT_EQ(frame.size.width, 400);
        const engine::Rect close = worldBox("CloseBtn");
        // A frame 400 wide around x 384 ends at 584, and the button stops kCloseInset short of
        // that.
        EXPECT_FLOAT_EQ(close.getMaxX(), frame.getMaxX() - GameWindow::kCloseInset);
        EXPECT_FLOAT_EQ(close.getMaxY(), frame.getMaxY() - GameWindow::kCloseInset);
        EXPECT_EQ(window.layer, m_screen->getChildByTag(ModalLayer::kTag));

        ASSERT_TRUE(m_driver.tap("CloseBtn"));
        m_driver.step();
        EXPECT_FALSE(GameWindow::isOpen(m_screen));
        // The count runs on across the passes: one click per closing gives 1, then 2.
        EXPECT_EQ(effectCount("se/click.mp3"), onLayer ? 2 : 1);
    }
}

TEST_F(GameWindowTest, AScreenSpaceWindowNamesItsMenuAsAsked) {
    const GameWindow window =
        GameWindow::openOnLayer(m_screen, engine::Size(300, 200), engine::Vec2(384, 512), "Menu");
    EXPECT_EQ(window.menu->getName(), "Menu");
    EXPECT_EQ(window.content, window.layer) << "its nodes go straight onto the modal layer";
    EXPECT_FLOAT_EQ(window.centreX(), 384);
    // The top is the centre plus half the height: 512 + 200 / 2 = 612.
    EXPECT_FLOAT_EQ(window.top(), 612);
}

}  // namespace
