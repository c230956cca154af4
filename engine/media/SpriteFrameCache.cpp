/*
 * Loads atlas lists into named sprite frames, and can put off loading an atlas until a frame is
 * asked for and release it again when idle. load checks a whole list before it fills m_frames and
 * records the names in m_framesOfFile. A put-off atlas moves from m_waiting to m_loadedWhenNeeded
 * when a lookup in getSpriteFrameByName misses, and releaseUnusedAtlases moves it back after
 * enough idle rounds. On release, frames that were asked for are copied into small textures of
 * their own, so their names can still be answered without the atlas.
 */
#include "engine/media/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/media/TextureCache.h"

namespace engine {
namespace {

// "{a,b}" or "{{a,b},{c,d}}": the numbers in order, whatever the braces and spaces. Empty when any is not
// a finite number: "nan" and "inf" read as numbers, and every comparison of a NaN is false, so a frame
// check would let it through.
std::vector<float> parseNumbers(const std::string& text) {
    std::vector<float> numbers;
    std::string current;
    bool finite = true;
    auto flush = [&] {
        // Neighbouring separators, as in "},{", end no number and must not add one.
        if (current.empty()) return;
        float value = 0.0f;
        // Text that does not start with a number adds nothing, so the callers notice it by the
        // count.
        if (std::sscanf(current.c_str(), "%f", &value) == 1) {
            finite = finite && std::isfinite(value);
            numbers.push_back(value);
        }
        current.clear();
    };
    for (char c : text) {
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
            flush();
        } else {
            current.push_back(c);
        }
    }
    flush();
    if (!finite) numbers.clear();
    return numbers;
}

std::optional<Rect> parseRect(const Value& value) {
    // "{{2,4},{30,40}}" gives 2, 4, 30, 40: x, y, width, height. Only the count is checked, not
    // how the braces nest.
    const std::vector<float> numbers = parseNumbers(value.asString());
    if (numbers.size() != 4) return std::nullopt;
    return Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

std::optional<Vec2> parsePair(const Value& value) {
    const std::vector<float> numbers = parseNumbers(value.asString());
    if (numbers.size() != 2) return std::nullopt;
    return Vec2(numbers[0], numbers[1]);
}

// Keeps the slash, so a file name can be appended directly: "ui/a.plist" gives "ui/", and a path
// without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The pointer leads into the map itself and is valid only as long as the map keeps that entry.
const Value* find(const ValueMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
};

std::optional<ParsedFrame> parseFrame(const std::string& name, const Value& value, const Size& textureSize,
                                      std::string* error) {
    if (value.getType() != Value::Type::Map) {
        *error = "frame " + name + " is not a dictionary";
        return std::nullopt;
    }
    const ValueMap& entry = value.asValueMap();
    const Value* frameValue = find(entry, "frame");
    const std::optional<Rect> rect = frameValue ? parseRect(*frameValue) : std::nullopt;
    if (!rect) {
        *error = "frame " + name + " has no valid \"frame\"";
        return std::nullopt;
    }
    // The rectangle must be non-empty and lie wholly inside the texture; touching the right or
    // lower edge is allowed. In a texture 64 wide, x = 40 with width 24 passes and width 25 fails.
    if (rect->getMinX() < 0 || rect->getMinY() < 0 || rect->size.width <= 0 || rect->size.height <= 0 ||
        rect->getMaxX() > textureSize.width || rect->getMaxY() > textureSize.height) {
        *error = "frame " + name + " lies outside the texture";
        return std::nullopt;
    }
    // The defaults describe an untrimmed picture: no offset, and an original size equal to the
    // rectangle.
    ParsedFrame frame{name, *rect, false, Vec2::ZERO, rect->size};
    if (const Value* rotated = find(entry, "rotated")) frame.rotated = rotated->asBool();
    if (frame.rotated) {
        *error = "frame " + name + " is rotated, which this engine does not draw";
        return std::nullopt;
    }
    const Value* offset = find(entry, "offset");
    const Value* sourceSize = find(entry, "sourceSize");
    // A missing key takes the default, but a key that is present and malformed rejects the frame,
    // and with it the whole atlas.
    const std::optional<Vec2> offsetPair = offset ? parsePair(*offset) : std::optional<Vec2>(Vec2::ZERO);
    const std::optional<Vec2> sizePair =
        sourceSize ? parsePair(*sourceSize) : std::optional<Vec2>(Vec2(rect->size.width, rect->size.height));
    if (!offsetPair || !sizePair) {
        *error = "frame " + name + " has an offset or source size that is not two finite numbers";
        return std::nullopt;
    }
    frame.offset = *offsetPair;
    frame.originalSize = Size(sizePair->x, sizePair->y);
    return frame;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return load(plist, &textureFile);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_framesOfFile.count(plist) != 0;
}

bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile) {
    // An atlas already loaded counts as success and is not read again, even if another texture
    // file is given this time.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    std::string error;
    const std::optional<Value> root = Plist::readFile(plist, &error);
    if (!root || root->getType() != Value::Type::Map) {
        logf("atlas %s not loaded: %s", plist.c_str(), root ? "not a dictionary" : error.c_str());
        return false;
    }
    const ValueMap& map = root->asValueMap();
    const Value* frames = find(map, "frames");
    if (!frames || frames->getType() != Value::Type::Map) {
        logf("atlas %s not loaded: no \"frames\" dictionary", plist.c_str());
        return false;
    }
    std::string texturePath;
    if (textureFile) {
        texturePath = *textureFile;
    } else {
        const Value* metadata = find(map, "metadata");
        const Value* name = metadata ? find(metadata->asValueMap(), "textureFileName") : nullptr;
        if (!name || name->asString().empty()) {
            logf("atlas %s not loaded: no \"textureFileName\" in \"metadata\"", plist.c_str());
            return false;
        }
        // The name in the metadata is relative to the list's folder: "ui/a.plist" with "a.png"
        // gives "ui/a.png". A texture file passed by the caller is used as it stands.
        texturePath = folderOf(plist) + name->asString();
    }
    Texture* texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        logf("atlas %s not loaded: its texture %s is missing or unreadable", plist.c_str(),
             texturePath.c_str());
        return false;
    }
    // Every frame is checked before any is added, so a bad list never leaves half an atlas behind.
    std::vector<ParsedFrame> parsed;
    for (const auto& [name, value] : frames->asValueMap()) {
        std::optional<ParsedFrame> frame = parseFrame(name, value, texture->getContentSize(), &error);
        if (!frame) {
            logf("atlas %s not loaded: %s", plist.c_str(), error.c_str());
            return false;
        }
        parsed.push_back(std::move(*frame));
    }
    // Creating this entry is what marks the list as loaded, so it happens only after the last
    // check that can fail.
    std::vector<std::string>& names = m_framesOfFile[plist];
    for (ParsedFrame& frame : parsed) {
        SpriteFrame* spriteFrame = SpriteFrame::createWithTexture(texture, frame.rect, frame.rotated,
                                                                  frame.offset, frame.originalSize);
        spriteFrame->setName(frame.name);
        // A frame of the same name from another atlas is replaced here; sprites that hold the old
        // one keep it.
        m_frames[frame.name] = spriteFrame;
        names.push_back(frame.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // A frame that already has a name keeps it and is merely filed under the given one. The name
    // is not entered in m_framesOfFile, as this frame belongs to no list.
    if (frame->getName().empty()) frame->setName(name);
    m_frames[name] = frame;
}

void SpriteFrameCache::addSpriteFramesWhenNeeded(const std::string& plist, const std::string& textureFile) {
    // Reads nothing yet. The empty name set means that the contents are unknown until the atlas
    // has been loaded and released once.
    if (!isSpriteFramesWithFileLoaded(plist)) m_waiting.push_back({plist, textureFile, {}, 0});
}

void SpriteFrameCache::loadWaitingAtlases(const std::string& frameName) {
    // The list is taken out first, so that atlases which stay waiting can be put back into
    // m_waiting during the loop.
    std::vector<WaitingAtlas> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (WaitingAtlas& atlas : waiting) {
        // An atlas with known names loads only for one of them; one with unknown contents loads on
        // the first miss of whatever name. If A is known to hold "a" and B is unknown, asking for
        // "b" loads B and leaves A waiting.
        if (!atlas.frameNames.empty() && atlas.frameNames.count(frameName) == 0) {
            m_waiting.push_back(std::move(atlas));
            continue;
        }
        // An atlas that fails to load goes into neither list, so later misses do not try it again.
        if (load(atlas.plist, &atlas.textureFile)) m_loadedWhenNeeded.push_back(std::move(atlas));
    }
}

bool SpriteFrameCache::isInUse(const WaitingAtlas& atlas) const {
    const auto names = m_framesOfFile.find(atlas.plist);
    if (names == m_framesOfFile.end()) return false;
    const Texture* texture = TextureCache::getInstance().getTextureForKey(atlas.textureFile);
    int framesOnTexture = 0;
    for (const std::string& name : names->second) {
        const auto frame = m_frames.find(name);
        if (frame == m_frames.end()) continue;
        // The cache holds one reference itself; a second means that something else, such as a
        // sprite, still uses the frame.
        if (frame->second->getReferenceCount() > 1) return true;
        if (frame->second->getTexture() == texture) ++framesOnTexture;
    }
    // Held by its own frames and the texture cache alone.
    return texture != nullptr && texture->getReferenceCount() > framesOnTexture + 1;
}

namespace {

// The frame's part of the atlas as a picture of its own, framed the same way; nullptr when it cannot be.
SpriteFrame* cutOut(const SpriteFrame& frame, const RgbaImage& atlas) {
    const Rect& rect = frame.getRect();
    const auto x = static_cast<std::uint32_t>(rect.getMinX()), y = static_cast<std::uint32_t>(rect.getMinY());
    const auto width = static_cast<std::uint32_t>(rect.size.width);
    const auto height = static_cast<std::uint32_t>(rect.size.height);
    // The copy below reads raw memory, so the part has to lie inside the image as it is now.
    if (frame.isRotated() || width == 0 || height == 0 || x + width > atlas.width ||
        y + height > atlas.height)
        return nullptr;
    RgbaImage part;
    part.width = width;
    part.height = height;
    part.pixels.resize(std::size_t{width} * height * 4);
    // Rows are packed in the part but spaced by the atlas width in the source, at 4 bytes a pixel.
    // For x = 10, y = 20 and width 30 in an atlas 256 wide, row 1 is read from (21 * 256 + 10) * 4
    // = 21544 and written at 120.
    for (std::uint32_t row = 0; row < height; ++row)
        std::memcpy(part.pixels.data() + std::size_t{row} * width * 4,
                    atlas.pixels.data() + (std::size_t{y + row} * atlas.width + x) * 4,
                    std::size_t{width} * 4);
    Texture* texture = Texture::createWithImage(std::move(part));
    if (texture == nullptr) return nullptr;
    // The copy keeps the atlas's path, by which release later recognises it as a cut-out of that
    // atlas.
    texture->setPath(frame.getTexture() ? frame.getTexture()->getPath() : std::string());
    SpriteFrame* copy = SpriteFrame::createWithTexture(
        texture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), false, frame.getOffset(),
        frame.getOriginalSize());
    copy->setName(frame.getName());
    return copy;
}

}  // namespace

void SpriteFrameCache::release(WaitingAtlas& atlas) {
    const Texture* texture = TextureCache::getInstance().getTextureForKey(atlas.textureFile);
    // The cut-outs of an earlier release give way to this one's.
    for (const std::string& name : m_cutOuts) {
        const auto frame = m_frames.find(name);
        const Texture* shown = frame == m_frames.end() ? nullptr : frame->second->getTexture();
        // A name may since have been filled again from the reloaded atlas; such a frame is on the
        // current texture and is left to the loop below.
        if (shown != nullptr && shown != texture && shown->getPath() == atlas.textureFile)
            m_frames.erase(frame);
    }
    m_cutOuts.clear();
    std::optional<RgbaImage> pixels;
    const RgbaImage* source = nullptr;
    // Refilled with every name of the list, so that the waiting atlas is next loaded only for a
    // name it holds.
    atlas.frameNames.clear();
    for (const std::string& name : m_framesOfFile[atlas.plist]) {
        atlas.frameNames.insert(name);
        const auto frame = m_frames.find(name);
        if (frame == m_frames.end()) continue;
        // Only frames asked for are worth a copy; the others are dropped and bring the atlas back
        // when they are needed.
        if (m_askedSinceLoad.count(name) != 0 && frame->second->getTexture() == texture && texture) {
            // The pixels kept in memory serve as they are; only an uploaded atlas reads its file again.
            if (!source) {
                if (texture->holdsPixels()) {
                    source = &texture->getImage();
                } else if ((pixels = texture->copyPixels())) {
                    source = &*pixels;
                }
            }
            if (source) {
                if (SpriteFrame* copy = cutOut(*frame->second, *source)) {
                    // Replacing the entry also drops the cache's hold on the atlas frame, and
                    // through it on the atlas texture.
                    frame->second = copy;
                    m_cutOuts.push_back(name);
                    continue;
                }
            }
        }
        // Reached also when the pixels could not be had or the cut failed; the name then loads the
        // atlas again on request.
        m_frames.erase(frame);
    }
    // Makes the list count as not loaded, so load will read it again. It has to follow the loop,
    // which walks this entry.
    m_framesOfFile.erase(atlas.plist);
    // Comes last because the loop reads the texture and its pixels, and the texture cache's
    // reference keeps them alive until here.
    TextureCache::getInstance().removeTextureForKey(atlas.textureFile);
}

std::size_t SpriteFrameCache::releaseUnusedAtlases() {
    std::size_t released = 0;
    std::vector<WaitingAtlas> kept;
    for (WaitingAtlas& atlas : m_loadedWhenNeeded) {
        // Each call is one round, and a single round in use starts the count again. If kIdleRounds
        // were 3, the third idle call in a row would release the atlas.
        atlas.idleRounds = isInUse(atlas) ? 0 : atlas.idleRounds + 1;
        if (atlas.idleRounds < kIdleRounds) {
            kept.push_back(std::move(atlas));
            continue;
        }
        atlas.idleRounds = 0;
        // Has to run before the atlas is moved to m_waiting, since it fills in the frame names
        // that decide when to load it again.
        release(atlas);
        m_waiting.push_back(std::move(atlas));
        ++released;
    }
    m_loadedWhenNeeded = std::move(kept);
    // Starts a new record, so the next release copies only what is asked for from now on.
    if (released > 0) m_askedSinceLoad.clear();
    return released;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto found = m_frames.find(name);
    if (found == m_frames.end() && !m_waiting.empty()) {
        // Loading can add entries to m_frames, so the name is looked up afresh afterwards.
        loadWaitingAtlases(name);
        found = m_frames.find(name);
    }
    if (found == m_frames.end()) return nullptr;
    // Noted only while an atlas that could be released is loaded, as release is what uses these
    // names.
    if (!m_loadedWhenNeeded.empty()) m_askedSinceLoad.insert(name);
    return found->second.get();
}

// Forgets put-off atlases too, so they must be registered again. Frames held elsewhere live on,
// and the textures in the TextureCache are not removed here.
void SpriteFrameCache::removeSpriteFrames() {
    m_waiting.clear();
    m_loadedWhenNeeded.clear();
    m_askedSinceLoad.clear();
    m_cutOuts.clear();
    m_frames.clear();
    m_framesOfFile.clear();
}

}  // namespace engine
