#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/art/Canvas.h"
#include "tools/art/Wording.h"

namespace assetgen {

struct Picture {
    std::string path;  // relative to the asset directory, e.g. "Battle/attack_btn.png"
    int width = 0;
    int height = 0;
    Wording wording;  // the language of the words it shows, if any
    std::function<void(Canvas&, const Wording&)> draw;
};

// Every picture the generator writes, in the order it writes them. A later entry for the same path
// replaces the earlier one, so table rows may reuse a fixed name without writing it twice.
class PictureList {
  public:
    using Draw = std::function<void(Canvas&)>;
    using DrawWorded = std::function<void(Canvas&, const Wording&)>;

    // The languages other than Japanese that worded pictures are drawn in as well.
    explicit PictureList(std::vector<Wording> foreign = {}) : m_foreign(std::move(foreign)) {}

    void add(std::string path, int width, int height, Draw draw);
    // A picture with words in it: the Japanese one at path, and one per foreign language at
    // "locale/<code>/" + path, drawn with that language's words.
    void addWorded(const std::string& path, int width, int height, DrawWorded draw);

    const std::vector<Picture>& pictures() const { return m_pictures; }
    bool contains(const std::string& path) const;

  private:
    void put(Picture picture);

    std::vector<Wording> m_foreign;
    std::vector<Picture> m_pictures;
};

}  // namespace assetgen
