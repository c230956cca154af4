#pragma once
#include <string>
#include <string_view>

namespace engine {

// Text made safe for one component of a URL (a query value): every byte but the unreserved letters,
// digits and "-._~" percent-encoded, UTF-8 kept as its bytes. libcurl does the encoding.
class UrlEncoding {
  public:
    static std::string component(std::string_view text);
};

}  // namespace engine
