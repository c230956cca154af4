/*
 * Builds share-page addresses by appending the encoded text or link to a fixed address.
 */
#include "platform/ShareLinks.h"

#include "engine/media/UrlEncoding.h"
#include "platform/UrlOpener.h"

namespace platform {

std::string ShareLinks::tweet(const std::string& text) {
    return "https://twitter.com/intent/tweet?text=" + engine::UrlEncoding::component(text);
}

std::optional<std::string> ShareLinks::facebook(const std::string& link) {
    // The link is converted before it is encoded, because desktopUrlFor() looks for a plain prefix
    // and would refuse an encoded one.
    const std::optional<std::string> page = UrlOpener::desktopUrlFor(link);
    if (!page) return std::nullopt;
    return "https://www.facebook.com/sharer/sharer.php?u=" + engine::UrlEncoding::component(*page);
}

std::string ShareLinks::line(const std::string& text) {
    return "https://line.me/R/share?text=" + engine::UrlEncoding::component(text);
}

}  // namespace platform
