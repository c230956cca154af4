/*
 * Encodes text in one pass, copying the bytes that may stand as they are and writing each other
 * byte as three characters.
 */
#include "engine/media/UrlEncoding.h"

namespace engine {

// RFC 3986: every byte but the unreserved letters, digits and "-._~" is written as %XX.
std::string UrlEncoding::component(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 3);
    for (const char c : text) {
        // A plain char may be signed; a UTF-8 byte such as 0xE3 would then be negative and index
        // outside kHex. As unsigned it gives "%E3".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            result.push_back(c);
            continue;
        }
        result.push_back('%');
        result.push_back(kHex[byte >> 4]);
        result.push_back(kHex[byte & 0x0f]);
    }
    return result;
}

}  // namespace engine
