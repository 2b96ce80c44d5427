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
struct Screen;

// A banner's size in CSS pixels (device-independent pixels).
struct AdSize {
    int width = 320;
    int height = 60;
    // The banner across the full width of a screen `width` CSS pixels wide:
    // a sixth of it tall, between 60 and 90, so that its controls stay big
    // enough for a finger.
    static AdSize AdaptiveFullWidth(int width);
    // The same for the game's screen.
    static AdSize ForScreen(const Screen& screen);
    // Its height in the screen's own pixels.
    static int PixelHeight(const Screen& screen);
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
