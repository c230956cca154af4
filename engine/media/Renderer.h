#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/TextureContainer.h"
#include "engine/core/AffineTransform.h"
#include "engine/core/Color4B.h"
#include "engine/core/DrawContext.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Node;
class StaticBackdrop;
class Texture;

// How a picture combines with what is below it; colours are straight (not premultiplied) alpha throughout.
enum class BlendMode { Normal, Additive };

// One picture rectangle to draw: source in texture pixels (origin top-left, y down), destination in the
// node's space (origin bottom-left, y up). Unflipped, the source's top row lands on the destination's top.
struct TexturedQuad {
    Rect source;
    Rect destination;
    bool flipX = false;
    bool flipY = false;
};

// Draws node trees through an SDL renderer: every picture is a textured quad under its node's world
// transform with the node's tint and opacity. Quads that stay axis-aligned (no rotation in the plane,
// foreshortening included) go through SDL_RenderCopy, which SDL's software rasteriser does fast; others
// through SDL_RenderGeometry. The window and headless runs share it; headless draws into an offscreen
// surface with SDL's software renderer. Game-loop thread only.
class Renderer : public DrawContext {
  public:
    // Draws into the window; the window must outlive the renderer.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window);
    // Software rendering into an offscreen surface of width x height pixels (headless runs, tests).
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The most recently created renderer still alive, or nullptr.
    static Renderer* current();
    // current(), or else a small offscreen renderer made once for the process, so render textures
    // compose even where nothing is shown.
    static Renderer& currentOrFallback();

    SDL_Renderer* getSdlRenderer() const { return m_renderer; }
    int getOutputWidth() const;
    int getOutputHeight() const;

    // One frame: clears to black, draws root with the director's design-to-frame mapping, presents.
    // When the design area does not cover the output (a window of another shape under the director's
    // ShowAll), the rest is filled with the bar colour and nothing of the scene is drawn over it.
    void renderFrame(Node& root);
    // The same frame, unless it would show exactly what the last frame presented by this call showed
    // (the same pictures, places, tints, clips and output): then nothing is drawn or presented, and the
    // answer is false. A window that sits still costs next to nothing this way.
    bool renderFrameIfChanged(Node& root);
    // The next renderFrameIfChanged() draws and presents whatever it shows (the window was exposed or
    // resized, and what it showed is gone).
    void redrawNextFrame() { m_redrawNext = true; }
    // The colour of the bars beside or above the design area (black unless the program chooses one).
    void setBarColor(const Color4B& color) { m_barColor = color; }
    // The whole output as the player sees it, bars included: root drawn as renderFrame() draws it, into
    // fresh pixels the size of the output (the window's drawable, or the offscreen surface).
    RgbaImage windowScreenshot(Node& root);
    bool saveWindowScreenshot(Node& root, const std::string& fullPath);
    // root drawn at design size (the whole design area, not only its visible part) into fresh pixels,
    // opaque, rows top to bottom. Works with the window renderer too (through an offscreen target).
    RgbaImage screenshot(Node& root);
    bool saveScreenshot(Node& root, const std::string& fullPath);

    // --- drawing, for nodes ---
    void drawColorRect(const AffineTransform& world, const Size& size, const Color4B& color) override;
    // color multiplies the picture (its alpha is the opacity).
    void drawTexture(Texture& texture, const AffineTransform& world, const TexturedQuad& quad,
                     const Color4B& color, BlendMode blend = BlendMode::Normal);
    // Restricts drawing to the axis-aligned box around the node rectangle under world, within the
    // current restriction, until the matching popClip().
    void pushClip(const AffineTransform& world, const Rect& nodeRect);
    void popClip();
    // The current restriction is empty: nothing drawn now would show.
    bool isClippedAway() const;

    // --- render targets ---
    // Redirects drawing into target (made with Texture::createRenderTarget) until endTarget(), first
    // clearing it to clearColor when given. Inside, node space maps to target pixels with y up from the
    // bottom row, the way GL render textures store their rows: a sprite showing the texture upright must
    // flip it vertically. While drawing, the target holds premultiplied colour (what SDL's blending
    // composes correctly); endTarget() turns it back to straight alpha. False when the target cannot be made.
    bool beginTarget(Texture& target, const std::optional<Color4B>& clearColor = std::nullopt);
    void endTarget();
    // The world transform of a tree drawn into the current target (identity in a target).
    const AffineTransform& getView() const;
    // Clears the current target (or the frame) to a straight-alpha colour.
    void clear(const Color4B& color);
    // The pixels of a render target as stored (row 0 first); nothing when it has no content here.
    std::optional<RgbaImage> readTexture(Texture& target);

