/*
 * Finds asset names in C++ source with a small hand-written scanner instead of a full parser. The
 * folder scan collects source files, sorts them and passes each text to the text scanner, which
 * steps over comments, character literals and raw strings. Ordinary string literals are decoded
 * and kept when their ending is a known asset extension. One line counter runs through all
 * branches, so every branch that can cross a newline has to count it.
 */
#include "tools/common/AssetReferences.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace assetgen {

namespace {

// The comparison is case-sensitive and looks only at the end, so a bare ".png" or a pattern such
// as "bg%02d.jpg" passes too.
bool namesAsset(const std::string& text) {
    static const char* extensions[] = {".png", ".jpg", ".plist", ".mp3", ".wav", ".ttf", ".ccz"};
    for (const char* ext : extensions) {
        const std::size_t n = std::char_traits<char>::length(ext);
        if (text.size() >= n && text.compare(text.size() - n, n, ext) == 0) return true;
    }
    return false;
}

}  // namespace

std::vector<AssetReference> AssetReferences::scanText(const std::string& text, const std::string& file) {
    std::vector<AssetReference> refs;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i += 2;
            while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) {
                if (text[i] == '\n') ++line;
                ++i;
            }
            // In an unclosed comment this moves i past the end of the text, which the outer loop
            // condition accepts.
            i += 2;
        } else if (c == '\'') {
            // A character literal; skip it so '"' does not open a string.
            ++i;
            while (i < text.size() && text[i] != '\'') i += text[i] == '\\' ? 2 : 1;
            ++i;
        } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"') {
            // Raw strings hold no asset names in this code base; skip to their end.
            const std::size_t open = text.find('(', i);
            // The text between the quote and the parenthesis is the raw string's own delimiter:
            // R"re(abc)re" is searched for )re" as its end.
            const std::string delimiter = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t close = text.find(delimiter, open);
            // The minimum covers an unclosed raw string, where close is npos and the newlines are
            // counted to the end of the text.
            for (std::size_t k = i; k < std::min(close, text.size()); ++k) line += text[k] == '\n';
            i = close == std::string::npos ? text.size() : close + delimiter.size();
        } else if (c == '"') {
            std::string literal;
            // Kept apart because the literal may span lines, and the reference reports where it
            // opens.
            const int startLine = line;
            ++i;
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    const char e = text[i + 1];
                    // Escapes other than \n and \t yield the escaped character itself, which is
                    // right for \" and \\.
                    literal += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    i += 2;
                } else {
                    if (text[i] == '\n') ++line;
                    literal += text[i++];
                }
            }
            ++i;
            if (namesAsset(literal)) refs.push_back({literal, file, startLine});
        } else {
            ++i;
        }
    }
    return refs;
}

std::vector<AssetReference> AssetReferences::scan(const std::string& root,
                                                  const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& folder : folders) {
        const fs::path dir = fs::path(root) / folder;
        // A folder that does not exist is passed over without an error.
        if (!fs::is_directory(dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(it->path().string());
        }
    }
    // Directory order is unspecified, so sorting gives the same list of references on every run.
    std::sort(files.begin(), files.end());
    std::vector<AssetReference> refs;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto& ref : scanText(text, fs::relative(path, root).generic_string()))
            refs.push_back(std::move(ref));
    }
    return refs;
}

}  // namespace assetgen
