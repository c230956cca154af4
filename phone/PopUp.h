#pragma once
#include <cstdint>
#include <string>

// A one-time notice of the title screen, shown when its version is above the last one seen.
struct PopUp {
    // The advertised app's package id ("urlschemes").
    std::string urlSchemes;
    std::string iosUrl;
    // The message; the two characters backslash and n mark a line break.
    std::string text;
    // 0 when the response gives none.
    std::int32_t version = 0;
};
