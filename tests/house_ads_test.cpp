// House adverts: the banner strip and its control, the full-screen card that
// takes the taps meant for it, the "fail" mode, the whole gate running over
// them, and what the game's own adverts offer the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlayTestScene.h"
#include "TestScene.h"
#include "content/HouseAdverts.h"
#include "game/AdsGoogleBeh.h"
#include "game/GameConfig.h"
#include "platform/Audio.h"
#include "platform/HouseAds.h"
#include "platform/PhoneManners.h"
#include "platform/Preferences.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

// Runs the house adverts inside a live scene and watches both what they draw and what the game
// notices. The fixture hands a HouseAds to the engine and keeps a plain pointer to it; tests
// create banners and interstitials through that pointer, load them, and step frames past the load
// delay before looking at events and scene objects. A probe component counts the input that gets
// through, so a card that takes a tap leaves its total unchanged. The last test puts the game's
// own advert component on top and polls its gate as the level flow would. Delays are given in
// seconds and become frame counts through this constant.
constexpr int kFps = 60;

// Counts what the game gets to see of input, through both paths.
struct InputProbe : Behaviour {
    int touchesBegan = 0;
    int pointerPresses = 0;
    int backPresses = 0;
    void Update(float) override {
        const Input& in = Engine::Get().input;
        // Only the Began phase counts, so a finger held over several frames adds one.
        for (const Touch& t : in.Touches()) touchesBegan += t.phase == TouchPhase::Began ? 1 : 0;
        pointerPresses += in.PointerPressedThisFrame() ? 1 : 0;
        backPresses += in.BackPressed() ? 1 : 0;
    }
    // Tests ask only whether this sum stayed equal or grew, so a press that shows up on more than
    // one path does no harm.
    int Total() const { return touchesBegan + pointerPresses + backPresses; }
};

class HouseAdsTest : public testing::SceneTest {
  protected:
    void Install(HouseAdsMode mode) {
        auto owned = std::make_unique<HouseAds>(mode);
        auto tex = std::make_shared<Texture>(1, 1);
        owned->SetChoice(
            HouseAd{.banner = Sprite::Create(tex, Rect{0, 0, 640, 100}, {0.5f, 0.5f}, 100.0f, "banner"),
                    .card = Sprite::Create(tex, Rect{0, 0, 540, 960}, {0.5f, 0.5f}, 100.0f, "card")});
        sdk = owned.get();
        engine().SetAds(std::move(owned));
    }

    // A game object with a collider in the middle of the screen, above everything of the game.
    InputProbe* AddProbe() {
        ObjectRef ref = scene().CreateObject("Probe");
        GameObject* go = scene().Get(ref);
        go->renderer.emplace();
        go->renderer->SetLayer("InterLevel");
        // A high order in the same layer the card uses, so the card has to go above even this to
        // cover the game.
        go->renderer->order = 30000;
        // With a collider the probe competes for the point under a tap, and the card must win that
        // lookup.
        go->collider.emplace();
        return go->AddComponent<InputProbe>();
    }

    std::unique_ptr<InterstitialAd> LoadedInterstitial() {
        auto ad = sdk->CreateInterstitial("unit");
        // The handlers are set before Load so that no event can be missed. They write to the
        // fixture's counters, and the two frames beyond the delay leave room for rounding.
        ad->onAdLoaded = [this] { ++loadedEvents; };
        ad->onAdClosed = [this] { ++closedEvents; };
        ad->onAdFailedToLoad = [this](const std::string&) { ++failedEvents; };
        ad->Load();
        host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) + 2);
        return ad;
    }

    Vec2 Visible() {
        // The size is half the height: 5.6 on a 540 x 960 screen gives a view 11.2 high and 6.3
        // wide.
        float s = engine().camera.orthographicSize;
        return {2.0f * s * engine().camera.Aspect(), 2.0f * s};
    }

    // World rectangle of a drawn object: centre and size.
    std::pair<Vec3, Vec2> Bounds(ObjectRef ref) {
        GameObject* go = scene().Get(ref);
        // The sprite's size at scale one, multiplied below by the object's full scale. The
        // position is the centre only for a sprite with its pivot in the middle, like those made
        // in Install.
        Vec2 px = go->renderer->sprite->WorldSize();
        Vec3 sc = go->LossyScale();
        return {go->Position(), Vec2(px.x * sc.x, px.y * sc.y)};
    }

    // Not owned; valid while the engine keeps the adverts given to it in Install.
    HouseAds* sdk = nullptr;
    int loadedEvents = 0, closedEvents = 0, failedEvents = 0;
};

