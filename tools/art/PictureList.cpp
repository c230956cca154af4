/*
 * Collects pictures in insertion order and sends plain and worded entries alike through one insert
 * keyed on the path, so a path appears once however often it is added.
 */
#include "tools/art/PictureList.h"

namespace assetgen {

void PictureList::add(std::string path, int width, int height, Draw draw) {
    put({std::move(path), width, height, Wording(),
         [draw = std::move(draw)](Canvas& canvas, const Wording&) { draw(canvas); }});
}

void PictureList::addWorded(const std::string& path, int width, int height, DrawWorded draw) {
    put({path, width, height, Wording(), draw});
    for (const Wording& language : m_foreign)
        put({language.directory() + path, width, height, language, draw});
}

void PictureList::put(Picture picture) {
    for (auto& existing : m_pictures) {
        if (existing.path == picture.path) {
            // The replacement takes over the old entry's slot, so redefining a path does not move
            // it in the writing order.
            existing = std::move(picture);
            return;
        }
    }
    m_pictures.push_back(std::move(picture));
}

bool PictureList::contains(const std::string& path) const {
    for (const auto& picture : m_pictures)
        if (picture.path == path) return true;
    return false;
}

}  // namespace assetgen
