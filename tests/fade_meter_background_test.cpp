// The fade screen's clearing, the generation meter's tenths and the
// background's picture, tint, overlay and coverage of the view.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestScene.h"
#include "game/GameConfig.h"
#include "platform/Engine.h"
#include "ui/BackImageBeh.h"
#include "ui/FadeScreenBeh.h"
#include "ui/GenerateMeterBeh.h"

namespace inlay {
namespace {

// Puts each behaviour on an object in a test scene, calls it directly and reads the outcome back
// from the object's transform and renderer and from the component's own state. The order of calls
// matters: the fade is created before it is lightened, and the meter's mask can be looked up only
// after Create. Frame time set on the host decides how far the fade gets in a frame. The camera's
// orthographicSize is half the view's height, and the expected sizes and positions are worked out
// from it.
constexpr float kEps = 1e-4f;

// The sprite has 100 pixels to a unit, so a 400 pixel picture is 4 units wide at scale 1.
SpritePtr MakeSprite(const std::string& name, float widthPx, float heightPx, Vec2 pivot = {0.5f, 0.5f}) {
    auto texture = std::make_shared<Texture>(static_cast<int>(widthPx), static_cast<int>(heightPx));
    return Sprite::Create(texture, Rect{0, 0, widthPx, heightPx}, pivot, 100.0f, name);
}

using FadeScreenTest = testing::SceneTest;

// Returns the component and hands its object out through `ref`. The object starts off centre at
// (3, 3), so a test can see that CreateFaded moves it to the origin.
FadeScreenBeh* MakeFade(Scene& scene, ObjectRef& ref) {
    ref = scene.CreateObject("Fade");
    GameObject* go = scene.Get(ref);
    go->renderer.emplace();
    go->SetPosition(Vec3(3, 3, 0));
    return go->AddComponent<FadeScreenBeh>();
}

TEST_F(FadeScreenTest, CoversTheViewOpaqueUntilLighteningStarts) {
    engine().camera.orthographicSize = 6.0f;  // aspect 540 / 960 = 0.5625
    ObjectRef ref;
    FadeScreenBeh* fade = MakeFade(scene(), ref);
    // The alpha of 0.5 is there to be overridden: the cover must take the red, green and blue but
    // start fully opaque.
    fade->color = Color(0.2f, 0.3f, 0.4f, 0.5f);
    fade->CreateFaded();
    GameObject* go = scene().Get(ref);
    EXPECT_EQ(go->Position(), Vec3(0, 0, 0));
    // With these numbers the cover is 6 * 0.5625 * 20 + 1 = 68.5 wide and 6 * 20 + 1 = 121 tall.
    EXPECT_NEAR(go->LocalScale().x, 6.0f * 0.5625f * 20.0f + 1.0f, kEps);
    EXPECT_NEAR(go->LocalScale().y, 6.0f * 20.0f + 1.0f, kEps);
    EXPECT_EQ(go->LocalScale().z, 1.0f);
    EXPECT_EQ(go->renderer->color, Color(0.2f, 0.3f, 0.4f, 1.0f));

    // Ten frames of half a second are five times as long as the clearing takes, so a fade that
    // started by itself would show here.
    host.SetFrameTime(0.5f);
    host.RunFrames(10);
    EXPECT_EQ(fade->GetState(), FadeScreenState::NotActive);
    EXPECT_EQ(go->renderer->color.a, 1.0f);
}

TEST_F(FadeScreenTest, ClearsOverOneSecondThenReportsDone) {
    ObjectRef ref;
    FadeScreenBeh* fade = MakeFade(scene(), ref);
    fade->CreateFaded();
    host.SetFrameTime(0.1f);
    host.RunFrames(3);  // time does not run before the clearing starts
    fade->StartLightening();
    host.SetFrameTime(0.25f);
    const Color* cover = &scene().Get(ref)->renderer->color;
    // Alpha is 1 minus the seconds since the start. Steps of 0.25 are exact in binary, so the
    // fourth frame lands on 1 s precisely and the fade ends only on the fifth, at 1.25 s.
    for (float alpha : {0.75f, 0.5f, 0.25f, 0.0f}) {
        host.RunFrame();
        EXPECT_FLOAT_EQ(cover->a, alpha);
        EXPECT_EQ(fade->GetState(), FadeScreenState::Lighting);  // still so at exactly 1 s
    }
    EXPECT_EQ(cover->r, 0.0f);
    host.RunFrame();
    EXPECT_EQ(fade->GetState(), FadeScreenState::Done);
    EXPECT_EQ(cover->a, 0.0f);
    host.RunFrames(2);
    EXPECT_EQ(fade->GetState(), FadeScreenState::Done);
    // The clock stopped when the fade was done; had the last two frames counted, it would read
    // 1.75.
    EXPECT_FLOAT_EQ(fade->time, 1.25f);
}

class GenerateMeterTest : public testing::SceneTest {
  protected:
    // Bar and mask are given as prefabs; the meter makes its own copies of them in Create, and
    // those are what `meter->fullBar` and `meter->mask` refer to.
    GenerateMeterTest() {
        auto part = [](const char* name) {
            return MakePrefab(name, [](GameObject& go) { go.renderer.emplace(); });
        };
        ref = scene().CreateObject("Meter");
        meter = scene().Get(ref)->AddComponent<GenerateMeterBeh>();
        meter->fullBarBase = part("Bar");
        meter->maskBase = part("Mask");
    }
    // Looked up afresh on each call, because another Create replaces the mask and a kept pointer
    // would go stale.
    GameObject* Mask() { return scene().Get(meter->mask); }