TEST_F(HouseAdsTest, InterstitialFinishesLoadingAfterTheDelayInRealTime) {
    Install(HouseAdsMode::House);
    auto ad = sdk->CreateInterstitial("unit");
    ad->onAdLoaded = [this] { ++loadedEvents; };
    ad->Load();
    // Stops three frames short of the delay; the five frames after it end two past. The moment of
    // loading is thus bracketed without depending on an exact frame.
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
    // One installation serves all the cases, so each later case also shows that the card before it
    // left nothing behind.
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
        // Half the visible size is the corner of the view, so 0.49 of it is a point just inside
        // that corner.
        EXPECT_EQ(scene().OverlapPoint(Visible() * 0.49f), card);

        // Taken while the card is up; both the swallowed press and the closing one must leave it
        // unchanged.
        const int seen = probe->Total();
        c.press(engine().input, centre);  // too soon after it appeared: swallowed, stays up
        host.RunFrames(2);
        EXPECT_TRUE(sdk->IsShowingFullScreen());
        // Counted from after the first two frames, so the guard time has surely run out by the
        // next press.
        host.RunFrames(static_cast<int>(HouseAds::kCloseGuard * kFps));
        c.press(engine().input, centre);
        host.RunFrame();
        EXPECT_EQ(closedEvents, 1);
        EXPECT_FALSE(sdk->IsShowingFullScreen());
        EXPECT_FALSE(scene().IsAlive(card));
        EXPECT_FALSE(engine().audio.IsPaused());
        // Extra frames catch input that would arrive late, such as the release that belongs to the
        // closing tap.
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
    // The pause was there before the card, so taking the card down must not lift it. In the second
    // half the sound runs before Show, so there it must be running again afterwards.
    EXPECT_TRUE(engine().audio.IsPaused());

    engine().audio.SetPaused(false);
    auto second = LoadedInterstitial();
    second->Show();
    card = sdk->CardObject();
    second.reset();  // the game lets go of the object without Destroy
    EXPECT_FALSE(scene().IsAlive(card));
    EXPECT_FALSE(engine().audio.IsPaused());
    // Dropping the advert, by Destroy or by letting go of the object, is not a close by the player
    // and reports none.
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
        // World units per screen pixel, times the screen pixels in a CSS pixel. At 1080 x 2400
        // with ratio 3 and size 6.7 this is 13.4 / 2400 * 3 = 0.01675, so 60 CSS pixels are about
        // 1.005 units.
        const float unitsPerCss = Visible().y / static_cast<float>(c.height) * c.ratio;
        const float stripHeight = static_cast<float>(AdSize::ForScreen(engine().screen).height) * unitsPerCss;
        EXPECT_GE(stripHeight, 60.0f * unitsPerCss - 1e-4f) << "tall enough for a finger";
        auto [stripPos, stripDrawn] = Bounds(strip);
        // The position is the strip's centre, so half its height is taken off to reach the lower
        // edge, which must lie at minus the camera size.
        EXPECT_NEAR(stripPos.y - stripDrawn.y * 0.5f, -c.orthoSize, 1e-3f) << "bottom edge";
        EXPECT_NEAR(stripDrawn.x, Visible().x, 1e-3f) << "full width";
        EXPECT_NEAR(stripDrawn.y, stripHeight, 1e-3f);
        auto [pos, drawn] = Bounds(picture);
        EXPECT_NEAR(pos.x, 0.0f, 1e-4f);
        EXPECT_NEAR(pos.y, stripPos.y, 1e-4f);
        EXPECT_NEAR(drawn.x / drawn.y, 6.4f, 1e-3f) << "its own shape";
        EXPECT_LE(drawn.x, Visible().x + 1e-3f);
        EXPECT_LE(drawn.y, stripHeight + 1e-3f);
        // A picture that keeps its shape is as large as possible when it touches either the full
        // width or the full strip height.
        EXPECT_TRUE(std::fabs(drawn.x - Visible().x) < 1e-3f || std::fabs(drawn.y - stripHeight) < 1e-3f)
            << "as large as the strip holds";
    }
    banner->Destroy();
    EXPECT_FALSE(scene().IsAlive(picture));
    // The strip is a child of the picture, so it must go with it.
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
    const HouseAd first{.banner = picture("banner_a", 640, 100), .card = picture("card_a", 540, 960)};
    const HouseAd second{.banner = picture("banner_b", 400, 100), .card = picture("card_b", 540, 960)};
    bool chooseSecond = false;
    sdk->SetChoice([&] { return chooseSecond ? second : first; });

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

