// The advertising gate between levels, over a scripted advertising network:
// the five-game rhythm, the stored counter, and that no advert failure ever
// holds up the level flow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ReadableFont.h"
#include "TestScene.h"
#include "game/AdsGoogleBeh.h"
#include "game/GameConfig.h"
#include "platform/Ads.h"
#include "platform/Preferences.h"

namespace inlay {
namespace {

// What happened to one advert the game asked for; outlives the advert itself.
struct FakeRecord {
    std::string unitId;
    AdSize size;
    int loads = 0;
    int shows = 0;
    bool destroyed = false;  // Destroy() was called
    bool freed = false;      // the game let go of the object
    bool loaded = false;     // what IsLoaded answers
    BannerView* banner = nullptr;
    InterstitialAd* interstitial = nullptr;
};

class FakeBanner : public BannerView {
  public:
    explicit FakeBanner(std::shared_ptr<FakeRecord> r) : rec(std::move(r)) { rec->banner = this; }
    ~FakeBanner() override {
        rec->freed = true;
        rec->banner = nullptr;
    }
    void Load() override { ++rec->loads; }
    void Destroy() override { rec->destroyed = true; }
    std::shared_ptr<FakeRecord> rec;
};

class FakeInterstitial : public InterstitialAd {
  public:
    explicit FakeInterstitial(std::shared_ptr<FakeRecord> r) : rec(std::move(r)) { rec->interstitial = this; }
    ~FakeInterstitial() override {
        rec->freed = true;
        rec->interstitial = nullptr;
    }
    void Load() override { ++rec->loads; }
    bool IsLoaded() const override { return rec->loaded; }
    void Show() override { ++rec->shows; }
    void Destroy() override { rec->destroyed = true; }
    std::shared_ptr<FakeRecord> rec;
};

// A network whose events the test fires by hand, the way a real one would: on
// the game thread, from inside the advert that reports them.
class FakeSdk : public AdsSdk {
  public:
    void Initialize(std::function<void()>) override { ++initializeCalls; }
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition) override {
        auto rec = std::make_shared<FakeRecord>();
        rec->unitId = unitId;
        rec->size = size;
        banners.push_back(rec);
        return std::make_unique<FakeBanner>(rec);
    }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
        auto rec = std::make_shared<FakeRecord>();
        rec->unitId = unitId;
        interstitials.push_back(rec);
        return std::make_unique<FakeInterstitial>(rec);
    }

    FakeRecord& LastInterstitial() { return *interstitials.back(); }
    void FireLoaded(FakeRecord& r) {
        r.loaded = true;
        if (r.interstitial && r.interstitial->onAdLoaded) r.interstitial->onAdLoaded();
    }
    void FireFailed(FakeRecord& r) {
        if (r.interstitial && r.interstitial->onAdFailedToLoad) r.interstitial->onAdFailedToLoad("No fill");
    }
    void FireClosed(FakeRecord& r) {
        r.loaded = false;
        if (r.interstitial && r.interstitial->onAdClosed) r.interstitial->onAdClosed();
    }
    void FireBannerFailed(FakeRecord& r, const std::string& message) {
        if (r.banner && r.banner->onAdFailedToLoad) r.banner->onAdFailedToLoad(message);
    }

    int initializeCalls = 0;
    std::vector<std::shared_ptr<FakeRecord>> banners;
    std::vector<std::shared_ptr<FakeRecord>> interstitials;
};

using testing::ReadableFont;

class AdsTest : public testing::SceneTest {
  protected:
    AdsTest() {
        auto owned = std::make_unique<FakeSdk>();
        sdk = owned.get();
        engine().SetAds(std::move(owned));
        ads = scene().Get(scene().CreateObject("Ads"))->AddComponent<AdsGoogleBeh>();
    }

    int StoredGames() { return engine().Prefs().GetInt(PrefKeys::kGames, -1); }

