#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "engine/base/TextureContainer.h"
#include "engine/core/Color3B.h"
#include "engine/core/Color4B.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/media/Driver.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Renderer.h"
#include "engine/media/Sprite.h"
#include "kit/ModalLayer.h"

// Reads what a screen shows now the way a person compares it with what should be there: against reference
// pictures drawn alone, against another moment of the screen, by its colours and by its brightness.
//
// A reference is drawn twice, over black and over white: the pixels that come out the same in both are the
// ones it covers opaquely, and only those are compared, so a button's transparent corners or a label's
// gaps never count. Areas are in design coordinates (y up, one pixel a point); a pixel belongs to an area
// when it lies wholly inside it.
class PictureProbe {
  public:
    // Adds the reference's nodes to an empty scene, in screen coordinates. A missing picture draws nothing,
    // so it leaves nothing opaque to compare.
    using Drawing = std::function<void(engine::Node* scene)>;

    // One picture stretched over a node's box, as a sprite, button or icon shows it.
    struct Look {
        std::string picture;
        engine::Color3B tint = engine::Color3B::WHITE;
        // Under the darkened layer an open window puts over the screen.
        bool shaded = false;
    };
    // The tint of a pressed or disabled button.
    static inline const engine::Color3B kGray = engine::MenuItemImage::kPressedTint;
    static constexpr engine::Color3B kUntinted = engine::Color3B::WHITE;
    static constexpr bool kShaded = true;

    // How a comparison lines the screen and the reference up.
    struct Fit {
        // A share of the area's width and height left out on every side (a badge on an icon's edge).
        float inset = 0.0f;
        // The largest channel difference at which a pixel still counts as the same.
        int tolerance = 0;
        // Also try the reference up to one pixel off each way and keep the closest placement, so that the
        // pixel snapping of two drawings of a stretched picture cannot decide it.
        bool nudge = false;
    };
    struct Difference {
        // The pixels compared: those of the area the reference covers opaquely.
        int compared = 0;
        // Of them, those off by more than the tolerance in some channel.
        int differing = 0;
        // The largest and the mean channel difference (0 to 255) over them.
        int largest = 0;
        double mean = std::numeric_limits<double>::infinity();
    };

    // At most this mean difference is the same picture drawn the same way.
    static constexpr double kSame = 3.0;
    // The look the screen must not have is at least this much further off.
    static constexpr double kApart = 10.0;
    // Fewer compared pixels than this say too little.
    static constexpr int kMinPixels = 200;
    // How far a label's colour may be off and still be that colour.
    static constexpr int kColourTolerance = 40;

    // What the driver's scene shows now.
    PictureProbe(engine::Renderer& renderer, const engine::Driver& driver)
        : m_renderer(&renderer), m_driver(&driver), m_image(renderer.screenshot(*driver.scene())) {}

    const engine::RgbaImage& image() const { return m_image; }
    // The world box of the node the driver finds by name now (empty, and a failure, when there is none).
    engine::Rect box(const std::string& name) const {
        const engine::Node* node = m_driver->find(name);
        EXPECT_NE(node, nullptr) << name << " is not on screen";
        return node ? node->getWorldBoundingBox() : engine::Rect();
    }

    // --- references ---

    // look over box, as a sprite of that size shows it.
    static Drawing stretched(const Look& look, const engine::Rect& box) {
        return [look, box](engine::Node* scene) {
            engine::Sprite* sprite = engine::Sprite::create(look.picture);
            const engine::Size size = sprite->getContentSize();
            sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            sprite->setPosition(box.origin);
            sprite->setScaleX(box.size.width / size.width);
            sprite->setScaleY(box.size.height / size.height);
            sprite->setColor(look.tint);
            scene->addChild(sprite);
            if (look.shaded) scene->addChild(engine::LayerColor::create(shade()));
        };
    }
    // picture at its own size with its bottom left corner at corner.
    static Drawing placed(const std::string& picture, const engine::Vec2& corner) {
        return [picture, corner](engine::Node* scene) {
            engine::Sprite* sprite = engine::Sprite::create(picture);
            sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            sprite->setPosition(corner);
            scene->addChild(sprite);
        };
    }
    // drawing turned upside down about the middle of box.
    static Drawing upsideDown(const Drawing& drawing, const engine::Rect& box) {
        return [drawing, box](engine::Node* scene) {
            engine::Node* mirror = engine::Node::create();
            mirror->setPosition(0, 2 * box.getMidY());
            mirror->setScaleY(-1);
            scene->addChild(mirror);
            drawing(mirror);
        };
    }

