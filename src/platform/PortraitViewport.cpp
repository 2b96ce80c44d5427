/*
 * Fits the game's screen into a window of any shape and paints what lies beside it. SetWindowSize
 * chooses the screen's size and the other functions work from that Screen, so a resize reaches
 * them through it. Points pass between window and screen pixels by the offset that ScreenCorner
 * gives. For drawing, BuildWindowDrawList has the scene built clipped to the view, looks for a
 * background quad in the result and puts a larger, darker copy of it behind the rest.
 */
#include "platform/PortraitViewport.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace inlay {
namespace {

// Tolerance of the shape test: a 4 : 5 window is still the whole screen.
constexpr float kAspectTolerance = 0.001f;

// The item that paints the background: the back-most textured quad, when it
// covers the whole view.
const DrawItem* FindBackdrop(const DrawList& list, Vec2 viewHalf) {
    // Items are taken as lying back to front, so the first textured quad met decides alone: if it
    // falls short of the view, the search ends with null.
    for (const DrawItem& item : list.items) {
        if (item.kind != DrawItem::Kind::Quad || !item.texture || item.vertexCount != 4) continue;
        const std::span<const DrawVertex> corners = list.VerticesOf(item);
        Vec2 lo = corners[0].position, hi = lo;
        for (const DrawVertex& v : corners) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        const float e = 0.01f;
        if (lo.x <= -viewHalf.x + e && lo.y <= -viewHalf.y + e && hi.x >= viewHalf.x - e &&
            hi.y >= viewHalf.y - e)
            return &item;
        return nullptr;  // the back-most item is not a background: the bars stay plain
    }
    return nullptr;
}

// The background grown evenly about the centre until it covers the window,
// darkened, behind everything.
void AddSideBars(DrawList& list, const DrawItem& backdrop, float grow) {
    const std::span<const DrawVertex> from = list.VerticesOf(backdrop);
    // Copied out before the insertion below, which changes the very list that `from` and
    // `backdrop` point into.
    std::array<DrawVertex, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const DrawVertex& v = from[i];
        corners[i] = {v.position * grow, v.uv,
                      Color(v.color.r * kSideBarShade, v.color.g * kSideBarShade, v.color.b * kSideBarShade,
                            v.color.a)};
    }
    DrawItem bars = backdrop;
    // The bars lie outside the view, where clipping would cut them away; the front item's layer
    // and order keep them at the back.
    bars.clipped = false;
    bars.layer = list.items.front().layer;
    bars.order = list.items.front().order;
    const TexturePtr texture = list.CommandOf(backdrop).texture;
    list.InsertQuadAtFront(bars, texture, corners);
}

}  // namespace

void SetWindowSize(Screen& screen, int windowWidth, int windowHeight) {
    const int w = std::max(1, windowWidth), h = std::max(1, windowHeight);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    // A 1000 x 1000 window has aspect 1.0, between 0.8 and 1.25, so its screen becomes 800 x 1000.
    // Shapes outside that gap use the whole window.
    const bool wide = aspect > kWidestPortraitAspect + kAspectTolerance &&
                      aspect < kNarrowestLandscapeAspect - kAspectTolerance;
    screen.height = h;
    screen.width = wide ? std::max(1, static_cast<int>(std::lround(h * kWidestPortraitAspect))) : w;
    screen.windowWidth = wide ? w : 0;
    screen.windowHeight = wide ? h : 0;
}

// Uses the same bound, 1.249 with the tolerance, at which SetWindowSize stops making a strip.
bool IsLandscape(const Screen& screen) {
    return screen.height > 0 &&
           static_cast<float>(screen.width) >=
               (kNarrowestLandscapeAspect - kAspectTolerance) * static_cast<float>(screen.height);
}

SideColumns LandscapeColumns(const Screen& screen) {
    // For 1600 x 900 the middle is 800 and half the band 900 * 0.72 / 2 = 324, so the left column
    // ends at 476 and the right one starts at 1124.
    const float middle = static_cast<float>(screen.width) * 0.5f;
    const float half = static_cast<float>(screen.height) * kLandscapeBoardBand * 0.5f;
    return {std::max(0.0f, middle - half), std::min(static_cast<float>(screen.width), middle + half)};
}

float SideColumns::RightWidth(const Screen& screen) const {
    return static_cast<float>(screen.width) - rightStart;
}

namespace {

// Where the game's screen starts in the window: its bottom-left corner.
Vec2 ScreenCorner(const Screen& screen) {
    return {static_cast<float>(screen.WindowWidth() - screen.width) * 0.5f,
            static_cast<float>(screen.WindowHeight() - screen.height) * 0.5f};
}

}  // namespace

Vec2 WindowToScreen(const Screen& screen, Vec2 p) {
    return p - ScreenCorner(screen);
}

Vec2 ScreenToWindow(const Screen& screen, Vec2 p) {
    return p + ScreenCorner(screen);
}

bool OnScreen(const Screen& screen, Vec2 p) {
    // The left and bottom edges belong to the screen, the right and top ones do not. A point on
    // the left bar has a negative x after WindowToScreen.
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(screen.width) &&
           p.y < static_cast<float>(screen.height);
}

void BuildWindowDrawList(const Scene& scene, const Camera& camera, const Screen& screen, DrawList& list) {
    if (screen.WindowWidth() <= screen.width && screen.WindowHeight() <= screen.height) {
        BuildDrawList(scene, list);
        return;
    }
    // Renderers keep the camera's height on the window's height, so the
    // window shows the world around the view at the same scale.
    const Vec2 half{camera.orthographicSize * camera.Aspect(), camera.orthographicSize};
    const ClipBox view{-half, half};
    BuildDrawList(scene, list, &view);
    const float windowAspect =
        static_cast<float>(screen.WindowWidth()) / static_cast<float>(screen.WindowHeight());
    // With a window aspect of 1.0 and a camera aspect of 0.8 this is 1.25, just enough to reach
    // the window's sides.
    const float grow = std::max(1.0f, windowAspect * camera.orthographicSize / std::max(half.x, 1e-3f));
    if (const DrawItem* backdrop = FindBackdrop(list, half)) AddSideBars(list, *backdrop, grow);
    const Color c = list.clearColor;
    list.clearColor = Color(c.r * kSideBarShade, c.g * kSideBarShade, c.b * kSideBarShade, c.a);
}

DrawList BuildWindowDrawList(const Scene& scene, const Camera& camera, const Screen& screen) {
    DrawList list;
    BuildWindowDrawList(scene, camera, screen, list);
    return list;
}

}  // namespace inlay
