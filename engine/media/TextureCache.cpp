#include "engine/media/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"

namespace engine {
namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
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
        m_textures[filename] = texture;
        m_files[filename] = FileUtils::getInstance().fullPathForFilename(filename);
    }
    return texture;
}

Texture* TextureCache::load(const std::string& filename) const {
    const std::optional<std::vector<std::uint8_t>> bytes = FileUtils::getInstance().getDataFromFile(filename);
    if (!bytes) {
        logf("texture not found: %s", filename.c_str());
        return nullptr;
    }
    std::string error;
    std::optional<RgbaImage> image;
    if (endsWith(filename, ".pvr.ccz")) {
        if (!TextureContainer::hasKey()) {
            logf("texture %s not loaded: no texture key set", filename.c_str());
            return nullptr;
        }
        image = TextureContainer::decode(*bytes, TextureContainer::key(), &error);
    } else {
        image = Image::decode(*bytes, &error);
    }
    if (!image) {
        logf("texture %s not loaded: %s", filename.c_str(), error.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithImage(std::move(*image));
    if (!texture) return nullptr;
    texture->setPath(filename);
    // Containers hold the large atlases: their pixels are worth keeping only in the renderer.
    if (endsWith(filename, ".pvr.ccz")) {
        const std::string path = FileUtils::getInstance().fullPathForFilename(filename);
        const TextureKey key = TextureContainer::key();
        texture->setPixelSource([path, key]() -> std::optional<RgbaImage> {
            const auto again = FileUtils::getInstance().getDataFromFile(path);
            if (!again) return std::nullopt;
            return TextureContainer::decode(*again, key, nullptr);
        });
    }
    return texture;
}

void TextureCache::addTexture(const std::string& name, Texture* texture) {
    if (!texture) return;
    if (texture->getPath().empty()) texture->setPath(name);
    m_textures[name] = texture;
    m_files.erase(name);
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    const auto found = m_textures.find(name);
    return found == m_textures.end() ? nullptr : found->second.get();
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
        m_textures.erase(file->first);
        file = m_files.erase(file);
    }
}

}  // namespace engine
