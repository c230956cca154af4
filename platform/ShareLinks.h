#pragma once
#include <optional>
#include <string>

namespace platform {

// The web pages that share a text or a link on each service, for a desktop without the phone's apps:
// the browser opens them and the player finishes the post there. A picture cannot travel in a link, so
// a tweet carries its text only.
class ShareLinks {
  public:
    static std::string tweet(const std::string& text);
    // A store link ("market://...") is shared as the store's web page; nothing for a link the desktop
    // would not open.
    static std::optional<std::string> facebook(const std::string& link);
    static std::string line(const std::string& text);
};

}  // namespace platform
