#pragma once
#include <functional>
#include <vector>

#include "engine/media/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The part of a frame that stays the same from one frame to the next, drawn once. A screen's first
// pictures (its background, the shade over it, the panels that never move) are usually the same copies
// every frame, and blending them is most of what a frame costs. When the leading copies and fills of two
// frames in a row agree, they are drawn once more, over the frame's clear colour, into a texture of the
// output's size, and later frames that start with the same calls copy that texture, unblended, in their
// place. The texture holds exactly the pixels those calls give, so the picture does not change; any
// difference in a call (another picture, position, tint or opacity) draws the calls again and learns the
// new backdrop.
class StaticBackdrop {
  public:
    using Call = Renderer::SdlCall;
    using Execute = std::function<void(const Call&)>;

    StaticBackdrop() = default;
    ~StaticBackdrop();
    StaticBackdrop(const StaticBackdrop&) = delete;
    StaticBackdrop& operator=(const StaticBackdrop&) = delete;

    // A frame starts on renderer's current target, width x height pixels, cleared to opaque black.
    void beginFrame(SDL_Renderer* renderer, int width, int height);
    bool isOpen() const { return m_open; }
    // A copy, fill or clip change of the frame's leading run (Renderer::SdlCall::picture set for copies);
    // drawn now through execute, or held back while it may still be part of the backdrop.
    void draw(const Call& call, const Execute& execute);
    // The leading run is over (drawing into a render target, a rotated quad or the end of the frame):
    // what was held back is drawn, and the backdrop is learnt from this run and the one before.
    void endRun(const Execute& execute);
    // Forgets the backdrop; the renderer calls it before it goes.
    void release();

    // Issues one recorded call to SDL exactly as the renderer does.
    static void issue(SDL_Renderer* renderer, const Call& call);

  private:
    static bool same(const Call& a, const Call& b);
    // Roughly what drawing the calls costs, in opaque pixels: blending a pixel costs several copies.
    static double cost(const std::vector<Call>& calls);
    void compose();
    void drawComposed(const Execute& execute);

    SDL_Renderer* m_renderer = nullptr;
    int m_width = 0;
    int m_height = 0;
    SDL_Texture* m_composed = nullptr;
    std::vector<Call> m_key;  // the calls m_composed holds the pixels of
    std::vector<Call> m_previousRun;
    std::vector<Call> m_run;
    std::vector<Call> m_held;
    bool m_open = false;
    bool m_matching = false;
    bool m_used = false;
};

}  // namespace engine
