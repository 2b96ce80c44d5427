// House adverts: the banner strip, the full-screen card that takes the taps
// meant for it, the "fail" mode, and the whole gate running over them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestScene.h"
#include "game/AdsGoogleBeh.h"
#include "game/GameConfig.h"
#include "platform/Audio.h"
#include "platform/HouseAds.h"
#include "platform/Preferences.h"

namespace inlay {
namespace {

constexpr int kFps = 60;

// Counts what the game gets to see of input, through both paths.
struct InputProbe : Behaviour {
    int touchesBegan = 0;
    int pointerPresses = 0;
    int backPresses = 0;
    void Update(float) override {
        const Input& in = Engine::Get().input;
        for (const Touch& t : in.Touches()) touchesBegan += t.phase == TouchPhase::Began ? 1 : 0;
        pointerPresses += in.PointerPressedThisFrame() ? 1 : 0;
        backPresses += in.BackPressed() ? 1 : 0;
    }
    int Total() const { return touchesBegan + pointerPresses + backPresses; }
};

class HouseAdsTest : public testing::SceneTest {
  protected:
    void Install(HouseAdsMode mode) {
        auto owned = std::make_unique<HouseAds>(mode);
        auto tex = std::make_shared<Texture>(1, 1);
        owned->SetSprites({Sprite::Create(tex, Rect{0, 0, 640, 100}, {0.5f, 0.5f}, 100.0f, "banner"),
                           Sprite::Create(tex, Rect{0, 0, 540, 960}, {0.5f, 0.5f}, 100.0f, "card")});
        sdk = owned.get();
        engine().SetAds(std::move(owned));
    }

    // A game object with a collider in the middle of the screen, above everything of the game.
    InputProbe* AddProbe() {
        ObjectRef ref = scene().CreateObject("Probe");
        GameObject* go = scene().Get(ref);
        go->renderer.emplace();
        go->renderer->SetLayer("InterLevel");
        go->renderer->order = 30000;
        go->collider.emplace();
        return go->AddComponent<InputProbe>();
    }

    std::unique_ptr<InterstitialAd> LoadedInterstitial() {
        auto ad = sdk->CreateInterstitial("unit");
        ad->onAdLoaded = [this] { ++loadedEvents; };
        ad->onAdClosed = [this] { ++closedEvents; };
        ad->onAdFailedToLoad = [this](const std::string&) { ++failedEvents; };
        ad->Load();
        host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) + 2);
        return ad;
    }

    Vec2 Visible() {
        float s = engine().camera.orthographicSize;
        return {2.0f * s * engine().camera.Aspect(), 2.0f * s};
    }

    // World rectangle of a drawn object: centre and size.
    std::pair<Vec3, Vec2> Bounds(ObjectRef ref) {
        GameObject* go = scene().Get(ref);
        Vec2 px = go->renderer->sprite->WorldSize();
        Vec3 sc = go->LossyScale();
        return {go->Position(), Vec2(px.x * sc.x, px.y * sc.y)};
    }

    HouseAds* sdk = nullptr;
    int loadedEvents = 0, closedEvents = 0, failedEvents = 0;
};

TEST_F(HouseAdsTest, InterstitialFinishesLoadingAfterTheDelayInRealTime) {
    Install(HouseAdsMode::House);
    auto ad = sdk->CreateInterstitial("unit");
    ad->onAdLoaded = [this] { ++loadedEvents; };
    ad->Load();
    host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) - 3);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(loadedEvents, 0);
    host.RunFrames(5);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_FALSE(sdk->CardObject()) << "nothing shows before Show()";
}

