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
// Pictures no node holds stay in the cache, so that going back and forth between screens does not decode
// the same files again, but cheaply: releaseUnused() (at each change of screen) lets go of their pixels in
// memory after a few changes of screen (a file gives them again should they be drawn), and of the
// renderer's copies of those unused the longest until the ones left add up to no more than a budget.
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

    // Bytes the renderer may keep for pictures no one but the cache holds (four a pixel).
    static constexpr std::size_t kUnusedBudgetBytes = 24u << 20;
    // Changes of screen a picture stays unused before its pixels in memory go: going back to a screen
    // just left, or on round a short loop of screens, decodes nothing again.
    static constexpr std::uint64_t kIdleRounds = 3;
    struct Released {
        std::size_t pixels = 0;   // pictures whose pixels in memory were let go
        std::size_t natives = 0;  // pictures whose renderer's copy was let go
    };
    // Lets the pixels of every picture only the cache holds go once it has been unused for kIdleRounds
    // calls, then the renderer's copies of those unused the longest until the ones left fit in
    // budgetBytes. A picture in use counts as just used.
    Released releaseUnused(std::size_t budgetBytes = kUnusedBudgetBytes);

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