    // The controller's side: a level starts, is played for a while, and ends;
    // the gate is asked once per frame until it opens. Returns the frames it stayed shut.
    int PlayGameAndWaitAtGate(int maxFrames = 600) {
        ads->PrepareVideo();
        host.RunFrames(3);
        int shut = 0;
        while (!ads->ShowVideoProcess() && shut < maxFrames) {
            ++shut;
            host.RunFrame();
        }
        return shut;
    }

    FakeSdk* sdk = nullptr;
    AdsGoogleBeh* ads = nullptr;
};

TEST_F(AdsTest, InitRequestsTheBottomBannerAtFullWidthAndLoadsTheStoredCounter) {
    engine().Prefs().SetInt(PrefKeys::kGames, 3);
    ads->Init();

    EXPECT_TRUE(ads->initialized);
    EXPECT_EQ(sdk->initializeCalls, 1);
    EXPECT_EQ(GameConfig::gamesPlayed, 3);
    ASSERT_EQ(sdk->banners.size(), 1u);
    const FakeRecord& banner = *sdk->banners[0];
    EXPECT_EQ(banner.unitId, AdsGoogleBeh::BannerUnitId());
    EXPECT_EQ(banner.size.width, AdSize::AdaptiveFullWidth(engine().screen.width).width);
    EXPECT_EQ(banner.size.height, AdSize::AdaptiveFullWidth(engine().screen.width).height);
    EXPECT_EQ(banner.loads, 1);
    EXPECT_TRUE(sdk->interstitials.empty());
    EXPECT_EQ(ads->GetState(), AdsState::NotReady);
}

// A fresh installation: four games pass straight through the gate; the fifth
// game start requests an interstitial, which shows at that game's end, keeps
// the gate shut while it is up, and resets the counter when closed. The next
// one is due five games later.
TEST_F(AdsTest, FreshInstallShowsTheFirstInterstitialAfterTheFifthGameAndThenEveryFifth) {
    ads->Init();
    for (int game = 1; game <= 4; ++game) {
        EXPECT_EQ(PlayGameAndWaitAtGate(), 0) << "game " << game;
        EXPECT_EQ(StoredGames(), game);
    }
    EXPECT_TRUE(sdk->interstitials.empty());

    ads->PrepareVideo();  // fifth game start
    ASSERT_EQ(sdk->interstitials.size(), 1u);
    FakeRecord& ad = sdk->LastInterstitial();
    EXPECT_EQ(ad.unitId, AdsGoogleBeh::InterstitialUnitId());
    EXPECT_EQ(ad.loads, 1);
    EXPECT_EQ(ads->GetState(), AdsState::Preparing);
    sdk->FireLoaded(ad);
    EXPECT_EQ(ads->GetState(), AdsState::ReadyToShow);

    // The level ends: the advert goes up and the gate stays shut until it closes.
    EXPECT_FALSE(ads->ShowVideoProcess());
    EXPECT_EQ(ad.shows, 1);
    EXPECT_EQ(ads->GetState(), AdsState::Showing);
    for (int i = 0; i < 30; ++i) {
        host.RunFrame();
        EXPECT_FALSE(ads->ShowVideoProcess());
    }
    EXPECT_EQ(ad.shows, 1);
    sdk->FireClosed(ad);
    EXPECT_EQ(ads->GetState(), AdsState::NotReady);
    EXPECT_EQ(GameConfig::gamesPlayed, 0);
    EXPECT_EQ(StoredGames(), 0);
    host.RunFrame();
    EXPECT_TRUE(ads->ShowVideoProcess());
    EXPECT_TRUE(ad.destroyed);
    EXPECT_TRUE(ad.freed);

    for (int game = 1; game <= 4; ++game) EXPECT_EQ(PlayGameAndWaitAtGate(), 0);
    EXPECT_EQ(sdk->interstitials.size(), 1u);
    ads->PrepareVideo();
    EXPECT_EQ(sdk->interstitials.size(), 2u);
    EXPECT_EQ(ads->GetState(), AdsState::Preparing);
}

