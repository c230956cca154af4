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
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(filename);
    if (fullPath.empty()) {
        logf("font not found: %s", filename.c_str());
    } else {
        font = Font::open(fullPath, size, outline);
    }
    // A failure is remembered too, so a missing font costs one log line, not one per label.
    Font* result = font.get();
    m_fonts.emplace(key, std::move(font));
    return result;
}

void FontCache::clear() {
    m_fonts.clear();
}

}  // namespace engine
