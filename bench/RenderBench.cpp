// One headless frame of a busy screen (500 sprites, 50 outlined labels), against a bare loop that sends
// the same quads straight to SDL_RenderGeometry. The "ratio" counter is engine frame time over bare loop
// time.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/MoveBy.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/media/Image.h"
#include "engine/media/Label.h"
#include "engine/media/Renderer.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

namespace {

using Clock = std::chrono::steady_clock;
// The font is opened by absolute path rather than through the search paths, so the labels depend
// on it being installed at this place.
constexpr const char* kFont = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

// Draws a disc with a hard edge, so the picture has both opaque and fully transparent pixels. The
// colour ramps step by 4 per pixel, and at size 64 they end at 63 * 4 = 252, just inside a byte.
engine::RgbaImage roundPicture(int size) {
    engine::RgbaImage image;
    image.width = image.height = static_cast<std::uint32_t>(size);
    image.pixels.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x - size / 2.0f, dy = y - size / 2.0f;
            // Compares squared distances, which avoids a square root. At size 64 the limit is
            // 1024: on row 32, x = 0 gives 32 * 32 = 1024 and stays transparent, while x = 1 gives
            // 961 and is opaque.
            const bool inside = dx * dx + dy * dy < size * size / 4.0f;
            std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * size + x) * 4;
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 4);
            p[2] = 160;
            p[3] = inside ? 255 : 0;
        }
    }
    return image;
}

// The busy screen, built once: the director keeps it running between benchmarks.
struct BusyScreen {
    std::unique_ptr<engine::Renderer> renderer;
    // Not released by this struct, whose destructor only removes the folder.
    engine::Scene* scene = nullptr;
    std::string folder;

    // The order matters: the picture is saved and its folder put on the search path before any
    // sprite asks for "ball.png" by its bare name.
    BusyScreen() {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/quillmoor-bench-XXXXXX";
        folder = std::string(mkdtemp(pattern)) + "/";
        engine::Image::saveFile(roundPicture(64), folder + "ball.png");
        engine::FileUtils::getInstance().setSearchPaths({folder});
        engine::Director* director = engine::Director::getInstance();
        director->setAnimationInterval(1.0 / 30.0);
        renderer = engine::Renderer::createOffscreen(768, 1024);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        // A fixed seed gives the same crowd on each run, which keeps the timings comparable.
        std::uint32_t seed = 12345;
        auto next = [&seed](int range) {
            // A linear congruential step that wraps modulo 2^32. The low bits of such a generator
            // repeat quickly, so the lowest eight are dropped before the remainder is taken. From
            // 12345 the seed becomes 87628868, which shifted is 342300, and a range of 768 then
            // yields 540.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>((seed >> 8) % static_cast<std::uint32_t>(range));
        };
        for (int i = 0; i < 500; ++i) {
            engine::Sprite* sprite = engine::Sprite::create("ball.png");
            sprite->setPosition(next(768), next(1024));
            // The scale runs from 0.5 to 1.49, so sprites are both shrunk and enlarged.
            sprite->setScale(0.5f + next(100) / 100.0f);
            // The remainders by 3, 5 and 4 overlap on purpose of variety: 167 sprites are tinted,
            // 100 are translucent and 125 move, and sprite 0 is all three at once.
            if (i % 3 == 0) sprite->setColor(engine::Color3B(200, 200, 255));
            if (i % 5 == 0) sprite->setOpacity(180);
            if (i % 4 == 0) {
                // The two moves cancel out, so a sprite stays within 20 units of its start however
                // many frames the benchmark runs.
                sprite->runAction(engine::RepeatForever::create(
                    engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(20, 0)),
                                             engine::MoveBy::create(1.0f, engine::Vec2(-20, 0)))));
            }
            scene->addChild(sprite);
        }
        // Each label has its own number, from 0 to 49 * 37 = 1813, so no two texts are equal.
        for (int i = 0; i < 50; ++i) {
            engine::Label* label =
                engine::Label::createWithTTF("HP:" + std::to_string(i * 37) + "/999 勇者の攻撃！", kFont, 24);
            label->enableOutline(engine::Color4B::BLACK, 2);
            label->setPosition(next(600) + 80, next(1000) + 12);
            scene->addChild(label);
        }
        // One frame is stepped here so that the first step after building the scene falls outside
        // the timed loops.
        director->stepFrame();
    }
    // Runs at program exit, because the one instance is the static in screen().
    ~BusyScreen() { std::filesystem::remove_all(folder); }
};

// Built on the first call and then shared, so the benchmarks also share its renderer settings and
// the progress of its actions. A benchmark that changes a setting has to put it back.
BusyScreen& screen() {
    static BusyScreen busy;
    return busy;
}