// While the counter stays at five or more, every game start asks for a fresh
// interstitial and drops the previous one, loading or loaded; late news from a
// dropped one changes nothing.
TEST_F(AdsTest, EachGameStartReplacesTheInterstitialAndIgnoresTheOldOnesEvents) {
    GameConfig::gamesToShowAds = 1;
    ads->Init();
    ads->PrepareVideo();
    FakeRecord& first = sdk->LastInterstitial();
    EXPECT_TRUE(ads->ShowVideoProcess()) << "a loading advert never holds the flow";

    ads->PrepareVideo();
    ASSERT_EQ(sdk->interstitials.size(), 2u);
    FakeRecord& second = sdk->LastInterstitial();
    EXPECT_TRUE(first.destroyed);
    EXPECT_FALSE(second.destroyed);
    EXPECT_EQ(ads->GetState(), AdsState::Preparing);

    sdk->FireLoaded(second);
    EXPECT_EQ(ads->GetState(), AdsState::ReadyToShow);
    ads->PrepareVideo();  // replaces a loaded one too
    FakeRecord& third = sdk->LastInterstitial();
    EXPECT_TRUE(second.destroyed);
    EXPECT_EQ(ads->GetState(), AdsState::Preparing);

    // The dropped ones still report (a network's objects may linger): nothing changes.
    sdk->FireLoaded(first);
    sdk->FireClosed(second);
    EXPECT_EQ(ads->GetState(), AdsState::Preparing);
    EXPECT_EQ(GameConfig::gamesPlayed, 3) << "a dropped advert's close does not reset the counter";
    EXPECT_FALSE(third.destroyed);
}

