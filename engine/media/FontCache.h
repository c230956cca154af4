#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/media/Font.h"

namespace engine {

// Opened fonts by file, size and outline width, each with its rendered glyphs. A font file is read into
// memory once and every size of it opened from there. One instance, game-loop thread only; fonts live until
// clear() or the end of the process.
class FontCache {
  public:
    static FontCache& getInstance();

    // The font file is found through FileUtils; nullptr (logged once per file and size) when it cannot be
    // opened.
    Font* getFont(const std::string& filename, int size, int outline);
    void clear();
    std::size_t size() const { return m_fonts.size(); }

  private:
    FontCache() = default;
    // The file's bytes, read on first use; null (logged once) when it cannot be found or read.
    Font::FileBytes fileBytes(const std::string& filename);

    using Key = std::tuple<std::string, int, int>;
    std::map<std::string, Font::FileBytes> m_files;
    std::map<Key, std::unique_ptr<Font>> m_fonts;
};

}  // namespace engine
