// What the scene shows in one frame: textured, tinted, transformed quads and
// the triangles of trail ribbons, sorted back to front by (sorting layer,
// order, creation).
// Renderer backends draw this list and nothing else.
#pragma once

#include <array>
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

struct DrawItem {
    // A quad (4 vertices: bottom-left, bottom-right, top-right, top-left) or
    // a list of triangles (3 vertices each; a trail's ribbon), whose colours
    // blend smoothly across each triangle.
    enum class Kind { Quad, Triangles } kind = Kind::Quad;
    std::vector<DrawVertex> vertices;
    TexturePtr texture;           // null: untextured (trails)
    uint64_t textureVersion = 0;  // of its pixels when the list was made
    bool clipped = false;
    Vec2 clipMin, clipMax;  // world-space clip box when clipped
    int layer = 0;
    int order = 0;
    uint64_t serial = 0;
};

struct DrawList {
    std::vector<DrawItem> items;
    Color clearColor = Color::Black();
};

DrawList BuildDrawList(const Scene& scene);

// The two lists show the same picture: the same items in the same order,
// with the same vertices, pixels and clipping, on the same clear colour.
bool SameDrawList(const DrawList& a, const DrawList& b);

}  // namespace inlay
