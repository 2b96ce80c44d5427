// What the game asks of an advertising network: a bottom banner and
// full-screen interstitials with loaded, failed and closed events.
//
// Events are delivered on the game thread, from the SDK's Update.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace inlay {

class Input;

struct AdSize {
    int width = 320;
    int height = 50;
    // The adaptive banner size for the current orientation at a given width.
    static AdSize AdaptiveFullWidth(int screenWidth);
};

enum class AdPosition { Bottom };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Load() = 0;  // an empty request
    virtual void Destroy() = 0;
    std::function<void(const std::string& message)> onAdFailedToLoad;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Load() = 0;  // an empty request
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdClosed;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    // Called once per frame with real (not game) time; loads complete and
    // events fire from here.
    virtual void Update(float /*realDeltaTime*/) {}
    // Called every frame right after input is gathered, before anything else
    // sees it: a full-screen advert takes the touches that land on it.
    virtual void FilterInput(Input& /*input*/) {}
    // True while a full-screen advert covers the game.
    virtual bool IsShowingFullScreen() const { return false; }
};

}  // namespace inlay
