#include "platform/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/Scene.h"

namespace inlay {
namespace {

constexpr std::array<uint16_t, 6> kQuadTriangles = {0, 1, 2, 0, 2, 3};

// Across a trail's ribbon, from one edge to the other: where each line of
// vertices runs, in half widths from the middle, and how much of the trail's
// colour it carries. Transparent at both edges, so that the edges are soft
// (anti-aliased) at any size on any renderer.
constexpr std::array<float, 5> kRibbonAcross = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
constexpr std::array<float, 5> kRibbonAlpha = {0.0f, 0.7f, 1.0f, 0.7f, 0.0f};
constexpr size_t kAcross = kRibbonAcross.size();

// One row of the ribbon across a point of the trail: its middle, the unit
// normal of the path there, its full width and its colour.
struct RibbonRow {
    Vec2 middle, normal;
    float width;
    Color color;
};

// Working memory of the list builder, kept from frame to frame.
struct Scratch {
    // A picture or trail to draw: sorted by layer and order (packed so that
    // they compare as one number), then by creation.
    struct Drawn {
        uint64_t layerAndOrder;
        uint64_t serial;
        const GameObject* object;
        bool trail;
        bool operator==(const Drawn&) const = default;
        bool operator<(const Drawn& o) const {
            return layerAndOrder != o.layerAndOrder ? layerAndOrder < o.layerAndOrder : serial < o.serial;
        }
    };
    static uint64_t LayerAndOrder(int layer, int order) {
        auto biased = [](int v) { return static_cast<uint64_t>(static_cast<uint32_t>(v) ^ 0x80000000u); };
        return biased(layer) << 32 | biased(order);
    }
    // What the scene draws, as found, and the same sorted: sorted again only
    // when the scene holds other things, or in another order.
    std::vector<Drawn> drawn, lastDrawn, sorted;
    std::vector<const TrailRenderer::Point*> points;
    std::vector<RibbonRow> rows;
    // The triangles of a ribbon of as many rows as needed so far: a ribbon of
    // fewer rows takes the start of them.
    std::vector<uint16_t> ribbonTriangles;
    // Where the objects stand, by slot; kept from build to build while
    // neither the object nor any object above it changed.
    struct Placement {
        uint64_t build = 0;   // the build that last looked at it
        uint64_t serial = 0;  // whose it is: slots are used again
        uint64_t stamp = 0;   // the latest change of the object or of one above it
        bool active = false;
        Affine world;
        const ClipRect* clipRect = nullptr;  // the rectangle that clips it, if any
        bool masked = false;                 // the box of the mask over it, if any
        ClipBox mask;
        bool quadMade = false;  // its picture's corners, once made
        std::array<DrawVertex, 4> quad;
    };
    std::vector<Placement> placements;
    uint64_t build = 0;
};

Scratch& TheScratch() {
    thread_local Scratch scratch;
    return scratch;
}

std::array<Vec2, 4> SpriteCorners(const Affine& world, const Sprite& sprite);

// Whether an object shows, its world transform, and what clips it, found
// once a build from its parent's however many pictures and children ask.
Scratch::Placement& PlacementOf(Scratch& scratch, const Scene& scene, const GameObject& go) {
    std::vector<Scratch::Placement>& placements = scratch.placements;
    const uint32_t slot = go.ref().index;
    if (slot >= placements.size()) placements.resize(slot + 1);
    if (placements[slot].build == scratch.build) return placements[slot];
    const GameObject* parent = scene.Get(go.Parent());
    const Scratch::Placement* above = parent ? &PlacementOf(scratch, scene, *parent) : nullptr;
    const uint64_t stamp = std::max(go.ChangedAt(), above ? above->stamp : 0);
    Scratch::Placement& placed = placements[slot];
    placed.build = scratch.build;
    if (placed.serial == go.Serial() && placed.stamp == stamp) return placed;  // as it was
    placed.serial = go.Serial();
    placed.stamp = stamp;
    placed.quadMade = false;
    placed.active = go.ActiveSelf() && (!above || above->active);
    placed.world = Affine::Local(go.LocalPosition(), go.LocalRotation(), go.LocalScale());
    if (above) placed.world = above->world * placed.world;
    // The nearest clip rectangle up the chain decides; a disabled one lets out.
    if (go.clipRect) {
        placed.clipRect = go.clipRect->enabled ? &*go.clipRect : nullptr;
    } else {
        placed.clipRect = above ? above->clipRect : nullptr;
    }
    // The nearest enabled mask with a picture up the chain.
    const Sprite* maskSprite = nullptr;
    if (go.mask && go.mask->enabled)
        maskSprite =
            go.mask->sprite ? go.mask->sprite.get() : (go.renderer ? go.renderer->sprite.get() : nullptr);
    if (maskSprite) {
        const std::array<Vec2, 4> c = SpriteCorners(placed.world, *maskSprite);
        placed.masked = true;
        placed.mask = {c[0], c[0]};
        for (const Vec2& v : c) {
            placed.mask.min = {std::min(placed.mask.min.x, v.x), std::min(placed.mask.min.y, v.y)};
            placed.mask.max = {std::max(placed.mask.max.x, v.x), std::max(placed.mask.max.y, v.y)};
        }
    } else {
        placed.masked = above && above->masked;
        if (above) placed.mask = above->mask;
    }
    return placed;
}

// The triangles of a ribbon with `rows` rows of kAcross vertices: two for
// each cell between neighbouring vertices of two rows.
std::span<const uint16_t> RibbonTriangles(size_t rows) {
    std::vector<uint16_t>& pattern = TheScratch().ribbonTriangles;
    const size_t cells = (rows - 1) * (kAcross - 1);
    for (size_t cell = pattern.size() / 6; cell < cells; ++cell) {
        const size_t i = cell / (kAcross - 1), k = cell % (kAcross - 1);
        const auto a = static_cast<uint16_t>(i * kAcross + k), b = static_cast<uint16_t>(a + 1);
        const auto c = static_cast<uint16_t>(a + kAcross), d = static_cast<uint16_t>(c + 1);
        for (uint16_t v : {a, b, d, a, d, c}) pattern.push_back(v);
    }
    return {pattern.data(), cells * 6};
}

// World corners of a sprite drawn by an object with this world transform:
// bottom-left, bottom-right, top-right, top-left.
std::array<Vec2, 4> SpriteCorners(const Affine& world, const Sprite& sprite) {
    Vec2 size = sprite.WorldSize();
    float x0 = -sprite.pivot.x * size.x, x1 = (1.0f - sprite.pivot.x) * size.x;
    float y0 = -sprite.pivot.y * size.y, y1 = (1.0f - sprite.pivot.y) * size.y;
    return {world.Apply(Vec2{x0, y0}), world.Apply(Vec2{x1, y0}), world.Apply(Vec2{x1, y1}),
            world.Apply(Vec2{x0, y1})};
}

// Narrows an item's clip box to `box`.
void ClipTo(DrawItem& item, Vec2 min, Vec2 max) {
    if (!item.clipped) {
        item.clipped = true;
        item.clipMin = min;
        item.clipMax = max;
        return;
    }
    item.clipMin = {std::max(item.clipMin.x, min.x), std::max(item.clipMin.y, min.y)};
    item.clipMax = {std::min(item.clipMax.x, max.x), std::min(item.clipMax.y, max.y)};
}

// Narrows an item's clip box to the rectangle that clips its object, if any, and to `within`.
void ApplyClipRects(const Scratch::Placement& placed, const ClipBox* within, DrawItem& item) {
    if (const ClipRect* rect = placed.clipRect) ClipTo(item, rect->min, rect->max);
    if (within) ClipTo(item, within->min, within->max);
}

void AddSprite(Scratch::Placement& placed, const GameObject& go, const ClipBox* within, DrawList& list) {
    const SpriteRenderer& r = *go.renderer;
    if (!r.enabled || !r.sprite || !r.sprite->texture || r.color.a <= 0.0f) return;
    const Sprite& s = *r.sprite;
    const Texture& tex = *s.texture;
    if (tex.Width() <= 0 || tex.Height() <= 0) return;

    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.layer = static_cast<int>(r.layer);
    item.order = r.order;
    item.serial = go.Serial();
    if (!placed.quadMade) {
        float u0 = s.rect.x / tex.Width(), u1 = (s.rect.x + s.rect.width) / tex.Width();
        float v0 = 1.0f - s.rect.y / tex.Height(), v1 = 1.0f - (s.rect.y + s.rect.height) / tex.Height();
        auto c = SpriteCorners(placed.world, s);
        placed.quad = {DrawVertex{c[0], {u0, v0}, r.color},
                       {c[1], {u1, v0}, r.color},
                       {c[2], {u1, v1}, r.color},
                       {c[3], {u0, v1}, r.color}};
        placed.quadMade = true;
    }
    if (r.maskInteraction == MaskInteraction::VisibleInsideMask && placed.masked) {
        item.clipped = true;
        item.clipMin = placed.mask.min;
        item.clipMax = placed.mask.max;
    }
    ApplyClipRects(placed, within, item);
    list.AddQuad(item, s.texture, placed.quad);
}

void FinishItem(DrawList& list, DrawItem item, const TexturePtr& texture,
                std::span<const uint16_t> triangles);

// The points of a trail that lie apart from the one before, from the tail
// to the head; a gem that stands still leaves no ribbon.
void DistinctPoints(const TrailRenderer& t, std::vector<const TrailRenderer::Point*>& out) {
    constexpr float kApart = 1e-4f;
    out.clear();
    for (const TrailRenderer::Point& p : t.points) {
        if (out.empty() || (p.position - out.back()->position).Length() > kApart) out.push_back(&p);
    }
}

void RibbonRows(const TrailRenderer& t, Scratch& scratch) {
    const std::vector<const TrailRenderer::Point*>& points = scratch.points;
    DistinctPoints(t, scratch.points);
    std::vector<RibbonRow>& rows = scratch.rows;
    rows.clear();
    const size_t n = points.size();
    if (n < 2) return;
    for (size_t i = 0; i < n; ++i) {
        const Vec3 along = points[std::min(i + 1, n - 1)]->position - points[i > 0 ? i - 1 : 0]->position;
        const Vec3 dir = along.Normalized();
        const float life = std::clamp(1.0f - points[i]->age / t.time, 0.0f, 1.0f);  // 1 at the head
        Color c = t.color;
        c.a *= life;
        rows.push_back(
            {points[i]->position.XY(), {-dir.y, dir.x}, t.endWidth + (t.startWidth - t.endWidth) * life, c});
    }
}

// A ribbon along the trail: as wide as its start width at the head, narrowing
// to its end width at the tail, fading out along its length and across it.
// Its vertices lie in rows across the path, kAcross to a row.
void AddTrail(const Scratch::Placement& placed, const GameObject& go, const ClipBox* within, DrawList& list) {
    const TrailRenderer& t = *go.trail;
    if (t.time <= 0.0f) return;
    Scratch& scratch = TheScratch();
    RibbonRows(t, scratch);
    const std::vector<RibbonRow>& rows = scratch.rows;
    if (rows.empty() || rows.size() * kAcross > DrawList::kCommandVertices) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Triangles;
    item.layer = go.renderer ? static_cast<int>(go.renderer->layer) : 0;
    item.order = (go.renderer ? go.renderer->order : 0) - 1;
    item.serial = go.Serial();
    item.firstVertex = static_cast<uint32_t>(list.vertices.size());
    item.vertexCount = static_cast<uint32_t>(rows.size() * kAcross);
    list.vertices.resize(item.firstVertex + item.vertexCount);
    DrawVertex* out = list.vertices.data() + item.firstVertex;
    for (const RibbonRow& row : rows) {
        for (size_t k = 0; k < kAcross; ++k, ++out) {
            out->position = row.middle + row.normal * (kRibbonAcross[k] * row.width * 0.5f);
            out->color = row.color;
            out->color.a *= kRibbonAlpha[k];
        }
    }
    ApplyClipRects(placed, within, item);
    FinishItem(list, item, nullptr, RibbonTriangles(rows.size()));
}

bool SameClip(bool clipped, Vec2 minA, Vec2 maxA, bool clippedB, Vec2 minB, Vec2 maxB) {
    return clipped == clippedB && (!clipped || (minA == minB && maxA == maxB));
}

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.texture == b.texture && a.textureVersion == b.textureVersion &&
           SameClip(a.clipped, a.clipMin, a.clipMax, b.clipped, b.clipMin, b.clipMax) &&
           a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex &&
           a.indexCount == b.indexCount;
}

DrawCommand CommandFor(const DrawItem& item, const TexturePtr& texture) {
    DrawCommand c;
    c.texture = texture;
    c.textureVersion = texture ? texture->Version() : 0;
    c.clipped = item.clipped;
    c.clipMin = item.clipMin;
    c.clipMax = item.clipMax;
    c.firstVertex = item.firstVertex;
    c.firstIndex = item.firstIndex;
    return c;
}

// Appends an item whose vertices are in place at its first vertex: it joins
// the last command when that has its texture and clip box and room, or
// starts one; its triangles' indices count from the command's first vertex.
void FinishItem(DrawList& list, DrawItem item, const TexturePtr& texture,
                std::span<const uint16_t> triangles) {
    DrawCommand* last = list.commands.empty() ? nullptr : &list.commands.back();
    const bool joins =
        last && last->texture.get() == texture.get() &&
        SameClip(last->clipped, last->clipMin, last->clipMax, item.clipped, item.clipMin, item.clipMax) &&
        last->vertexCount + item.vertexCount <= DrawList::kCommandVertices;
    item.texture = texture.get();
    item.firstIndex = static_cast<uint32_t>(list.indices.size());
    item.indexCount = static_cast<uint32_t>(triangles.size());
    if (!joins) {
        list.commands.push_back(CommandFor(item, texture));
        last = &list.commands.back();
    }
    const auto base = static_cast<uint16_t>(item.firstVertex - last->firstVertex);
    if (base == 0) {
        list.indices.insert(list.indices.end(), triangles.begin(), triangles.end());
    } else {
        for (uint16_t i : triangles) list.indices.push_back(static_cast<uint16_t>(base + i));
    }
    last->vertexCount += item.vertexCount;
    last->indexCount += item.indexCount;
    list.items.push_back(item);
}

}  // namespace

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    items.clear();
    clearColor = Color::Black();
}

