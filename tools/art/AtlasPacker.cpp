/*
 * Lays named pictures out on one sheet and saves it as an encoded texture with a plist describing
 * the frames. Pictures are collected with add; write then packs them, stores the plist and finally
 * encodes the sheet. Packing works in shelves, rows filled from left to right under one another,
 * and records a position for each picture that both the sheet and the plist use.
 */
#include "tools/art/AtlasPacker.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>

#include "tools/common/PlistValue.h"

namespace assetgen {

namespace {

// Empty pixels kept between neighbouring frames and along the sheet's edges.
constexpr int kGap = 2;

// For example, rectText(2, 44, 45, 30) gives {{2,44},{45,30}}.
std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

}  // namespace

AtlasPacker::AtlasPacker(int maxWidth) : m_maxWidth(maxWidth) {}

// Takes ownership of the canvas. A repeated name is not noticed here but makes pack fail.
void AtlasPacker::add(const std::string& name, std::unique_ptr<Canvas> canvas) {
    m_pictures.emplace_back(name, std::move(canvas));
}

bool AtlasPacker::pack() {
    std::set<std::string> names;
    for (const auto& [name, canvas] : m_pictures) {
        if (!names.insert(name).second) {
            std::fprintf(stderr, "atlas: frame %s given twice\n", name.c_str());
            return false;
        }
        // Counts a gap on both sides: a limit of 100 allows frames up to 96 wide. This also
        // guarantees that any frame fits on an empty shelf.
        if (canvas->width() + 2 * kGap > m_maxWidth) {
            std::fprintf(stderr, "atlas: frame %s is wider than the atlas\n", name.c_str());
            return false;
        }
    }
    std::vector<std::size_t> order(m_pictures.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, then by name, so the layout never depends on the order frames were added in.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int ha = m_pictures[a].second->height(), hb = m_pictures[b].second->height();
        return ha != hb ? ha > hb : m_pictures[a].first < m_pictures[b].first;
    });
    // Kept in the order of m_pictures, not in sorted order, because image pairs the two by index.
    m_frames.assign(m_pictures.size(), {});
    int x = kGap, y = kGap, shelfHeight = 0;
    m_width = 0;
    for (std::size_t index : order) {
        const Canvas& canvas = *m_pictures[index].second;
        // With a limit of 100, a 50×40 frame goes to 2,2 and moves x to 54. A 45×30 frame would
        // need 54 + 45 + 2 = 101, so it opens a new shelf at x 2 and y 2 + 40 + 2 = 44.
        if (x + canvas.width() + kGap > m_maxWidth) {
            x = kGap;
            y += shelfHeight + kGap;
            shelfHeight = 0;
        }
        m_frames[index] = {m_pictures[index].first, x, y, canvas.width(), canvas.height()};
        x += canvas.width() + kGap;
        shelfHeight = std::max(shelfHeight, canvas.height());
        // x already includes the gap after the frame, so the right margin is part of the width.
        m_width = std::max(m_width, x);
    }
    m_height = y + shelfHeight + kGap;
    // Even sizes keep every renderer happy.
    m_width += m_width % 4 ? 4 - m_width % 4 : 0;
    m_height += m_height % 4 ? 4 - m_height % 4 : 0;
    return true;
}

engine::RgbaImage AtlasPacker::image() const {
    // Without any pictures the packed width is 0, so at least one pixel is asked for.
    Canvas sheet(std::max(1, m_width), std::max(1, m_height));
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        sheet.paint(*m_pictures[i].second, m_frames[i].x, m_frames[i].y);
    return sheet.toRgba();
}

bool AtlasPacker::write(const std::string& plistPath, const std::string& textureFile,
                        const engine::TextureKey& key) {
    // Sets the frames and sheet size used by everything below.
    if (!pack()) return false;
    PlistValue frames = PlistValue::dict();
    std::vector<std::size_t> byName(m_frames.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::sort(byName.begin(), byName.end(),
              [&](std::size_t a, std::size_t b) { return m_frames[a].name < m_frames[b].name; });
    // Entries go in by name, so the plist does not depend on the order of the add calls.
    for (std::size_t i : byName) {
        const AtlasFrame& f = m_frames[i];
        PlistValue entry = PlistValue::dict();
        entry.set("frame", PlistValue::string(rectText(f.x, f.y, f.width, f.height)));
        // Frames are stored whole and upright, so the offset is zero and the source size equals
        // the frame size.
        entry.set("offset", PlistValue::string("{0,0}"));
        entry.set("rotated", PlistValue::boolean(false));
        entry.set("sourceColorRect", PlistValue::string(rectText(0, 0, f.width, f.height)));
        entry.set("sourceSize", PlistValue::string(sizeText(f.width, f.height)));
        frames.set(f.name, std::move(entry));
    }
    PlistValue metadata = PlistValue::dict();
    metadata.set("format", PlistValue::integer(2));
    metadata.set("size", PlistValue::string(sizeText(m_width, m_height)));
    metadata.set("textureFileName", PlistValue::string(textureFile));
    PlistValue root = PlistValue::dict();
    root.set("frames", std::move(frames));
    root.set("metadata", std::move(metadata));

    namespace fs = std::filesystem;
    // Errors from creating the directory are not checked here; if it is missing, opening the
    // stream fails and is reported below.
    std::error_code ec;
    fs::create_directories(fs::path(plistPath).parent_path(), ec);
    std::ofstream plist(plistPath, std::ios::binary);
    plist << root.toXml();
    if (!plist) {
        std::fprintf(stderr, "atlas: cannot write %s\n", plistPath.c_str());
        return false;
    }
    const std::vector<std::uint8_t> container = engine::TextureContainer::encode(image(), key);
    // The texture goes beside the plist, which refers to it by the bare textureFile name.
    const std::string texturePath = (fs::path(plistPath).parent_path() / textureFile).string();
    std::ofstream texture(texturePath, std::ios::binary);
    texture.write(reinterpret_cast<const char*>(container.data()),
                  static_cast<std::streamsize>(container.size()));
    if (!texture) {
        std::fprintf(stderr, "atlas: cannot write %s\n", texturePath.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
