// House adverts: the game's own advertising network, drawn by the game itself,
// for what the game offers the player.
//
// A banner strip along the bottom edge for the run, and a full-screen card
// between levels that finishes loading a moment after it is requested, shows
// on Show() and closes on a tap anywhere (or the back key). While the card is
// up, music and effects pause and no touch reaches the game. A banner may
// carry a control: a tap that begins on it does what the advert says, and
// reaches nothing else; the rest of the banner lets taps through. In the
// "fail" mode every load reports failed-to-load after the same delay. Loads
// advance with real time, from Update.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Object.h"
#include "platform/Texture.h"

namespace inlay {

class Scene;

// A house advert as content chooses it: its pictures, what the game adds to
// them and what the banner's control does.
struct HouseAd {
    SpritePtr banner = nullptr;  // along the bottom edge at its own shape, on a strip of its edge colour
    SpritePtr card = nullptr;    // scaled evenly to cover the whole screen
    // Add what the art leaves to the game (the banner's control, the player's
    // best score as text) as children of the picture object, laid out in the
    // picture's own units from its centre, while that object stands at the
    // origin unscaled. The banner's returns its control, whose picture's
    // bounds take the taps, or none.
    std::function<ObjectRef(Scene& scene, ObjectRef banner)> dressBanner = nullptr;
    std::function<void(Scene& scene, ObjectRef card)> dressCard = nullptr;
    // What a tap on the banner's control does, run after the frame's update.
    std::function<void()> onBannerTap = nullptr;
    // Tells one look of the banner from another: a banner on screen is put up
    // again when its picture or its look changes.
    std::string look = "";
};
// Content's choice (it follows the game's language, the screen, what the host
// offers), asked for whenever a card goes up and every frame a banner is on screen.
using HouseAdChoice = std::function<HouseAd()>;

enum class HouseAdsMode { House, Fail };

class HouseAds : public AdsSdk {
  public:
    static constexpr float kLoadDelay = 1.5f;   // real seconds from a load request to its result
    static constexpr float kCloseGuard = 0.5f;  // a fresh card ignores taps this long
    static constexpr int kBannerOrder = 31000;  // layer "InterLevel", above every game object
    static constexpr int kCardOrder = 32000;    // above the banner
    static constexpr const char* kFailMessage = "No fill";

    explicit HouseAds(HouseAdsMode mode = HouseAdsMode::House);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void SetChoice(HouseAdChoice choose) { *choose_ = std::move(choose); }
    void SetChoice(HouseAd ad) {
        SetChoice([ad = std::move(ad)] { return ad; });
    }
    HouseAdsMode Mode() const { return mode_; }

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    void Update(float realDeltaTime) override;
    void FilterInput(Input& input) override;
    bool IsShowingFullScreen() const override;

    // The drawn banner picture, its control and the card; null while not on screen.
    ObjectRef BannerObject() const;
    ObjectRef BannerControl() const;
    // The look of the banner on screen ("" while none is).
    std::string BannerLook() const;
    ObjectRef CardObject() const;

    // One requested advert, shared by the network and the object handed to the game.
    struct Slot;

  private:
    void Advance(const std::shared_ptr<Slot>& slot, float realDeltaTime);

    HouseAdsMode mode_;
    std::shared_ptr<HouseAdChoice> choose_;  // shared with the slots, which may outlive the network
    std::function<void()> pendingInitComplete_;
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace inlay
