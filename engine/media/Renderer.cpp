/*
 * Draws node trees with SDL into the window, a screenshot or a texture. visitRoot() sets the view
 * and the clip and visits the root, and the nodes draw through drawColorRect(), drawTexture() and
 * the clip stack. Axis-aligned quads and clips become SdlCall records that pass through issue(),
 * and the static backdrop when it is open, to execute(); other quads go straight to
 * SDL_RenderGeometry once the backdrop's run is ended. frameSignature() makes the same visit with
 * m_signing set, so the arguments are hashed and nothing is drawn, which lets
 * renderFrameIfChanged() skip a repeated frame. beginTarget() and endTarget() bracket drawing into
 * a texture and may nest.
 */
#include "engine/media/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/DrawState.h"
#include "engine/core/Node.h"
#include "engine/media/Image.h"
#include "engine/media/StaticBackdrop.h"
#include "engine/media/Texture.h"

namespace engine {
namespace {

// Below this a quad has no visible extent (a node turned edge-on about the vertical axis).
constexpr float kMinimumExtent = 1e-3f;
// Linear parts smaller than this are rounding noise of an unrotated transform.
constexpr float kAxisTolerance = 1e-4f;

// Renderers in order of creation, so the last one is the newest still alive. Being a local static,
// the list exists by the time the first constructor needs it.
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

bool isAxisAligned(const AffineTransform& world) {
    return std::fabs(world.b) < kAxisTolerance && std::fabs(world.c) < kAxisTolerance;
}

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Vertex vertex(const Vec2& position, float u, float v, const Color4B& color) {
    return SDL_Vertex{{position.x, position.y}, {color.r, color.g, color.b, color.a}, {u, v}};
}

// Two triangles sharing the diagonal from corner 0 to corner 2. The four vertices must therefore
// be given in order around the quad.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Reads whatever render target is current, so callers set theirs first. A failure gives an image
// without pixels, and callers test for that.
RgbaImage readPixels(SDL_Renderer* renderer, int width, int height) {
    RgbaImage image;
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(height);
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4) !=
        0) {
        logf("pixels not read: %s", SDL_GetError());
        return {};
    }
    return image;
}

}  // namespace

// Takes ownership of both arguments. The surface is null for a window renderer, and otherwise it
// is the memory the software renderer draws into.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : m_renderer(renderer),
      m_surface(surface),
      m_frameBackdrop(std::make_unique<StaticBackdrop>()),
      m_screenshotBackdrop(std::make_unique<StaticBackdrop>()) {
    liveRenderers().push_back(this);
}

// The order matters: the backdrops, native textures and screenshot targets belong to the SDL
// renderer and go before it, and the surface goes last because the software renderer draws into it
// until it is destroyed.
Renderer::~Renderer() {
    auto& renderers = liveRenderers();
    renderers.erase(std::remove(renderers.begin(), renderers.end(), this), renderers.end());
    m_frameBackdrop->release();
    m_screenshotBackdrop->release();
    Texture::releaseNativeTextures(m_renderer);
    if (m_screenshotTarget) SDL_DestroyTexture(m_screenshotTarget);
    if (m_windowShotTarget) SDL_DestroyTexture(m_windowShotTarget);
    SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

// Asks for an accelerated renderer that can draw into textures and falls back to SDL's software
// one. Null only when both fail.
std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        logf("renderer not made: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr));
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    // A size of zero or less is raised to 1, so there is at least one pixel to draw into.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logf("offscreen surface not made: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logf("software renderer not made: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface));
}

Renderer* Renderer::current() {
    const auto& renderers = liveRenderers();
    return renderers.empty() ? nullptr : renderers.back();
}

// The fallback enters the live list through its constructor like any other renderer, so from then
// on current() finds it too, until a newer renderer is made.
Renderer& Renderer::currentOrFallback() {
    if (Renderer* live = current()) return *live;
    // Kept for the rest of the process on purpose: textures composed with it stay drawable.
    static Renderer* fallback = createOffscreen(16, 16).release();
    return *fallback;
}

int Renderer::getOutputWidth() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    return width;
}

