// Two draw lists show the same picture exactly when every item draws the
// same pixels at the same place: what lets a host skip a frame that would
// show what is on screen already.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include <unistd.h>

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/ImageIO.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlRenderer.h"

namespace inlay {
namespace {

DrawList OneQuad(const TexturePtr& texture) {
    DrawList list;
    std::vector<DrawVertex> corners;
    for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) corners.push_back({p, p, Color::White()});
    list.AddQuad(DrawItem{}, texture, std::span<const DrawVertex, 4>(corners.data(), 4));
    return list;
}

TEST(DrawList, ListsAreTheSamePictureOnlyWhenNothingDrawnDiffers) {
    auto texture = std::make_shared<Texture>(2, 2);
    auto other = std::make_shared<Texture>(2, 2);
    struct Case {
        const char* change;
        std::function<void(DrawList&)> apply;
        bool same;
    };
    const Case cases[] = {
        {"nothing", [](DrawList&) {}, true},
        {"the order and serial numbers", [](DrawList& l) { l.items[0].order = 5, l.items[0].serial = 9; },
         true},
        {"a position", [](DrawList& l) { l.vertices[2].position.x += 0.001f; }, false},
        {"a colour", [](DrawList& l) { l.vertices[0].color.a = 0.5f; }, false},
        {"texture coordinates", [](DrawList& l) { l.vertices[1].uv.y = 0.5f; }, false},
        {"a triangle", [](DrawList& l) { l.indices[5] = 1; }, false},
        {"the texture", [&](DrawList& l) { l.commands[0].texture = other; }, false},
        {"the texture's pixels", [](DrawList& l) { ++l.commands[0].textureVersion; }, false},
        {"clipping", [](DrawList& l) { l.commands[0].clipped = true; }, false},
        {"the clear colour", [](DrawList& l) { l.clearColor = Color::White(); }, false},
        {"one more item",
         [&](DrawList& l) {
             const std::vector<DrawVertex> again = l.vertices;
             l.AddQuad(DrawItem{}, texture, std::span<const DrawVertex, 4>(again.data(), 4));
         },
         false},
        {"no item", [](DrawList& l) { l.Clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        DrawList changed = OneQuad(texture);
        c.apply(changed);
        EXPECT_EQ(SameDrawList(OneQuad(texture), changed), c.same);
    }
    // Clip boxes count only when clipping.
    DrawList a = OneQuad(texture), b = OneQuad(texture);
    a.commands[0].clipped = b.commands[0].clipped = true;
    b.commands[0].clipMax = {2, 2};
    EXPECT_FALSE(SameDrawList(a, b));
    a.commands[0].clipped = b.commands[0].clipped = false;
    EXPECT_TRUE(SameDrawList(a, b));
}

// A scene of pictures for the list's order and commands.
class PictureScene {
  public:
    TexturePtr one = std::make_shared<Texture>(4, 4), two = std::make_shared<Texture>(4, 4);

    GameObject& Add(const TexturePtr& texture, SortingLayer layer, int order) {
        GameObject& go = *scene.Get(scene.CreateObject());
        go.renderer.emplace();
        go.renderer->sprite = Sprite::Create(texture, Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 100.0f);
        go.renderer->layer = layer;
        go.renderer->order = order;
        return go;
    }
    Scene scene;
};

// Back to front: sorting layer, then order, then creation; an object's trail
// goes just under its own picture.
TEST(DrawList, ItemsGoBackToFrontByLayerOrderAndCreation) {
    PictureScene s;
    const uint64_t front = s.Add(s.one, SortingLayer::InterLevel, -5).Serial();
    const uint64_t second = s.Add(s.one, SortingLayer::Default, 3).Serial();
    const uint64_t first = s.Add(s.two, SortingLayer::Default, 1).Serial();
    const uint64_t third = s.Add(s.one, SortingLayer::Default, 3).Serial();  // the same order, made later
    GameObject& gem = s.Add(s.two, SortingLayer::TilePart, 0);
    gem.trail.emplace();
    gem.trail->points = {{{0, 0, 0}, 0.1f}, {{0.5f, 0, 0}, 0.0f}};
    const DrawList list = BuildDrawList(s.scene);
    std::vector<std::pair<uint64_t, DrawItem::Kind>> drawn;
    for (const DrawItem& item : list.items) drawn.push_back({item.serial, item.kind});
    using K = DrawItem::Kind;
    const std::vector<std::pair<uint64_t, DrawItem::Kind>> expected = {
        {first, K::Quad},        {second, K::Quad}, {third, K::Quad}, {gem.Serial(), K::Triangles},
        {gem.Serial(), K::Quad}, {front, K::Quad}};
    EXPECT_EQ(drawn, expected);
}

// Consecutive items with one texture and one clip box make one command, whose
// indices reach just its own items' vertices; anything else between them splits it.
TEST(DrawList, ConsecutiveItemsOfOneTextureAndClipShareACommand) {
    PictureScene s;
    s.Add(s.one, SortingLayer::Default, 0);
    s.Add(s.one, SortingLayer::Default, 1);
    s.Add(s.two, SortingLayer::Default, 2);
    s.Add(s.one, SortingLayer::Default, 3);
    GameObject& area = *s.scene.Get(s.scene.CreateObject());
    area.clipRect = ClipRect{true, {-1, -1}, {1, 1}};
    s.Add(s.one, SortingLayer::Default, 4).SetParent(area.ref());
    s.Add(s.one, SortingLayer::Default, 5).SetParent(area.ref());
    const DrawList list = BuildDrawList(s.scene);
    ASSERT_EQ(list.items.size(), 6u);
    ASSERT_EQ(list.commands.size(), 4u);
    const std::vector<int> itemsPerCommand = {2, 1, 1, 2};
    size_t item = 0;
    for (size_t c = 0; c < list.commands.size(); ++c) {
        SCOPED_TRACE(c);
        const DrawCommand& command = list.commands[c];
        EXPECT_EQ(command.indexCount, 6u * itemsPerCommand[c]);
        EXPECT_EQ(command.vertexCount, 4u * itemsPerCommand[c]);
        for (int k = 0; k < itemsPerCommand[c]; ++k, ++item) {
            EXPECT_EQ(&list.CommandOf(list.items[item]), &command);
            EXPECT_EQ(list.items[item].texture, command.texture.get());
        }
        for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i)
            EXPECT_LT(list.indices[i], command.vertexCount);
    }
    EXPECT_EQ(list.commands[1].texture, s.two);
    EXPECT_FALSE(list.commands[2].clipped);
    EXPECT_TRUE(list.commands[3].clipped);
}

// A trail left by an object that moved from `tail` to `head` over `time` seconds, one point a frame.
void LayTrail(TrailRenderer& trail, Vec2 tail, Vec2 head, int points) {
    trail.time = 0.25f;
    trail.points.clear();
    for (int i = 0; i < points; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(points - 1);
        trail.points.push_back({Vec3(tail + (head - tail) * f), trail.time * (1.0f - f)});
    }
}

// What the screenshot renderer draws of a scene: 200 x 200 pixels over a world square of side 2.
TexturePtr Render(const Scene& scene) {
    Screen screen;
    screen.width = screen.height = 200;
    Camera camera(screen);
    camera.orthographicSize = 1.0f;
    const auto path =
        std::filesystem::temp_directory_path() / ("inlay_trail_" + std::to_string(::getpid()) + ".png");
    std::string error;
    EXPECT_TRUE(RenderDrawListToPng(BuildDrawList(scene), camera, 200, 200, path.string(), error)) << error;
    TexturePtr png = LoadPng(path.string(), error);
    std::filesystem::remove(path);
    EXPECT_NE(png, nullptr) << error;
    return png;
}

// A white ribbon drawn on black, across its path at a pixel `middle` on it (`normal` a unit
// vector across): how bright it is at its brightest, how many pixels reach a quarter of that (its
// width) and how many lie between a tenth and nine tenths of it (its soft edges).
struct Across {
    int peak = 0, wide = 0, soft = 0;
};
Across AcrossAt(const Texture& png, Vec2 middle, Vec2 normal) {
    std::vector<int> values;
    for (int s = -60; s <= 60; ++s) {
        const Vec2 p = middle + normal * static_cast<float>(s);
        const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
        if (x >= 0 && y >= 0 && x < png.Width() && y < png.Height()) values.push_back(png.GetPixel(x, y).r);
    }
    Across a;
    for (int v : values) a.peak = std::max(a.peak, v);
    for (int v : values) {
        a.wide += 4 * v >= a.peak;
        a.soft += 10 * v > a.peak && 10 * v < 9 * a.peak;
    }
    return a;
}

// A trail is drawn as a ribbon that is soft at both edges (no stair steps on a slant, whichever
// renderer fills it), as wide as its start width at the head, tapering toward its tail, and
// fading out along its length.
TEST(DrawList, ATrailIsASoftRibbonTaperingAndFadingTowardItsTail) {
    Scene scene;
    GameObject* go = scene.Get(scene.CreateObject("Gem"));
    go->trail.emplace();
    go->trail->startWidth = 0.5f;
    go->trail->endWidth = 0.0f;
    LayTrail(*go->trail, {-0.8f, -0.4f}, {0.8f, 0.4f}, 16);  // 100 pixels a unit, from (20, 60) to (180, 140)
    const TexturePtr png = Render(scene);
    ASSERT_NE(png, nullptr);
    const Vec2 across = Vec2{-0.4f, 0.8f} * (1.0f / Vec2{-0.4f, 0.8f}.Length());
    const Across nearHead = AcrossAt(*png, {164, 132}, across), middle = AcrossAt(*png, {100, 100}, across),
                 nearTail = AcrossAt(*png, {36, 68}, across);
    for (const Across& a : {nearHead, middle}) {
        EXPECT_GE(a.soft, 10) << "soft edges, not a hard cut";
    }
    EXPECT_GT(nearHead.peak, middle.peak);
    EXPECT_GT(middle.peak, nearTail.peak);
    EXPECT_GT(nearHead.wide, middle.wide);
    EXPECT_GT(middle.wide, nearTail.wide);
    EXPECT_GE(nearHead.wide, 20) << "about the start width near the head (50 px across)";
}

// Points left while the object stood still draw nothing and bend nothing.
TEST(DrawList, ATrailOverPointsThatDoNotMoveStaysFinite) {
    Scene scene;
    GameObject* go = scene.Get(scene.CreateObject("Gem"));
    go->trail.emplace();
    LayTrail(*go->trail, {0.2f, 0.2f}, {0.2f, 0.2f}, 5);
    EXPECT_TRUE(BuildDrawList(scene).items.empty()) << "no ribbon where the object stood still";

    LayTrail(*go->trail, {0.0f, 0.0f}, {0.5f, 0.0f}, 6);
    go->trail->points.insert(go->trail->points.begin() + 3, go->trail->points[3]);  // a frame standing still
    go->trail->points.push_back(go->trail->points.back());
    const DrawList list = BuildDrawList(scene);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& ribbon = list.items[0];
    EXPECT_EQ(ribbon.kind, DrawItem::Kind::Triangles);
    ASSERT_EQ(ribbon.indexCount % 3, 0u);
    for (const DrawVertex& v : list.VerticesOf(ribbon)) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_NEAR(v.position.y, 0.0f, go->trail->startWidth)
            << "across the path, never along a zero normal";
    }
}

}  // namespace
}  // namespace inlay
