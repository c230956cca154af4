/*
 * Checks an application id in one pass, with a flag telling whether the next character must open a
 * segment.
 */
#include "platform/PackageId.h"

namespace platform {
namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool PackageId::isValid(const std::string& text) {
    constexpr std::size_t kMaxLength = 255;
    if (text.empty() || text.size() > kMaxLength) return false;
    int segments = 0;
    bool segmentStart = true;
    for (const char c : text) {
        if (segmentStart) {
            if (!isLetter(c)) return false;
            segmentStart = false;
            ++segments;
        } else if (c == '.') {
            segmentStart = true;
        } else if (!isLetter(c) && !isDigit(c) && c != '_') {
            return false;
        }
    }
    // A trailing dot leaves the flag set, so "com.example." fails despite its two segments, while
    // "game" fails for having one.
    return !segmentStart && segments >= 2;
}

}  // namespace platform