int Renderer::getOutputHeight() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    return height;
}

// Maps design space to output pixels by converting two design points one unit apart: their
// difference is the scale, and the first point is the offset. If x = 0 lands at 50 and x = 1 at
// 51.5 in a frame 800 wide with 1600 output pixels, the ratio is 2, the scale 3 and the offset
// 100.
AffineTransform Renderer::frameView() const {
    const Director* director = Director::getInstance();
    const Vec2 origin = director->convertDesignToFrame(Vec2(0.0f, 0.0f));
    const Vec2 unit = director->convertDesignToFrame(Vec2(1.0f, 1.0f));
    const Size& frame = director->getFrameSize();
    // Frame pixels are window points; a high-density output has more pixels than points.
    const float ratioX = frame.width > 0.0f ? static_cast<float>(getOutputWidth()) / frame.width : 1.0f;
    const float ratioY = frame.height > 0.0f ? static_cast<float>(getOutputHeight()) / frame.height : 1.0f;
    return AffineTransform((unit.x - origin.x) * ratioX, 0.0f, 0.0f, (unit.y - origin.y) * ratioY,
                           origin.x * ratioX, origin.y * ratioY);
}

// One pixel per design unit with y turned over, since design y points up and SDL's points down: at
// height 320 a point at y = 20 lands on row 300.
AffineTransform Renderer::designView(float height) const {
    return AffineTransform(1, 0, 0, -1, 0, height);
}

// One complete pass over the tree. The view and clip stack are reset at the start, so nothing
// carries over from an earlier pass, and area, when given, becomes the outermost clip that later
// clips are cut to.
void Renderer::visitRoot(Node& root, const AffineTransform& view, StaticBackdrop& backdrop,
                         const std::optional<ClipBox>& area) {
    m_view = view;
    m_clips.clear();
    if (area) m_clips.push_back(*area);
    applyClip();
    int width = 0, height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(m_renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    else
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
    // The backdrop takes part only when both switches are on and there are no bars. With it null,
    // issue() sends the calls straight on.
    m_backdrop = m_axisAlignedShortcut && m_staticBackdrop && !area ? &backdrop : nullptr;
    if (m_backdrop) m_backdrop->beginFrame(m_renderer, width, height);
    root.visit(*this, view, DrawState{});
    // Must come before m_backdrop is cleared, or endBackdropRun() would find nothing to end. The
    // closing applyClip() then goes directly to SDL and switches clipping off.
    endBackdropRun();
    m_backdrop = nullptr;
    m_clips.clear();
    applyClip();
}

// The last step for calls made as SdlCall records: a running recording gets its copy here, in the
// order SDL receives them. Code that calls SDL directly has to add its own record.
void Renderer::execute(const SdlCall& call) {
    if (isRecording()) m_recording->push_back(call);
    StaticBackdrop::issue(m_renderer, call);
}

// While the backdrop is open it receives the call first and passes on what has to be drawn through
// the callback. Drawing into a render target bypasses it, because those pixels are not part of the
// frame the backdrop follows.
void Renderer::issue(const SdlCall& call) {
    if (m_backdrop && m_backdrop->isOpen() && m_targets.empty()) {
        m_backdrop->draw(call, [this](const SdlCall& each) { execute(each); });
        return;
    }
    execute(call);
}

// Needed before anything that touches the SDL renderer without going through issue(): geometry,
// clears, target switches and pixel reads. Otherwise calls the backdrop still has to make could
// land after it, in the wrong order or the wrong target.
void Renderer::endBackdropRun() {
    if (m_backdrop && m_backdrop->isOpen())
        m_backdrop->endRun([this](const SdlCall& each) { execute(each); });
}

// The part of the output the design covers, or nothing when it fills the output. In a 1000 x 600
// output, a design box from x = 100 to 900 over the full height gives the box (100, 0, 900, 600),
// with a bar 100 pixels wide on either side.
std::optional<Renderer::ClipBox> Renderer::barredDesignArea() const {
    const AffineTransform view = frameView();
    const Size design = Director::getInstance()->getWinSize();
    const Rect box = view.applyToRect(Rect(0.0f, 0.0f, design.width, design.height));
    const float width = static_cast<float>(getOutputWidth());
    const float height = static_cast<float>(getOutputHeight());
    // Half a pixel of slack: a fit that only rounds differently has no bars worth drawing.
    constexpr float kSlack = 0.5f;
    if (box.getMinX() <= kSlack && box.getMinY() <= kSlack && box.getMaxX() >= width - kSlack &&
        box.getMaxY() >= height - kSlack)
        return std::nullopt;
    return ClipBox{std::max(0.0f, box.getMinX()), std::max(0.0f, box.getMinY()),
                   std::min(width, box.getMaxX()), std::min(height, box.getMaxY())};
}

void Renderer::drawFrame(Node& root) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    const std::optional<ClipBox> area = barredDesignArea();
    // The bars are not drawn as shapes: the whole frame is cleared to their colour, and the design
    // area is then painted black over it.
    const Color4B fill = area ? m_barColor : Color4B(0, 0, 0, 255);
    SDL_SetRenderDrawColor(m_renderer, fill.r, fill.g, fill.b, 255);
    SDL_RenderClear(m_renderer);
    if (area) {
        // The design area starts black, as the whole frame does when it has no bars.
        const int x0 = static_cast<int>(std::lround(area->x0));
        const int y0 = static_cast<int>(std::lround(area->y0));
        // The edges are rounded one by one, just as applyClip() rounds the same box, so the black
        // area and the clip end on the same pixels.
        const SDL_Rect rect{x0, y0, static_cast<int>(std::lround(area->x1)) - x0,
                            static_cast<int>(std::lround(area->y1)) - y0};
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(m_renderer, &rect);
    }
    visitRoot(root, frameView(), *m_frameBackdrop, area);
}

