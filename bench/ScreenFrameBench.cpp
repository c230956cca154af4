// The real screens drawn every frame, by the headless software renderer and by the renderer the shipped
// window asks for, each frame paired with a bare replay of exactly the SDL calls it made (copies,
// geometry, fills, clip rectangles): the engine's share of a frame. The pixel limit is one full-screen
// opaque copy of a picture in the game's texture format onto that same output, timed warm (a run of
// copies after the frames, the median); the earlier yardstick, one copy timed cold after each replay, is
// kept beside it. Medians of the pairs; frame time as a share of 1/30 s too.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>

#include "GameBench.h"
#include "battle/BattleScene.h"
#include "engine/media/Driver.h"
#include "kit/ScreenRouter.h"

namespace {

using bench::Clock;
using Call = engine::Renderer::SdlCall;
// About 33.3 ms. A median frame of 5 ms therefore shows as 15 in budget_pct.
constexpr double kBudgetSeconds = 1.0 / 30.0;

// The recorded arrays hold x, y, width and height in SDL's own order.
SDL_Rect rectOf(const int (&values)[4]) {
    return SDL_Rect{values[0], values[1], values[2], values[3]};
}

// What the frame asked of SDL, with nothing in between.
void replay(SDL_Renderer* sdl, const std::vector<Call>& calls) {
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // The replay sets its own starting state instead of relying on what the engine's frame left
    // behind.
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Call& call : calls) {
        switch (call.kind) {
            case Call::Kind::Copy: {
                const SDL_Rect source = rectOf(call.source), target = rectOf(call.target);
                // These settings stay on the texture between calls, and several calls may share
                // one texture with different tints, so each call sets them anew.
                SDL_SetTextureBlendMode(call.texture, static_cast<SDL_BlendMode>(call.blendMode));
                SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
                SDL_SetTextureAlphaMod(call.texture, call.color.a);
                // Unflipped copies take the plain call. Flipped ones need the extended call, with
                // an angle of zero so that nothing turns.
                if (call.flip == 0)
                    SDL_RenderCopy(sdl, call.texture, &source, &target);
                else
                    SDL_RenderCopyEx(sdl, call.texture, &source, &target, 0.0, nullptr,
                                     static_cast<SDL_RendererFlip>(call.flip));
                break;
            }
            case Call::Kind::Geometry:
            // Both kinds are quads of four corners with the colour in the vertices; they differ in
            // whether there is a texture.
            case Call::Kind::FillGeometry: {
                SDL_Vertex vertices[4];
                for (int k = 0; k < 4; ++k)
                    vertices[k] = SDL_Vertex{{call.xy[2 * k], call.xy[2 * k + 1]},
                                             {call.color.r, call.color.g, call.color.b, call.color.a},
                                             {call.uv[2 * k], call.uv[2 * k + 1]}};
                if (call.texture) {
                    SDL_SetTextureBlendMode(call.texture, static_cast<SDL_BlendMode>(call.blendMode));
                    // Plain white, because the tint already comes with the vertices and would
                    // otherwise be applied twice.
                    SDL_SetTextureColorMod(call.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(call.texture, 255);
                } else {
                    // Without a texture SDL takes the blend mode from the renderer's draw state,
                    // so it has to be set there.
                    SDL_SetRenderDrawBlendMode(sdl, static_cast<SDL_BlendMode>(call.blendMode));
                }
                SDL_RenderGeometry(sdl, call.texture, vertices, 4, kIndices, 6);
                break;
            }
            case Call::Kind::Fill: {
                const SDL_Rect target = rectOf(call.target);
                SDL_SetRenderDrawColor(sdl, call.color.r, call.color.g, call.color.b, call.color.a);
                SDL_SetRenderDrawBlendMode(sdl, static_cast<SDL_BlendMode>(call.blendMode));
                SDL_RenderFillRect(sdl, &target);
                break;
            }
            case Call::Kind::Clip: {
                const SDL_Rect clip = rectOf(call.target);
                // A negative width stands for no clipping and becomes a null rectangle. A width of
                // zero or more is passed on as it is.
                SDL_RenderSetClipRect(sdl, call.target[2] < 0 ? nullptr : &clip);
                break;
            }
        }
    }
    // Flushes what SDL has queued, so the timing around replay() includes the drawing itself.
    SDL_RenderPresent(sdl);
}

// The pixel limit of a frame: the whole output covered once by an opaque picture in the format the game's
// own textures have, converted to the output's format as every frame's pictures are.
class FullScreenCopy {
  public:
    explicit FullScreenCopy(SDL_Renderer* sdl) : m_sdl(sdl) {
        SDL_GetRendererOutputSize(sdl, &m_width, &m_height);
        m_texture =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, m_width, m_height);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(m_width) * m_height, 0xFF405060u);
        SDL_UpdateTexture(m_texture, nullptr, pixels.data(), m_width * 4);
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    }
    ~FullScreenCopy() { SDL_DestroyTexture(m_texture); }
    FullScreenCopy(const FullScreenCopy&) = delete;
    FullScreenCopy& operator=(const FullScreenCopy&) = delete;

    // Resets the target and the clip rectangle first, since a replay may end with clipping on and
    // the copy would then cover less than the whole output. The clock starts after that.
    double seconds() const {
        SDL_SetRenderTarget(m_sdl, nullptr);
        SDL_RenderSetClipRect(m_sdl, nullptr);
        const auto start = Clock::now();
        SDL_RenderCopy(m_sdl, m_texture, nullptr, nullptr);
        SDL_RenderPresent(m_sdl);
        return bench::secondsSince(start);
    }

    // Caches and the texture warm: the median of a run of copies after a few unmeasured ones.
    double warmSeconds() const {
        for (int warmup = 0; warmup < 10; ++warmup) seconds();
        std::vector<double> samples;
        for (int sample = 0; sample < 200; ++sample) samples.push_back(seconds());
        return bench::median(samples);
    }

  private:
    SDL_Renderer* m_sdl;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0, m_height = 0;
};

