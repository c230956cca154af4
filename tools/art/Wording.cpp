/*
 * Loads caption catalogues from disk and translates drawn words through them. foreignLanguages
 * turns each pictures.po into a Wording, which is then called once per caption. A null catalogue
 * stands for Japanese, so the path and the lookup both test for it first.
 */
#include "tools/art/Wording.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace assetgen {

namespace {

// "OK", "CLEAR!!": words every language reads as they are.
bool isPlainAscii(const std::string& text) {
    // Without the cast, a signed char holding 0xE3 is -29 and would pass as ASCII. Empty text
    // passes too.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::vector<Wording> Wording::foreignLanguages(const std::string& sourceDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // With ec, a locale folder that can't be opened gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator(fs::path(sourceDir) / "locale", ec)) {
        const fs::path file = entry.path() / "pictures.po";
        if (entry.is_directory() && fs::is_regular_file(file)) files.push_back(file);
    }
    // Directory iteration order is unspecified; sorting keeps the language order stable.
    std::sort(files.begin(), files.end());
    std::vector<Wording> languages;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto catalogue = std::make_shared<engine::PoCatalogue>();
        catalogue->read(text, file.string());
        Wording language;
        // "locale/fr/pictures.po" gives "fr".
        language.m_code = file.parent_path().filename().string();
        language.m_catalogue = std::move(catalogue);
        languages.push_back(std::move(language));
    }
    return languages;
}

std::string Wording::directory() const {
    return isJapanese() ? std::string() : "locale/" + m_code + "/";
}

std::string Wording::operator()(const std::string& japanese) const {
    if (isJapanese() || isPlainAscii(japanese)) return japanese;
    if (const std::string* found = m_catalogue->find("", japanese)) return *found;
    // Repeated misses are listed again, once per call.
    m_missing.push_back(japanese);
    return japanese;
}

}  // namespace assetgen