// What content adds to a banner goes up with it; a tap that begins on its
// control (mouse or finger) is answered after the frame and reaches nothing
// of the game, while the rest of the banner lets taps through. A new look puts
// the banner up again, with what content adds to it then.
TEST_F(HouseAdsTest, ATapOnTheBannersControlIsTheBannersAlone) {
    Install(HouseAdsMode::House);
    InputProbe* probe = AddProbe();
    scene().Get(probe->ref())->collider->size = {100.0f, 100.0f};  // the whole screen and more
    auto tex = std::make_shared<Texture>(1, 1);
    const SpritePtr button = Sprite::Create(tex, Rect{0, 0, 100, 50}, {0.5f, 0.5f}, 100.0f, "button");
    const SpritePtr picture = Sprite::Create(tex, Rect{0, 0, 400, 100}, {0.5f, 0.5f}, 100.0f, "banner");
    int answers = 0, dressed = 0;
    std::string look = "first";
    sdk->SetChoice([&] {
        HouseAd ad{.banner = picture, .look = look};
        ad.dressBanner = [&](Scene& s, ObjectRef banner) {
            ++dressed;
            ObjectRef control = s.CreateObject("Control");
            GameObject* go = s.Get(control);
            go->renderer.emplace();
            go->renderer->sprite = button;
            go->SetPosition({1.2f, 0.0f, 0.0f});
            go->SetParent(banner, true);
            return control;
        };
        ad.onBannerTap = [&] { ++answers; };
        return ad;
    });
    auto banner = sdk->CreateBanner("unit", AdSize::ForScreen(engine().screen), AdPosition::Bottom);
    banner->Load();
    host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) + 2);
    const ObjectRef control = sdk->BannerControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(dressed, 1);
    auto [at, size] = Bounds(control);
    auto [bannerAt, bannerSize] = Bounds(sdk->BannerObject());
    EXPECT_NEAR(at.x - bannerAt.x, 1.2f * bannerSize.x / 4.0f, 1e-3f) << "placed in the banner's units";

    struct Case {
        const char* what;
        Vec3 where;
        bool finger;
        bool answered;
    };
    const Case cases[] = {
        {"mouse on the control", at, false, true},
        {"finger near its corner", at + Vec3(size.x * 0.45f, -size.y * 0.45f, 0.0f), true, true},
        {"finger just beside it", at + Vec3(size.x * 0.55f, 0.0f, 0.0f), true, false},
        {"mouse on the banner's left end", bannerAt - Vec3(bannerSize.x * 0.4f, 0.0f, 0.0f), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = answers, seen = probe->touchesBegan;
        if (c.finger) {
            engine().input.QueueTouchDown(2, ScreenPos(c.where));
            engine().input.QueueTouchUp(2, ScreenPos(c.where));
        } else {
            Tap(c.where);
        }
        host.RunFrames(2);
        EXPECT_EQ(answers, before + (c.answered ? 1 : 0));
        EXPECT_EQ(probe->touchesBegan, seen + (c.answered ? 0 : 1));
    }
    EXPECT_EQ(dressed, 1) << "the same look stays up";
    look = "second";
    host.RunFrame();
    EXPECT_EQ(dressed, 2);
    EXPECT_FALSE(scene().IsAlive(control));
    EXPECT_TRUE(sdk->BannerControl());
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
    // Still three frames before the delay ends: a failure must take as long to arrive as a
    // successful load would.
    host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) - 3);
    EXPECT_EQ(failedEvents, 0);
    EXPECT_TRUE(bannerMessage.empty());
    host.RunFrames(5);
    EXPECT_EQ(failedEvents, 1);
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_EQ(bannerMessage, HouseAds::kFailMessage);
    EXPECT_FALSE(ad->IsLoaded());
    // After a failed load, Show must do nothing: no card appears and full-screen mode is not
    // entered.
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
    // Four games are already stored before Init, so the coming one is the fifth, which is due an
    // interstitial.
    engine().Prefs().SetInt(PrefKeys::kGames, 4);
    ads->Init();
    ads->PrepareVideo();
    EXPECT_TRUE(ads->ShowVideoProcess()) << "still loading: the flow goes on";
    ads->PrepareVideo();  // the counter is still at five or more: a new one is requested
    host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) + 2);
    ASSERT_EQ(ads->GetState(), AdsState::ReadyToShow);
    EXPECT_TRUE(sdk->BannerObject());

    // False means the gate is shut. This call, with the advert ready, is the one that puts the
    // card up.
    EXPECT_FALSE(ads->ShowVideoProcess());
    EXPECT_TRUE(sdk->CardObject());
    int shut = 0;
    // Asks the gate once per frame until it opens. The limit of ten seconds ends the loop if it
    // never does.
    while (!ads->ShowVideoProcess() && shut < 10 * kFps) {
        // The tap comes after 60 frames and away from the centre, since any point on the card will
        // do. Its frame brings the count to 61, so a total of 61 to 63 means the tap opened the
        // gate, and not time alone.
        if (shut == kFps) Tap(Vec3(1.0f, -2.0f, 0.0f));
        host.RunFrame();
        ++shut;
    }
    EXPECT_GT(shut, kFps);
    EXPECT_LE(shut, kFps + 3);
    EXPECT_FALSE(sdk->CardObject());
    // Once the advert has been shown the count of games starts over, both in memory and in the
    // stored preferences.
    EXPECT_EQ(GameConfig::gamesPlayed, 0);
    EXPECT_EQ(engine().Prefs().GetInt(PrefKeys::kGames, -1), 0);
}

