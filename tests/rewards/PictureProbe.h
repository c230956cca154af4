#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/base/TextureContainer.h"
#include "engine/core/Color3B.h"
#include "engine/core/Color4B.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/media/Renderer.h"

// Reads a screenshot in design coordinates (y up, one pixel a point) against what it must show.
class PictureProbe {
  public:
    struct Match {
        // Pixels of the area that the reference covers completely, and how many of them the shot differs at.
        int covered = 0;
        int differing = 0;
    };

    // Draws the reference nodes (added by draw to an empty scene, in screen coordinates) once over black
    // and once over white; where both agree the reference is opaque, and there the shot must show the
    // same colour (within tolerance per channel).
    static Match compare(engine::Renderer& renderer, const engine::RgbaImage& shot, const engine::Rect& area,
                         const std::function<void(engine::Node*)>& draw, int tolerance = 2) {
        engine::Scene* overBlack = engine::Scene::create();
        draw(overBlack);
        const engine::RgbaImage black = renderer.screenshot(*overBlack);
        engine::Scene* overWhite = engine::Scene::create();
        overWhite->addChild(engine::LayerColor::create(engine::Color4B::WHITE), -1);
        draw(overWhite);
        const engine::RgbaImage white = renderer.screenshot(*overWhite);

        Match match;
        forEachPixel(shot, area, [&](std::size_t at) {
            if (!sameColour(black, at, white, at, 0)) return;
            ++match.covered;
            if (!sameColour(shot, at, black, at, tolerance)) ++match.differing;
        });
        return match;
    }

    // compare(), expecting the reference to cover a quarter of the area at least and the shot to show it.
    static void expectShows(engine::Renderer& renderer, const engine::RgbaImage& shot,
                            const engine::Rect& area, const std::function<void(engine::Node*)>& draw,
                            int tolerance, const std::string& what) {
        const Match match = compare(renderer, shot, area, draw, tolerance);
        EXPECT_GT(match.covered, area.size.width * area.size.height / 4) << what;
        EXPECT_EQ(match.differing, 0) << what;
    }

    // How many pixels of area are colour (within tolerance per channel).
    static int count(const engine::RgbaImage& shot, const engine::Rect& area, const engine::Color3B& colour,
                     int tolerance = 40) {
        const std::uint8_t wanted[3] = {colour.r, colour.g, colour.b};
        int found = 0;
        forEachPixel(shot, area, [&](std::size_t at) {
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(shot.pixels[at + c] - wanted[c]) <= tolerance;
            if (close) ++found;
        });
        return found;
    }

    // The mean brightness (0 to 255) of area.
    static double brightness(const engine::RgbaImage& shot, const engine::Rect& area) {
        double sum = 0;
        int pixels = 0;
        forEachPixel(shot, area, [&](std::size_t at) {
            sum += (shot.pixels[at] + shot.pixels[at + 1] + shot.pixels[at + 2]) / 3.0;
            ++pixels;
        });
        return pixels ? sum / pixels : 0.0;
    }

  private:
    static void forEachPixel(const engine::RgbaImage& image, const engine::Rect& area,
                             const std::function<void(std::size_t)>& visit) {
        const int height = static_cast<int>(image.height);
        const int width = static_cast<int>(image.width);
        const int top = std::max(0, height - static_cast<int>(area.getMaxY()));
        const int bottom = std::min(height, height - static_cast<int>(area.getMinY()));
        const int left = std::max(0, static_cast<int>(area.getMinX()));
        const int right = std::min(width, static_cast<int>(area.getMaxX()));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) visit((static_cast<std::size_t>(y) * image.width + x) * 4);
    }
    static bool sameColour(const engine::RgbaImage& a, std::size_t atA, const engine::RgbaImage& b,
                           std::size_t atB, int tolerance) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(a.pixels[atA + c] - b.pixels[atB + c]) > tolerance) return false;
        return true;
    }
};