const DrawCommand& DrawList::CommandOf(const DrawItem& item) const {
    const auto after =
        std::upper_bound(commands.begin(), commands.end(), item.firstIndex,
                         [](uint32_t index, const DrawCommand& c) { return index < c.firstIndex; });
    return *(after - 1);
}

void DrawList::AddQuad(const DrawItem& item, const TexturePtr& texture,
                       std::span<const DrawVertex, 4> corners) {
    AddTriangles(item, texture, corners, kQuadTriangles);
}

void DrawList::AddTriangles(const DrawItem& item, const TexturePtr& texture,
                            std::span<const DrawVertex> added, std::span<const uint16_t> triangles) {
    if (added.empty() || added.size() > kCommandVertices) return;
    DrawItem placed = item;
    placed.firstVertex = static_cast<uint32_t>(vertices.size());
    placed.vertexCount = static_cast<uint32_t>(added.size());
    vertices.insert(vertices.end(), added.begin(), added.end());
    FinishItem(*this, placed, texture, triangles);
}

void DrawList::InsertQuadAtFront(const DrawItem& item, const TexturePtr& texture,
                                 std::span<const DrawVertex, 4> corners) {
    constexpr auto kCorners = static_cast<uint32_t>(4),
                   kIndices = static_cast<uint32_t>(kQuadTriangles.size());
    vertices.insert(vertices.begin(), corners.begin(), corners.end());
    indices.insert(indices.begin(), kQuadTriangles.begin(), kQuadTriangles.end());
    for (DrawItem& i : items) i.firstVertex += kCorners, i.firstIndex += kIndices;
    for (DrawCommand& c : commands) c.firstVertex += kCorners, c.firstIndex += kIndices;
    DrawItem front = item;
    front.texture = texture.get();
    front.firstVertex = front.firstIndex = 0;
    front.vertexCount = kCorners;
    front.indexCount = kIndices;
    items.insert(items.begin(), front);
    DrawCommand command = CommandFor(front, texture);
    command.vertexCount = kCorners;
    command.indexCount = kIndices;
    commands.insert(commands.begin(), std::move(command));
}