void Renderer::renderFrame(Node& root) {
    // A null target is the window itself, which is what SDL_RenderPresent shows.
    SDL_SetRenderTarget(m_renderer, nullptr);
    drawFrame(root);
    SDL_RenderPresent(m_renderer);
}

// Returns whether a frame was presented. m_redrawNext forces one even when the signature is the
// same, and it is cleared only after the drawing.
bool Renderer::renderFrameIfChanged(Node& root) {
    const std::uint64_t signature = frameSignature(root);
    if (!m_redrawNext && m_presentedSignature == signature) {
        ++m_stats.unchanged;
        return false;
    }
    renderFrame(root);
    ++m_stats.presents;
    m_redrawNext = false;
    // A frame that drew into a render target may look the same in its calls and differ in its pixels.
    if (m_signatureUnreliable)
        m_presentedSignature.reset();
    else
        m_presentedSignature = signature;
    return true;
}

// The visit uses the same view and outer clip as drawFrame(), so equal calls give an equal
// signature. No SDL drawing happens while m_signing is set, so a drawing method must test it
// before it touches the renderer.
std::uint64_t Renderer::frameSignature(Node& root) {
    // FNV-1a over every call the frame would make, after the output's size, bars and mapping.
    m_signature = 14695981039346656037ull;
    m_signatureUnreliable = false;
    sign(getOutputWidth());
    sign(getOutputHeight());
    sign(m_barColor);
    const std::optional<ClipBox> area = barredDesignArea();
    m_signing = true;
    m_view = frameView();
    signTransform(m_view);
    m_clips.clear();
    if (area) m_clips.push_back(*area);
    root.visit(*this, m_view, DrawState{});
    m_clips.clear();
    m_signing = false;
    return m_signature;
}

// Each byte is mixed in before the multiplication, which wraps at 64 bits. The result depends on
// the order, so the same quads drawn in another order count as a change.
void Renderer::sign(const void* bytes, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        m_signature ^= byte[i];
        m_signature *= 1099511628211ull;
    }
}

