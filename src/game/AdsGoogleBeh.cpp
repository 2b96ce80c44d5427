#include "game/AdsGoogleBeh.h"

#include "game/GameConfig.h"
#include "platform/Engine.h"
#include "ui/Text2DBeh.h"

namespace inlay {

const char* AdsStateName(AdsState state) {
    switch (state) {
        case AdsState::NotReady:
            return "NotReady";
        case AdsState::Preparing:
            return "Preparing";
        case AdsState::ReadyToShow:
            return "ReadyToShow";
        case AdsState::Showing:
            return "Showing";
    }
    return "Unknown";
}

double AdsGoogleBeh::RealTime() {
    return Engine::Get().time.realtimeSinceStartup;
}

void AdsGoogleBeh::Init() {
    GameConfig::LoadGamesPlayed();
    initialized = false;
    videoState = AdsState::NotReady;
    DropBanner();
    DropInterstitial();
    ResetGateTimers();

    AdsSdk* sdk = Engine::Get().Ads();
    if (!sdk) return;  // no network: the gate always opens
    sdk->Initialize([] {});
    initialized = true;  // the completion is not awaited
    RequestBanner(*sdk);
}

void AdsGoogleBeh::RequestBanner(AdsSdk& sdk) {
    DropBanner();
    AdSize size = AdSize::ForScreen(Engine::Get().screen);
    bannerView = sdk.CreateBanner(BannerUnitId(), size, AdPosition::Bottom);
    if (!bannerView) return;
    BannerView* mine = bannerView.get();
    bannerView->onAdFailedToLoad = [this, mine](const std::string& message) {
        if (bannerView.get() == mine) HandleOnAdFailedToLoad(message);
    };
    bannerView->Load();
}

void AdsGoogleBeh::HandleOnAdFailedToLoad(const std::string& message) {
    ShowError(errorPrefix + message);
    DropBanner();  // no new banner is requested during the run
}

// A diagnostic for the developer: players never see it.
void AdsGoogleBeh::ShowError(const std::string& text) {
    if (!GameConfig::inDebug) return;
    GameObject* go = scene().Get(txtError);
    auto* label = go ? go->GetComponent<Text2DBeh>() : nullptr;
    if (!label) return;
    // A new message replaces the old one: the glyphs are the text object's children.
    const std::vector<ObjectRef> oldGlyphs = go->Children();
    for (ObjectRef glyph : oldGlyphs) scene().Destroy(glyph);
    label->CreateText(go->Position(), text, TextAlign::Center, errorScale, Color::White());
    label->SetLayer("InterLevel", 200);
}

void AdsGoogleBeh::PrepareVideo() {
    if (!initialized) return;
    GameConfig::CountGamePlayed();
    GameConfig::SaveGamesPlayed();
    if (GameConfig::gamesPlayed < GameConfig::gamesToShowAds) return;
    if (AdsSdk* sdk = Engine::Get().Ads()) RequestInterstitial(*sdk);
}

// A fresh interstitial replaces one that may already be loading or loaded.
void AdsGoogleBeh::RequestInterstitial(AdsSdk& sdk) {
    DropInterstitial();
    videoState = AdsState::NotReady;
    ResetGateTimers();
    interstitial = sdk.CreateInterstitial(InterstitialUnitId());
    if (!interstitial) return;
    // Events of a replaced interstitial are late news about an advert we no longer hold.
    InterstitialAd* mine = interstitial.get();
    interstitial->onAdLoaded = [this, mine] {
        if (interstitial.get() == mine) HandleOnAdLoadedFull();
    };
    interstitial->onAdFailedToLoad = [this, mine](const std::string&) {
        if (interstitial.get() == mine) HandleOnAdFailedToLoadFull();
    };
    interstitial->onAdClosed = [this, mine] {
        if (interstitial.get() == mine) HandleOnAdClosedFull();
    };
    videoState = AdsState::Preparing;
    interstitial->Load();
}

void AdsGoogleBeh::HandleOnAdLoadedFull() {
    videoState = AdsState::ReadyToShow;
}

void AdsGoogleBeh::HandleOnAdFailedToLoadFull() {
    StopFull();
}

void AdsGoogleBeh::HandleOnAdClosedFull() {
    if (interstitial) StopFull();
    GameConfig::gamesPlayed = 0;
    GameConfig::SaveGamesPlayed();
}

void AdsGoogleBeh::StopFull() {
    if (!initialized) return;
    videoState = AdsState::NotReady;
    DropInterstitial();
    ResetGateTimers();
}

void AdsGoogleBeh::ShowFull() {
    if (!interstitial || !interstitial->IsLoaded()) return;
    videoState = AdsState::Showing;
    showingSince_ = RealTime();
    interstitial->Show();
}

bool AdsGoogleBeh::ShowVideoProcess() {
    if (!initialized) return true;
    switch (videoState) {
        case AdsState::Preparing:
            return true;  // a loading advert may be shown after a later level
        case AdsState::Showing:
            // An advert that never reports closed has been on long enough: count it as closed.
            if (RealTime() - showingSince_ >= showingTimeout) {
                HandleOnAdClosedFull();
                StopFull();
                return true;
            }
            return false;
        case AdsState::ReadyToShow:
            ShowFull();
            if (videoState != AdsState::ReadyToShow) return false;  // up (or already closed)
            // Reported loaded but it cannot be shown: give it a little time, then drop it.
            if (readySince_ < 0.0) readySince_ = RealTime();
            if (RealTime() - readySince_ >= showRetryTime) {
                StopFull();
                return true;
            }
            return false;
        case AdsState::NotReady:
            StopFull();
            return true;
    }
    return true;
}

void AdsGoogleBeh::DropBanner() {
    if (!bannerView) return;
    bannerView->Destroy();
    retiredBanners_.push_back(std::move(bannerView));
}

void AdsGoogleBeh::DropInterstitial() {
    if (!interstitial) return;
    interstitial->Destroy();
    retiredInterstitials_.push_back(std::move(interstitial));
}

void AdsGoogleBeh::ResetGateTimers() {
    readySince_ = -1.0;
    showingSince_ = -1.0;
}

void AdsGoogleBeh::Update(float /*deltaTime*/) {
    retiredBanners_.clear();
    retiredInterstitials_.clear();
}

void AdsGoogleBeh::OnDestroy() {
    DropBanner();
    DropInterstitial();
    retiredBanners_.clear();
    retiredInterstitials_.clear();
}

}  // namespace inlay
