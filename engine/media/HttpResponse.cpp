/*
 * Looks up response headers by linear scan; an empty result may also be an empty value.
 */
#include "engine/media/HttpResponse.h"

#include <strings.h>

namespace engine {

std::string HttpResponse::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    }
    return {};
}

}  // namespace engine
