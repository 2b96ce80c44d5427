#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"

namespace inlay {
namespace {

// World corners of a sprite drawn by `go`: bottom-left, bottom-right, top-right, top-left.
std::array<Vec2, 4> SpriteCorners(const GameObject& go, const Sprite& sprite) {
    Vec2 size = sprite.WorldSize();
    float x0 = -sprite.pivot.x * size.x, x1 = (1.0f - sprite.pivot.x) * size.x;
    float y0 = -sprite.pivot.y * size.y, y1 = (1.0f - sprite.pivot.y) * size.y;
    return {go.TransformPoint({x0, y0, 0}).XY(), go.TransformPoint({x1, y0, 0}).XY(),
            go.TransformPoint({x1, y1, 0}).XY(), go.TransformPoint({x0, y1, 0}).XY()};
}

// The world box of the mask that clips `go`: its own or its nearest ancestor's.
bool FindClip(const Scene& scene, const GameObject& go, Vec2& min, Vec2& max) {
    for (const GameObject* p = &go; p; p = scene.Get(p->Parent())) {
        if (!p->mask || !p->mask->enabled) continue;
        SpritePtr sprite = p->mask->sprite ? p->mask->sprite : (p->renderer ? p->renderer->sprite : nullptr);
        if (!sprite) continue;
        auto c = SpriteCorners(*p, *sprite);
        min = max = c[0];
        for (const Vec2& v : c) {
            min = {std::min(min.x, v.x), std::min(min.y, v.y)};
            max = {std::max(max.x, v.x), std::max(max.y, v.y)};
        }
        return true;
    }
    return false;
}

// Narrows an item's clip box to the rectangle that clips `go`, if any.
void ApplyClipRect(const Scene& scene, const GameObject& go, DrawItem& item) {
    const ClipRect* rect = scene.FindClipRect(go);
    if (!rect) return;
    if (!item.clipped) {
        item.clipped = true;
        item.clipMin = rect->min;
        item.clipMax = rect->max;
        return;
    }
    item.clipMin = {std::max(item.clipMin.x, rect->min.x), std::max(item.clipMin.y, rect->min.y)};
    item.clipMax = {std::min(item.clipMax.x, rect->max.x), std::min(item.clipMax.y, rect->max.y)};
}

void AddSprite(const Scene& scene, const GameObject& go, DrawList& list) {
    const SpriteRenderer& r = *go.renderer;
    if (!r.enabled || !r.sprite || !r.sprite->texture || r.color.a <= 0.0f) return;
    const Sprite& s = *r.sprite;
    const Texture& tex = *s.texture;
    if (tex.Width() <= 0 || tex.Height() <= 0) return;

    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.texture = s.texture;
    item.textureVersion = tex.Version();
    item.layer = static_cast<int>(r.layer);
    item.order = r.order;
    item.serial = go.Serial();
    float u0 = s.rect.x / tex.Width(), u1 = (s.rect.x + s.rect.width) / tex.Width();
    float v0 = 1.0f - s.rect.y / tex.Height(), v1 = 1.0f - (s.rect.y + s.rect.height) / tex.Height();
    auto c = SpriteCorners(go, s);
    item.vertices = {{c[0], {u0, v0}, r.color},
                     {c[1], {u1, v0}, r.color},
                     {c[2], {u1, v1}, r.color},
                     {c[3], {u0, v1}, r.color}};
    if (r.maskInteraction == MaskInteraction::VisibleInsideMask) {
        item.clipped = FindClip(scene, go, item.clipMin, item.clipMax);
    }
    ApplyClipRect(scene, go, item);
    list.items.push_back(std::move(item));
}

// Across a trail's ribbon, from one edge to the other: where each line of
// vertices runs, in half widths from the middle, and how much of the trail's
// colour it carries. Transparent at both edges, so that the edges are soft
// (anti-aliased) at any size on any renderer.
constexpr std::array<float, 5> kRibbonAcross = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
constexpr std::array<float, 5> kRibbonAlpha = {0.0f, 0.7f, 1.0f, 0.7f, 0.0f};

// One row of the ribbon across a point of the trail: its middle, the unit
// normal of the path there, its full width and its colour.
struct RibbonRow {
    Vec2 middle, normal;
    float width;
    Color color;
};

// The points of a trail that lie apart from the one before, from the tail
// to the head; a gem that stands still leaves no ribbon.
std::vector<const TrailRenderer::Point*> DistinctPoints(const TrailRenderer& t) {
    constexpr float kApart = 1e-4f;
    std::vector<const TrailRenderer::Point*> out;
    for (const TrailRenderer::Point& p : t.points) {
        if (out.empty() || (p.position - out.back()->position).Length() > kApart) out.push_back(&p);
    }
    return out;
}

std::vector<RibbonRow> RibbonRows(const TrailRenderer& t) {
    const std::vector<const TrailRenderer::Point*> points = DistinctPoints(t);
    std::vector<RibbonRow> rows;
    const size_t n = points.size();
    if (n < 2) return rows;
    for (size_t i = 0; i < n; ++i) {
        const Vec3 along = points[std::min(i + 1, n - 1)]->position - points[i > 0 ? i - 1 : 0]->position;
        const Vec3 dir = along.Normalized();
        const float life = std::clamp(1.0f - points[i]->age / t.time, 0.0f, 1.0f);  // 1 at the head
        Color c = t.color;
        c.a *= life;
        rows.push_back(
            {points[i]->position.XY(), {-dir.y, dir.x}, t.endWidth + (t.startWidth - t.endWidth) * life, c});
    }
    return rows;
}

// A ribbon along the trail: as wide as its start width at the head, narrowing
// to its end width at the tail, fading out along its length and across it.
void AddTrail(const Scene& scene, const GameObject& go, DrawList& list) {
    const TrailRenderer& t = *go.trail;
    if (t.time <= 0.0f) return;
    const std::vector<RibbonRow> rows = RibbonRows(t);
    if (rows.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Triangles;
    item.layer = go.renderer ? static_cast<int>(go.renderer->layer) : 0;
    item.order = (go.renderer ? go.renderer->order : 0) - 1;
    item.serial = go.Serial();
    auto vertex = [](const RibbonRow& row, size_t k) {
        Color c = row.color;
        c.a *= kRibbonAlpha[k];
        return DrawVertex{row.middle + row.normal * (kRibbonAcross[k] * row.width * 0.5f), {0, 0}, c};
    };
    item.vertices.reserve((rows.size() - 1) * (kRibbonAcross.size() - 1) * 6);
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        for (size_t k = 0; k + 1 < kRibbonAcross.size(); ++k) {
            const DrawVertex a = vertex(rows[i], k), b = vertex(rows[i], k + 1);
            const DrawVertex c = vertex(rows[i + 1], k), d = vertex(rows[i + 1], k + 1);
            for (const DrawVertex& v : {a, b, d, a, d, c}) item.vertices.push_back(v);
        }
    }
    ApplyClipRect(scene, go, item);
    list.items.push_back(std::move(item));
}

bool SameVertex(const DrawVertex& a, const DrawVertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

bool SameItem(const DrawItem& a, const DrawItem& b) {
    if (a.kind != b.kind || a.texture != b.texture || a.textureVersion != b.textureVersion ||
        a.clipped != b.clipped || a.vertices.size() != b.vertices.size())
        return false;
    if (a.clipped && !(a.clipMin == b.clipMin && a.clipMax == b.clipMax)) return false;
    return std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), SameVertex);
}

}  // namespace

DrawList BuildDrawList(const Scene& scene) {
    DrawList list;
    for (ObjectRef ref : scene.LiveObjects()) {
        const GameObject* go = scene.Get(ref);
        if (!go || !go->ActiveInHierarchy()) continue;
        if (go->trail) AddTrail(scene, *go, list);
        if (go->renderer) AddSprite(scene, *go, list);
    }
    std::stable_sort(list.items.begin(), list.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.serial < b.serial;
    });
    return list;
}

bool SameDrawList(const DrawList& a, const DrawList& b) {
    return a.clearColor == b.clearColor &&
           std::equal(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(), SameItem);
}

}  // namespace inlay