// ----- What the game's own adverts offer: the house adverts in the game's scene. -----

// A browser that offers to install the game until it is asked once.
struct InstallingBrowser : PhoneManners {
    bool offered = true;
    int asked = 0;
    bool CanInstall() const override { return offered; }
    void Install() override {
        ++asked;
        offered = false;
    }
};

class HouseAdvertsTest : public testing::PlayTest {
  protected:
    HouseAdvertsTest() {
        auto owned = std::make_unique<HouseAds>(HouseAdsMode::House);
        house = owned.get();
        engine().SetAds(std::move(owned));
        engine().Prefs().SetInt(PrefKeys::kBestScore, 1234);
    }
    // With the art pack, whose pictures tell the languages apart.
    void StartGame() {
        BuildWithPack();
        host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) + 2);
        ASSERT_TRUE(house->BannerObject());
    }
    std::string Shown(ObjectRef picture) { return scene().Get(picture)->renderer->sprite->name; }
    // Every text written over a picture, in the order they went up.
    std::vector<std::string> Texts(ObjectRef picture) {
        std::vector<std::string> out;
        for (ObjectRef child : scene().Get(picture)->Children()) {
            if (auto* t = scene().Get<Text2DBeh>(child)) out.push_back(t->GetShownText());
        }
        return out;
    }
    void TapOn(ObjectRef ref) { Tap(scene().Get(ref)->Position()); }

    HouseAds* house = nullptr;
};