    ObjectRef ref;
    GenerateMeterBeh* meter = nullptr;
};

TEST_F(GenerateMeterTest, CreateSitsBelowTheCentreWithAnEmptyBar) {
    engine().camera.orthographicSize = 6.2f;
    meter->Create();
    // Progress is moved off zero so that the second Create has something to reset.
    meter->SetProgress(0.7f);
    meter->Create();
    const Vec3 pos(0.0f, 1.0f - 3.1f, 0.0f);
    EXPECT_NEAR(scene().Get(ref)->Position().y, pos.y, kEps);
    EXPECT_EQ(meter->GetProgress(), 0.0f);
    EXPECT_NEAR(scene().Get(meter->fullBar)->Position().y, pos.y, kEps);
    EXPECT_NEAR(Mask()->Position().x, 0.0f, kEps);
    EXPECT_NEAR(Mask()->LocalScale().x, 10.0f, kEps);
    // The three are the meter, its bar and its mask; parts left over from the first Create would
    // make it five.
    EXPECT_EQ(scene().LiveObjectCount(), 3u);  // a second Create replaced the parts

    // The references are copied first because the component goes away with its object and cannot
    // be asked for them afterwards.
    const ObjectRef bar = meter->fullBar, mask = meter->mask;
    scene().Destroy(ref);
    EXPECT_FALSE(scene().IsAlive(bar));
    EXPECT_FALSE(scene().IsAlive(mask));
}

TEST_F(GenerateMeterTest, ShowsProgressInTenths) {
    meter->Create();
    const float meterX = scene().Get(ref)->Position().x;
    struct Case {
        float progress;
        float clamped;
        float shown;
    };
    // Progress is clamped to 0..1 and kept unrounded; only the shown value goes to the nearest
    // tenth. Halfway values show the lower tenth: 0.95 gives 0.9 and 0.05 gives 0, while 0.96
    // gives 1.
    for (const Case& c : {Case{0.96f, 0.96f, 1.0f}, Case{0.95f, 0.95f, 0.9f}, Case{0.349f, 0.349f, 0.3f},
                          Case{-0.2f, 0.0f, 0.0f}, Case{1.5f, 1.0f, 1.0f}, Case{0.05f, 0.05f, 0.0f},
                          // the start-up steps: 1 - 6/10 and 1 - 2/10 still show 0.4 and 0.8
                          Case{1.0f - 6.0f / 10.0f, 0.4f, 0.4f}, Case{1.0f - 2.0f / 10.0f, 0.8f, 0.8f}}) {
        meter->SetProgress(c.progress);
        EXPECT_NEAR(meter->GetProgress(), c.clamped, 1e-6f) << c.progress;
        EXPECT_NEAR(meter->ShownProgress(), c.shown, 1e-6f) << c.progress;
        // The mask moves right as it narrows. At 0.4 it sits 0.4 * 4.81 * 0.5 = 0.962 right of the
        // meter and its x scale has dropped from 10 to 6.
        EXPECT_NEAR(Mask()->Position().x, meterX + c.shown * 4.81f * 0.5f, kEps) << c.progress;
        EXPECT_NEAR(Mask()->LocalScale().x, (1.0f - c.shown) * 10.0f, kEps) << c.progress;
        EXPECT_EQ(Mask()->LocalScale().y, 1.0f);
    }
}

// A host that showed the first part of loading itself (the browser page's
// bar) has the meter go on from there: it never shows less than the host did.
TEST_F(GenerateMeterTest, GoesOnFromWhereTheHostsBarStopped) {
    // The starting point belongs to GameConfig, not to the meter, and is set before Create.
    GameConfig::meterStart = 0.6f;
    meter->Create();
    struct Case {
        float progress;
        float shown;
    };
    // Progress is spread over what the host left, 0.6 + 0.4 * progress, then shown in tenths: 0.1
    // gives 0.64 and shows 0.6, 0.3 gives 0.72 and shows 0.7, 0.9 gives 0.96 and shows 1.
    for (const Case& c : {Case{0.0f, 0.6f}, Case{0.1f, 0.6f}, Case{0.3f, 0.7f}, Case{0.5f, 0.8f},
                          Case{0.9f, 1.0f}, Case{1.0f, 1.0f}}) {
        meter->SetProgress(c.progress);
        EXPECT_NEAR(meter->ShownProgress(), c.shown, 1e-6f) << c.progress;
    }
}

class BackImageTest : public testing::SceneTest {
  protected:
    BackImageTest() {
        overlay = scene().CreateObject("Credits");
        ref = scene().CreateObject("Background");
        GameObject* go = scene().Get(ref);
        go->renderer.emplace();
        back = go->AddComponent<BackImageBeh>();
        // Only three pictures are supplied, so a type whose picture lies beyond index 2 takes the
        // error path.
        for (int i = 0; i < 3; ++i) back->images.push_back(MakeSprite("back" + std::to_string(i), 400, 400));
        back->cnvCredits = overlay;
    }
    SpriteRenderer& Renderer() { return *scene().Get(ref)->renderer; }
    std::string Picture() { return Renderer().sprite ? Renderer().sprite->name : "none"; }
    bool OverlayShown() { return scene().Get(overlay)->ActiveSelf(); }

