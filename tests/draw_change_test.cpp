// Whether a frame shows anything new: the draw-list comparison a host uses to
// leave an unchanged screen alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestScene.h"
#include "platform/DrawChange.h"
#include "platform/DrawList.h"

namespace inlay {
namespace {

SpritePtr MakeSprite(const std::string& name) {
    auto texture = std::make_shared<Texture>(32, 32);
    return Sprite::Create(texture, Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 100.0f, name);
}

using DrawChangeTest = testing::SceneTest;

// Two pictures, one of them tinted, on the scene the host draws.
class DrawnScene : public DrawChangeTest {
  protected:
    DrawnScene() {
        a = Add(MakeSprite("a"), {0, 0, 0});
        b = Add(MakeSprite("b"), {1, 1, 0});
        scene().Get(b)->renderer->color = Color(1.0f, 0.5f, 0.5f, 1.0f);
    }
    ObjectRef Add(SpritePtr sprite, Vec3 at) {
        ObjectRef ref = scene().CreateObject();
        GameObject* go = scene().Get(ref);
        go->renderer.emplace();
        go->renderer->sprite = std::move(sprite);
        go->SetPosition(at);
        return ref;
    }
    SpriteRenderer& Renderer(ObjectRef ref) { return *scene().Get(ref)->renderer; }

    ObjectRef a, b;
};

TEST_F(DrawnScene, AStillSceneIsDrawnOnce) {
    LastDrawing last;
    EXPECT_TRUE(last.Changed(BuildDrawList(scene()), 540, 960));
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(last.Changed(BuildDrawList(scene()), 540, 960));
    EXPECT_TRUE(SameDrawList(BuildDrawList(scene()), last.List()));
    last.Forget();  // an exposed window: drawn again although nothing moved
    EXPECT_TRUE(last.Changed(BuildDrawList(scene()), 540, 960));
}

// Everything that changes the picture makes the frame new; one case at a time
// from the same still scene.
TEST_F(DrawnScene, AnyChangeToThePictureIsSeen) {
    struct Case {
        const char* what;
        std::function<void()> change;
        int width = 540;
    };
    const std::vector<Case> cases = {
        {"a moved picture",
         [&] {
             scene().Get(a)->SetPosition({0.001f, 0, 0});
         }},
        {"a turned picture", [&] { scene().Get(a)->SetRotation(5.0f); }},
        {"a new tint", [&] { Renderer(b).color.a = 0.99f; }},
        {"another texture", [&] { Renderer(a).sprite = MakeSprite("a2"); }},
        {"new pixels in the same texture", [&] { Renderer(a).sprite->texture->Upload(); }},
        {"a hidden picture", [&] { Renderer(b).enabled = false; }},
        {"an added picture",
         [&] {
             Add(MakeSprite("c"), {2, 0, 0});
         }},
        {"a screen of another size", [] {}, 600},
    };
    for (const Case& c : cases) {
        LastDrawing last;
        ASSERT_TRUE(last.Changed(BuildDrawList(scene()), 540, 960));
        const Vec3 aAt = scene().Get(a)->Position();
        const SpriteRenderer aWas = Renderer(a), bWas = Renderer(b);
        c.change();
        EXPECT_TRUE(last.Changed(BuildDrawList(scene()), c.width, 960)) << c.what;
        EXPECT_FALSE(last.Changed(BuildDrawList(scene()), c.width, 960)) << c.what << ", seen once";
        scene().Get(a)->SetPosition(aAt);
        scene().Get(a)->SetRotation(0.0f);
        Renderer(a) = aWas;
        Renderer(b) = bWas;
    }
}

}  // namespace
}  // namespace inlay
