#pragma once
#include <string>

// A promotion ad of one of the maker's other apps, shown in pairs in the settings windows.
struct OrvoAd {
    // The advertised app's package id ("iosurlschemes"), used for store links, the installed check and
    // analytics labels.
    std::string iosUrlSchemes;
    // Its iOS store link ("iosurl"), kept but not used here.
    std::string iosUrl;
    // Where its image is downloaded from ("imageurl").
    std::string imageUrl;
    // The cached image's full path in the writable directory; set by the caching step.
    std::string imagePath;
};
