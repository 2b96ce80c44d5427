// Whether a frame shows anything new: what lets a host leave an unchanged
// screen alone, first without building the frame's list at all (nothing the
// picture depends on changed), then by comparing the list with the last one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestScene.h"
#include "content/Assets.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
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

    // What a host does after a frame: whether the scene may show something
    // new, then whether its list does. `built` counts the lists built.
    bool Drawn(LastDrawing& last, int width = 540) {
        if (!last.MayHaveChanged(scene(), engine().camera, width, 960)) return false;
        ++built;
        BuildDrawList(scene(), last.Next());
        return last.Changed(engine().camera, width, 960);
    }

    ObjectRef a, b;
    int built = 0;
};

TEST_F(DrawnScene, AStillSceneIsDrawnOnceAndNotEvenBuiltAgain) {
    LastDrawing last;
    EXPECT_TRUE(Drawn(last));
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(Drawn(last));
    EXPECT_EQ(built, 1) << "nothing changed: no list is built";
    EXPECT_TRUE(SameDrawList(BuildDrawList(scene()), last.List()));
    last.Forget();  // an exposed window: drawn again although nothing moved
    EXPECT_TRUE(Drawn(last));

    // Reading the scene, or setting what it already holds, is no change.
    GameObject* go = scene().Get(a);
    go->SetPosition(go->Position());
    go->SetActive(true);
    EXPECT_TRUE(std::as_const(*go).renderer->enabled);
    built = 0;
    EXPECT_FALSE(Drawn(last));
    EXPECT_EQ(built, 0);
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
        {"a scaled parent",
         [&] {
             GameObject* parent = scene().Get(scene().CreateObject());
             scene().Get(a)->SetParent(parent->ref());
             parent->SetLocalScale({2, 2, 1});
         }},
        {"a new tint", [&] { Renderer(b).color.a = 0.99f; }},
        {"another texture", [&] { Renderer(a).sprite = MakeSprite("a2"); }},
        {"new pixels in the same texture", [&] { Renderer(a).sprite->texture->Upload(); }},
        {"a hidden picture", [&] { Renderer(b).enabled = false; }},
        {"an inactive object", [&] { scene().Get(b)->SetActive(false); }},
        {"a destroyed object", [&] { scene().Destroy(b); }},
        {"a clip rectangle",
         [&] {
             scene().Get(a)->clipRect = ClipRect{true, {-0.05f, -0.05f}, {0.05f, 0.05f}};
         }},
        {"an added picture",
         [&] {
             Add(MakeSprite("c"), {2, 0, 0});
         }},
        {"a taller camera", [&] { engine().camera.orthographicSize *= 1.1f; }},
        {"a screen of another size", [] {}, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene().DestroyAll();
        a = Add(MakeSprite("a"), {0, 0, 0});
        b = Add(MakeSprite("b"), {1, 1, 0});
        const float cameraHeight = engine().camera.orthographicSize;
        LastDrawing last;
        ASSERT_TRUE(Drawn(last));
        c.change();
        EXPECT_TRUE(Drawn(last, c.width));
        EXPECT_FALSE(Drawn(last, c.width)) << "seen once";
        engine().camera.orthographicSize = cameraHeight;
    }
}

// A screen at rest changes nothing in the scene, so that a window showing it
// neither builds nor compares a frame: the menu, the settings, the help and
// the level select, once their fades and animations are over.
TEST_F(DrawChangeTest, TheGamesStillScreensChangeNothingInTheScene) {
    struct Screen {
        const char* name;
        std::function<void(GameBeh&)> open;
    };
    const std::vector<Screen> screens = {
        {"menu", [](GameBeh&) {}},
        {"settings", [](GameBeh& game) { game.SettingsButton(); }},
        {"help", [](GameBeh& game) { game.HelpButton(); }},
        {"level select, its next level's pulse held still",
         [](GameBeh& game) {
             GameConfig::openLevel = 12;  // with one level open, Play starts it
             GameConfig::reduceMotion = true;
             game.OnPressPlay();
         }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        scene().DestroyAll();
        GameConfig::ResetToDefaults();
        const content::GameSceneRefs refs = content::BuildGameScene({content::DefaultAssetDir()});
        GameBeh* game = scene().Get<GameBeh>(refs.game);
        ASSERT_NE(game, nullptr);
        host.RunFrames(120);
        screen.open(*game);
        host.RunFrames(600);  // ten seconds: every fade, slide and burst has ended
        const uint64_t before = scene().Changes();
        host.RunFrames(120);
        EXPECT_EQ(scene().Changes(), before);
    }
}

}  // namespace
}  // namespace inlay
