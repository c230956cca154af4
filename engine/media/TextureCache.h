#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"

namespace engine {

// Textures by the name they were asked for. PNG and JPG pictures load through SDL_image, ".pvr.ccz"
// containers through TextureContainer with the key set at start-up. One instance, game-loop thread only;
// the cache holds a reference on each texture until it is removed.
//
// Pictures no node holds are kept for a while, so that going back and forth between screens does not
// decode the same files again: releaseUnused() (at each change of screen) lets go of those unused the
// longest until the ones left unused add up to no more than a budget of pixels.
class TextureCache {
  public:
    static TextureCache& getInstance();

    // The cached texture, or the file found through FileUtils, decoded and cached. nullptr with a log line
    // when the file is missing, damaged or (for a container) encrypted with another key; failures are not
    // cached, so a file that appears later (a download) loads then.
    Texture* addImage(const std::string& filename);
    // Caches a texture made elsewhere (a downloaded picture) under name, replacing any previous one.
    void addTexture(const std::string& name, Texture* texture);
    Texture* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name) {
        m_textures.erase(name);
        m_files.erase(name);
    }
    void removeAllTextures();
    // Forgets every picture whose name now leads to another file than the one it was loaded from (the
    // localized directory changed with the language), so its next use loads the new one. Textures already
    // on screen keep theirs until their node is made again.
    void removeTexturesFoundElsewhere();
    std::size_t size() const { return m_textures.size(); }

    // Bytes of pictures (four a pixel) that no one but the cache holds and that are kept for later.
    static constexpr std::size_t kUnusedBudgetBytes = 24u << 20;
    // Releases the pictures unused the longest (only the cache holds them) until those left unused fit in
    // budgetBytes; a picture in use counts as just used. Returns how many were released.
    std::size_t releaseUnused(std::size_t budgetBytes = kUnusedBudgetBytes);

  private:
    TextureCache() = default;
    Texture* load(const std::string& filename) const;

    struct Entry {
        RefPtr<Texture> texture;
        std::uint64_t lastUsed = 0;  // the releaseUnused() round that last found it in use
    };
    std::unordered_map<std::string, Entry> m_textures;
    std::uint64_t m_round = 0;
    // The file each loaded texture came from; textures made elsewhere have none.
    std::unordered_map<std::string, std::string> m_files;
};

}  // namespace engine
