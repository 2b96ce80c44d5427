// What the scene shows in one frame: textured, tinted, transformed quads and
// the triangles of trail ribbons, sorted back to front by (sorting layer,
// order, creation), in one vertex array and one index array. Consecutive
// items drawn with the same texture and clip box make one draw command.
// Renderer backends draw this list and nothing else.
//
// A list is meant to be built again into the same object frame after frame:
// its arrays keep their memory, so that a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/Texture.h"

namespace inlay {

class Scene;

struct DrawVertex {
    Vec2 position;  // world units
    Vec2 uv;        // 0..1, v = 0 at the top of the texture
    Color color;
};

// A world-space box that clips drawing.
struct ClipBox {
    Vec2 min, max;
};

// One quad or ribbon of the list, for what looks at single pictures (layout
// checks, tests, the renderers' damage tracking): where its vertices and
// indices lie, what it is drawn with, and whose it is.
struct DrawItem {
    // A quad (4 vertices: bottom-left, bottom-right, top-right, top-left;
    // two triangles) or a list of triangles (a trail's ribbon), whose colours
    // blend smoothly across each triangle.
    enum class Kind { Quad, Triangles } kind = Kind::Quad;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
    const Texture* texture = nullptr;  // null: untextured (trails); its command holds it
    bool clipped = false;
    Vec2 clipMin, clipMax;  // world-space clip box when clipped
    int layer = 0;
    int order = 0;
    uint64_t serial = 0;  // of the object that draws it
};

// A run of consecutive items drawn with one texture and one clip box. Its
// indices count from its own first vertex, so that each command fits 16-bit
// indices and a backend may hand it over on its own.
struct DrawCommand {
    TexturePtr texture;           // null: untextured (trails)
    uint64_t textureVersion = 0;  // of its pixels when the list was made
    bool clipped = false;
    Vec2 clipMin, clipMax;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
};

struct DrawList {
    // The most vertices a command holds: its indices are 16-bit.
    static constexpr uint32_t kCommandVertices = 65535;

    std::vector<DrawVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<DrawItem> items;
    Color clearColor = Color::Black();

    // Empties the list, keeping its memory.
    void Clear();
    std::span<const DrawVertex> VerticesOf(const DrawItem& item) const {
        return {vertices.data() + item.firstVertex, item.vertexCount};
    }
    // The command that draws an item of this list.
    const DrawCommand& CommandOf(const DrawItem& item) const;
    // Appends a quad (corners bottom-left, bottom-right, top-right, top-left)
    // drawn with `texture` as `item` says (its kind, clipping and owner).
    void AddQuad(const DrawItem& item, const TexturePtr& texture, std::span<const DrawVertex, 4> corners);
    // Appends triangles: `triangles` holds three indices into `vertices` for each.
    void AddTriangles(const DrawItem& item, const TexturePtr& texture, std::span<const DrawVertex> vertices,
                      std::span<const uint16_t> triangles);
    // Puts a quad behind everything else, in a command of its own.
    void InsertQuadAtFront(const DrawItem& item, const TexturePtr& texture,
                           std::span<const DrawVertex, 4> corners);
};

// Builds the scene's list into `list`. With `within`, everything is clipped
// to that box as well.
void BuildDrawList(const Scene& scene, DrawList& list, const ClipBox* within = nullptr);
DrawList BuildDrawList(const Scene& scene);

// The two lists show the same picture: the same vertices and triangles,
// drawn with the same textures and pixels and clipping, on the same clear colour.
bool SameDrawList(const DrawList& a, const DrawList& b);

}  // namespace inlay