void bareGeometry(SDL_Renderer* sdl, const std::vector<engine::Renderer::GeometryCall>& calls) {
    // Two triangles that share the diagonal from corner 0 to corner 2, which makes a quad of four
    // corners.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const auto& call : calls) {
        SDL_Vertex vertices[4];
        for (int k = 0; k < 4; ++k) {
            vertices[k] = SDL_Vertex{{call.xy[2 * k], call.xy[2 * k + 1]},
                                     {call.color.r, call.color.g, call.color.b, call.color.a},
                                     {call.uv[2 * k], call.uv[2 * k + 1]}};
        }
        // Blend mode and colour modulation stay on an SDL texture between calls, so they are set
        // for each quad. The tint already sits in the vertices, and a modulation left over from
        // the engine's frame would be multiplied in as well.
        SDL_SetTextureBlendMode(call.texture, call.blend == engine::BlendMode::Additive
                                                  ? SDL_BLENDMODE_ADD
                                                  : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(call.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(call.texture, 255);
        SDL_RenderGeometry(sdl, call.texture, vertices, 4, kIndices, 6);
    }
    // SDL may queue draw calls; presenting flushes them, so their cost lands inside the caller's
    // timing.
    SDL_RenderPresent(sdl);
}

// Renders one frame with the capture switched on. The renderer holds a pointer to the local
// vector, so the capture must be switched off before returning.
std::vector<engine::Renderer::GeometryCall> captureFrame(BusyScreen& busy) {
    std::vector<engine::Renderer::GeometryCall> calls;
    busy.renderer->setGeometryCapture(&calls);
    busy.renderer->renderFrame(*busy.scene);
    busy.renderer->setGeometryCapture(nullptr);
    return calls;
}

// range(0): 1 sends axis-aligned quads through SDL_RenderCopy, 0 sends everything as geometry.
void BM_FrameAgainstBareGeometry(benchmark::State& state) {
    BusyScreen& busy = screen();
    busy.renderer->setAxisAlignedShortcut(state.range(0) != 0);
    // Captured once, before the loop: the bare pass redraws this one frame while the engine's
    // sprites keep moving. The calls refer to textures by pointer, so those must stay alive until
    // the loop ends.
    const std::vector<engine::Renderer::GeometryCall> calls = captureFrame(busy);
    engine::Director* director = engine::Director::getInstance();
    double frameSeconds = 0.0, bareSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        director->stepFrame();
        busy.renderer->renderFrame(*busy.scene);
        const auto middle = Clock::now();
        bareGeometry(busy.renderer->getSdlRenderer(), calls);
        const auto end = Clock::now();
        frameSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        // Only the engine's half counts as the iteration time; the bare half shows up in the
        // counters alone.
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    // Back to the shortcut for the benchmarks that use the same renderer afterwards.
    busy.renderer->setAxisAlignedShortcut(true);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameSeconds / iterations * 1e3;
    state.counters["bare_ms"] = bareSeconds / iterations * 1e3;
    state.counters["ratio"] = bareSeconds > 0.0 ? frameSeconds / bareSeconds : 0.0;
    state.counters["quads"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_FrameAgainstBareGeometry)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// The update alone, as a headless run pays it every frame when nothing asks for a screenshot.
void BM_UpdateOnly(benchmark::State& state) {
    // Called only for its effect: it builds the scene if no earlier benchmark did.
    screen();
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) director->stepFrame();
}
BENCHMARK(BM_UpdateOnly)->Unit(benchmark::kMicrosecond);

// Fifty 64 x 64 quads unrotated, then turned by range(0) degrees in the plane: the cost the axis-aligned
// path avoids.
void BM_FiftyQuads(benchmark::State& state) {
    BusyScreen& busy = screen();
    engine::Texture* ball = engine::TextureCache::getInstance().addImage("ball.png");
    // Flips the vertical axis for a height of 1024: y = 0 maps to 1024 and y = 1024 maps to 0.
    const engine::AffineTransform view(1, 0, 0, -1, 0, 1024);
    // Read from right to left: the quad's centre (32, 32) moves to the origin, the rotation turns
    // it there, and then it goes to (384, 512). Without the first shift it would turn about a
    // corner.
    const engine::AffineTransform world =
        view * engine::AffineTransform::translation(384, 512) *
        engine::AffineTransform::rotation(static_cast<float>(state.range(0)) * 3.14159265f / 180.0f) *
        engine::AffineTransform::translation(-32, -32);
    engine::TexturedQuad quad;
    quad.source = engine::Rect(0, 0, 64, 64);
    quad.destination = quad.source;
    SDL_SetRenderTarget(busy.renderer->getSdlRenderer(), nullptr);
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) busy.renderer->drawTexture(*ball, world, quad, engine::Color4B::WHITE);
        // Forces the queued quads to be drawn within this iteration instead of piling up for a
        // later one.
        SDL_RenderFlush(busy.renderer->getSdlRenderer());
    }
}
BENCHMARK(BM_FiftyQuads)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