    // --- measures ---

    // The screen over area against reference, where the reference is opaque.
    Difference from(const engine::Rect& area, const Drawing& reference) const {
        return from(area, reference, Fit{});
    }
    Difference from(const engine::Rect& area, const Drawing& reference, const Fit& fit) const {
        const engine::RgbaImage overBlack = drawAlone(reference, engine::Color4B::BLACK);
        const engine::RgbaImage overWhite = drawAlone(reference, engine::Color4B::WHITE);
        return bestPlacement(area, fit, [&](int x, int y) {
            return sameColour(overBlack, overWhite, x, y) ? &overBlack : nullptr;
        });
    }
    // The screen over area against another moment's (every pixel of it).
    Difference from(const engine::Rect& area, const PictureProbe& other) const {
        return from(area, other, Fit{});
    }
    Difference from(const engine::Rect& area, const PictureProbe& other, const Fit& fit) const {
        return bestPlacement(area, fit, [&](int, int) { return &other.m_image; });
    }
    // This moment as the shade of an open window would darken it.
    PictureProbe shaded() const {
        PictureProbe darkened = *this;
        const double keep = (255.0 - ModalLayer::kOpacity) / 255.0;
        for (std::size_t at = 0; at < darkened.m_image.pixels.size(); at += 4)
            for (std::size_t c = 0; c < 3; ++c)
                darkened.m_image.pixels[at + c] =
                    static_cast<std::uint8_t>(std::lround(darkened.m_image.pixels[at + c] * keep));
        return darkened;
    }
    // How many pixels of area are colour (within tolerance in every channel).
    int count(const engine::Rect& area, const engine::Color3B& colour,
              int tolerance = kColourTolerance) const {
        const std::uint8_t wanted[3] = {colour.r, colour.g, colour.b};
        int found = 0;
        forEachPixel(area, 0.0f, 0, [&](int x, int y) {
            bool close = true;
            for (int c = 0; c < 3 && close; ++c)
                close = std::abs(channel(m_image, x, y, c) - wanted[c]) <= tolerance;
            if (close) ++found;
        });
        return found;
    }
    // The mean brightness (0 to 255) of area.
    double brightness(const engine::Rect& area) const {
        double sum = 0;
        int pixels = 0;
        forEachPixel(area, 0.0f, 0, [&](int x, int y) {
            sum += (channel(m_image, x, y, 0) + channel(m_image, x, y, 1) + channel(m_image, x, y, 2)) / 3.0;
            ++pixels;
        });
        return pixels ? sum / pixels : 0.0;
    }

    // --- expectations ---

    // Every pixel of area that reference covers opaquely shows it within tolerance, and it covers a quarter
    // of the area at least.
    void expectExactly(const engine::Rect& area, const Drawing& reference, int tolerance,
                       const std::string& what) const {
        const Difference seen = from(area, reference, {.tolerance = tolerance});
        EXPECT_GT(seen.compared, area.size.width * area.size.height / 4) << what << ": too little is opaque";
        EXPECT_EQ(seen.differing, 0) << what;
    }
    // The screen over area is shown (the same picture drawn the same way) and clearly further from instead,
    // the look it must not have.
    void expectShows(const engine::Rect& area, const Drawing& shown, const Drawing& instead, const Fit& fit,
                     const std::string& what) const {
        const Difference seen = from(area, shown, fit);
        const Difference other = from(area, instead, fit);
        EXPECT_GE(seen.compared, kMinPixels) << what << ": too little is opaque to compare";
        EXPECT_LT(seen.mean, kSame) << what;
        EXPECT_GT(other.mean, seen.mean + kApart) << what << ", not what it must not show";
    }
    // The same for the node the driver finds by name, against pictures stretched over its box, one pixel of
    // play either way and inset left out.
    void expectShows(const std::string& name, const Look& shown, const Look& instead,
                     float inset = 0.0f) const {
        SCOPED_TRACE(name);
        const engine::Node* node = m_driver->find(name);
        ASSERT_NE(node, nullptr) << name << " is not on screen";
        const engine::Rect area = node->getWorldBoundingBox();
        expectShows(area, stretched(shown, area), stretched(instead, area), {.inset = inset, .nudge = true},
                    describe(shown) + " rather than " + describe(instead));
    }

