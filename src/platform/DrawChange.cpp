#include "platform/DrawChange.h"

#include <algorithm>
#include <utility>

namespace inlay {
namespace {

bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SamePoint(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

bool SameVertex(const DrawVertex& a, const DrawVertex& b) {
    return SamePoint(a.position, b.position) && SamePoint(a.uv, b.uv) && SameColor(a.color, b.color);
}

bool SameItem(const DrawItem& a, const DrawItem& b) {
    if (a.kind != b.kind || a.texture != b.texture || a.clipped != b.clipped) return false;
    if (a.clipped && !(SamePoint(a.clipMin, b.clipMin) && SamePoint(a.clipMax, b.clipMax))) return false;
    return std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), SameVertex);
}

std::vector<uint64_t> TextureVersions(const DrawList& list) {
    std::vector<uint64_t> versions;
    versions.reserve(list.items.size());
    for (const DrawItem& item : list.items) versions.push_back(item.texture ? item.texture->Version() : 0);
    return versions;
}

}  // namespace

bool SameDrawing(const DrawList& a, const DrawList& b) {
    return SameColor(a.clearColor, b.clearColor) &&
           std::equal(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(), SameItem);
}

bool LastDrawing::Changed(const DrawList& list, int width, int height) {
    std::vector<uint64_t> versions = TextureVersions(list);
    if (drawn_ && width == width_ && height == height_ && versions == versions_ && SameDrawing(list, list_)) {
        return false;
    }
    drawn_ = true;
    width_ = width;
    height_ = height;
    list_ = list;
    versions_ = std::move(versions);
    return true;
}

}  // namespace inlay
