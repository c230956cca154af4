/*
 * Counts how many frames a renderer really presents when it is asked again and again to draw the
 * same scene. The fixture fills the scene with a sprite and a render texture, and a helper applies
 * a change, asks for three frames and returns the number presented. The changes run one after
 * another on that one scene, so each must alter what the one before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/LayerColor.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// A window that sits still presents nothing new; each kind of change presents one frame.
class FrameRestTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::Texture* texture =
            engine::Texture::createWithImage(solidImage(40, 40, engine::Color4B(200, 60, 0, 255)));
        texture->setPath("test/box.png");
        // Cached under its path, the texture is found by Sprite::create without a file on disk.
        engine::TextureCache::getInstance().addTexture("test/box.png", texture);
        m_sprite = Sprite::create("test/box.png");
        m_sprite->setPosition(200, 300);
        m_scene->addChild(m_sprite);
        m_canvas = engine::RenderTexture::create(20, 20);
        m_canvas->setPosition(500, 500);
        m_scene->addChild(m_canvas);
    }
    // Frames presented over a few still frames after change.
    std::uint64_t presentsAfter(const std::function<void()>& change) {
        change();
        // Read after the change, so only presents made by the three requests count.
        const std::uint64_t before = m_renderer->getStats().presents;
        for (int frame = 0; frame < 3; ++frame) m_renderer->renderFrameIfChanged(*m_scene);
        return m_renderer->getStats().presents - before;
    }

    Sprite* m_sprite = nullptr;
    engine::RenderTexture* m_canvas = nullptr;
};

}  // namespace

TEST_F(FrameRestTest, AStillSceneIsPresentedOnceAndEveryChangeOnceMore) {
    EXPECT_EQ(presentsAfter([] {}), 1u) << "the first frame";
    EXPECT_EQ(presentsAfter([] {}), 0u) << "nothing changed";
    // Two of the first three requests and all three of the second batch found nothing new: 2 + 3 =
    // 5.
    EXPECT_EQ(m_renderer->getStats().unchanged, 5u);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The order matters: once the sprite is hidden, further changes to it would not show, so the
    // later entries use other nodes or the renderer itself.
    const std::vector<Change> changes = {
        {"moved", [this] { m_sprite->setPosition(210, 300); }},
        {"tinted", [this] { m_sprite->setColor(engine::Color3B(0, 255, 0)); }},
        {"faded", [this] { m_sprite->setOpacity(128); }},
        {"turned", [this] { m_sprite->setRotation(30); }},
        {"hidden", [this] { m_sprite->setVisible(false); }},
        {"a new node",
         [this] { m_scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 30, 30)); }},
        {"drawn into",
         [this] {
             m_canvas->beginWithClear(1, 1, 1, 1);
             m_canvas->end();
         }},
        {"exposed", [this] { m_renderer->redrawNextFrame(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        EXPECT_EQ(presentsAfter(change.make), 1u);
    }
}
