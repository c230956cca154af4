#pragma once
#include <string>
#include <vector>

// One PNG of the journey's milestone screenshots side by side, each captioned, for looking at in one go.
class MilestoneSheet {
  public:
    struct Picture {
        std::string caption;
        std::string path;
    };
    // False (with a reason) when a picture cannot be read or the sheet cannot be written.
    static bool write(const std::vector<Picture>& pictures, const std::string& outPath, std::string* problem);
};
