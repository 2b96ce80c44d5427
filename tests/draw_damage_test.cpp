// A renderer that keeps its target's pixels draws again only what changed:
// frame after frame its picture must be the one a fresh target gets.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestScene.h"
#include "platform/DrawDamage.h"
#include "platform/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

namespace inlay {
namespace {

constexpr int kWidth = 200, kHeight = 200;

// A picture of four colours, half see-through, so that blending shows.
TexturePtr Picture(Color32 a, Color32 b) {
    std::vector<Color32> px(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) px[y * 16 + x] = (x / 4 + y / 4) % 2 ? a : b;
    return std::make_shared<Texture>(16, 16, px);
}

// A software target (of a window's pixel format, or the screenshots') drawn
// frame after frame by one renderer.
class KeptTarget {
  public:
    explicit KeptTarget(Uint32 format = SDL_PIXELFORMAT_RGBA32) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        drawer_ = std::make_unique<SdlRenderer>(renderer_, format);
    }
    ~KeptTarget() {
        drawer_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    std::vector<Color32> Draw(const DrawList& list, const Camera& camera) {
        drawer_->Draw(list, camera, kWidth, kHeight);
        SDL_RenderFlush(renderer_);
        std::vector<Color32> px(kWidth * kHeight);
        SDL_ConvertPixels(kWidth, kHeight, surface_->format->format, surface_->pixels, surface_->pitch,
                          SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4);
        return px;
    }
    size_t LayerItems() const { return drawer_->LayerItems(); }
    // The share of the target the last list was drawn into.
    float RedrawnShare() const {
        long area = 0;
        for (const TargetRect& r : drawer_->Redrawn()) area += r.Area();
        return static_cast<float>(area) / (kWidth * kHeight);
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

// Channels more than one level apart, counted over the picture.
int Differing(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        n += std::abs(a[i].r - b[i].r) > 1 || std::abs(a[i].g - b[i].g) > 1 || std::abs(a[i].b - b[i].b) > 1;
    }
    return n;
}

class DrawDamageTest : public testing::SceneTest {
  protected:
    DrawDamageTest() {
        screen.width = kWidth;
        screen.height = kHeight;
        camera.orthographicSize = 1.0f;
    }
    GameObject& Add(const TexturePtr& texture, Vec3 at, int order, Color tint = Color::White()) {
        GameObject& go = *scene().Get(scene().CreateObject());
        go.renderer.emplace();
        go.renderer->sprite = Sprite::Create(texture, Rect{0, 0, 16, 16}, {0.5f, 0.5f}, 32.0f);
        go.renderer->order = order;
        go.renderer->color = tint;
        go.SetPosition(at);
        return go;
    }
    Screen screen;
    Camera camera{screen};
};

// Pictures moving, turning, tinted, hidden, made, destroyed, put over or
// under others, clipped and a trail: each frame drawn on the kept target is
// the picture a fresh target shows, and the later frames draw only a part.
TEST_F(DrawDamageTest, AKeptTargetShowsWhatAFreshOneWould) {
    const TexturePtr red = Picture({230, 40, 40, 255}, {40, 40, 230, 128});
    const TexturePtr green = Picture({40, 200, 60, 200}, {250, 250, 250, 255});
    Add(Picture({90, 90, 90, 255}, {120, 120, 120, 255}), {0, 0, 0}, -10)
        .SetLocalScale({4, 4, 1});  // backdrop
    GameObject& mover = Add(red, {-0.5f, 0.5f, 0}, 1);
    GameObject& spinner = Add(green, {0.5f, 0.5f, 0}, 2);
    GameObject& under = Add(red, {0.0f, -0.5f, 0}, 3, Color(1, 1, 1, 0.6f));
    Add(green, {0.1f, -0.45f, 0}, 4);  // what the one under goes over and under
    GameObject& clipped = Add(green, {-0.6f, -0.6f, 0}, 5);
    clipped.clipRect = ClipRect{true, {-0.8f, -0.8f}, {-0.5f, -0.4f}};
    GameObject& gem = Add(red, {0.6f, -0.6f, 0}, 6);
    gem.trail.emplace();
    gem.trail->startWidth = 0.2f;
    ObjectRef made;

    const std::vector<std::function<void(int)>> steps = {
        [&](int f) {
            mover.SetPosition({-0.5f + 0.01f * f, 0.5f, 0});
        },
        [&](int f) { spinner.SetRotation(7.0f * f); },
        [&](int f) { mover.renderer->color = Color(1, 1, 1, f % 2 ? 0.5f : 1.0f); },
        [&](int f) { spinner.SetActive(f % 3 != 0); },
        [&](int f) {
            if (f % 2) {
                made = Add(green, {-0.2f, 0.0f, 0}, 7).ref();
            } else {
                scene().Destroy(made);
            }
        },
        [&](int f) { under.renderer->order = f % 2 ? 5 : 3; },  // over the other, then under it again
        [&](int f) {
            clipped.clipRect->max = {-0.5f + 0.02f * f, -0.4f};
        },
        [&](int f) {
            gem.trail->points.push_back({{0.6f - 0.05f * f, -0.6f + 0.03f * f, 0}, 0.0f});
        },
    };
    KeptTarget kept;
    kept.Draw(BuildDrawList(scene()), camera);
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        for (const auto& step : steps) step(frame);
        scene().EndFrame();
        const DrawList list = BuildDrawList(scene());
        const std::vector<Color32> drawn = kept.Draw(list, camera);
        EXPECT_LT(kept.RedrawnShare(), 0.6f);
        KeptTarget fresh;
        EXPECT_EQ(Differing(drawn, fresh.Draw(list, camera)), 0);
    }
}

// What stays still at the bottom (a backdrop, a frame) is drawn once into a
// layer that the redrawn rectangles start from; it must follow every change
// to those pictures, on a window's pixel format as on the screenshots'.
TEST_F(DrawDamageTest, TheLayerUnderWhatMovesFollowsItsPictures) {
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        scene().DestroyAll();
        scene().EndFrame();
        GameObject& backdrop = Add(Picture({90, 90, 90, 255}, {120, 160, 120, 255}), {0, 0, 0}, -10);
        backdrop.SetLocalScale({4, 4, 1});
        GameObject& frame = Add(Picture({230, 40, 40, 255}, {40, 40, 230, 128}), {0.3f, 0.3f, 0}, -5,
                                Color(1, 0.8f, 0.6f, 0.9f));
        GameObject& mover = Add(Picture({40, 200, 60, 200}, {250, 250, 250, 255}), {-0.5f, -0.5f, 0}, 1);
        KeptTarget kept(format);
        for (int f = 0; f < 110; ++f) {
            SCOPED_TRACE(f);
            mover.SetPosition({-0.5f + 0.01f * f, -0.5f, 0});
            if (f == 50) frame.SetPosition({0.2f, 0.3f, 0});            // the top of the layer moves
            if (f == 60) backdrop.renderer->color = Color(0.8f, 1, 1);  // its bottom changes
            if (f == 80) frame.SetActive(false);
            scene().EndFrame();
            const DrawList list = BuildDrawList(scene());
            const std::vector<Color32> drawn = kept.Draw(list, camera);
            if (f == 49) {
                EXPECT_EQ(kept.LayerItems(), 2u) << "backdrop and frame";
            } else if (f == 50) {
                EXPECT_EQ(kept.LayerItems(), 1u) << "the frame no longer, until it stays a while";
            } else if (f == 60) {
                EXPECT_EQ(kept.LayerItems(), 0u);
            }
            KeptTarget fresh;
            EXPECT_EQ(Differing(drawn, fresh.Draw(list, camera)), 0);
        }
        EXPECT_EQ(kept.LayerItems(), 1u) << "the backdrop alone, steady again";
    }
}

// Only the boxes of what changed are damaged, in the frame before and the
// next; the same list again damages nothing.
TEST(DrawDamage, OnlyWhatChangedIsDrawnAgain) {
    Scene scene;
    const TexturePtr t = std::make_shared<Texture>(10, 10);
    auto add = [&](Vec3 at) {
        GameObject& go = *scene.Get(scene.CreateObject());
        go.renderer.emplace();
        go.renderer->sprite = Sprite::Create(t, Rect{0, 0, 10, 10}, {0.5f, 0.5f}, 100.0f);
        go.SetPosition(at);
        return &go;
    };
    add({-0.5f, 0.5f, 0});
    GameObject* moving = add({0.5f, -0.5f, 0});
    const PixelProjection project{1.0f, 1.0f, 200, 200};
    DrawDamage damage;
    ASSERT_EQ(damage.Update(BuildDrawList(scene), project).size(), 1u);
    EXPECT_EQ(damage.Update(BuildDrawList(scene), project)[0].Area(), 200 * 200)
        << "the first list: all of it";
    EXPECT_TRUE(damage.Update(BuildDrawList(scene), project).empty());

    moving->SetPosition({0.6f, -0.5f, 0});  // 10 pixels right; a picture 10 pixels wide
    const std::vector<TargetRect> rects = damage.Update(BuildDrawList(scene), project);
    ASSERT_FALSE(rects.empty());
    TargetRect all;
    for (const TargetRect& r : rects) all = all.Union(r);
    EXPECT_EQ(all.Intersection({0, 0, 100, 100}).Area(), 0) << "the still picture is left alone";
    EXPECT_TRUE(all.Overlaps({145, 145, 1, 1}) && all.Overlaps({165, 155, 1, 1})) << "old and new place";
    EXPECT_LE(all.Area(), 40 * 20);
}

}  // namespace
}  // namespace inlay