// Just the six numbers are copied out and hashed, so nothing else the transform object may hold
// can alter the signature.
void Renderer::signTransform(const AffineTransform& world) {
    const float values[6] = {world.a, world.b, world.c, world.d, world.tx, world.ty};
    sign(values);
}

// Keeps the texture between calls and makes a new one only when the size differs. The reference
// updates the caller's member, so after a failure it is null and the next call tries again.
SDL_Texture* Renderer::targetOfSize(SDL_Texture*& target, int width, int height) {
    int currentWidth = 0, currentHeight = 0;
    if (target) SDL_QueryTexture(target, nullptr, nullptr, &currentWidth, &currentHeight);
    if (!target || currentWidth != width || currentHeight != height) {
        if (target) SDL_DestroyTexture(target);
        target =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!target) logf("screenshot target not made: %s", SDL_GetError());
    }
    return target;
}

RgbaImage Renderer::windowScreenshot(Node& root) {
    const int width = std::max(1, getOutputWidth());
    const int height = std::max(1, getOutputHeight());
    if (!targetOfSize(m_windowShotTarget, width, height)) return {};
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    // The output size SDL reports stays the window's while a target is set, so the frame is the same.
    SDL_SetRenderTarget(m_renderer, m_windowShotTarget);
    drawFrame(root);
    // Read before the previous target is put back, because SDL reads from the target that is
    // current.
    RgbaImage image = readPixels(m_renderer, width, height);
    SDL_SetRenderTarget(m_renderer, previous);
    return image;
}

bool Renderer::saveWindowScreenshot(Node& root, const std::string& fullPath) {
    const RgbaImage image = windowScreenshot(root);
    return !image.pixels.empty() && Image::saveFile(image, fullPath);
}

// Draws at the design size with designView(), so the picture depends neither on the window's size
// nor on its bars. It has a backdrop of its own, which keeps the one for window frames
// undisturbed.
RgbaImage Renderer::screenshot(Node& root) {
    const Size design = Director::getInstance()->getWinSize();
    const int width = std::max(1, static_cast<int>(std::lround(design.width)));
    const int height = std::max(1, static_cast<int>(std::lround(design.height)));
    if (!targetOfSize(m_screenshotTarget, width, height)) return {};
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, m_screenshotTarget);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    visitRoot(root, designView(static_cast<float>(height)), *m_screenshotBackdrop);
    RgbaImage image = readPixels(m_renderer, width, height);
    SDL_SetRenderTarget(m_renderer, previous);
    return image;
}

bool Renderer::saveScreenshot(Node& root, const std::string& fullPath) {
    const RgbaImage image = screenshot(root);
    return !image.pixels.empty() && Image::saveFile(image, fullPath);
}