// Looks only at the direct children of the running scene. Returns null when there is no scene or
// none of them is a battle.
BattleScene* battleScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* battle = dynamic_cast<BattleScene*>(child)) return battle;
    return nullptr;
}

// How to reach one measured state and how to tell that it is lost. enter runs before the loop and
// again whenever finished returns true, so it must work from whatever state the last frame left.
struct Screen {
    const char* name;
    std::function<void(engine::Driver&)> enter;
    // True when the screen has reached a state the benchmark does not measure (a battle that ended).
    std::function<bool()> finished;
};

void enterFighting(engine::Driver& driver) {
    // The setting is stored before the battle is built, so the new screen can already see it.
    engine::UserDefault::getInstance().setIntegerForKey("autoKey", 1);
    // The button pressed at the end of this function is never let go here, so a second entry has
    // to release it first.
    driver.release();
    GameScreens::runFirst(ScreenId::Battle);
    driver.step(45);  // the monster has faded in and the first turn can start
    driver.press(driver.find("BattleBtn"));
    driver.step(60);  // blows, particles and a scrolling log under way
}

// A missing battle screen counts as over too, which makes the loop enter the battle again instead
// of measuring some other screen.
bool battleOver() {
    const BattleScene* battle = battleScreen();
    if (battle == nullptr) return true;
    const BattleState state = battle->getBattleState();
    return state == BattleState::Clear || state == BattleState::Lose;
}

// The benchmark argument is an index into this table, so reordering the entries changes which
// screen a given argument measures.
const Screen kScreens[] = {
    {"battle", enterFighting, battleOver},
    {"battle_window",
     [](engine::Driver& driver) {
         // Turns the setting off again, because the battle entry above switches it on.
         engine::UserDefault::getInstance().setIntegerForKey("autoKey", 0);
         driver.release();
         GameScreens::runFirst(ScreenId::Battle);
         driver.step(45);
         driver.tap("ItemBtn");
         driver.step(30);  // the window has grown in
     },
     [] { return battleScreen() == nullptr; }},
    {"result",
     [](engine::Driver& driver) {
         GameScreens::runFirst(ScreenId::Result);
         driver.step(30);
     },
     [] { return false; }},
    {"dungeon_list",
     [](engine::Driver& driver) {
         GameScreens::runFirst(ScreenId::DungeonSelect);
         driver.step(30);
     },
     [] { return false; }},
    {"library",
     [](engine::Driver& driver) {
         GameScreens::runFirst(ScreenId::Library);
         driver.step(30);
     },
     [] { return false; }},
};

// "opengl RGB888": the window's renderer and its pixel format.
std::string windowOutputName(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    std::string format = SDL_GetPixelFormatName(SDL_GetWindowPixelFormat(SDL_RenderGetWindow(sdl)));
    if (format.starts_with("SDL_PIXELFORMAT_")) format = format.substr(16);
    return std::string(info.name) + " " + format;
}