    ObjectRef overlay, ref;
    BackImageBeh* back = nullptr;
};

TEST_F(BackImageTest, PictureTintAndOverlayFollowTheType) {
    const Color grey(0.8f, 0.8f, 0.8f, 1.0f);
    struct Case {
        BackImageType type;
        const char* picture;
        Color tint;
        bool overlay;
    };
    // Title comes again after Teal, which shares its picture, to prove that the grey tint and the
    // overlay return and are not just left from the first time.
    for (const Case& c : {Case{BackImageType::Title, "back0", grey, true},
                          Case{BackImageType::Teal, "back0", Color::White(), false},
                          Case{BackImageType::Title, "back0", grey, true},
                          Case{BackImageType::Wood, "back2", Color::White(), false},
                          Case{BackImageType::Milky, "back1", Color::White(), false}}) {
        back->SetImage(c.type);
        EXPECT_EQ(Picture(), c.picture);
        EXPECT_EQ(Renderer().color, c.tint);
        EXPECT_EQ(back->GetColor(), c.tint);
        EXPECT_EQ(OverlayShown(), c.overlay);
    }
    EXPECT_TRUE(log.All().empty());
}

TEST_F(BackImageTest, MissingPictureKeepsThePreviousOneButHidesTheOverlay) {
    back->SetImage(BackImageType::Title);
    back->SetImage(BackImageType::WinterCampMap);
    EXPECT_EQ(log.ErrorCount("Index of background image is out of range."), 1);
    EXPECT_EQ(Picture(), "back0");
    EXPECT_EQ(Renderer().color, Color(0.8f, 0.8f, 0.8f, 1.0f));
    EXPECT_FALSE(OverlayShown());
    // An empty slot within the range is treated like an index outside it: the same message is
    // logged, bringing the count to 2, and the old picture stays.
    back->images[1] = nullptr;
    back->SetImage(BackImageType::Milky);
    EXPECT_EQ(log.ErrorCount("Index of background image is out of range."), 2);
    EXPECT_EQ(Picture(), "back0");
}

TEST_F(BackImageTest, StopPulsationRestoresTheTint) {
    back->SetImage(BackImageType::Title);
    // The colour is overwritten by hand in place of a running pulsation, alpha included, so the
    // whole tint of the current type has to come back.
    Renderer().color = Color(1, 0, 0, 0.5f);
    back->StopPulsation();
    EXPECT_EQ(Renderer().color, Color(0.8f, 0.8f, 0.8f, 1.0f));
}

// The 4 x 4 picture keeps its shape and fills the view in both directions,
// behind everything, also after the screen turns.
TEST_F(BackImageTest, PictureCoversTheWholeViewBehindEverything) {
    engine().camera.orthographicSize = 5.0f;
    back->SetImage(BackImageType::Teal);
    // One expected scale serves both axes, since the picture may not be stretched. It is the
    // larger of view width / 4 and view height / 4: here 5.625 / 4 = 1.41 against 10 / 4 = 2.5.
    auto check = [&](float expectedScale) {
        GameObject* go = scene().Get(ref);
        EXPECT_NEAR(go->LocalScale().x, expectedScale, kEps);
        EXPECT_NEAR(go->LocalScale().y, expectedScale, kEps);
        EXPECT_NEAR(go->Position().x, 0.0f, kEps);
        EXPECT_NEAR(go->Position().y, 0.0f, kEps);
        EXPECT_EQ(Renderer().layer, SortingLayer::Default);
        EXPECT_EQ(Renderer().order, -1000);
    };
    check(10.0f / 4.0f);  // view 10 tall, 5.625 wide: the height decides
    engine().screen.width = 2000;
    engine().screen.height = 1000;
    // SetImage is not called again; running a frame is enough for the background to fit itself to
    // the new screen size.
    host.RunFrame();
    check(20.0f / 4.0f);  // view 10 tall, 20 wide: the width decides
}

}  // namespace
}  // namespace inlay