// Whatever goes wrong with an interstitial, the level flow goes on within a
// bounded time.
TEST_F(AdsTest, NoInterstitialFailureHoldsTheLevelFlow) {
    struct Case {
        const char* what;
        int maxShutFrames;  // at 60 frames per real second
    };
    const Case cases[] = {
        {"fails to load", 0},
        {"still loading at the level's end", 0},
        {"reported loaded but cannot be shown", static_cast<int>(AdsGoogleBeh::showRetryTime * 60.0) + 2},
        {"shown but never reports closed", static_cast<int>(AdsGoogleBeh::showingTimeout * 60.0) + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameConfig::gamesPlayed = 4;
        ads->Init();
        GameConfig::gamesPlayed = 4;
        ads->PrepareVideo();
        FakeRecord& ad = sdk->LastInterstitial();
        const std::string what = c.what;
        if (what == "fails to load") {
            sdk->FireFailed(ad);
            EXPECT_EQ(ads->GetState(), AdsState::NotReady);
            EXPECT_TRUE(ad.destroyed);
        } else if (what == "reported loaded but cannot be shown") {
            sdk->FireLoaded(ad);
            ad.loaded = false;
        } else if (what == "shown but never reports closed") {
            sdk->FireLoaded(ad);
        }
        int shut = 0;
        while (!ads->ShowVideoProcess() && shut < 5000) {
            ++shut;
            host.RunFrame();
        }
        EXPECT_LE(shut, c.maxShutFrames);
        if (c.maxShutFrames > 0) {
            EXPECT_GE(shut, c.maxShutFrames - 4) << "gave up too early";
        }
        EXPECT_NE(ads->GetState(), AdsState::Showing);
        EXPECT_NE(ads->GetState(), AdsState::ReadyToShow);
    }
}

TEST_F(AdsTest, AnAdvertThatNeverClosesCountsAsSeen) {
    GameConfig::gamesToShowAds = 1;
    ads->Init();
    ads->PrepareVideo();
    sdk->FireLoaded(sdk->LastInterstitial());
    while (!ads->ShowVideoProcess()) host.RunFrame();
    EXPECT_EQ(ads->GetState(), AdsState::NotReady);
    EXPECT_EQ(StoredGames(), 0);
    EXPECT_TRUE(sdk->LastInterstitial().destroyed);
}

// The failure's message is a diagnostic: it shows in a debug run (--debug) only.
TEST_F(AdsTest, BannerFailureMessageShowsOnlyInADebugRun) {
    ReadableFont font;
    ObjectRef label = font.textBase->Instantiate(scene(), Vec3(0.0f, -4.0f, 0.0f));
    ads->txtError = label;
    ads->Init();
    sdk->FireBannerFailed(*sdk->banners[0], "Network error");
    EXPECT_EQ(ReadableFont::Read(scene(), label), "");
    EXPECT_TRUE(sdk->banners[0]->destroyed);
}

TEST_F(AdsTest, BannerFailureShowsTheMessageAndDropsTheBannerForTheRun) {
    GameConfig::inDebug = true;
    ReadableFont font;
    ObjectRef label = font.textBase->Instantiate(scene(), Vec3(0.0f, -4.0f, 0.0f));
    ads->txtError = label;
    ads->Init();
    FakeRecord& banner = *sdk->banners[0];

    sdk->FireBannerFailed(banner, "Network error");
    EXPECT_EQ(ReadableFont::Read(scene(), label), "AdFail:Networkerror") << "\" Ad Fail: Network error\"";
    EXPECT_TRUE(banner.destroyed);
    EXPECT_EQ(ads->bannerView, nullptr);
    host.RunFrames(5);
    EXPECT_TRUE(banner.freed);
    EXPECT_EQ(sdk->banners.size(), 1u) << "no new banner is requested";
    // The interstitials carry on as usual.
    GameConfig::gamesPlayed = 4;
    ads->PrepareVideo();
    EXPECT_EQ(ads->GetState(), AdsState::Preparing);
}

TEST_F(AdsTest, WithoutANetworkTheGateIsAlwaysOpenAndNoGameIsCounted) {
    engine().SetAds(nullptr);
    ads->Init();
    EXPECT_FALSE(ads->initialized);
    for (int i = 0; i < 7; ++i) {
        ads->PrepareVideo();
        EXPECT_TRUE(ads->ShowVideoProcess());
    }
    EXPECT_EQ(GameConfig::gamesPlayed, 0);
    EXPECT_FALSE(engine().Prefs().HasKey(PrefKeys::kGames));
}

// A store that lives across engines, like the file on a phone across runs.
class SharedStore : public PreferenceStore {
  public:
    explicit SharedStore(std::shared_ptr<MemoryPreferenceStore> s) : store(std::move(s)) {}
    int GetInt(const std::string& key, int def) const override { return store->GetInt(key, def); }
    void SetInt(const std::string& key, int value) override { store->SetInt(key, value); }
    bool HasKey(const std::string& key) const override { return store->HasKey(key); }
    std::shared_ptr<MemoryPreferenceStore> store;
};

TEST(AdsRestart, TheGamesCounterSurvivesARestart) {
    Log::SetEchoToStderr(false);
    auto disk = std::make_shared<MemoryPreferenceStore>();
    auto run = [&](int gameStarts) {
        GameConfig::ResetToDefaults();
        HeadlessHost host;
        host.engine().SetPrefs(std::make_unique<SharedStore>(disk));
        auto owned = std::make_unique<FakeSdk>();
        FakeSdk* sdk = owned.get();
        host.engine().SetAds(std::move(owned));
        auto* ads = host.engine().scene.Get(host.engine().scene.CreateObject())->AddComponent<AdsGoogleBeh>();
        ads->Init();
        for (int i = 0; i < gameStarts; ++i) ads->PrepareVideo();
        return sdk->interstitials.size();
    };
    EXPECT_EQ(run(3), 0u);
    EXPECT_EQ(disk->GetInt(PrefKeys::kGames, -1), 3);
    EXPECT_EQ(run(1), 0u);
    EXPECT_EQ(run(1), 1u) << "the fifth game over three runs requests the interstitial";
    EXPECT_EQ(disk->GetInt(PrefKeys::kGames, -1), 5);
    GameConfig::ResetToDefaults();
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace inlay