// Fills a node's rectangle. An invisible or clipped one returns before the signature too, so a
// change to something that is not seen causes no redraw.
void Renderer::drawColorRect(const AffineTransform& world, const Size& size, const Color4B& color) {
    if (color.a == 0 || isClippedAway()) return;
    if (m_signing) {
        signTransform(world);
        sign(size.width);
        sign(size.height);
        sign(color);
        return;
    }
    ++m_stats.fills;
    if (isAxisAligned(world)) {
        const Rect box = world.applyToRect(Rect(0.0f, 0.0f, size.width, size.height));
        // Rounding each edge rather than the size makes rectangles that share an edge meet
        // exactly: 10.4 to 20.6 covers pixels 10 to 21, and a neighbour starting at 20.6 begins at
        // 21.
        const int x0 = static_cast<int>(std::lround(box.getMinX()));
        const int x1 = static_cast<int>(std::lround(box.getMaxX()));
        const int y0 = static_cast<int>(std::lround(box.getMinY()));
        const int y1 = static_cast<int>(std::lround(box.getMaxY()));
        // A rectangle that rounds to no pixels is dropped, for example one from 10.1 to 10.4.
        if (x1 <= x0 || y1 <= y0) return;
        SdlCall call;
        call.kind = SdlCall::Kind::Fill;
        // An opaque colour replaces what is under it, so blending would give the same pixels at a
        // greater cost.
        call.blendMode = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        call.color = color;
        call.target[0] = x0;
        call.target[1] = y0;
        call.target[2] = x1 - x0;
        call.target[3] = y1 - y0;
        issue(call);
        return;
    }
    // A determinant near zero means the transform has squashed the rectangle to a line or a point.
    if (std::fabs(world.determinant()) < kMinimumExtent) return;
    endBackdropRun();
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_SetRenderDrawBlendMode(m_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Vertex vertices[4] = {
        vertex(world.apply(Vec2(0.0f, size.height)), 0, 0, color),
        vertex(world.apply(Vec2(size.width, size.height)), 0, 0, color),
        vertex(world.apply(Vec2(size.width, 0.0f)), 0, 0, color),
        vertex(world.apply(Vec2(0.0f, 0.0f)), 0, 0, color),
    };
    // This quad does not pass through execute(), so it is added to the recording by hand. Without
    // that a replay would lack the rotated fills.
    if (isRecording()) {
        SdlCall call;
        call.kind = SdlCall::Kind::FillGeometry;
        call.blendMode = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        call.color = color;
        for (int k = 0; k < 4; ++k) {
            call.xy[2 * k] = vertices[k].position.x;
            call.xy[2 * k + 1] = vertices[k].position.y;
        }
        m_recording->push_back(call);
    }
    SDL_RenderGeometry(m_renderer, nullptr, vertices, 4, kQuadIndices, 6);
}

// Draws the source rectangle, in texture pixels, over the destination, in node space. Axis-aligned
// quads become plain copies when the shortcut is on; the others become two triangles.
void Renderer::drawTexture(Texture& texture, const AffineTransform& world, const TexturedQuad& quad,
                           const Color4B& color, BlendMode blend) {
    if (color.a == 0 || isClippedAway()) return;
    const Rect& source = quad.source;
    const Rect& destination = quad.destination;
    if (source.size.width <= 0.0f || source.size.height <= 0.0f) return;
    if (destination.size.width <= 0.0f || destination.size.height <= 0.0f) return;
    // Returns before getNative(), so computing a signature asks for no native texture.
    if (m_signing) {
        // A render target's content changes under the same serial: its version tells the drawings apart.
        sign(texture.getSerial());
        sign(texture.getContentVersion());
        signTransform(world);
        const float rects[8] = {source.origin.x,        source.origin.y,        source.size.width,
                                source.size.height,     destination.origin.x,   destination.origin.y,
                                destination.size.width, destination.size.height};
        sign(rects);
        const bool flips[2] = {quad.flipX, quad.flipY};
        sign(flips);
        sign(color);
        sign(blend);
        return;
    }
    SDL_Texture* native = texture.getNative(m_renderer);
    if (!native) return;
    ++m_stats.quads;

    // Node space has y pointing up, so the top corners take the larger y. The view turns that into
    // the smaller row on the screen.
    const Vec2 topLeft = world.apply(Vec2(destination.getMinX(), destination.getMaxY()));
    const Vec2 topRight = world.apply(Vec2(destination.getMaxX(), destination.getMaxY()));
    const Vec2 bottomRight = world.apply(Vec2(destination.getMaxX(), destination.getMinY()));
    const Vec2 bottomLeft = world.apply(Vec2(destination.getMinX(), destination.getMinY()));
    const float width = static_cast<float>(texture.getPixelsWide());
    const float height = static_cast<float>(texture.getPixelsHigh());
    // Source pixels become fractions of the texture: x from 32 to 64 in a picture 128 wide gives
    // 0.25 to 0.5. A flip swaps the two ends and leaves the corners where they are.
    float u0 = source.getMinX() / width, u1 = source.getMaxX() / width;
    float v0 = source.getMinY() / height, v1 = source.getMaxY() / height;
    if (quad.flipX) std::swap(u0, u1);
    if (quad.flipY) std::swap(v0, v1);
    // Captured before either drawing path is chosen, so the corners are the exact, unrounded ones.
    // They run from the top left by way of the top right, and the texture coordinates follow the
    // same order.
    if (m_capture) {
        m_capture->push_back({native,
                              {topLeft.x, topLeft.y, topRight.x, topRight.y, bottomRight.x, bottomRight.y,
                               bottomLeft.x, bottomLeft.y},
                              {u0, v0, u1, v0, u1, v1, u0, v1},
                              color,
                              blend});
    }
    // Blending a fully opaque pixel gives the pixel itself: skipping it gives the same picture for less.
    const bool covers = texture.isOpaque() && color.a == 255 && blend == BlendMode::Normal;
    const int blendMode = covers ? SDL_BLENDMODE_NONE : sdlBlend(blend);

    if (m_axisAlignedShortcut && isAxisAligned(world)) {
        // Edges snap to whole pixels one by one, so quads that share an edge (nine-slice parts, tiles)
        // meet without a gap or an overlap.
        const int x0 = static_cast<int>(std::lround(std::min(topLeft.x, bottomRight.x)));
        const int x1 = static_cast<int>(std::lround(std::max(topLeft.x, bottomRight.x)));
        const int y0 = static_cast<int>(std::lround(std::min(topLeft.y, bottomRight.y)));
        const int y1 = static_cast<int>(std::lround(std::max(topLeft.y, bottomRight.y)));
        if (x1 <= x0 || y1 <= y0) return;
        SdlCall call;
        call.kind = SdlCall::Kind::Copy;
        call.texture = native;
        call.blendMode = blendMode;
        call.color = color;
        call.source[0] = static_cast<int>(std::lround(source.getMinX()));
        call.source[1] = static_cast<int>(std::lround(source.getMinY()));
        call.source[2] = static_cast<int>(std::lround(source.getMaxX() - source.getMinX()));
        call.source[3] = static_cast<int>(std::lround(source.getMaxY() - source.getMinY()));
        // A source strip narrower than half a pixel rounds to nothing, and there is no pixel left
        // to copy.
        if (call.source[2] <= 0 || call.source[3] <= 0) return;
        // A texture with transparent parts may still be opaque in the rectangle used here, such as
        // the middle of a nine-slice panel. That part can skip blending as well.
        if (!covers && color.a == 255 && blend == BlendMode::Normal &&
            texture.isOpaqueWithin(call.source[0], call.source[1], call.source[2], call.source[3]))
            call.blendMode = SDL_BLENDMODE_NONE;
        call.target[0] = x0;
        call.target[1] = y0;
        call.target[2] = x1 - x0;
        call.target[3] = y1 - y0;
        // The target rectangle has lost its direction through min and max, so mirroring is worked
        // out again here. A transform that mirrors and a flipped quad cancel out: scale -1 in x
        // together with flipX draws the picture unmirrored.
        const bool mirrorX = (topLeft.x > bottomRight.x) != quad.flipX;
        const bool mirrorY = (topLeft.y > bottomRight.y) != quad.flipY;
        call.flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        ++m_stats.copies;
        // A render target's content changes under the same name: its version tells the drawings apart.
        call.picture = (texture.getSerial() << 32) ^ (std::uint64_t{texture.getContentVersion()} << 1) ^
                       (texture.isAntiAliased() ? 1u : 0u);
        issue(call);
        return;
    }
    // The general path for rotated or skewed quads, and for all quads when the shortcut is off. It
    // calls SDL directly, so the backdrop's run ends first.
    endBackdropRun();
    SDL_SetTextureBlendMode(native, static_cast<SDL_BlendMode>(blendMode));
    if (std::fabs(world.determinant()) < kMinimumExtent) return;
    // The tint travels in the vertex colours, so the texture's own modulation is set to neutral.
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    const SDL_Vertex vertices[4] = {vertex(topLeft, u0, v0, color), vertex(topRight, u1, v0, color),
                                    vertex(bottomRight, u1, v1, color), vertex(bottomLeft, u0, v1, color)};
    ++m_stats.geometries;
    // Recorded by hand for the same reason as the rotated fill: the call does not go through
    // execute().
    if (isRecording()) {
        SdlCall call;
        call.kind = SdlCall::Kind::Geometry;
        call.texture = native;
        call.blendMode = blendMode;
        call.color = color;
        for (int k = 0; k < 4; ++k) {
            call.xy[2 * k] = vertices[k].position.x, call.xy[2 * k + 1] = vertices[k].position.y;
            call.uv[2 * k] = vertices[k].tex_coord.x, call.uv[2 * k + 1] = vertices[k].tex_coord.y;
        }
        m_recording->push_back(call);
    }
    SDL_RenderGeometry(m_renderer, native, vertices, 4, kQuadIndices, 6);
}

// Cuts the new box to the one below it, so the top of the stack is the whole effective clip. A
// rotated rectangle clips to its bounding box. Boxes that do not meet come out inverted: 150 to
// 200 inside 0 to 100 gives x0 = 150 and x1 = 100, which isClippedAway() recognises.
void Renderer::pushClip(const AffineTransform& world, const Rect& nodeRect) {
    const Rect box = world.applyToRect(nodeRect);
    ClipBox clip{box.getMinX(), box.getMinY(), box.getMaxX(), box.getMaxY()};
    if (!m_clips.empty()) {
        const ClipBox& outer = m_clips.back();
        clip = {std::max(clip.x0, outer.x0), std::max(clip.y0, outer.y0), std::min(clip.x1, outer.x1),
                std::min(clip.y1, outer.y1)};
    }
    m_clips.push_back(clip);
    applyClip();
}

// Each pushClip() needs one of these. The clip is applied again so that SDL returns to the outer
// box, or to none when the stack is empty.
void Renderer::popClip() {
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

// Compares the rounded edges, the same ones applyClip() hands to SDL, so a sliver from 10.2 to
// 10.4 counts as empty.
bool Renderer::isClippedAway() const {
    if (m_clips.empty()) return false;
    const ClipBox& clip = m_clips.back();
    return std::lround(clip.x1) <= std::lround(clip.x0) || std::lround(clip.y1) <= std::lround(clip.y0);
}

void Renderer::applyClip() {
    if (m_signing) {
        // An inverted box stands for no clip, so pushing and popping clips both show in the
        // signature.
        const ClipBox none{0, 0, -1, -1};
        sign(m_clips.empty() ? none : m_clips.back());
        return;
    }
    SdlCall call;
    call.kind = SdlCall::Kind::Clip;
    if (m_clips.empty() || isClippedAway()) {
        // An empty box would switch SDL's clipping off; isClippedAway() stops the drawing instead.
        call.target[2] = -1;
    } else {
        const ClipBox& clip = m_clips.back();
        call.target[0] = static_cast<int>(std::lround(clip.x0));
        call.target[1] = static_cast<int>(std::lround(clip.y0));
        call.target[2] = static_cast<int>(std::lround(clip.x1)) - call.target[0];
        call.target[3] = static_cast<int>(std::lround(clip.y1)) - call.target[1];
    }
    issue(call);
}

// Redirects drawing into a texture. Call endTarget() only after this returned true: on false
// nothing was pushed, and endTarget() would close an enclosing target instead.
bool Renderer::beginTarget(Texture& target, const std::optional<Color4B>& clearColor) {
    if (m_signing) {
        // The tree draws into a texture during its visit, and that drawing is not signed. Marking
        // the signature makes renderFrameIfChanged() forget it, so the next frame is presented as
        // well.
        m_signatureUnreliable = true;
        return false;
    }
    endBackdropRun();
    if (!target.isRenderTarget()) {
        log("not a render target");
        return false;
    }
    SDL_Texture* native = target.getNative(m_renderer);
    if (!native) return false;
    // Moves the content version on, which is how signatures and backdrop calls notice that the
    // same texture now holds another picture.
    target.markContentChanged();
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, native) != 0) {
        logf("render target not set: %s", SDL_GetError());
        SDL_SetRenderTarget(m_renderer, previous);
        return false;
    }
    // The clips and the view belong to the outer target's coordinates, so they are stored and the
    // new target starts with neither. Pushing before applyClip() also makes issue() bypass the
    // backdrop for that clip.
    m_targets.push_back({native, previous, m_clips, m_view});
    m_clips.clear();
    m_view = AffineTransform::IDENTITY;
    applyClip();
    // Pixels are premultiplied while a target is open. clear() writes its colour that way, whereas
    // kept content is stored with straight alpha and has to be converted.
    if (clearColor) {
        clear(*clearColor);
    } else {
        convertTargetAlpha(native, true);
    }
    return true;
}

