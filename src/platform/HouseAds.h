// House adverts: the default advertising network, drawn by the game itself.
//
// A banner strip along the bottom edge for the run, and a full-screen card
// between levels that finishes loading a moment after it is requested, shows
// on Show() and closes on a tap anywhere (or the back key). While the card is
// up, music and effects pause and no touch reaches the game. In the "fail"
// mode every load reports failed-to-load after the same delay. Loads advance
// with real time, from Update.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Object.h"
#include "platform/Texture.h"

namespace inlay {

// The pictures of the house adverts, set by content.
struct HouseAdSprites {
    SpritePtr banner;  // along the bottom edge at its own shape, on a strip of its edge colour
    SpritePtr card;    // scaled evenly to cover the whole screen
};
// Content's choice of pictures (they follow the game's language), asked for
// whenever a card goes up and every frame a banner is on screen.
using HouseAdChoice = std::function<HouseAdSprites()>;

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

    void SetSprites(HouseAdChoice choose) { *choose_ = std::move(choose); }
    void SetSprites(HouseAdSprites sprites) {
        SetSprites([sprites = std::move(sprites)] { return sprites; });
    }
    HouseAdsMode Mode() const { return mode_; }

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    void Update(float realDeltaTime) override;
    void FilterInput(Input& input) override;
    bool IsShowingFullScreen() const override;

    // The drawn banner strip and card; null while not on screen.
    ObjectRef BannerObject() const;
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
