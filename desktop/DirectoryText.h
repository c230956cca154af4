#pragma once
#include <string>

namespace desktop {

// Directory names as the desktop program joins them: a trailing slash added, but an empty name (the
// current directory) left empty rather than turned into the root.
struct DirectoryText {
    static std::string withSlash(std::string dir) {
        if (!dir.empty() && dir.back() != '/') dir += '/';
        return dir;
    }
};

}  // namespace desktop