    // --- measuring ---
    struct Stats {
        std::uint64_t quads = 0;       // pictures asked for
        std::uint64_t copies = 0;      // drawn by SDL_RenderCopy(Ex)
        std::uint64_t geometries = 0;  // drawn by SDL_RenderGeometry
        std::uint64_t fills = 0;       // colour rectangles
        std::uint64_t presents = 0;    // frames renderFrameIfChanged() drew and presented
        std::uint64_t unchanged = 0;   // frames it left as they were
    };
    const Stats& getStats() const { return m_stats; }
    // On by default; off sends every quad through SDL_RenderGeometry (the benchmark compares both).
    void setAxisAlignedShortcut(bool enabled) { m_axisAlignedShortcut = enabled; }
    // On by default; off draws every call of every frame (the benchmark and the tests compare both).
    void setStaticBackdrop(bool enabled) { m_staticBackdrop = enabled; }
    // Every textured quad drawn from now on, as the SDL_RenderGeometry call that would draw it, is
    // appended to calls (until set to nullptr). The benchmark replays them in a bare loop.
    struct GeometryCall {
        SDL_Texture* texture;
        float xy[8];
        float uv[8];
        Color4B color;
        BlendMode blend;
    };
    void setGeometryCapture(std::vector<GeometryCall>* calls) { m_capture = calls; }
    // Every SDL call a frame makes to draw (copies, geometry, fills, clip changes) with its arguments,
    // appended to calls until set to nullptr; drawing into render targets is left out. The frame
    // benchmark replays them with nothing of the engine in between.
    struct SdlCall {
        enum class Kind { Copy, Geometry, Fill, FillGeometry, Clip };
        Kind kind = Kind::Copy;
        SDL_Texture* texture = nullptr;
        int blendMode = 0;  // SDL_BlendMode
        Color4B color;      // colour and alpha modulation, fill colour or vertex colour
        int source[4] = {};
        int target[4] = {};         // destination or fill rectangle; for Clip, a width below 0 is "none"
        int flip = 0;               // SDL_RendererFlip
        std::uint64_t picture = 0;  // which picture a copy shows, and how it is filtered
        float xy[8] = {};
        float uv[8] = {};
    };
    void setSdlCallRecording(std::vector<SdlCall>* calls) { m_recording = calls; }

  private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);

    AffineTransform frameView() const;
    AffineTransform designView(float height) const;
    void applyClip();
    // What the frame of root would show, as one number: root visited with nothing drawn, every call
    // that would draw hashed with its arguments.
    std::uint64_t frameSignature(Node& root);
    void sign(const void* bytes, std::size_t size);
    template <typename T>
    void sign(const T& value) {
        sign(&value, sizeof value);
    }
    void signTransform(const AffineTransform& world);
    struct ClipBox {
        float x0, y0, x1, y1;
    };
    // With an area (bars around the design area) nothing is kept: the backdrop assumes a black frame.
    void visitRoot(Node& root, const AffineTransform& view, StaticBackdrop& backdrop,
                   const std::optional<ClipBox>& area = {});
    // Copies, fills and clip changes go through here: straight to SDL, or into the frame's static backdrop.
    void issue(const SdlCall& call);
    void execute(const SdlCall& call);
    // Anything but a plain copy, fill or clip change comes next: the backdrop's leading run is over.
    void endBackdropRun();
    // Draws one frame into the current target: bars, then the scene clipped to the design area.
    void drawFrame(Node& root);
    // The design area in output pixels when it leaves part of the output uncovered.
    std::optional<ClipBox> barredDesignArea() const;
    SDL_Texture* targetOfSize(SDL_Texture*& target, int width, int height);
    void convertTargetAlpha(SDL_Texture* target, bool toPremultiplied);

    struct TargetState {
        SDL_Texture* target;
        SDL_Texture* previous;
        std::vector<ClipBox> clips;
        AffineTransform view;
    };

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;  // offscreen only
    SDL_Texture* m_screenshotTarget = nullptr;
    SDL_Texture* m_windowShotTarget = nullptr;
    Color4B m_barColor{0, 0, 0, 255};
    AffineTransform m_view;
    std::vector<ClipBox> m_clips;
    std::vector<TargetState> m_targets;
    Stats m_stats;
    bool m_axisAlignedShortcut = true;
    bool m_staticBackdrop = true;
    std::vector<GeometryCall>* m_capture = nullptr;
    std::vector<SdlCall>* m_recording = nullptr;
    std::unique_ptr<StaticBackdrop> m_frameBackdrop;
    std::unique_ptr<StaticBackdrop> m_screenshotBackdrop;
    StaticBackdrop* m_backdrop = nullptr;  // the one of the frame being drawn
    bool m_signing = false;                // visiting for frameSignature(): nothing is drawn
    bool m_signatureUnreliable = false;    // the visit drew into a target: the frame counts as changed
    std::uint64_t m_signature = 0;
    std::optional<std::uint64_t> m_presentedSignature;
    bool m_redrawNext = false;
    bool isRecording() const { return m_recording && m_targets.empty(); }
};

}  // namespace engine
