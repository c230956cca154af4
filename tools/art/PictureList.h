#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/art/Canvas.h"

namespace assetgen {

struct Picture {
    std::string path;  // relative to the asset directory, e.g. "Battle/attack_btn.png"
    int width = 0;
    int height = 0;
    std::function<void(Canvas&)> draw;
};

// Every picture the generator writes, in the order it writes them. A later entry for the same path
// replaces the earlier one, so table rows may reuse a fixed name without writing it twice.
class PictureList {
  public:
    void add(std::string path, int width, int height, std::function<void(Canvas&)> draw);
    const std::vector<Picture>& pictures() const { return m_pictures; }
    bool contains(const std::string& path) const;

  private:
    std::vector<Picture> m_pictures;
};

}  // namespace assetgen
