#pragma once
#include <string>
#include <string_view>

namespace platform {

// Text crosses to Java as UTF-16 (what a Java string holds), not as JNI's modified UTF-8, which would
// carry characters outside the Basic Multilingual Plane (emoji) as two three-byte surrogates.
class Utf16 {
  public:
    // Malformed UTF-8 (a stray byte, an overlong or truncated sequence, an encoded surrogate) becomes
    // U+FFFD for each bad sequence, so a broken text still reaches Java as a string.
    static std::u16string fromUtf8(std::string_view text);
    // An unpaired surrogate becomes U+FFFD.
    static std::string toUtf8(std::u16string_view text);
};

}  // namespace platform
