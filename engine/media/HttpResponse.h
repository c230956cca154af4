#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a finished (or failed) transfer hands to its callback.
struct HttpResponse {
    std::string url;
    std::string tag;
    // True only when the transfer completed within its limits with a 2xx status.
    bool succeeded = false;
    // The last HTTP status received; 0 when none arrived.
    long status = 0;
    // Empty when the body broke a limit.
    std::string body;
    // Response headers of the final hop, in arrival order.
    std::vector<std::pair<std::string, std::string>> headers;
    // Why the transfer failed; empty on success.
    std::string error;

    // The first header of that name, compared without case; empty when absent.
    std::string header(const std::string& name) const;
};

}  // namespace engine
