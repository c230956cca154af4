#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/TextureContainer.h"
#include "tools/art/Canvas.h"

namespace assetgen {

struct AtlasFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

// Packs named pictures into one texture (shelves, tallest first, a gap between frames so filtering
// never bleeds) and writes the frame-list property list with its encrypted ".pvr.ccz" texture.
class AtlasPacker {
  public:
    explicit AtlasPacker(int maxWidth = 2048);

    // Takes ownership of the canvas; names must be unique.
    void add(const std::string& name, std::unique_ptr<Canvas> canvas);
    // Lays out the frames; returns false when a frame is wider than the atlas or names repeat.
    bool pack();
    const std::vector<AtlasFrame>& frames() const { return m_frames; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    engine::RgbaImage image() const;

    // Writes plistPath and its texture next to it (textureFile is the name recorded in the plist).
    bool write(const std::string& plistPath, const std::string& textureFile, const engine::TextureKey& key);

  private:
    int m_maxWidth;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::pair<std::string, std::unique_ptr<Canvas>>> m_pictures;
    std::vector<AtlasFrame> m_frames;  // same order as m_pictures after pack()
};

}  // namespace assetgen
