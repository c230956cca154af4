/*
 * Gives picture tests an offscreen renderer, an empty scene and a temporary folder set as the only
 * search path. SetUp builds these for each test and TearDown takes them down, because the
 * director, file utilities and texture cache are shared across the process. A test writes pictures
 * into the folder, places nodes in m_scene, advances time with runFrames and reads colours from
 * the image that shoot returns. Log lines sent meanwhile gather in m_log, where logged searches
 * them.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/TextureContainer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Color4B.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/Image.h"
#include "engine/media/Renderer.h"
#include "engine/media/TextureCache.h"

// Headless rendering at the design size into a fresh scene, with pictures written to a private asset folder.
class RenderTest : public ::testing::Test {
  public:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1024;
    static constexpr const char* kFont = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

  protected:
    void SetUp() override {
        director()->reset();
        // Frame counts in the tests rest on this interval: 0.2 seconds is six steps.
        director()->setAnimationInterval(1.0 / 30.0);
        m_renderer = engine::Renderer::createOffscreen(kWidth, kHeight);
        ASSERT_NE(m_renderer, nullptr);
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/quillmoor-render-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_assets = std::string(pattern) + "/";
        m_previousSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({m_assets});
        // The sink receives this as its context, so it must be unhooked before the fixture dies.
        engine::setLogSink(&RenderTest::collectLog, this);
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
    }

    void TearDown() override {
        engine::setLogSink(nullptr, nullptr);
        // Nodes, cached textures and pooled objects are let go before the renderer, unless the
        // test has already dropped it.
        director()->reset();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        m_renderer.reset();
        engine::FileUtils::getInstance().setSearchPaths(m_previousSearchPaths);
        std::filesystem::remove_all(m_assets);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void runFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) director()->stepFrame();
    }

  public:
    static engine::RgbaImage solidImage(int width, int height, engine::Color4B color) {
        engine::RgbaImage image;
        image.width = static_cast<std::uint32_t>(width);
        image.height = static_cast<std::uint32_t>(height);
        // Four bytes a pixel; the width is widened first so the product is not computed in int.
        image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) setPixel(image, x, y, color);
        }
        return image;
    }
    // Rows top to bottom, as in the picture file.
    static void setPixel(engine::RgbaImage& image, int x, int y, engine::Color4B color) {
        // In a picture 10 wide, (2, 1) starts at byte (1 * 10 + 2) * 4 = 48. Callers keep x and y
        // inside the picture.
        std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
        p[3] = color.a;
    }
    static engine::Color4B pixel(const engine::RgbaImage& image, int x, int y) {
        const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel of a design-size screenshot covering design point (x, y), y up.
    static engine::Color4B at(const engine::RgbaImage& shot, int x, int y) {
        // Rows count down from the top, so in a shot 1024 high y = 100 is row 923 and y = 0 is row
        // 1023.
        return pixel(shot, x, static_cast<int>(shot.height) - 1 - y);
    }

  protected:
    // Writes a picture into the private asset folder under name (PNG).
    void writePicture(const std::string& name, const engine::RgbaImage& image) {
        // m_assets ends in a slash, so the name is simply appended; any subfolders in it are
        // created before saving.
        const std::string path = m_assets + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(engine::Image::saveFile(image, path));
    }
    void writeFile(const std::string& name, const std::string& bytes) {
        const std::string path = m_assets + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(bytes, path));
    }

    // Draws the scene as it stands and does not call stepFrame, so actions advance only through
    // runFrames or the director.
    engine::RgbaImage shoot() { return m_renderer->screenshot(*m_scene); }
    // Keeps a render for a person to look at.
    void keep(const engine::RgbaImage& shot, const std::string& name) {
        // Lies outside m_assets, so it outlives TearDown; a failed save does not fail the test.
        engine::Image::saveFile(shot, std::string("/tmp/quillmoor-") + name + ".png");
    }

    bool logged(std::string_view part) const {
        for (const std::string& line : m_log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::unique_ptr<engine::Renderer> m_renderer;
    // Handed to the director in SetUp; the fixture never releases it itself.
    engine::Scene* m_scene = nullptr;
    std::string m_assets;
    std::vector<std::string> m_log;

  private:
    static void collectLog(std::string_view line, void* context) {
        // The line is copied into a string, so it stays readable after the sink call returns.
        static_cast<RenderTest*>(context)->m_log.emplace_back(line);
    }
    std::vector<std::string> m_previousSearchPaths;
};

// The tolerance is inclusive and applies to each component, alpha too: with 2, 253 matches 255 but
// 252 does not.
inline bool sameColor(engine::Color4B a, engine::Color4B b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

namespace engine {
// Lets a failed expectation print colours. The int casts keep byte-sized components from coming
// out as characters.
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
