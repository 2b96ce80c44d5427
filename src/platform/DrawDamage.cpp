#include "platform/DrawDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace inlay {
namespace {

// Pixels beyond an item's vertices that drawing it may still touch: a
// picture's copy is placed on whole pixels, filtering spreads an edge.
constexpr int kBleed = 2;
// Two rectangles join when their box wastes no more than a quarter of their
// area and this many pixels.
constexpr long kSparePixels = 256;
// Damage over this share of the target redraws all of it.
constexpr float kMostShare = 0.7f;

bool SameItem(const DrawList& a, const DrawItem& x, const DrawList& b, const DrawItem& y) {
    if (x.kind != y.kind || x.vertexCount != y.vertexCount || x.texture != y.texture ||
        x.clipped != y.clipped)
        return false;
    if (x.clipped && !(x.clipMin == y.clipMin && x.clipMax == y.clipMax)) return false;
    if (a.CommandOf(x).textureVersion != b.CommandOf(y).textureVersion) return false;
    return std::memcmp(a.vertices.data() + x.firstVertex, b.vertices.data() + y.firstVertex,
                       x.vertexCount * sizeof(DrawVertex)) == 0;
}

bool OwnerBefore(const DrawItem& a, const DrawItem& b) {
    return a.serial != b.serial ? a.serial < b.serial : a.kind < b.kind;
}

}  // namespace

TargetRect TargetRect::Intersection(const TargetRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

TargetRect TargetRect::Union(const TargetRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

TargetRect PixelProjection::Box(Vec2 min, Vec2 max) const {
    const float xa = X(min.x), xb = X(max.x), ya = Y(min.y), yb = Y(max.y);
    const int x0 = static_cast<int>(std::floor(std::min(xa, xb)));
    const int y0 = static_cast<int>(std::floor(std::min(ya, yb)));
    const int x1 = static_cast<int>(std::ceil(std::max(xa, xb)));
    const int y1 = static_cast<int>(std::ceil(std::max(ya, yb)));
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawDamage::FindBoxes(const DrawList& list, const PixelProjection& project) {
    const TargetRect target{0, 0, project.width, project.height};
    boxes_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (const DrawVertex& v : list.VerticesOf(item)) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        TargetRect box = project.Box(lo, hi);
        box = {box.x - kBleed, box.y - kBleed, box.w + 2 * kBleed, box.h + 2 * kBleed};
        if (item.clipped) box = box.Intersection(project.Box(item.clipMin, item.clipMax));
        boxes_[i] = box.Intersection(target);
    }
}

// The new items that stay as they were: matched with the last list's item
// of the same object and kind, equal to it, and in the longest run of such
// pairs that keeps their drawing order (so that no kept picture moves over
// or under another).
void DrawDamage::MatchItems(const DrawList& list) {
    const std::vector<DrawItem>& old = last_.items;
    byOwner_.resize(old.size());
    for (uint32_t j = 0; j < old.size(); ++j) byOwner_[j] = j;
    std::sort(byOwner_.begin(), byOwner_.end(), [&](uint32_t a, uint32_t b) {
        if (OwnerBefore(old[a], old[b])) return true;
        return !OwnerBefore(old[b], old[a]) && a < b;
    });
    const size_t n = list.items.size();
    candidates_.assign(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const DrawItem& item = list.items[i];
        const auto at =
            std::lower_bound(byOwner_.begin(), byOwner_.end(), item,
                             [&](uint32_t j, const DrawItem& x) { return OwnerBefore(old[j], x); });
        if (at == byOwner_.end() || OwnerBefore(item, old[*at])) continue;
        if (SameItem(list, item, last_, old[*at])) candidates_[i] = static_cast<int>(*at);
    }
    // The longest increasing run of candidates (patience sorting).
    tails_.clear();
    previous_.assign(n, -1);
    for (size_t i = 0; i < n; ++i) {
        if (candidates_[i] < 0) continue;
        const auto at = std::lower_bound(tails_.begin(), tails_.end(), candidates_[i], [&](int t, int c) {
            return candidates_[static_cast<size_t>(t)] < c;
        });
        if (at != tails_.begin()) previous_[i] = *(at - 1);
        if (at == tails_.end()) {
            tails_.push_back(static_cast<int>(i));
        } else {
            *at = static_cast<int>(i);
        }
    }
    keptFrom_.assign(n, -1);
    lastKept_.assign(old.size(), false);
    for (int i = tails_.empty() ? -1 : tails_.back(); i >= 0; i = previous_[static_cast<size_t>(i)]) {
        keptFrom_[static_cast<size_t>(i)] = candidates_[static_cast<size_t>(i)];
        lastKept_[static_cast<size_t>(candidates_[static_cast<size_t>(i)])] = true;
    }
}

// A ribbon (a trail) damages the box of each stretch between two rows of
// its vertices, not the box of its whole length: a long slanted trail
// crosses the screen but covers little of it.
void DrawDamage::AddItemDamage(const DrawList& list, size_t index, const TargetRect& box,
                               const PixelProjection& project) {
    const DrawItem& item = list.items[index];
    constexpr uint32_t kRow = 5;  // vertices across a ribbon
    if (item.kind != DrawItem::Kind::Triangles || item.vertexCount % kRow != 0 ||
        item.vertexCount < 2 * kRow) {
        AddDamage(box);
        return;
    }
    const std::span<const DrawVertex> v = list.VerticesOf(item);
    for (uint32_t row = 0; row + kRow < item.vertexCount; row += kRow) {
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (uint32_t k = row; k < row + 2 * kRow; ++k) {
            lo = {std::min(lo.x, v[k].position.x), std::min(lo.y, v[k].position.y)};
            hi = {std::max(hi.x, v[k].position.x), std::max(hi.y, v[k].position.y)};
        }
        const TargetRect stretch = project.Box(lo, hi);
        AddDamage(
            TargetRect{stretch.x - kBleed, stretch.y - kBleed, stretch.w + 2 * kBleed, stretch.h + 2 * kBleed}
                .Intersection(box));
    }
}

void DrawDamage::AddDamage(const TargetRect& box) {
    if (box.Empty()) return;
    TargetRect grown = box;
    // Joins every rectangle that it (or what it joined) covers with little
    // to spare: their box is hardly larger than the two.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t k = 0; k < rects_.size(); ++k) {
            const long both = grown.Area() + rects_[k].Area();
            if (grown.Union(rects_[k]).Area() > both + both / 4 + kSparePixels) continue;
            grown = grown.Union(rects_[k]);
            rects_[k] = rects_.back();
            rects_.pop_back();
            joined = true;
            break;
        }
    }
    rects_.push_back(grown);
}

