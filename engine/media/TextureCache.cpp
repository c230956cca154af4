/*
 * Turns a picture's name into a texture and keeps two maps in step: the textures by name, and the
 * full path each loaded one came from. addImage() looks in the first map; on a miss load() reads
 * and decodes the file and makes the texture. A loaded texture also carries a function that
 * decodes its file again, so releaseUnused() can give memory back without dropping the entry. Each
 * releaseUnused() call moves the round counter on, and an entry's age is its distance from that
 * counter.
 */
#include "engine/media/TextureCache.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"

namespace engine {
namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test guards the subtraction, which would wrap round for a shorter text: "a.png" has
    // 5 characters, ".pvr.ccz" has 8. The comparison is case-sensitive.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& filename) {
    if (Texture* cached = getTextureForKey(filename)) return cached;
    Texture* texture = load(filename);
    if (texture) {
        // Stamped with the current round, so a new texture counts as just used.
        m_textures[filename] = Entry{texture, m_round};
        m_files[filename] = FileUtils::getInstance().fullPathForFilename(filename);
    }
    return texture;
}

namespace {

std::optional<RgbaImage> decodeFile(const std::string& filename, const std::vector<std::uint8_t>& bytes,
                                    const TextureKey& key, std::string* error) {
    if (endsWith(filename, ".pvr.ccz")) return TextureContainer::decode(bytes, key, error);
    return Image::decode(bytes, error);
}

}  // namespace

Texture* TextureCache::load(const std::string& filename) const {
    const std::optional<std::vector<std::uint8_t>> bytes = FileUtils::getInstance().getDataFromFile(filename);
    if (!bytes) {
        logf("texture not found: %s", filename.c_str());
        return nullptr;
    }
    // Only containers need the key. Other pictures go on without one, since decodeFile() ignores
    // the key for them.
    if (endsWith(filename, ".pvr.ccz") && !TextureContainer::hasKey()) {
        logf("texture %s not loaded: no texture key set", filename.c_str());
        return nullptr;
    }
    const TextureKey key = TextureContainer::hasKey() ? TextureContainer::key() : TextureKey{};
    std::string error;
    std::optional<RgbaImage> image = decodeFile(filename, *bytes, key, &error);
    if (!image) {
        logf("texture %s not loaded: %s", filename.c_str(), error.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithImage(std::move(*image));
    if (!texture) return nullptr;
    texture->setPath(filename);
    // Once uploaded, the pixels live in the renderer alone; a file can give them again should another
    // renderer (or a read-back) need them.
    const std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    // Everything is captured by value because the function outlives this call. The full path leads
    // back to the same file even if the name has since come to mean another; the name is still
    // needed for its suffix, which picks the decoder.
    texture->setPixelSource([path, filename, key]() -> std::optional<RgbaImage> {
        const auto again = FileUtils::getInstance().getDataFromFile(path);
        if (!again) return std::nullopt;
        return decodeFile(filename, *again, key, nullptr);
    });
    return texture;
}

void TextureCache::addTexture(const std::string& name, Texture* texture) {
    if (!texture) return;
    if (texture->getPath().empty()) texture->setPath(name);
    m_textures[name] = Entry{texture, m_round};
    // A path left from an earlier file of this name would let removeTexturesFoundElsewhere() drop
    // the new texture.
    m_files.erase(name);
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    const auto found = m_textures.find(name);
    return found == m_textures.end() ? nullptr : found->second.texture.get();
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
    m_files.clear();
}

void TextureCache::removeTexturesFoundElsewhere() {
    for (auto file = m_files.begin(); file != m_files.end();) {
        if (FileUtils::getInstance().fullPathForFilename(file->first) == file->second) {
            ++file;
            continue;
        }
        // The texture goes first, while the iterator still holds its name; erasing from m_files
        // then gives the next entry.
        m_textures.erase(file->first);
        file = m_files.erase(file);
    }
}

TextureCache::Released TextureCache::releaseUnused(std::size_t budgetBytes) {
    ++m_round;
    struct Unused {
        std::uint64_t lastUsed;
        const std::string* name;
        Texture* texture;
    };
    std::vector<Unused> unused;
    std::size_t nativeBytes = 0;
    Released released;
    for (auto& [name, entry] : m_textures) {
        // The cache's own reference is one, so a higher count means someone else holds the
        // texture.
        if (entry.texture->getReferenceCount() > 1) {
            entry.lastUsed = m_round;
            continue;
        }
        // A picture last in use at round 5 is 1, 2, then 3 rounds old at rounds 6, 7 and 8, so its
        // pixels go at round 8.
        if (m_round - entry.lastUsed >= kIdleRounds && entry.texture->releasePixels()) ++released.pixels;
        if (entry.texture->nativeBytes() == 0) continue;
        // Pointers into the map stay valid because nothing is inserted or erased until the
        // function returns.
        unused.push_back({entry.lastUsed, &name, entry.texture.get()});
        nativeBytes += entry.texture->nativeBytes();
    }
    // Equal ages are settled by name, so the result does not hang on the map's unspecified order.
    std::sort(unused.begin(), unused.end(), [](const Unused& a, const Unused& b) {
        return std::tie(a.lastUsed, *a.name) < std::tie(b.lastUsed, *b.name);
    });
    for (const Unused& picture : unused) {
        // With a budget of 24 MB and unused copies of 16, 8 and 8 MB, oldest first, letting the
        // first go leaves 16 MB and the loop ends.
        if (nativeBytes <= budgetBytes) break;
        const std::size_t bytes = picture.texture->nativeBytes();
        // A copy that cannot be let go still counts towards the total, so the next oldest is tried
        // in its place.
        if (!picture.texture->releaseRemakeableNative()) continue;
        nativeBytes -= bytes;
        ++released.natives;
    }
    return released;
}

}  // namespace engine
