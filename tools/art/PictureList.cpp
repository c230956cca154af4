/*
 * Holds the pictures in insertion order and finds them by a linear path search, so adding a known
 * path overwrites its entry in place and keeps its position.
 */
#include "tools/art/PictureList.h"

namespace assetgen {

void PictureList::add(std::string path, int width, int height, std::function<void(Canvas&)> draw) {
    for (auto& picture : m_pictures) {
        if (picture.path == path) {
            picture = {std::move(path), width, height, std::move(draw)};
            return;
        }
    }
    m_pictures.push_back({std::move(path), width, height, std::move(draw)});
}

bool PictureList::contains(const std::string& path) const {
    for (const auto& picture : m_pictures)
        if (picture.path == path) return true;
    return false;
}

}  // namespace assetgen
