/*
 * Answers a font request from two maps: getFont() looks up m_fonts and, on a miss, opens the font
 * from the bytes fileBytes() keeps in m_files, so sizes 12 and 24 of one file share a single read.
 */
#include "engine/media/FontCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

Font* FontCache::getFont(const std::string& filename, int size, int outline) {
    const Key key{filename, size, outline};
    const auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return found->second.get();
    std::unique_ptr<Font> font;
    if (const Font::FileBytes bytes = fileBytes(filename)) font = Font::open(bytes, filename, size, outline);
    // A failure is remembered too, so a missing font costs one log line, not one per label.
    Font* result = font.get();
    // The raw pointer is taken before this move, which leaves `font` empty. It stays valid as the
    // map grows, because the map owns the Font through a unique_ptr.
    m_fonts.emplace(key, std::move(font));
    return result;
}

Font::FileBytes FontCache::fileBytes(const std::string& filename) {
    const auto found = m_files.find(filename);
    if (found != m_files.end()) return found->second;
    Font::FileBytes bytes;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(filename);
    if (fullPath.empty()) {
        logf("font not found: %s", filename.c_str());
    } else if (auto data = FileUtils::getInstance().getDataFromFile(fullPath)) {
        bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*data));
    } else {
        logf("font not read: %s", fullPath.c_str());
    }
    // Null bytes are stored as well, so a failed file is not looked up again before clear().
    m_files.emplace(filename, bytes);
    return bytes;
}

void FontCache::clear() {
    // Pointers handed out by getFont() dangle from here on.
    m_fonts.clear();
    m_files.clear();
}

}  // namespace engine
