#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/PoCatalogue.h"

namespace assetgen {

// The language the words drawn into a picture are in. Japanese is the pictures' own: its words are drawn
// as written. Another language takes them from its catalogue of captions
// ("<source>/locale/<code>/pictures.po", msgids the Japanese words), and its pictures go to
// "locale/<code>/" beside the Japanese ones, where the game looks first in that language.
// A copy shares the catalogue and keeps its own list of missing words, so each picture can tell its own.
class Wording {
  public:
    Wording() = default;  // Japanese
    // Every language with a catalogue of captions under sourceDir/locale, Japanese left out.
    static std::vector<Wording> foreignLanguages(const std::string& sourceDir);

    bool isJapanese() const { return m_catalogue == nullptr; }
    const std::string& code() const { return m_code; }
    // Where this language's pictures go, relative to the asset directory: "" or "locale/<code>/".
    std::string directory() const;

    // The words in this language; plain ASCII words are kept, any other without a translation is drawn as
    // written and listed in missing().
    std::string operator()(const std::string& japanese) const;
    const std::vector<std::string>& missing() const { return m_missing; }

  private:
    std::string m_code = "ja";
    std::shared_ptr<const engine::PoCatalogue> m_catalogue;
    mutable std::vector<std::string> m_missing;
};

}  // namespace assetgen
