// Adverts from the page: the advertising interface handed to a JavaScript ad
// network that the page puts at `window.InlayAds` before the game starts.
//
//   InlayAds.initialize(done)                      call done() when ready
//   InlayAds.createBanner(request, events)      -> { load(), destroy() }
//   InlayAds.createInterstitial(request, events) -> { load(), isLoaded(), show(), destroy() }
//
// `request` is { unitId, width, height, position: "bottom", devicePixelRatio }
// (width and height in device pixels; banners only), `events` is
// { loaded(), failedToLoad(message), closed() }. The network draws its own
// page elements over the canvas. Events may come at any time; the game sees
// them from Update, on its own frame. While an interstitial is up (from show()
// to closed()) sound pauses and the game gets no input. A call that throws is
// logged and counts as a failed load.
//
// Without a network on the page the game shows its own house adverts.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Ads.h"

namespace inlay {

class WebAds : public AdsSdk {
  public:
    WebAds();
    ~WebAds() override;
    WebAds(const WebAds&) = delete;
    WebAds& operator=(const WebAds&) = delete;

    // True when the page provides window.InlayAds.
    static bool PageHasNetwork();

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    void Update(float realDeltaTime) override;
    void FilterInput(Input& input) override;
    bool IsShowingFullScreen() const override;

    // One advert object of the page's network, shared with the object handed to the game.
    struct Slot {
        int handle = 0;
        BannerView* banner = nullptr;
        InterstitialAd* interstitial = nullptr;
        bool showing = false;
        bool audioWasPaused = false;
    };

  private:
    void Dispatch(int handle, const std::string& kind, const std::string& message);
    void EndShowing(Slot& slot);

    std::function<void()> onInitComplete_;
    std::map<int, std::shared_ptr<Slot>> slots_;
};

}  // namespace inlay
