/*
 * Checks that the renderer may replace unchanging bottom pictures with one stored copy without
 * altering the result. Each test draws with the static backdrop on and compares every byte with a
 * shot of the same scene taken with it off. Recorded SDL calls show whether the copy was really
 * used, which pixels alone cannot tell. Since the copy is used from the third frame on, the tests
 * draw several times before relying on it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestSupport.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"

using namespace engine;

namespace {

// A full-screen picture with a translucent shade over it (worth keeping), a clipped panel, a render
// texture and a sprite that moves every frame on top.
class StaticBackdropTest : public RenderTest {
  protected:
    void SetUp() override {
        // Must come first: the pictures need the asset folder and the nodes need the scene.
        RenderTest::SetUp();
        RgbaImage ground = solidImage(kWidth, kHeight, Color4B(40, 120, 200, 255));
        // A stripe on every seventh row makes a backdrop displaced by a row or two differ from the
        // fresh drawing.
        for (int y = 0; y < kHeight; y += 7)
            for (int x = 0; x < kWidth; ++x) setPixel(ground, x, y, Color4B(200, 80, 30, 255));
        writePicture("ground.png", ground);
        writePicture("shade.png", solidImage(kWidth, kHeight, Color4B(0, 0, 0, 90)));
        writePicture("ball.png", solidImage(40, 40, Color4B(250, 250, 60, 200)));
        m_shade = add("shade.png", kWidth / 2.0f, kHeight / 2.0f);
        // Added after the shade but moved to order -1, so it is drawn beneath it.
        m_scene->reorderChild(add("ground.png", kWidth / 2.0f, kHeight / 2.0f), -1);

        auto* clip = ClippingNode::create();
        clip->setContentSize(Size(200, 100));
        clip->setPosition(100, 100);
        Sprite* clipped = Sprite::create("ball.png");
        // Six times 40 is 240, centred on the panel's corner, so the ball spills over the 200 by
        // 100 panel and has to be cut.
        clipped->setScale(6.0f);
        clip->addChild(clipped);
        m_scene->addChild(clip);

        m_canvas = RenderTexture::create(64, 64);
        m_canvas->setPosition(500, 300);
        m_canvas->clear(0.2f, 0.9f, 0.3f, 1.0f);
        m_scene->addChild(m_canvas);

        // Added last, so it is drawn above everything that stays still.
        m_mover = add("ball.png", 300, 700);
        director()->stepFrame();
    }

    Sprite* add(const std::string& picture, float x, float y) {
        Sprite* sprite = Sprite::create(picture);
        sprite->setPosition(x, y);
        m_scene->addChild(sprite);
        return sprite;
    }

    // The same scene with every call drawn.
    RgbaImage freshShot() {
        // Switching off and on must not discard what was learnt: the first test does this on each
        // frame and still expects the copy from the third.
        m_renderer->setStaticBackdrop(false);
        RgbaImage shot = shoot();
        m_renderer->setStaticBackdrop(true);
        return shot;
    }

    std::vector<Renderer::SdlCall> recordedShot(RgbaImage& shot) {
        std::vector<Renderer::SdlCall> calls;
        // The renderer holds a pointer to this local list, so recording has to stop before the
        // function returns.
        m_renderer->setSdlCallRecording(&calls);
        shot = shoot();
        m_renderer->setSdlCallRecording(nullptr);
        return calls;
    }

    static bool startsWithOneFullCopy(const std::vector<Renderer::SdlCall>& calls) {
        for (const auto& call : calls) {
            // Clip calls draw nothing, so the first call of another kind decides; a list without
            // one gives false.
            if (call.kind == Renderer::SdlCall::Kind::Clip) continue;
            return call.kind == Renderer::SdlCall::Kind::Copy && call.blendMode == SDL_BLENDMODE_NONE &&
                   call.target[2] == kWidth && call.target[3] == kHeight && call.picture == 0;
        }
        return false;
    }

    Sprite* m_shade = nullptr;
    Sprite* m_mover = nullptr;
    RenderTexture* m_canvas = nullptr;
};

}  // namespace

TEST_F(StaticBackdropTest, UnchangingFirstPicturesAreCopiedOnceAndThePictureStaysTheSame) {
    std::vector<Renderer::SdlCall> calls;
    for (int frame = 0; frame < 4; ++frame) {
        // Only the mover changes, from x = 300 to 330, so the pictures beneath it remain fit to
        // keep.
        m_mover->setPositionX(300.0f + 10.0f * frame);
        RgbaImage shot;
        calls = recordedShot(shot);
        EXPECT_EQ(shot.pixels, freshShot().pixels) << "frame " << frame;
        // Learnt from the first two frames, used from the third.
        EXPECT_EQ(startsWithOneFullCopy(calls), frame >= 2) << "frame " << frame;
    }
}

TEST_F(StaticBackdropTest, AnyChangeToAKeptPictureIsDrawnAtOnce) {
    // The changes add up, as nothing is undone between rounds: the shade recoloured in the second
    // round still has opacity 120. Hiding it comes last so that the earlier changes to it can be
    // seen.
    const std::vector<std::function<void()>> changes = {
        [this] { m_shade->setOpacity(120); },
        [this] { m_shade->setColor(Color3B(255, 0, 0)); },
        [this] { m_shade->setPositionX(m_shade->getPositionX() + 3); },
        [this] { m_canvas->clear(0.9f, 0.1f, 0.1f, 1.0f); },
        [this] { m_shade->setVisible(false); },
    };
    for (std::size_t change = 0; change < changes.size(); ++change) {
        // Three shots bring the backdrop into use, so each change meets a stored copy that has
        // just become stale.
        for (int frame = 0; frame < 3; ++frame) shoot();
        changes[change]();
        director()->stepFrame();
        RgbaImage shot;
        recordedShot(shot);
        EXPECT_EQ(shot.pixels, freshShot().pixels) << "change " << change;
    }
}

TEST_F(StaticBackdropTest, WindowFramesKeepTheirOwnBackdropBesideScreenshots) {
    // Window and design size are equal, so a full copy measures kWidth by kHeight here too.
    director()->setFrameSize(kWidth, kHeight);
    director()->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::NoBorder);
    std::vector<Renderer::SdlCall> calls;
    for (int frame = 0; frame < 3; ++frame) {
        // Only the calls of the last window frame are left for the check after the loop.
        calls.clear();
        m_renderer->setSdlCallRecording(&calls);
        m_renderer->renderFrame(*m_scene);
        // Stopped before the screenshot, whose calls would otherwise mix with those of the window
        // frame.
        m_renderer->setSdlCallRecording(nullptr);
        shoot();  // a screenshot between frames takes nothing from the frame's backdrop
    }
    EXPECT_TRUE(startsWithOneFullCopy(calls));
    RgbaImage shot;
    recordedShot(shot);
    EXPECT_EQ(shot.pixels, freshShot().pixels);
}