// While the card is up, nothing of a tap, a touch or the back key reaches the
// game; the first one after a short guard closes the card, gives the sound
// back and reports closed.
TEST_F(HouseAdsTest, TheCardCoversEverythingTakesTheClosingInputAndGivesTheSoundBack) {
    struct Case {
        const char* what;
        void (*press)(Input&, Vec2);
    };
    const Case cases[] = {
        {"mouse tap",
         [](Input& in, Vec2 p) {
             in.QueueMouseDown(p);
             in.QueueMouseUp(p);
         }},
        {"finger",
         [](Input& in, Vec2 p) {
             in.QueueTouchDown(3, p);
             in.QueueTouchUp(3, p);
         }},
        {"back key", [](Input& in, Vec2) { in.QueueBack(); }},
    };
    Install(HouseAdsMode::House);
    InputProbe* probe = AddProbe();
    Vec2 centre = ScreenPos(Vec3(0.0f, 0.0f, 0.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closedEvents = 0;
        auto ad = LoadedInterstitial();
        ad->Show();
        ASSERT_TRUE(sdk->IsShowingFullScreen());
        ObjectRef card = sdk->CardObject();
        ASSERT_TRUE(card);
        EXPECT_TRUE(engine().audio.IsPaused());
        EXPECT_EQ(scene().Get(card)->renderer->layer, SortingLayer::InterLevel);
        EXPECT_GT(scene().Get(card)->renderer->order, probe->gameObject()->renderer->order);
        auto [pos, size] = Bounds(card);
        EXPECT_GE(size.x + 1e-3f, Visible().x);
        EXPECT_GE(size.y + 1e-3f, Visible().y);
        EXPECT_EQ(scene().OverlapPoint(Vec2(0.0f, 0.0f)), card);
        EXPECT_EQ(scene().OverlapPoint(Visible() * 0.49f), card);

        const int seen = probe->Total();
        c.press(engine().input, centre);  // too soon after it appeared: swallowed, stays up
        host.RunFrames(2);
        EXPECT_TRUE(sdk->IsShowingFullScreen());
        host.RunFrames(static_cast<int>(HouseAds::kCloseGuard * kFps));
        c.press(engine().input, centre);
        host.RunFrame();
        EXPECT_EQ(closedEvents, 1);
        EXPECT_FALSE(sdk->IsShowingFullScreen());
        EXPECT_FALSE(scene().IsAlive(card));
        EXPECT_FALSE(engine().audio.IsPaused());
        host.RunFrames(3);
        EXPECT_EQ(probe->Total(), seen) << "the game saw input meant for the card";

        c.press(engine().input, centre);  // with the card gone, input reaches the game again
        host.RunFrames(2);
        EXPECT_GT(probe->Total(), seen);
        EXPECT_EQ(closedEvents, 1);
    }
}

TEST_F(HouseAdsTest, DroppingAShowingCardTakesItDownAndKeepsAnEarlierPause) {
    Install(HouseAdsMode::House);
    engine().audio.SetPaused(true);  // paused before the advert, e.g. focus lost
    auto ad = LoadedInterstitial();
    ad->Show();
    ObjectRef card = sdk->CardObject();
    ad->Destroy();
    EXPECT_FALSE(scene().IsAlive(card));
    EXPECT_FALSE(sdk->IsShowingFullScreen());
    EXPECT_TRUE(engine().audio.IsPaused());

    engine().audio.SetPaused(false);
    auto second = LoadedInterstitial();
    second->Show();
    card = sdk->CardObject();
    second.reset();  // the game lets go of the object without Destroy
    EXPECT_FALSE(scene().IsAlive(card));
    EXPECT_FALSE(engine().audio.IsPaused());
    EXPECT_EQ(closedEvents, 0);
}

TEST_F(HouseAdsTest, BannerRunsAlongTheBottomEdgeAtItsOwnShapeOnAMatchingStripAndFollowsTheCamera) {
    Install(HouseAdsMode::House);
    auto banner = sdk->CreateBanner("unit", AdSize::ForScreen(engine().screen), AdPosition::Bottom);
    banner->Load();
    host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) - 3);
    EXPECT_FALSE(sdk->BannerObject());
    host.RunFrames(5);
    ObjectRef picture = sdk->BannerObject();
    ASSERT_TRUE(picture);
    EXPECT_EQ(scene().Get(picture)->renderer->layer, SortingLayer::InterLevel);
    EXPECT_EQ(scene().Get(picture)->collider, std::nullopt) << "the banner never blocks a tile under it";
    ASSERT_EQ(scene().Get(picture)->Children().size(), 1u);
    const ObjectRef strip = scene().Get(picture)->Children()[0];
    EXPECT_LT(scene().Get(strip)->renderer->order, scene().Get(picture)->renderer->order) << "behind it";

    struct Case {
        int width, height;
        float ratio, orthoSize;
    };
    // A desktop window, a tall phone of 360 CSS pixels at three pixels each, a tablet.
    for (const Case& c :
         {Case{540, 960, 1.0f, 5.6f}, Case{1080, 2400, 3.0f, 6.7f}, Case{768, 1024, 1.0f, 6.7f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine().screen.width = c.width;
        engine().screen.height = c.height;
        engine().screen.pixelRatio = c.ratio;
        engine().camera.orthographicSize = c.orthoSize;
        host.RunFrame();
        const float unitsPerCss = Visible().y / static_cast<float>(c.height) * c.ratio;
        const float stripHeight = static_cast<float>(AdSize::ForScreen(engine().screen).height) * unitsPerCss;
        EXPECT_GE(stripHeight, 60.0f * unitsPerCss - 1e-4f) << "tall enough for a finger";
        auto [stripPos, stripDrawn] = Bounds(strip);
        EXPECT_NEAR(stripPos.y - stripDrawn.y * 0.5f, -c.orthoSize, 1e-3f) << "bottom edge";
        EXPECT_NEAR(stripDrawn.x, Visible().x, 1e-3f) << "full width";
        EXPECT_NEAR(stripDrawn.y, stripHeight, 1e-3f);
        auto [pos, drawn] = Bounds(picture);
        EXPECT_NEAR(pos.x, 0.0f, 1e-4f);
        EXPECT_NEAR(pos.y, stripPos.y, 1e-4f);
        EXPECT_NEAR(drawn.x / drawn.y, 6.4f, 1e-3f) << "its own shape";
        EXPECT_LE(drawn.x, Visible().x + 1e-3f);
        EXPECT_LE(drawn.y, stripHeight + 1e-3f);
        EXPECT_TRUE(std::fabs(drawn.x - Visible().x) < 1e-3f || std::fabs(drawn.y - stripHeight) < 1e-3f)
            << "as large as the strip holds";
    }
    banner->Destroy();
    EXPECT_FALSE(scene().IsAlive(picture));
    EXPECT_FALSE(scene().IsAlive(strip));
}

// Content chooses the pictures (by the game's language): a banner on screen
// takes a new choice in the next frame, on the same strip, and a card takes
// the choice of the moment it goes up.
TEST_F(HouseAdsTest, TheBannerOnScreenAndTheNextCardFollowTheChoiceOfPictures) {
    Install(HouseAdsMode::House);
    auto tex = std::make_shared<Texture>(1, 1);
    auto picture = [&](const char* name, float w, float h) {
        return Sprite::Create(tex, Rect{0, 0, w, h}, {0.5f, 0.5f}, 100.0f, name);
    };
    const HouseAdSprites first{picture("banner_a", 640, 100), picture("card_a", 540, 960)};
    const HouseAdSprites second{picture("banner_b", 400, 100), picture("card_b", 540, 960)};
    bool chooseSecond = false;
    sdk->SetSprites([&] { return chooseSecond ? second : first; });

    auto banner = sdk->CreateBanner("unit", AdSize::ForScreen(engine().screen), AdPosition::Bottom);
    banner->Load();
    host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) + 2);
    ASSERT_TRUE(sdk->BannerObject());
    EXPECT_EQ(scene().Get(sdk->BannerObject())->renderer->sprite, first.banner);

    chooseSecond = true;
    host.RunFrame();
    const ObjectRef shown = sdk->BannerObject();
    ASSERT_TRUE(shown);
    EXPECT_EQ(scene().Get(shown)->renderer->sprite, second.banner);
    ASSERT_EQ(scene().Get(shown)->Children().size(), 1u) << "one strip behind it";
    auto [pos, drawn] = Bounds(shown);
    EXPECT_NEAR(drawn.x / drawn.y, 4.0f, 1e-3f) << "placed at the new picture's own shape";

    auto card = LoadedInterstitial();
    card->Show();
    host.RunFrame();
    ASSERT_TRUE(sdk->CardObject());
    EXPECT_EQ(scene().Get(sdk->CardObject())->renderer->sprite, second.card);
}

