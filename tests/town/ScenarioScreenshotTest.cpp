/*
 * Draws one frame of a running scenario offscreen and checks its pixels. The fixture points the
 * file search at the built pictures and makes a renderer; the test then lays the scenario over a
 * blue screen, taps forward twice and takes the screenshot. Pixel checks read that picture through
 * pixelAt, which works in the same y-up points as the nodes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/TextureContainer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/media/Driver.h"
#include "engine/media/Image.h"
#include "engine/media/Label.h"
#include "engine/media/Renderer.h"
#include "engine/media/TextureCache.h"
#include "kit/GameLabel.h"
#include "town/ScenarioLayer.h"

namespace {

// Episode 1 in progress over a plain screen, drawn with the generated pictures and font; the picture is
// kept at /tmp/quillmoor-scenario-episode01.png for a person to look at.
class ScenarioScreenshotTest : public ::testing::Test {
  protected:
    // A skip here leaves m_renderer null, which TearDown takes as the sign that nothing was
    // changed.
    void SetUp() override {
        m_assets = std::string(QUILLMOOR_BINARY_DIR) + "/assets/";
        if (!std::filesystem::exists(m_assets + "story/name_bg.png")) {
            GTEST_SKIP() << "the generated pictures are not built (target assets)";
        }
        m_previousSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({m_assets});
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setAnimationInterval(1.0 / 30.0);
        m_renderer = engine::Renderer::createOffscreen(768, 1024);
        ASSERT_NE(m_renderer, nullptr);
    }
    void TearDown() override {
        if (!m_renderer) return;
        // The scene, the textures and the pooled objects go while the renderer still exists, since
        // m_renderer is destroyed only with the fixture, after TearDown.
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::getInstance().setSearchPaths(m_previousSearchPaths);
    }

    std::string m_assets;
    std::vector<std::string> m_previousSearchPaths;
    std::unique_ptr<engine::Renderer> m_renderer;
};

// Rows are stored top first with four bytes a pixel, so y is flipped: in a shot 1024 high, y 700
// is row 323. The point must lie inside the shot.
engine::Color4B pixelAt(const engine::RgbaImage& shot, int x, int y) {  // design point, y up
    const std::uint8_t* p =
        shot.pixels.data() + (static_cast<std::size_t>(shot.height - 1 - y) * shot.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(ScenarioScreenshotTest, EpisodeInProgressOverAPlainScreen) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(70, 150, 210, 255)));
    auto* beneath = GameLabel::create("下の画面", 60);
    beneath->setPosition(384, 780);
    scene->addChild(beneath);
    engine::Director::getInstance()->runWithScene(scene);

    ScenarioLayer* layer = ScenarioLayer::create();
    layer->setScenario(1);
    layer->showScenario();
    scene->addChild(layer, ScenarioLayer::kTag, ScenarioLayer::kTag);
    engine::Driver driver;
    driver.step();
    // The third line has both characters, the hero dimmed, two lines of words.
    driver.tapAt(engine::Vec2(384, 700));
    driver.tapAt(engine::Vec2(384, 700));
    // A missing character ends the test here, before the picture is written.
    ASSERT_NE(layer->getChildByTag(ScenarioLayer::kYamiTag), nullptr);
    ASSERT_NE(layer->getChildByTag(ScenarioLayer::kHeroTag), nullptr);

    const engine::RgbaImage shot = m_renderer->screenshot(*scene);
    engine::Image::saveFile(shot, "/tmp/quillmoor-scenario-episode01.png");

    // The blue screen beneath shows through dimmed.
    const engine::Color4B dimmed = pixelAt(shot, 10, 700);
    // 55/255 of the backdrop's blue 210 is left, 45 in whole numbers, so 41 to 49 passes.
    EXPECT_NEAR(dimmed.b, 210 * 55 / 255, 4);
    // Letters are drawn in the text window: bright pixels inside it.
    const engine::Rect window = layer->getChildByTag(ScenarioLayer::kTextWindowTag)->getBoundingBox();
    int bright = 0;
    for (int y = static_cast<int>(window.getMinY()); y < static_cast<int>(window.getMaxY()); ++y) {
        for (int x = static_cast<int>(window.getMinX()); x < static_cast<int>(window.getMaxX()); ++x) {
            const engine::Color4B c = pixelAt(shot, x, y);
            // All three channels must pass 220, which the backdrop's 70, 150, 210 cannot do even
            // undimmed.
            if (c.r > 220 && c.g > 220 && c.b > 220) ++bright;
        }
    }
    EXPECT_GT(bright, 500);
}

}  // namespace