  private:
    static std::string describe(const Look& look) {
        std::string text = look.picture;
        if (look.tint != kUntinted)
            text += " tinted " + std::to_string(look.tint.r) + "," + std::to_string(look.tint.g) + "," +
                    std::to_string(look.tint.b);
        if (look.shaded) text += " shaded";
        return text;
    }
    static engine::Color4B shade() { return engine::Color4B(0, 0, 0, ModalLayer::kOpacity); }

    engine::RgbaImage drawAlone(const Drawing& reference, const engine::Color4B& under) const {
        engine::Scene* scene = engine::Scene::create();
        // Under whatever the drawing adds, at any order.
        scene->addChild(engine::LayerColor::create(under), std::numeric_limits<int>::min());
        reference(scene);
        return m_renderer->screenshot(*scene);
    }

    static int channel(const engine::RgbaImage& image, int x, int y, int c) {
        return image.pixels[(static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 4 +
                            static_cast<std::size_t>(c)];
    }
    static bool sameColour(const engine::RgbaImage& a, const engine::RgbaImage& b, int x, int y) {
        for (int c = 0; c < 3; ++c)
            if (channel(a, x, y, c) != channel(b, x, y, c)) return false;
        return true;
    }

    // Visits the image pixels (x right, y down) wholly inside area less inset, keeping margin pixels off the
    // image's edges.
    template <class Visit>
    void forEachPixel(const engine::Rect& area, float inset, int margin, Visit visit) const {
        const int width = static_cast<int>(m_image.width);
        const int height = static_cast<int>(m_image.height);
        const float insetX = area.size.width * inset;
        const float insetY = area.size.height * inset;
        // Design coordinates have y up; image rows go down from the top.
        const int left = std::max(margin, static_cast<int>(std::ceil(area.getMinX() + insetX)));
        const int right = std::min(width - margin, static_cast<int>(std::floor(area.getMaxX() - insetX)));
        const int top = std::max(margin, static_cast<int>(std::ceil(height - area.getMaxY() + insetY)));
        const int bottom =
            std::min(height - margin, static_cast<int>(std::floor(height - area.getMinY() - insetY)));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) visit(x, y);
    }

    // The screen over area against the image reference(x, y) names for the pixel (x, y) of the reference
    // (nullptr to leave that pixel out), at each placement fit allows; the closest one.
    template <class Reference>
    Difference bestPlacement(const engine::Rect& area, const Fit& fit, Reference reference) const {
        const int play = fit.nudge ? 1 : 0;
        Difference best;
        for (int dy = -play; dy <= play; ++dy) {
            for (int dx = -play; dx <= play; ++dx) {
                const Difference placed = compare(area, fit, dx, dy, reference);
                if (placed.mean < best.mean) best = placed;
            }
        }
        return best;
    }
    template <class Reference>
    Difference compare(const engine::Rect& area, const Fit& fit, int dx, int dy, Reference reference) const {
        Difference result;
        long total = 0;
        forEachPixel(area, fit.inset, fit.nudge ? 1 : 0, [&](int x, int y) {
            const engine::RgbaImage* expected = reference(x + dx, y + dy);
            if (expected == nullptr) return;
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int off = std::abs(channel(m_image, x, y, c) - channel(*expected, x + dx, y + dy, c));
                total += off;
                worst = std::max(worst, off);
            }
            result.largest = std::max(result.largest, worst);
            if (worst > fit.tolerance) ++result.differing;
            ++result.compared;
        });
        if (result.compared > 0) result.mean = static_cast<double>(total) / (3.0 * result.compared);
        return result;
    }

    engine::Renderer* m_renderer;
    const engine::Driver* m_driver;
    engine::RgbaImage m_image;
};
