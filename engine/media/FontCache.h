#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/media/Font.h"

namespace engine {

// Opened fonts by file, size and outline width, each with its rendered glyphs. One instance, game-loop thread
// only; fonts live until clear() or the end of the process.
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

    using Key = std::tuple<std::string, int, int>;
    std::map<Key, std::unique_ptr<Font>> m_fonts;
};

}  // namespace engine
