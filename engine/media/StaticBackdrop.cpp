/*
 * Saves drawing time by keeping the opening calls that repeat from frame to frame as one texture.
 * Each frame runs beginFrame, then draw for each call, then endRun. While a key exists, draw holds
 * calls back as long as they match it, and a full match replaces them with a single copy.
 * Otherwise endRun compares this run with the previous one and may compose a new key. So a scene
 * is recorded in one frame, composed in the second and reused from the third.
 */
#include "engine/media/StaticBackdrop.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Blending a pixel costs about as much as copying this many.
constexpr double kBlendWeight = 8.0;
// Worth keeping only when the calls cost clearly more than the one full-output copy that replaces them.
constexpr double kWorthInScreens = 2.0;

}  // namespace

StaticBackdrop::~StaticBackdrop() {
    release();
}

// The key goes together with the texture it describes, and the recorded run goes too, so two new
// frames are needed before composing again.
void StaticBackdrop::release() {
    if (m_composed) SDL_DestroyTexture(m_composed);
    m_composed = nullptr;
    m_key.clear();
    m_previousRun.clear();
    m_run.clear();
    m_held.clear();
    m_open = m_matching = false;
}

void StaticBackdrop::beginFrame(SDL_Renderer* renderer, int width, int height) {
    if (renderer != m_renderer || width != m_width || height != m_height) {
        release();
        m_renderer = renderer;
        m_width = width;
        m_height = height;
    }
    m_run.clear();
    m_held.clear();
    m_open = true;
    m_used = false;
    // The texture can outlive its key, because endRun clears only the key when a run is too cheap,
    // so both are tested.
    m_matching = m_composed && !m_key.empty();
}

void StaticBackdrop::draw(const Call& call, const Execute& execute) {
    m_run.push_back(call);
    if (m_matching) {
        // The number of held calls is also the index of the next key entry. It stays in range
        // because matching ends once the whole key is held.
        if (same(call, m_key[m_held.size()])) {
            m_held.push_back(call);
            if (m_held.size() == m_key.size()) {
                // Cleared so that endRun does not also execute the calls the copy replaces.
                m_held.clear();
                m_matching = false;
                drawComposed(execute);
            }
            return;
        }
        // On the first difference the held calls are issued in their order before the current one,
        // so nothing is lost or reordered.
        for (const Call& held : m_held) execute(held);
        m_held.clear();
        m_matching = false;
    }
    execute(call);
}

void StaticBackdrop::endRun(const Execute& execute) {
    if (!m_open) return;
    m_open = m_matching = false;
    // The run ended partway through the key, so the calls still held have to be drawn now.
    for (const Call& held : m_held) execute(held);
    m_held.clear();
    // The key has just proved itself, so it is kept without composing again.
    if (m_used) {
        m_previousRun = std::move(m_run);
        return;
    }
    // What this frame and the one before both started with.
    std::size_t common = 0;
    while (common < m_run.size() && common < m_previousRun.size() &&
           same(m_run[common], m_previousRun[common]))
        ++common;
    std::vector<Call> key(m_run.begin(), m_run.begin() + static_cast<std::ptrdiff_t>(common));
    m_previousRun = std::move(m_run);
    // With the weight of 8, one blended call over the full output costs 8 screens and qualifies;
    // one unblended call costs 1 and does not.
    if (cost(key) < kWorthInScreens * m_width * m_height) {
        m_key.clear();
        return;
    }
    m_key = std::move(key);
    compose();
}

void StaticBackdrop::compose() {
    if (!m_composed) {
        m_composed = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       m_width, m_height);
        if (!m_composed) {
            logf("backdrop not made: %s", SDL_GetError());
            // Without a key the next frame draws its calls directly.
            m_key.clear();
            return;
        }
        SDL_SetTextureScaleMode(m_composed, SDL_ScaleModeNearest);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    // Switching targets drops the clip; the frame goes on with the one it had.
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(m_renderer, &clip);
    SDL_SetRenderTarget(m_renderer, m_composed);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    // Bypasses Execute and draws straight into the texture.
    for (const Call& call : m_key) issue(m_renderer, call);
    SDL_SetRenderTarget(m_renderer, previous);
    SDL_RenderSetClipRect(m_renderer, clipped ? &clip : nullptr);
}

void StaticBackdrop::drawComposed(const Execute& execute) {
    Call unclipped;
    unclipped.kind = Call::Kind::Clip;
    // A negative width is how issue recognises "no clip". The copy must cover the full output.
    unclipped.target[2] = -1;
    execute(unclipped);
    Call call;
    call.kind = Call::Kind::Copy;
    call.texture = m_composed;
    // The composed picture replaces what is there, so no blending is needed.
    call.blendMode = SDL_BLENDMODE_NONE;
    call.color = Color4B::WHITE;
    call.source[2] = call.target[2] = m_width;
    call.source[3] = call.target[3] = m_height;
    execute(call);
    // Later calls expect the clip the backdrop's own calls left.
    const auto lastClip = std::find_if(m_key.rbegin(), m_key.rend(),
                                       [](const Call& each) { return each.kind == Call::Kind::Clip; });
    // If the key ended with clip B after clip A, only B is set again.
    if (lastClip != m_key.rend()) execute(*lastClip);
    m_used = true;
}

// The match is exact: a call moved by one pixel or tinted differently ends the repeated part.
bool StaticBackdrop::same(const Call& a, const Call& b) {
    return a.kind == b.kind && a.picture == b.picture && a.texture == b.texture &&
           a.blendMode == b.blendMode && a.color == b.color && a.flip == b.flip &&
           std::memcmp(a.source, b.source, sizeof a.source) == 0 &&
           std::memcmp(a.target, b.target, sizeof a.target) == 0;
}

double StaticBackdrop::cost(const std::vector<Call>& calls) {
    double pixels = 0.0;
    for (const Call& call : calls) {
        if (call.kind == Call::Kind::Clip) continue;
        // Uses the full target area, whatever the clip. A blended 100 by 50 call counts 5000 * 8 =
        // 40000.
        const double area = static_cast<double>(call.target[2]) * call.target[3];
        pixels += call.blendMode == SDL_BLENDMODE_NONE ? area : area * kBlendWeight;
    }
    return pixels;
}

void StaticBackdrop::issue(SDL_Renderer* renderer, const Call& call) {
    const SDL_Rect target{call.target[0], call.target[1], call.target[2], call.target[3]};
    if (call.kind == Call::Kind::Clip) {
        SDL_RenderSetClipRect(renderer, call.target[2] < 0 ? nullptr : &target);
        return;
    }
    if (call.kind == Call::Kind::Fill) {
        SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
        SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(call.blendMode));
        SDL_RenderFillRect(renderer, &target);
        return;
    }
    const SDL_Rect source{call.source[0], call.source[1], call.source[2], call.source[3]};
    // SDL keeps blend mode and colour on the texture itself, so they are set for each copy, lest
    // values from an earlier call remain.
    SDL_SetTextureBlendMode(call.texture, static_cast<SDL_BlendMode>(call.blendMode));
    SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
    SDL_SetTextureAlphaMod(call.texture, call.color.a);
    if (call.flip == 0) {
        SDL_RenderCopy(renderer, call.texture, &source, &target);
    } else {
        SDL_RenderCopyEx(renderer, call.texture, &source, &target, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(call.flip));
    }
}

}  // namespace engine
