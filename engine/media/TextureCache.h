#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"

namespace engine {

// Textures by the name they were asked for. PNG and JPG pictures load through SDL_image, ".pvr.ccz"
// containers through TextureContainer with the key set at start-up. One instance, game-loop thread only;
// the cache holds a reference on each texture until it is removed.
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
    void removeAllTextures();
    // Forgets every picture whose name now leads to another file than the one it was loaded from (the
    // localized directory changed with the language), so its next use loads the new one. Textures already
    // on screen keep theirs until their node is made again.
    void removeTexturesFoundElsewhere();
    std::size_t size() const { return m_textures.size(); }

  private:
    TextureCache() = default;
    Texture* load(const std::string& filename) const;

    std::unordered_map<std::string, RefPtr<Texture>> m_textures;
    // The file each loaded texture came from; textures made elsewhere have none.
    std::unordered_map<std::string, std::string> m_files;
};

}  // namespace engine
