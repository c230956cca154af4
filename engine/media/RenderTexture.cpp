/*
 * Draws node trees into a texture that a flipped child sprite shows. begin() and beginWithClear()
 * both go through start(), which keeps the renderer that accepted the target in m_drawing;
 * render(), clear() and end() then work on that same renderer until end() resets it. Reading back
 * reverses the stored rows, so images and saved files come out upright.
 */
#include "engine/media/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/DrawState.h"
#include "engine/media/Image.h"
#include "engine/media/Renderer.h"

namespace engine {
namespace {

// The clamp comes before the scaling because a value outside a byte's range would wrap in the
// cast: 0.5 gives 127.5, rounded to 128, and 1.7 gives 255.
uint8_t channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    Texture* texture = Texture::createRenderTarget(width, height);
    if (!texture) return nullptr;
    auto* node = new RenderTexture();
    node->init();
    node->m_texture = texture;
    node->setContentSize(texture->getContentSize());
    node->m_sprite = Sprite::createWithTexture(texture);
    node->m_sprite->setFlippedY(true);
    node->m_sprite->setPosition(width * 0.5f, height * 0.5f);
    node->addChild(node->m_sprite);
    node->autorelease();
    return node;
}

void RenderTexture::begin() {
    start(std::nullopt);
}

void RenderTexture::beginWithClear(float red, float green, float blue, float alpha) {
    start(Color4B(channel(red), channel(green), channel(blue), channel(alpha)));
}

void RenderTexture::start(const std::optional<Color4B>& clearColor) {
    if (m_drawing) {
        log("render texture: begin() while already drawing");
        return;
    }
    // m_drawing is set only once the target is accepted, so after a failed start render() just
    // logs and end() does nothing.
    Renderer& renderer = Renderer::currentOrFallback();
    if (renderer.beginTarget(*m_texture, clearColor)) m_drawing = &renderer;
}

void RenderTexture::render(Node* node) {
    if (!node) return;
    if (!m_drawing) {
        log("render texture: render() outside begin()/end()");
        return;
    }
    node->visit(*m_drawing, m_drawing->getView(), DrawState{});
}

void RenderTexture::end() {
    if (!m_drawing) return;
    m_drawing->endTarget();
    m_drawing = nullptr;
}

void RenderTexture::clear(float red, float green, float blue, float alpha) {
    const Color4B color(channel(red), channel(green), channel(blue), channel(alpha));
    if (m_drawing) {
        m_drawing->clear(color);
        return;
    }
    // Outside a pass the clear is a complete pass of its own.
    start(color);
    end();
}

std::optional<RgbaImage> RenderTexture::newImage() {
    std::optional<RgbaImage> stored = Renderer::currentOrFallback().readTexture(*m_texture);
    if (!stored) return std::nullopt;
    RgbaImage upright = *stored;
    const std::size_t rowBytes = std::size_t{upright.width} * 4;
    // With height 3, rows 0, 1 and 2 come from stored rows 2, 1 and 0. Reading from the separate
    // stored copy means no row is overwritten before it is used.
    for (std::uint32_t row = 0; row < upright.height; ++row) {
        std::memcpy(upright.pixels.data() + row * rowBytes,
                    stored->pixels.data() + (upright.height - 1 - row) * rowBytes, rowBytes);
    }
    return upright;
}

bool RenderTexture::saveToFile(const std::string& filename) {
    const std::optional<RgbaImage> image = newImage();
    if (!image) {
        logf("render texture not saved: %s", filename.c_str());
        return false;
    }
    return Image::saveFile(*image, FileUtils::getInstance().getWritablePath() + filename);
}

}  // namespace engine
