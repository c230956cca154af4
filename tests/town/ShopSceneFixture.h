#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/PictureProbe.h"
#include "tests/support/ScreenTestBase.h"
#include "town/ShopScene.h"

// The shop as a player meets it: the shipped tables and generated pictures, a fresh save directory with
// the tutorial done, fresh singletons and the desktop activity recording its calls. Frames are 1/30 s.
class ShopSceneTest : public ScreenTestBase {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(builtAssets() + "Shop/shop_frame.png"))
            GTEST_SKIP() << "the generated pictures are not built (target assets)";
        resetDirector();
        ASSERT_NO_FATAL_FAILURE(createRenderer());
        makeBuildDataDir("shop-scene-tests", testName());
        useFiles({builtAssets()}, m_root.string() + "/");
        m_screenshotStem = "/tmp/quillmoor-shop-";
        fixClock();
        useTextureKey();

        resetSingletons();
        recordActivity();
        data()->load();
        finishTutorial();
    }

    void openShop() { show(ShopScene::createScene()); }
    ShopScene* shop() const {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<ShopScene*>(child)) return layer;
        return nullptr;
    }
    // Scrolls the row's buy button into the list's window as a finger would, taps it and lets the window
    // appear.
    void openWindow(int item) {
        const std::string button = "BuyBtn" + std::to_string(item);
        const engine::Node* list = shop()->getChildByTag(ShopScene::kScrollTag);
        for (int drags = 0; drags < 5; ++drags) {
            const engine::Node* node = find(button);
            ASSERT_NE(node, nullptr) << button;
            const engine::Rect view = list->getBoundingBox();
            const float y = engine::Driver::centreOf(node).y;
            if (y > view.getMinY() + 10 && y < view.getMaxY() - 10) break;
            const float direction = y <= view.getMinY() + 10 ? 1.0f : -1.0f;
            const engine::Vec2 from(40, view.getMidY());
            m_driver.drag(from, from + engine::Vec2(0, 200 * direction), 0.3);
            m_driver.advance(1.0);
        }
        ASSERT_TRUE(tap(button));
        ASSERT_NE(window(), nullptr) << "no purchase window for item " << item;
    }
    engine::Node* window() const { return shop() ? shop()->getChildByTag(ShopScene::kWindowTag) : nullptr; }
    // Taps the column's Up (or Down) arrow times times: column 1 ones, 2 tens, 3 hundreds.
    void pick(int column, int times, bool up = true) {
        const std::string name =
            std::string("ItemWindow/") + (up ? "UpBtn" : "DownBtn") + std::to_string(column);
        for (int i = 0; i < times; ++i) ASSERT_TRUE(tap(name)) << name;
    }
    void pickQuantity(int quantity) {
        pick(3, quantity / 100);
        pick(2, quantity / 10 % 10);
        pick(1, quantity % 10);
    }
    // What the player sees now, also kept as <m_screenshotStem><name>.png.
    PictureProbe shot(const std::string& name) {
        keepScreenshot(name);
        return PictureProbe(renderer(), m_driver);
    }
};
