/*
 * Loads both avatar atlases from disk, turns their textures back into cairo surfaces and composes
 * the frames into one picture. Frames are found by name across both atlases, and the gear to show
 * is worked out from the frame names themselves, so no content tables are needed. Both atlases
 * must load before any drawing starts. Body, armor, weapon and slash share one centre, so a frame
 * that is out of line shows at once.
 */
#include "tools/art/AvatarSheet.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "BuildSettings.h"
#include "tools/art/Canvas.h"
#include "tools/art/ImageFile.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/common/PlistValue.h"

namespace assetgen {

namespace {

// One loaded texture and its frames by name, each as x, y, width and height in texture pixels. The
// texture is null until readAtlas has decoded it.
struct Atlas {
    std::unique_ptr<Canvas> texture;
    std::map<std::string, std::array<int, 4>> frames;
};

// Returns false when the property list, one of its two sections or the decoded image is missing.
// The frames are filled in last, so a failed read leaves them untouched.
bool readAtlas(const std::string& dir, const std::string& plistName, Atlas& atlas) {
    auto plist = PlistValue::readFile(dir + "/" + plistName);
    if (!plist) return false;
    const PlistValue* meta = plist->find("metadata");
    const PlistValue* frames = plist->find("frames");
    if (!meta || !frames) return false;
    std::ifstream in(dir + "/" + meta->textAt("textureFileName"), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const engine::TextureKey key{build_settings::kTextureKey[0], build_settings::kTextureKey[1],
                                 build_settings::kTextureKey[2], build_settings::kTextureKey[3]};
    const auto image = engine::TextureContainer::decode(bytes, key);
    if (!image) return false;
    atlas.texture = std::make_unique<Canvas>(static_cast<int>(image->width), static_cast<int>(image->height));
    // Cairo requires a flush before its pixels are written directly and a mark_dirty afterwards;
    // without them it may work from stale contents.
    cairo_surface_flush(atlas.texture->surface());
    unsigned char* data = cairo_image_surface_get_data(atlas.texture->surface());
    const int stride = cairo_image_surface_get_stride(atlas.texture->surface());
    for (std::uint32_t y = 0; y < image->height; ++y)
        for (std::uint32_t x = 0; x < image->width; ++x) {
            const std::uint8_t* p = &image->pixels[(y * image->width + x) * 4];
            const unsigned a = p[3];
            // Cairo's ARGB32 stores colour already multiplied by alpha, while the decoded image
            // has straight alpha: red 200 at alpha 128 becomes 200 * 128 / 255 = 100. The stride
            // counts bytes, so it is added before the cast to 32-bit pixels.
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    cairo_surface_mark_dirty(atlas.texture->surface());
    for (const auto& [name, entry] : frames->entries()) {
        int x = 0, y = 0, w = 0, h = 0;
        // Text such as "{{2,4},{156,230}}" gives x 2, y 4, width 156, height 230. Numbers that
        // cannot be read stay 0, and a frame without size draws nothing.
        std::sscanf(entry.textAt("frame").c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h);
        atlas.frames[name] = {x, y, w, h};
    }
    return true;
}

// Draws the frame centred at (cx, cy) from the first atlas that has the name. An unknown name
// draws nothing and returns false; the sheet ignores that, so a missing frame shows as a gap.
bool drawFrame(cairo_t* cr, const std::vector<Atlas*>& atlases, const std::string& name, double cx,
               double cy) {
    for (Atlas* atlas : atlases) {
        auto it = atlas->frames.find(name);
        if (it == atlas->frames.end()) continue;
        const auto [x, y, w, h] = it->second;
        cairo_save(cr);
        cairo_rectangle(cr, cx - w / 2.0, cy - h / 2.0, w, h);
        cairo_clip(cr);
        // Shifts the whole texture so that the frame's corner meets the clip's corner. With x 160,
        // width 156 and cx 85, the clip starts at 7 and the texture at -153. The clip hides the
        // neighbouring frames.
        cairo_set_source_surface(cr, atlas->texture->surface(), cx - w / 2.0 - x, cy - h / 2.0 - y);
        cairo_paint(cr);
        cairo_restore(cr);
        return true;
    }
    return false;
}

}  // namespace

bool AvatarSheet::write(const std::string& assetDir, const std::string& outPath) {
    Atlas bodies, weapons;
    if (!readAtlas(assetDir + "/avatar", "Avatar0.plist", bodies) ||
        !readAtlas(assetDir + "/avatar", "Avatar1.plist", weapons)) {
        std::fprintf(stderr, "avatar sheet: cannot read the avatar atlases in %s\n", assetDir.c_str());
        return false;
    }
    std::vector<std::string> weaponStems, armorStems;
    // A stem is what precedes "_0.png": "axe_0.png" gives "axe". Names like "chara00.png" and
    // "weapon_e.png" do not match. The map is sorted, so weapons and armors are paired by
    // alphabetical position, not by table order.
    for (const auto& [name, rect] : weapons.frames)
        if (name.size() > 6 && name.compare(name.size() - 6, 6, "_0.png") == 0)
            weaponStems.push_back(name.substr(0, name.size() - 6));
    for (const auto& [name, rect] : bodies.frames)
        if (name.size() > 6 && name.compare(name.size() - 6, 6, "_0.png") == 0)
            armorStems.push_back(name.substr(0, name.size() - 6));
    const std::size_t rows = std::max(weaponStems.size(), armorStems.size());
    const int cellW = 170, cellH = 244, perRow = 4;  // three poses and the icon
    const int columns = 3 * perRow;
    // Three sets stand side by side, and the count is rounded up: 7 sets need (7 + 2) / 3 = 3
    // lines, so the height is 3 * 244 + 4 = 736.
    Canvas sheet(cellW * columns, static_cast<int>((rows + 2) / 3) * cellH + 4);
    cairo_t* cr = sheet.cr();
    Shapes::setColor(cr, Color::hex(0x8a9aa8));
    cairo_paint(cr);
    const std::vector<Atlas*> all{&bodies, &weapons};
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string weapon = weaponStems[i % weaponStems.size()],
                          armor = armorStems[i % armorStems.size()];
        const double baseX = static_cast<double>(i % 3) * perRow * cellW,
                     baseY = static_cast<double>(i / 3) * cellH;
        for (int pose = 0; pose < 3; ++pose) {
            const double cx = baseX + pose * cellW + cellW / 2.0, cy = baseY + cellH / 2.0;
            const std::string p = std::to_string(pose);
            drawFrame(cr, all, "chara0" + p + ".png", cx, cy);
            drawFrame(cr, all, armor + "_" + p + ".png", cx, cy);
            drawFrame(cr, all, weapon + "_" + p + ".png", cx, cy);
            // The slash belongs to the strike, so it is added to pose 2 alone, above the weapon.
            if (pose == 2) drawFrame(cr, all, "weapon_e.png", cx, cy);
        }
        // The two 100 pixel icons share the fourth cell. Centres at about 73 and 176 of 244 leave
        // a gap of some 2 pixels between them.
        drawFrame(cr, all, "icon_" + weapon + ".png", baseX + 3 * cellW + cellW / 2.0, baseY + cellH * 0.3);
        drawFrame(cr, all, "icon_" + armor + ".png", baseX + 3 * cellW + cellW / 2.0, baseY + cellH * 0.72);
    }
    return ImageFile::save(sheet, outPath);
}

}  // namespace assetgen