// On the main menu the endless banner's Play button starts an endless game; in
// the game the banner shows the best score and has no button, so a tap there
// ends nothing.
TEST_F(HouseAdvertsTest, TheEndlessBannersPlayButtonStartsAnEndlessGameFromTheMenu) {
    CaptureTrace();
    StartGame();
    EXPECT_EQ(Shown(house->BannerObject()), "ad_banner");
    const ObjectRef button = house->BannerControl();
    ASSERT_TRUE(button);
    EXPECT_EQ(Shown(button), "ad_play");
    EXPECT_TRUE(Texts(house->BannerObject()).empty()) << "no best score to show yet";
    const Vec3 at = scene().Get(button)->Position();
    TapOn(button);
    host.RunFrames(3);
    EXPECT_EQ(game->GetState(), GameState::Level);
    EXPECT_EQ(GameConfig::iLevel, 0) << "the endless game";
    ASSERT_EQ(TraceEvents("level_start").size(), 1u);
    EXPECT_NE(TraceEvents("level_start")[0].find("level=0"), std::string::npos);

    EXPECT_FALSE(house->BannerControl());
    EXPECT_EQ(Texts(house->BannerObject()), (std::vector<std::string>{"BEST SCORE", "1234"}));
    ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
    Tap(at);
    host.RunFrames(3);
    EXPECT_EQ(table->GetState(), TableState::Playing);
    EXPECT_EQ(TraceEvents("level_start").size(), 1u);
}

// Where the browser offers it, the banner offers the home screen on every
// screen, and its button asks the browser once; then the banner is the
// endless mode's again.
TEST_F(HouseAdvertsTest, WhereTheBrowserOffersToInstallTheBannersButtonAsksIt) {
    auto owned = std::make_unique<InstallingBrowser>();
    InstallingBrowser* browser = owned.get();
    engine().SetManners(std::move(owned));
    StartGame();
    EXPECT_EQ(house->BannerLook(), "install/English");
    ASSERT_TRUE(house->BannerControl());
    EXPECT_EQ(Shown(house->BannerControl()), "ad_install");
    TapOn(house->BannerControl());
    host.RunFrames(2);
    EXPECT_EQ(browser->asked, 1);
    EXPECT_EQ(game->GetState(), GameState::Menu) << "the tap went nowhere else";
    EXPECT_EQ(house->BannerLook(), "play/English");
    ASSERT_TRUE(house->BannerControl());
    EXPECT_EQ(Shown(house->BannerControl()), "ad_play");
}

// The card between levels is the endless mode's with its words and the player's
// best score in the game's language; a banner on screen follows a switch of
// language. The pictures are the same in every language.
TEST_F(HouseAdvertsTest, TheCardShowsTheBestScoreInThePlayersLanguage) {
    StartGame();
    struct Case {
        GameLanguage language;
        std::vector<std::string> card;
    };
    for (const Case& c :
         {Case{GameLanguage::English,
               {"ENDLESS", "How long can you last?", "TAP TO CLOSE", "BEST SCORE", "1234"}},
          Case{GameLanguage::Russian,
               {"БЕЗ КОНЦА", "Сколько ты продержишься?", "НАЖМИ, ЧТОБЫ ЗАКРЫТЬ", "РЕКОРД", "1234"}},
          Case{GameLanguage::Turkish,
               {"SONSUZ", "Ne kadar dayanabilirsin?", "KAPATMAK İÇİN DOKUN", "REKOR", "1234"}}}) {
        SCOPED_TRACE(c.card[0]);
        GameConfig::textMng->SwitchLanguage(c.language);
        auto card = house->CreateInterstitial("unit");
        card->Load();
        host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) + 2);
        card->Show();
        ASSERT_TRUE(house->CardObject());
        EXPECT_EQ(Shown(house->CardObject()), "ad_interstitial");
        EXPECT_EQ(Texts(house->CardObject()), c.card);
        EXPECT_EQ(Shown(house->BannerObject()), "ad_banner");
        EXPECT_EQ(house->BannerLook(), "play/" + TextManager::GetText(TextID::LanguageName, c.language));
        card->Destroy();
    }
    // Before a first endless game there is no best score to boast of: the card says only its own words.
    GameConfig::textMng->SwitchLanguage(GameLanguage::English);
    GameConfig::bestScore = 0;
    auto card = house->CreateInterstitial("unit");
    card->Load();
    host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * kFps) + 2);
    card->Show();
    ASSERT_TRUE(house->CardObject());
    EXPECT_EQ(Texts(house->CardObject()),
              (std::vector<std::string>{"ENDLESS", "How long can you last?", "TAP TO CLOSE"}));
    card->Destroy();
}

}  // namespace
}  // namespace inlay
