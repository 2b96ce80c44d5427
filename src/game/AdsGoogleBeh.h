// Adverts: a banner at the bottom of the screen for the whole run, and an
// interstitial between levels at most once every five games.
//
// The controller counts a game at every level start (PrepareVideo) and, when a
// level is over, asks the gate (ShowVideoProcess) every frame until it opens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Scene.h"

namespace inlay {

enum class AdsState : int { NotReady = 0, Preparing = 1, ReadyToShow = 2, Showing = 3 };

const char* AdsStateName(AdsState state);

class AdsGoogleBeh : public Behaviour {
  public:
    // Account identifiers, one set per phone platform. These are placeholders
    // of our own that no advertising account knows.
    static inline const std::string androidAppId = "inlay-test-app-android-0000";
    static inline const std::string androidBannerUnitId = "inlay-test-banner-android-0001";
    static inline const std::string androidInterstitialUnitId = "inlay-test-interstitial-android-0002";
    static inline const std::string iosAppId = "inlay-test-app-ios-0000";
    static inline const std::string iosBannerUnitId = "inlay-test-banner-ios-0001";
    static inline const std::string iosInterstitialUnitId = "inlay-test-interstitial-ios-0002";
    // The first platform's units are the ones requested.
    static const std::string& BannerUnitId() { return androidBannerUnitId; }
    static const std::string& InterstitialUnitId() { return androidInterstitialUnitId; }

    // How long the gate waits, in real seconds, for an interstitial that was
    // reported loaded but cannot be shown, and for one that never reports closed.
    static inline double showRetryTime = 2.0;
    static inline double showingTimeout = 60.0;

    // Banner errors are written into txtError at its position.
    static inline const std::string errorPrefix = " Ad Fail: ";
    static inline float errorScale = 0.5f;

    // Set in the scene: a text object (Text2DBeh) for banner errors.
    ObjectRef txtError;

    bool initialized = false;
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitial;
    AdsState videoState = AdsState::NotReady;

    void Init();
    void PrepareVideo();
    // The advertising gate: true lets the level flow go on.
    bool ShowVideoProcess();
    void ShowFull();
    void StopFull();
    AdsState GetState() const { return videoState; }

    // Handlers of the network's events (on the game thread).
    void HandleOnAdLoadedFull();
    void HandleOnAdFailedToLoadFull();
    void HandleOnAdClosedFull();
    void HandleOnAdFailedToLoad(const std::string& message);

    void Update(float deltaTime) override;
    void OnDestroy() override;

  private:
    void RequestBanner(AdsSdk& sdk);
    void RequestInterstitial(AdsSdk& sdk);
    void DropBanner();
    void DropInterstitial();
    void ShowError(const std::string& text);
    void ResetGateTimers();
    static double RealTime();

    // Dropped SDK objects are freed a frame later: the handler that drops one
    // may be running inside it.
    std::vector<std::unique_ptr<BannerView>> retiredBanners_;
    std::vector<std::unique_ptr<InterstitialAd>> retiredInterstitials_;
    double readySince_ = -1.0;    // real time the gate first failed to show a loaded interstitial
    double showingSince_ = -1.0;  // real time the interstitial went up
};

}  // namespace inlay
