#pragma once
#include <string>
#include <vector>

#include "engine/media/HttpOptions.h"

namespace engine {

// One GET. Only http and https URLs are fetched, redirects included; anything else fails.
struct HttpRequest {
    std::string url;
    // Whole header lines, e.g. "Content-Type: application/json; charset=utf-8".
    std::vector<std::string> headers;
    HttpOptions options;
    // Free text for the caller to recognise its response by.
    std::string tag;
};

}  // namespace engine
