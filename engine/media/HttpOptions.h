#pragma once
#include <cstddef>

namespace engine {

// Limits applied to one transfer. Every transfer has all of them; there is no "unlimited".
struct HttpOptions {
    long connectTimeoutSeconds = 5;
    long totalTimeoutSeconds = 15;
    // Larger bodies fail the transfer; enforced while receiving, so an unknown length is capped too.
    std::size_t maxBodyBytes = 1024 * 1024;
    long maxRedirects = 3;
};

}  // namespace engine
