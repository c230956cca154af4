/*
 * Reduces a picture to a coarse mask and compares masks to find figures of like shape.
 * Silhouette::of finds the box around the opaque pixels, then lets the pixels of each mask cell
 * vote on whether it is filled. Silhouette::groups compares each pair through overlap and merges
 * the close ones with a union-find over their indices.
 */
#include "tools/art/Silhouette.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

namespace {

struct Bounds {
    int left, top, right, bottom;  // right and bottom one past the last opaque pixel
    bool empty() const { return right <= left || bottom <= top; }
};

bool opaque(const engine::RgbaImage& picture, int x, int y, std::uint8_t floor) {
    return picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3] >= floor;
}

Bounds opaqueBounds(const engine::RgbaImage& picture, std::uint8_t floor) {
    const int w = static_cast<int>(picture.width), h = static_cast<int>(picture.height);
    // Starts inside out, so the first opaque pixel sets all four sides; with no such pixel, the
    // box stays empty.
    Bounds b{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (opaque(picture, x, y, floor)) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
    return b;
}

// Points nodes at their grandparents on the way up, which shortens later walks. The root is the
// node that is its own parent.
int findRoot(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

}  // namespace

Silhouette Silhouette::of(const engine::RgbaImage& picture, std::uint8_t alphaFloor) {
    Silhouette s;
    const Bounds b = opaqueBounds(picture, alphaFloor);
    // Returning here also keeps step from being zero in the divisions below.
    if (b.empty()) return s;
    // The longer side spans the mask; the shorter one is centred, so a tall figure stays tall.
    const int bw = b.right - b.left, bh = b.bottom - b.top;
    // Source pixels per cell: a 96 x 192 figure gives step 4 and fills 24 columns, so offsetX is
    // 12.
    const double step = static_cast<double>(std::max(bw, bh)) / kSide;
    const double offsetX = (kSide - bw / step) / 2, offsetY = (kSide - bh / step) / 2;
    std::vector<int> hits(kSide * kSide, 0), samples(kSide * kSide, 0);
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) {
            const int cx = std::clamp(static_cast<int>((x - b.left + 0.5) / step + offsetX), 0, kSide - 1);
            const int cy = std::clamp(static_cast<int>((y - b.top + 0.5) / step + offsetY), 0, kSide - 1);
            ++samples[cy * kSide + cx];
            if (opaque(picture, x, y, alphaFloor)) ++hits[cy * kSide + cx];
        }
    // A cell needs half its samples opaque: 8 of 16 fill it, 7 do not. Without the samples test
    // the unsampled margins would pass as 0 >= 0.
    for (int i = 0; i < kSide * kSide; ++i)
        if (samples[i] > 0 && hits[i] * 2 >= samples[i]) {
            s.m_cells[i] = true;
            ++s.m_filled;
        }
    return s;
}

double Silhouette::overlap(const Silhouette& other) const {
    int both = 0, either = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
        both += m_cells[i] && other.m_cells[i];
        either += m_cells[i] || other.m_cells[i];
    }
    // Two empty masks count as equal, which avoids 0 / 0.
    return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

std::vector<std::vector<int>> Silhouette::groups(const std::vector<Silhouette>& shapes, double bound) {
    const int n = static_cast<int>(shapes.size());
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (shapes[i].overlap(shapes[j]) > bound) parent[findRoot(parent, j)] = findRoot(parent, i);
    std::vector<std::vector<int>> result;
    std::vector<int> slot(n, -1);
    // Walking the indices upwards keeps both the groups and their members in order; a shape
    // without a match gets a group of its own.
    for (int i = 0; i < n; ++i) {
        const int root = findRoot(parent, i);
        if (slot[root] < 0) {
            slot[root] = static_cast<int>(result.size());
            result.emplace_back();
        }
        result[slot[root]].push_back(i);
    }
    return result;
}

}  // namespace assetgen