// Fewer rectangles: the two whose union adds the least area join, until few are left.
void DrawDamage::MergeRects() {
    while (rects_.size() > kMostRects) {
        size_t best = 0, with = 1;
        long bestGrowth = -1;
        for (size_t a = 0; a < rects_.size(); ++a) {
            for (size_t b = a + 1; b < rects_.size(); ++b) {
                const long growth = rects_[a].Union(rects_[b]).Area() - rects_[a].Area() - rects_[b].Area();
                if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, best = a, with = b;
            }
        }
        const TargetRect joined = rects_[best].Union(rects_[with]);
        rects_[with] = rects_.back();
        rects_.pop_back();
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(best));
        AddDamage(joined);
    }
}

void DrawDamage::WholeTarget(const PixelProjection& project) {
    rects_.assign(1, TargetRect{0, 0, project.width, project.height});
}

const std::vector<TargetRect>& DrawDamage::Update(const DrawList& list, const PixelProjection& project) {
    FindBoxes(list, project);
    rects_.clear();
    const bool sameTarget = known_ && project.width == width_ && project.height == height_ &&
                            project.halfH == lastHalfH_ && list.clearColor == last_.clearColor;
    if (!sameTarget) {
        WholeTarget(project);
        keptFrom_.assign(list.items.size(), -1);
    } else {
        MatchItems(list);
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (keptFrom_[i] < 0) AddItemDamage(list, i, boxes_[i], project);
        }
        for (size_t j = 0; j < last_.items.size(); ++j) {
            if (!lastKept_[j]) AddItemDamage(last_, j, lastBoxes_[j], project);
        }
        MergeRects();
        long area = 0;
        for (const TargetRect& r : rects_) area += r.Area();
        if (static_cast<float>(area) > kMostShare * static_cast<float>(project.width) * project.height)
            WholeTarget(project);
    }
    known_ = true;
    width_ = project.width;
    height_ = project.height;
    lastHalfH_ = project.halfH;
    last_ = list;
    lastBoxes_ = boxes_;
    return rects_;
}

}  // namespace inlay