void BuildDrawList(const Scene& scene, DrawList& list, const ClipBox* within) {
    list.Clear();
    Scratch& scratch = TheScratch();
    ++scratch.build;
    std::vector<Scratch::Drawn>& drawn = scratch.drawn;
    drawn.clear();
    scene.ForEachLiveObject([&](const GameObject& go) {
        if ((!go.trail && !go.renderer) || !PlacementOf(scratch, scene, go).active) return;
        const int layer = go.renderer ? static_cast<int>(go.renderer->layer) : 0;
        const int order = go.renderer ? go.renderer->order : 0;
        if (go.trail) drawn.push_back({Scratch::LayerAndOrder(layer, order - 1), go.Serial(), &go, true});
        if (go.renderer) drawn.push_back({Scratch::LayerAndOrder(layer, order), go.Serial(), &go, false});
    });
    if (drawn != scratch.lastDrawn) {
        // (layer, order, serial) is unique: an object's trail goes one order below its picture.
        scratch.sorted = drawn;
        std::sort(scratch.sorted.begin(), scratch.sorted.end());
        scratch.lastDrawn = drawn;
    }
    for (const Scratch::Drawn& d : scratch.sorted) {
        Scratch::Placement& placed = PlacementOf(scratch, scene, *d.object);
        if (d.trail) {
            AddTrail(placed, *d.object, within, list);
        } else {
            AddSprite(placed, *d.object, within, list);
        }
    }
}

DrawList BuildDrawList(const Scene& scene) {
    DrawList list;
    BuildDrawList(scene, list);
    return list;
}

bool SameDrawList(const DrawList& a, const DrawList& b) {
    static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "vertices compare as plain bytes");
    return a.clearColor == b.clearColor && a.indices == b.indices && a.vertices.size() == b.vertices.size() &&
           (a.vertices.empty() ||
            std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(DrawVertex)) == 0) &&
           std::equal(a.commands.begin(), a.commands.end(), b.commands.begin(), b.commands.end(),
                      SameCommand);
}

}  // namespace inlay
