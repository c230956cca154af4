/*
 * Percent-encodes text through libcurl and copies the result into a string, so that libcurl's own
 * buffer can be freed here.
 */
#include "engine/media/UrlEncoding.h"

#include <curl/curl.h>

namespace engine {

std::string UrlEncoding::component(std::string_view text) {
    // libcurl takes a length of 0 as a request to measure with strlen(), and a view need not be
    // terminated.
    if (text.empty()) return {};
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) return {};
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

}  // namespace engine