TEST_F(HouseAdsTest, FailModeReportsEveryLoadFailedAfterTheDelayAndDrawsNothing) {
    Install(HouseAdsMode::Fail);
    std::string bannerMessage;
    auto banner = sdk->CreateBanner("unit", AdSize::AdaptiveFullWidth(540), AdPosition::Bottom);
    banner->onAdFailedToLoad = [&](const std::string& m) { bannerMessage = m; };
    banner->Load();
    auto ad = sdk->CreateInterstitial("unit");
    ad->onAdFailedToLoad = [this](const std::string&) { ++failedEvents; };
    ad->onAdLoaded = [this] { ++loadedEvents; };
    ad->Load();
    host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) - 3);
    EXPECT_EQ(failedEvents, 0);
    EXPECT_TRUE(bannerMessage.empty());
    host.RunFrames(5);
    EXPECT_EQ(failedEvents, 1);
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_EQ(bannerMessage, HouseAds::kFailMessage);
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    EXPECT_FALSE(sdk->IsShowingFullScreen());
    EXPECT_FALSE(sdk->BannerObject());
    EXPECT_FALSE(sdk->CardObject());
}

// The whole way: the fifth game's interstitial loads during the level, shows
// at its end with the gate shut, and a tap lets the flow go on.
TEST_F(HouseAdsTest, TheGateOverHouseAdvertsShowsTheCardAndOpensAfterTheTap) {
    Install(HouseAdsMode::House);
    auto* ads = scene().Get(scene().CreateObject("Ads"))->AddComponent<AdsGoogleBeh>();
    engine().Prefs().SetInt(PrefKeys::kGames, 4);
    ads->Init();
    ads->PrepareVideo();
    EXPECT_TRUE(ads->ShowVideoProcess()) << "still loading: the flow goes on";
    ads->PrepareVideo();  // the counter is still at five or more: a new one is requested
    host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) + 2);
    ASSERT_EQ(ads->GetState(), AdsState::ReadyToShow);
    EXPECT_TRUE(sdk->BannerObject());

    EXPECT_FALSE(ads->ShowVideoProcess());
    EXPECT_TRUE(sdk->CardObject());
    int shut = 0;
    while (!ads->ShowVideoProcess() && shut < 10 * kFps) {
        if (shut == kFps) Tap(Vec3(1.0f, -2.0f, 0.0f));
        host.RunFrame();
        ++shut;
    }
    EXPECT_GT(shut, kFps);
    EXPECT_LE(shut, kFps + 3);
    EXPECT_FALSE(sdk->CardObject());
    EXPECT_EQ(GameConfig::gamesPlayed, 0);
    EXPECT_EQ(engine().Prefs().GetInt(PrefKeys::kGames, -1), 0);
}

}  // namespace
}  // namespace inlay
