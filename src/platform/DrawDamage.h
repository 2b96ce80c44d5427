// Which pixels of a target differ between the last draw list drawn on it and
// the next, so that a renderer that keeps its target's pixels (SDL's software
// renderer in a window, a WebGL frame kept in a texture) redraws only those:
// a sinking spring costs its own area, not the screen.
//
// Items are matched by their object and kind; a pair whose vertices,
// texture, pixels and clip box are the same, and that keeps its place in the
// drawing order among the others kept, leaves its pixels alone. Everything
// else damages its box on the target, in the last frame and in the next.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/DrawList.h"

namespace inlay {

// A rectangle of target pixels, from the top-left corner.
struct TargetRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    bool Overlaps(const TargetRect& o) const {
        return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    TargetRect Intersection(const TargetRect& o) const;
    TargetRect Union(const TargetRect& o) const;
    long Area() const { return Empty() ? 0 : static_cast<long>(w) * h; }
};

// World units to target pixels, top-left origin: the camera's height on the
// target's height, the width following the target's shape.
struct PixelProjection {
    float halfW = 1.0f, halfH = 1.0f;
    int width = 0, height = 0;

    float X(float worldX) const { return (worldX / halfW + 1.0f) * 0.5f * static_cast<float>(width); }
    float Y(float worldY) const {
        return (1.0f - (worldY / halfH + 1.0f) * 0.5f) * static_cast<float>(height);
    }
    // The pixels a world box covers, rounded outward.
    TargetRect Box(Vec2 min, Vec2 max) const;
};

class DrawDamage {
  public:
    // At most this many rectangles are redrawn; more are merged.
    static constexpr size_t kMostRects = 16;

    // Compares `list` with the last one given and returns the rectangles to
    // redraw, none when nothing differs; the whole target the first time,
    // after Forget, or when the target's size or the clear colour changed.
    // `list` becomes the last one. ItemBoxes() then holds its items' boxes.
    const std::vector<TargetRect>& Update(const DrawList& list, const PixelProjection& project);
    // The target lost its pixels: the next list is drawn whole.
    void Forget() { known_ = false; }
    // The pixels each item of the last list can touch (its clip box included).
    const std::vector<TargetRect>& ItemBoxes() const { return boxes_; }
    // For each item of the last list, the item of the list before that it
    // was kept from (its pixels untouched), or -1.
    const std::vector<int>& KeptFrom() const { return keptFrom_; }

  private:
    void FindBoxes(const DrawList& list, const PixelProjection& project);
    void MatchItems(const DrawList& list);
    void AddItemDamage(const DrawList& list, size_t index, const TargetRect& box,
                       const PixelProjection& project);
    void AddDamage(const TargetRect& box);
    void MergeRects();
    void WholeTarget(const PixelProjection& project);

    bool known_ = false;
    int width_ = 0, height_ = 0;
    float lastHalfH_ = 0.0f;
    DrawList last_;
    std::vector<TargetRect> lastBoxes_, boxes_;
    std::vector<int> keptFrom_;
    std::vector<TargetRect> rects_;
    // Working memory kept from frame to frame.
    std::vector<uint32_t> byOwner_;  // the last list's items sorted by (serial, kind)
    std::vector<int> candidates_, tails_, previous_;
    std::vector<bool> lastKept_;
};

}  // namespace inlay