// range(0): the screen; range(1): 0 for the offscreen surface, 1 for the shipped window's renderer.
void BM_ScreenFrame(benchmark::State& state) {
    const Screen& screen = kScreens[state.range(0)];
    const bool window = state.range(1) == 1;
    bench::Game game(bench::shippedAssets(), window ? bench::Output::Window : bench::Output::Offscreen);
    SDL_Renderer* sdl = game.renderer->getSdlRenderer();
    if (window && SDL_RenderGetWindow(sdl) == nullptr) {
        state.SkipWithError("no window could be opened");
        return;
    }
    state.SetLabel(window ? std::string(screen.name) + "@" + windowOutputName(sdl) : screen.name);
    engine::Driver driver;
    screen.enter(driver);
    const FullScreenCopy fullCopy(sdl);
    std::vector<double> frames, draws, bares, copies, ratios, drawRatios;
    std::vector<Call> calls;
    double quads = 0;
    for (auto _ : state) {
        if (screen.finished()) {
            state.PauseTiming();
            screen.enter(driver);
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        engine::Director::getInstance()->stepFrame();
        const auto drawStart = Clock::now();
        if (engine::Scene* running = game.scene()) game.renderer->renderFrame(*running);
        const double frame = bench::secondsSince(start), draw = bench::secondsSince(drawStart);
        // The same picture again, recorded, outside the timing: what the replay is asked to draw.
        calls.clear();
        game.renderer->setSdlCallRecording(&calls);
        if (engine::Scene* running = game.scene()) game.renderer->renderFrame(*running);
        game.renderer->setSdlCallRecording(nullptr);
        const auto bareStart = Clock::now();
        replay(sdl, calls);
        const double bare = bench::secondsSince(bareStart);
        frames.push_back(frame);
        draws.push_back(draw);
        bares.push_back(bare);
        ratios.push_back(frame / bare);
        drawRatios.push_back(draw / bare);
        copies.push_back(fullCopy.seconds());
        quads += static_cast<double>(calls.size());
        state.SetIterationTime(frame);
    }
    const double frame = bench::median(frames), bare = bench::median(bares), cold = bench::median(copies);
    const double copy = fullCopy.warmSeconds();
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["draw_ms"] = bench::median(draws) * 1e3;
    state.counters["vs_bare"] = bench::median(ratios);
    state.counters["draw_vs_bare"] = bench::median(drawRatios);
    state.counters["copy_ms"] = copy * 1e3;
    state.counters["vs_copy"] = frame / copy;
    state.counters["cold_copy_ms"] = cold * 1e3;
    state.counters["vs_cold_copy"] = frame / cold;
    state.counters["budget_pct"] = frame / kBudgetSeconds * 100.0;
    state.counters["calls"] = quads / static_cast<double>(frames.size());
}
BENCHMARK(BM_ScreenFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kScreens)) - 1, 1), {0, 1}})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The full-screen dimming of a modal window, drawn two ways over the same frame: SDL's blended fill (what
// the engine does) and a pre-made translucent texture copied with blending.
void BM_ModalDimming(benchmark::State& state) {
    bench::Game game;
    SDL_Renderer* sdl = game.renderer->getSdlRenderer();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdl, &width, &height);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    SDL_Texture* shade =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    // The top byte of this format is alpha, and 0x5A is 90, the same alpha as the fill below, so
    // both ways darken the picture equally.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0x5A000000u);
    SDL_UpdateTexture(shade, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(shade, SDL_BLENDMODE_BLEND);
    const SDL_Rect whole{0, 0, width, height};
    std::vector<double> fills, textures;
    SDL_SetRenderTarget(sdl, nullptr);
    for (auto _ : state) {
        auto start = Clock::now();
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 90);
        SDL_RenderFillRect(sdl, &whole);
        // Without the flush the fill could stay queued and be paid for in the texture's timing.
        SDL_RenderFlush(sdl);
        fills.push_back(bench::secondsSince(start));
        start = Clock::now();
        SDL_RenderCopy(sdl, shade, nullptr, nullptr);
        SDL_RenderFlush(sdl);
        textures.push_back(bench::secondsSince(start));
        // The fill is the reported time; the texture copy appears only in the counters.
        state.SetIterationTime(fills.back());
    }
    // Destroyed by hand while the game, and with it the renderer, still exists.
    SDL_DestroyTexture(shade);
    state.counters["fill_ms"] = bench::median(fills) * 1e3;
    state.counters["texture_ms"] = bench::median(textures) * 1e3;
    // Above 1 means that the texture copy is slower than the fill.
    state.counters["texture_vs_fill"] = bench::median(textures) / bench::median(fills);
}
BENCHMARK(BM_ModalDimming)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
