/*
 * Walks a built asset tree once, then answers name lookups from the sets gathered on the way.
 * Every regular file is recorded by its relative path, and property lists that turn out to be
 * frame lists also add their frame names. A lookup picks one of three ways by the form of the
 * name: pattern, suffix or exact match. Patterns go through a regular expression built here.
 */
#include "tools/common/AssetIndex.h"

#include <filesystem>
#include <regex>

#include "tools/common/PlistValue.h"

namespace assetgen {

AssetIndex AssetIndex::scan(const std::string& treeDir) {
    namespace fs = std::filesystem;
    AssetIndex index;
    std::error_code ec;
    // The error-code overloads make a missing directory end the loop at once, giving an empty
    // index instead of an exception.
    for (auto it = fs::recursive_directory_iterator(treeDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // The generic form uses '/' on every platform, as the names in the game's code do.
        const std::string rel = fs::relative(it->path(), treeDir).generic_string();
        index.m_files.insert(rel);
        if (it->path().extension() != ".plist") continue;
        // Only frame lists carry "frames" and "metadata"; tables and stories do not.
        auto plist = PlistValue::readFile(it->path().string());
        if (!plist || !plist->find("metadata")) continue;
        const PlistValue* frames = plist->find("frames");
        if (!frames || !frames->isDict()) continue;
        index.m_atlases.push_back(rel);
        for (const auto& [name, frame] : frames->entries()) index.m_frames.insert(name);
    }
    return index;
}

// "Battle/stage_bg%02d.jpg" becomes "Battle/stage_bg-?[0-9]+\.jpg".
std::string AssetIndex::patternToRegex(const std::string& pattern) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%') {
            std::size_t j = i + 1;
            // Steps over flags, width, precision and the 'l' modifier, so that j stops on the
            // conversion letter: for "%02d" it passes '0' and '2' and stops on 'd'.
            while (j < pattern.size() &&
                   std::string("0123456789-+ #.l").find(pattern[j]) != std::string::npos)
                ++j;
            // A '%' with no conversion letter after it drops through and is copied as an ordinary
            // character.
            if (j < pattern.size()) {
                const char conv = pattern[j];
                if (conv == 's')
                    out += "[^/]+";
                else if (conv == 'd' || conv == 'i' || conv == 'u')
                    out += "-?[0-9]+";
                else if (conv == '%')
                    out += "%";
                else
                    out += ".+";
                i = j;
                continue;
            }
        }
        if (std::string(".^$|()[]{}*+?\\").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

bool AssetIndex::resolves(const std::string& literal) const {
    if (literal.empty()) return false;
    if (literal.find('%') != std::string::npos) {
        const std::regex re(patternToRegex(literal));
        for (const auto& f : m_files)
            if (std::regex_match(f, re)) return true;
        for (const auto& f : m_frames)
            if (std::regex_match(f, re)) return true;
        return false;
    }
    if (literal.front() == '_' || literal.front() == '.') {
        auto endsWith = [&](const std::string& s) {
            // The name must be longer than the suffix, so a file called exactly "_0.png" does not
            // count for "_0.png".
            return s.size() > literal.size() &&
                   s.compare(s.size() - literal.size(), literal.size(), literal) == 0;
        };
        for (const auto& f : m_frames)
            if (endsWith(f)) return true;
        for (const auto& f : m_files)
            if (endsWith(f)) return true;
        return false;
    }
    return hasFile(literal) || hasFrame(literal) || hasFile("data/" + literal);
}

}  // namespace assetgen
