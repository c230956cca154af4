#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/base/TextureContainer.h"
#include "engine/core/Color3B.h"
#include "engine/core/Color4B.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/media/Driver.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Renderer.h"
#include "engine/media/Sprite.h"
#include "kit/ModalLayer.h"

// Reads a rendered screen against pictures drawn alone, the way a person compares what they see with the
// picture that should be there. A reference is one plain sprite stretched over a node's world box (tinted,
// and under the windows' shade when asked), drawn over black and over white: the pixels that come out the
// same in both are the ones the picture covers opaquely, and only those are compared.
class LookProbe {
  public:
    // The tint of a pressed or disabled button.
    static inline const engine::Color3B kGray = engine::MenuItemImage::kPressedTint;
    static constexpr engine::Color3B kUntinted = engine::Color3B::WHITE;
    static constexpr bool kShaded = true;

    struct Look {
        std::string picture;
        engine::Color3B tint = engine::Color3B::WHITE;
        // Under the darkened layer an open window puts over the screen.
        bool shaded = false;
    };
    struct Difference {
        // Mean channel difference (0 to 255) over the compared pixels.
        double mean = std::numeric_limits<double>::infinity();
        int pixels = 0;
    };

    // What the driver's scene shows now.
    LookProbe(engine::Renderer& renderer, const engine::Driver& driver)
        : m_renderer(renderer), m_driver(driver), m_screen(renderer.screenshot(*driver.scene())) {}

    // How far the screen over node's world box is from look drawn there, leaving inset (a share of the
    // box's width and height) out on every side. The best of the placements up to one pixel off, so the
    // pixel snapping of the two drawings cannot decide it.
    Difference from(const engine::Node* node, const Look& look, float inset = 0.0f) const {
        const engine::Rect box = node->getWorldBoundingBox();
        const engine::RgbaImage overBlack = drawAlone(look, box, engine::Color4B::BLACK);
        const engine::RgbaImage overWhite = drawAlone(look, box, engine::Color4B::WHITE);
        Difference best;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Difference shifted = compare(overBlack, overWhite, box, inset, dx, dy);
                if (shifted.mean < best.mean) best = shifted;
            }
        }
        return best;
    }

    // Expects the node the driver finds by name to show shown, and to be clearly further from instead (the
    // look it must not have).
    void expectShows(const std::string& name, const Look& shown, const Look& instead,
                     float inset = 0.0f) const {
        SCOPED_TRACE(name);
        const engine::Node* node = m_driver.find(name);
        ASSERT_NE(node, nullptr);
        const Difference seen = from(node, shown, inset);
        const Difference other = from(node, instead, inset);
        EXPECT_GE(seen.pixels, kMinPixels) << "too little of " << shown.picture << " is opaque to compare";
        EXPECT_LT(seen.mean, kSame) << shown.picture;
        EXPECT_GT(other.mean, seen.mean + kApart) << instead.picture;
    }

    // At most this mean difference is the same picture drawn the same way.
    static constexpr double kSame = 3.0;
    // The look it must not have is at least this much further off.
    static constexpr double kApart = 10.0;
    static constexpr int kMinPixels = 200;

  private:
    engine::RgbaImage drawAlone(const Look& look, const engine::Rect& box,
                                const engine::Color4B& under) const {
        engine::Scene* reference = engine::Scene::create();
        reference->addChild(engine::LayerColor::create(under));
        engine::Sprite* sprite = engine::Sprite::create(look.picture);
        const engine::Size size = sprite->getContentSize();
        sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(box.origin);
        sprite->setScaleX(box.size.width / size.width);
        sprite->setScaleY(box.size.height / size.height);
        sprite->setColor(look.tint);
        reference->addChild(sprite);
        if (look.shaded)
            reference->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, ModalLayer::kOpacity)));
        return m_renderer.screenshot(*reference);
    }

    static int channel(const engine::RgbaImage& image, int x, int y, int c) {
        return image.pixels[(static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 4 +
                            static_cast<std::size_t>(c)];
    }

    // The screen's pixels against the reference's moved by (dx, dy) image pixels.
    Difference compare(const engine::RgbaImage& overBlack, const engine::RgbaImage& overWhite,
                       const engine::Rect& box, float inset, int dx, int dy) const {
        const int width = static_cast<int>(m_screen.width);
        const int height = static_cast<int>(m_screen.height);
        const float insetX = box.size.width * inset;
        const float insetY = box.size.height * inset;
        // Design coordinates have y up; image rows go down from the top.
        const int left = std::max(1, static_cast<int>(std::ceil(box.getMinX() + insetX)));
        const int right = std::min(width - 1, static_cast<int>(std::floor(box.getMaxX() - insetX)));
        const int top = std::max(1, static_cast<int>(std::ceil(height - box.getMaxY() + insetY)));
        const int bottom =
            std::min(height - 1, static_cast<int>(std::floor(height - box.getMinY() - insetY)));
        long total = 0;
        Difference result;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const int rx = x + dx;
                const int ry = y + dy;
                bool covered = true;
                for (int c = 0; c < 3 && covered; ++c)
                    covered = channel(overBlack, rx, ry, c) == channel(overWhite, rx, ry, c);
                if (!covered) continue;
                for (int c = 0; c < 3; ++c)
                    total += std::abs(channel(m_screen, x, y, c) - channel(overBlack, rx, ry, c));
                ++result.pixels;
            }
        }
        if (result.pixels > 0) result.mean = static_cast<double>(total) / (3.0 * result.pixels);
        return result;
    }

    engine::Renderer& m_renderer;
    const engine::Driver& m_driver;
    engine::RgbaImage m_screen;
};