void Renderer::endTarget() {
    if (m_targets.empty()) return;
    TargetState state = std::move(m_targets.back());
    m_targets.pop_back();
    // Must run before the previous target is restored, because the conversion reads the pixels of
    // the current target.
    convertTargetAlpha(state.target, false);
    SDL_SetRenderTarget(m_renderer, state.previous);
    m_clips = std::move(state.clips);
    m_view = state.view;
    applyClip();
}

// SDL's normal blending leaves colour multiplied by alpha in a transparent target, while drawing
// the texture later expects straight colour; hence one conversion at each end. If the pixels
// cannot be read, the texture is left as it is.
void Renderer::convertTargetAlpha(SDL_Texture* target, bool toPremultiplied) {
    int width = 0, height = 0;
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (pixels.empty() ||
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) {
        return;
    }
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        // Opaque pixels are the same in both forms. Fully transparent ones become zero, which also
        // keeps the division below away from a zero alpha.
        if (alpha == 255) continue;
        if (alpha == 0) {
            pixel = 0;
            continue;
        }
        std::uint32_t channels[3] = {(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
        // At alpha 128 a channel of 200 becomes (25600 + 127) / 255 = 100, and going back gives
        // (25500 + 64) / 128 = 199, so a round trip may lose a step. The cap matters after
        // additive drawing, which can leave colour above alpha: 200 at alpha 100 would give 510.
        for (std::uint32_t& value : channels) {
            value = toPremultiplied ? (value * alpha + 127) / 255
                                    : std::min<std::uint32_t>(255, (value * 255 + alpha / 2) / alpha);
        }
        pixel = (alpha << 24) | (channels[0] << 16) | (channels[1] << 8) | channels[2];
    }
    SDL_UpdateTexture(target, nullptr, pixels.data(), width * 4);
}

const AffineTransform& Renderer::getView() const {
    return m_view;
}

// Clears the whole current target, since SDL_RenderClear ignores the clip rectangle.
void Renderer::clear(const Color4B& color) {
    if (m_signing) {
        sign(color);
        return;
    }
    endBackdropRun();
    Color4B value = color;
    // Alpha 128 turns a red of 200 into 200 * 128 / 255 = 100, and endTarget() converts it back.
    if (!m_targets.empty()) {
        // Targets hold premultiplied colour while they are drawn into.
        value = Color4B(static_cast<uint8_t>(color.r * color.a / 255),
                        static_cast<uint8_t>(color.g * color.a / 255),
                        static_cast<uint8_t>(color.b * color.a / 255), color.a);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, value.r, value.g, value.b, value.a);
    SDL_RenderClear(m_renderer);
}

// Ordinary textures hand over a copy of their pixels. A render target is made current for the
// read, and the earlier target is then restored, so this may be called in the middle of a frame.
std::optional<RgbaImage> Renderer::readTexture(Texture& target) {
    endBackdropRun();
    if (!target.isRenderTarget()) return target.copyPixels();
    SDL_Texture* native = target.getNative(m_renderer);
    if (!native) return std::nullopt;
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, native);
    RgbaImage image = readPixels(m_renderer, target.getPixelsWide(), target.getPixelsHigh());
    SDL_SetRenderTarget(m_renderer, previous);
    // Switching targets affects SDL's clip state, so the clip in force is set again before drawing
    // goes on.
    applyClip();
    if (image.pixels.empty()) return std::nullopt;
    return image;
}

}  // namespace engine
