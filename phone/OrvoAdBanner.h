#pragma once
#include <string>

// A promotion banner shown one at a time at the top of the loading and title screens; the same fields as
// OrvoAd.
struct OrvoAdBanner {
    std::string iosUrlSchemes;
    std::string iosUrl;
    std::string imageUrl;
    std::string imagePath;
};
