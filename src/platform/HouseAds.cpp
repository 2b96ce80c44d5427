#include "platform/HouseAds.h"

#include <algorithm>
#include <cmath>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PortraitViewport.h"
#include "platform/Scene.h"

namespace inlay {

struct HouseAds::Slot {
    enum class Kind { Banner, Interstitial };
    // Idle and Done slots wait for a Load, and Destroyed is final because StartLoad refuses it. A
    // banner stays Loaded while it is drawn; Showing belongs to cards alone.
    enum class Stage { Idle, Loading, Loaded, Showing, Done, Destroyed };

    Kind kind = Kind::Banner;
    Stage stage = Stage::Idle;
    std::shared_ptr<HouseAdChoice> choose;
    bool failLoads = false;
    float loadLeft = 0.0f;
    float shownFor = 0.0f;
    bool closeRequested = false;
    bool audioWasPaused = false;
    ObjectRef object;          // the banner picture (with its strip as a child) or the card while drawn
    SpritePtr stripOf, strip;  // the strip's colour, worked out once per banner picture
    // The banner on screen: its strip, its control, the look it was put up
    // with, what its control does and whether it was tapped this frame.
    ObjectRef stripObject, control;
    std::string look;
    std::function<void()> onTap;
    bool tapped = false;

    // The object handed to the game; null once the game has let it go.
    BannerView* banner = nullptr;
    InterstitialAd* interstitial = nullptr;

    // Turns false when the handle's destructor clears its pointer; the next Update then drops the
    // slot.
    bool Owned() const { return banner != nullptr || interstitial != nullptr; }

    void StartLoad() {
        // Reloading while a card is up would take it down without the close callback, so that
        // request is ignored.
        if (stage == Stage::Destroyed || stage == Stage::Showing) return;
        // A banner already drawn leaves the screen here and returns when the new delay has run
        // out.
        RemoveObject();
        stage = Stage::Loading;
        loadLeft = kLoadDelay;
        closeRequested = false;
    }

    // Takes the drawn object off the screen; a card gives the sound back.
    void RemoveObject() {
        if (Engine::Exists()) {
            Engine& e = Engine::Get();
            e.scene.Destroy(object);
            if (stage == Stage::Showing) e.audio.SetPaused(audioWasPaused);
        }
        object.Reset();
        stripObject.Reset();
        control.Reset();
        tapped = false;
    }

    // Both Destroy and the handle's destructor come here. A second pass leaves the sound alone,
    // because the stage is no longer Showing.
    void Retire() {
        RemoveObject();
        stage = Stage::Destroyed;
    }

    HouseAd Choose() const { return *choose ? (*choose)() : HouseAd{}; }
    SpritePtr ShownBanner() const;
    void ShowCard();
    void PutUpBanner(const HouseAd& ad);
    void FollowBanner();
    void PlaceBanner() const;
    void PlaceCard() const;
    bool OnControl(Vec2 screenPos) const;
};

namespace {

using Slot = HouseAds::Slot;
using Stage = HouseAds::Slot::Stage;

// World width and height of what the camera shows.
Vec2 VisibleSize() {
    // The orthographic size is half the visible height: 5 at an aspect of 0.5 gives a view 5 wide
    // and 10 high.
    const Camera& cam = Engine::Get().camera;
    return {2.0f * cam.orthographicSize * cam.Aspect(), 2.0f * cam.orthographicSize};
}

ObjectRef MakeAdObject(const char* name, const SpritePtr& sprite, int order) {
    Scene& scene = Engine::Get().scene;
    ObjectRef ref = scene.CreateObject(name);
    GameObject* go = scene.Get(ref);
    go->renderer.emplace();
    go->renderer->sprite = sprite;
    // Strip, banner and card share this layer, so their stacking rests on `order`: 30999, 31000,
    // 32000.
    go->renderer->SetLayer("InterLevel");
    go->renderer->order = order;
    return ref;
}

// The callbacks are copied before they run: a handler may destroy the object that holds them.
void FireLoaded(const Slot& slot) {
    if (!slot.interstitial) return;
    auto cb = slot.interstitial->onAdLoaded;
    if (cb) cb();
}

void FireClosed(const Slot& slot) {
    if (!slot.interstitial) return;
    auto cb = slot.interstitial->onAdClosed;
    if (cb) cb();
}

void FireFailed(const Slot& slot) {
    std::function<void(const std::string&)> cb;
    if (slot.banner) cb = slot.banner->onAdFailedToLoad;
    if (slot.interstitial) cb = slot.interstitial->onAdFailedToLoad;
    if (cb) cb(HouseAds::kFailMessage);
}

class HouseBanner : public BannerView {
  public:
    explicit HouseBanner(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) { slot_->banner = this; }
    ~HouseBanner() override {
        // The shared pointer keeps the slot valid here even when the network was destroyed first.
        slot_->Retire();
        slot_->banner = nullptr;
    }
    void Load() override { slot_->StartLoad(); }
    void Destroy() override { slot_->Retire(); }

  private:
    std::shared_ptr<Slot> slot_;
};

class HouseInterstitial : public InterstitialAd {
  public:
    explicit HouseInterstitial(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {
        slot_->interstitial = this;
    }
    ~HouseInterstitial() override {
        slot_->Retire();
        slot_->interstitial = nullptr;
    }
    void Load() override { slot_->StartLoad(); }
    bool IsLoaded() const override { return slot_->stage == Stage::Loaded; }
    void Show() override { slot_->ShowCard(); }
    void Destroy() override { slot_->Retire(); }

  private:
    std::shared_ptr<Slot> slot_;
};

// One world unit square in the colour of the banner picture's outer columns.
SpritePtr StripSprite(const SpritePtr& banner) {
    auto tex = std::make_shared<Texture>(1, 1);
    Color sum(0.0f, 0.0f, 0.0f, 0.0f);
    if (banner && banner->texture) {
        const Texture& t = *banner->texture;
        const int x0 = static_cast<int>(banner->rect.x), w = static_cast<int>(banner->rect.width);
        const int y0 = static_cast<int>(banner->rect.y), h = static_cast<int>(banner->rect.height);
        // Samples lie a sixteenth of the width in from each side, at least one pixel: a picture
        // 320 wide starting at 0 is read in columns 20 and 299.
        const int edge = std::max(1, w / 16);
        for (int y = y0; y < y0 + h; ++y) {
            for (int x : {x0 + edge, x0 + w - 1 - edge}) {
                const Color c = t.GetPixel(x, y).ToColor();
                // Weighting by alpha keeps transparent pixels from tinting the mean: opaque red
                // with fully clear white still averages to red.
                sum = Color(sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a);
            }
        }
    }
    // Without a picture, or with only clear samples, the alpha sum is zero and black stands in for
    // the division.
    const Color mean =
        sum.a > 0.0f ? Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1.0f) : Color::Black();
    tex->SetPixel(0, 0, Color32::FromColor(mean));
    tex->name = "house_banner_strip";
    return Sprite::Create(tex, Rect{0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f, "house_banner_strip");
}

}  // namespace

void HouseAds::Slot::ShowCard() {
    if (stage != Stage::Loaded || !Engine::Exists()) return;
    Engine& e = Engine::Get();
    const HouseAd ad = Choose();
    object = MakeAdObject("HouseAdCard", ad.card, kCardOrder);
    // The card is the front-most collider, so nothing under it is hit while it is up.
    e.scene.Get(object)->collider.emplace();
    if (ad.dressCard) ad.dressCard(e.scene, object);
    audioWasPaused = e.audio.IsPaused();
    e.audio.SetPaused(true);
    stage = Stage::Showing;
    shownFor = 0.0f;
    closeRequested = false;
    PlaceCard();
}

// Null once the object is gone; Advance then sees a difference from a non-null picture and puts
// the banner up again.
SpritePtr HouseAds::Slot::ShownBanner() const {
    const GameObject* go = Engine::Get().scene.Get(object);
    return go && go->renderer ? go->renderer->sprite : nullptr;
}

// The banner picture with a strip of its edge colour behind it, and what
// content adds to it.
void HouseAds::Slot::PutUpBanner(const HouseAd& ad) {
    Scene& scene = Engine::Get().scene;
    scene.Destroy(object);
    object = MakeAdObject("HouseAdBanner", ad.banner, kBannerOrder);
    if (!strip || stripOf != ad.banner) {
        strip = StripSprite(ad.banner);
        stripOf = ad.banner;
    }
    stripObject = MakeAdObject("HouseAdBannerStrip", strip, kBannerOrder - 1);
    scene.Get(stripObject)->SetParent(object, false);
    control = ad.dressBanner ? ad.dressBanner(scene, object) : ObjectRef{};
    look = ad.look;
    onTap = ad.onBannerTap;
    tapped = false;
    PlaceBanner();
}

// Every frame: a tap on the control the player saw is answered, then the
// banner takes a new choice (another language, another screen) or follows the
// camera.
void HouseAds::Slot::FollowBanner() {
    if (tapped) {
        tapped = false;
        if (auto act = onTap) act();  // a copy: the answer may change what the banner shows
    }
    const HouseAd ad = Choose();
    if (ShownBanner() != ad.banner || look != ad.look) {
        PutUpBanner(ad);
    } else {
        onTap = ad.onBannerTap;
        PlaceBanner();
    }
}

// A strip of the banner's height in pixels across the bottom edge, and the
// picture at its own shape, as large as the strip holds, in its middle.
void HouseAds::Slot::PlaceBanner() const {
    Scene& scene = Engine::Get().scene;
    GameObject* go = scene.Get(object);
    if (!go) return;
    const Engine& e = Engine::Get();
    const Vec2 visible = VisibleSize();
    const float unitsPerPixel = e.screen.height > 0 ? visible.y / static_cast<float>(e.screen.height) : 0.0f;
    const float height = static_cast<float>(AdSize::PixelHeight(e.screen)) * unitsPerPixel;
    // Across the bottom edge, or in a landscape screen across the bottom of the right column.
    float width = visible.x, centreX = 0.0f;
    if (IsLandscape(e.screen)) {
        width = LandscapeColumns(e.screen).RightWidth(e.screen) * unitsPerPixel;
        centreX = visible.x * 0.5f - width * 0.5f;
    }
    go->SetPosition(Vec3(centreX, -visible.y * 0.5f + height * 0.5f, 0.0f));
    const SpritePtr& sprite = go->renderer->sprite;
    const Vec2 drawn = sprite ? sprite->WorldSize() : Vec2(1.0f, 1.0f);
    const float scale = drawn.x > 0.0f && drawn.y > 0.0f ? std::min(width / drawn.x, height / drawn.y) : 1.0f;
    go->SetLocalScale(Vec3(scale, scale, 1.0f));
    if (GameObject* back = scene.Get(stripObject)) {
        back->SetLocalPosition(Vec3{});
        back->SetLocalScale(Vec3(width / scale, height / scale, 1.0f));
    }
}

// Whether a screen point lies on the banner's control, as drawn.
bool HouseAds::Slot::OnControl(Vec2 screenPos) const {
    const Engine& e = Engine::Get();
    const GameObject* go = e.scene.Get(control);
    if (!go || !go->ActiveInHierarchy() || !go->renderer || !go->renderer->sprite) return false;
    const Sprite& sprite = *go->renderer->sprite;
    const Vec3 scale = go->LossyScale();
    const Vec2 size(sprite.WorldSize().x * std::fabs(scale.x), sprite.WorldSize().y * std::fabs(scale.y));
    const Vec3 at = go->Position();
    const Vec3 p = e.camera.ScreenToWorldPoint(screenPos);
    const float left = at.x - sprite.pivot.x * size.x, bottom = at.y - sprite.pivot.y * size.y;
    return p.x >= left && p.x <= left + size.x && p.y >= bottom && p.y <= bottom + size.y;
}

// Scaled evenly to cover the screen; its collider covers exactly the screen.
void HouseAds::Slot::PlaceCard() const {
    GameObject* go = Engine::Get().scene.Get(object);
    if (!go) return;
    Vec2 visible = VisibleSize();
    go->SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    const SpritePtr& sprite = go->renderer->sprite;
    float scale = 1.0f;
    if (sprite && sprite->WorldSize().x > 0.0f && sprite->WorldSize().y > 0.0f) {
        Vec2 drawn = sprite->WorldSize();
        // The larger ratio leaves no gaps and lets the excess run off the screen: a 4 by 5 picture
        // in a 5 by 10 view gets max(1.25, 2) = 2 and is drawn 8 by 10.
        scale = std::max(visible.x / drawn.x, visible.y / drawn.y);
    }
    go->SetLocalScale(Vec3(scale, scale, 1.0f));
    // The size is in the object's local units: at scale 2 a 5 by 10 view needs a collider of 2.5
    // by 5.
    go->collider->size = visible / scale;
}

HouseAds::HouseAds(HouseAdsMode mode) : mode_(mode), choose_(std::make_shared<HouseAdChoice>()) {}

HouseAds::~HouseAds() {
    // Handles can still be held by the game; a retired slot ignores their later Load and Show
    // calls.
    for (auto& slot : slots_) slot->Retire();
}

void HouseAds::Initialize(std::function<void()> onComplete) {
    // Completion is reported from the next Update, not from within this call.
    pendingInitComplete_ = std::move(onComplete);
}

std::unique_ptr<BannerView> HouseAds::CreateBanner(const std::string& /*unitId*/, AdSize /*size*/,
                                                   AdPosition /*position*/) {
    auto slot = std::make_shared<Slot>();
    slot->kind = Slot::Kind::Banner;
    slot->choose = choose_;
    slot->failLoads = mode_ == HouseAdsMode::Fail;
    slots_.push_back(slot);
    return std::make_unique<HouseBanner>(slot);
}

std::unique_ptr<InterstitialAd> HouseAds::CreateInterstitial(const std::string& /*unitId*/) {
    auto slot = std::make_shared<Slot>();
    slot->kind = Slot::Kind::Interstitial;
    slot->choose = choose_;
    slot->failLoads = mode_ == HouseAdsMode::Fail;
    slots_.push_back(slot);
    return std::make_unique<HouseInterstitial>(slot);
}

void HouseAds::Update(float realDeltaTime) {
    if (pendingInitComplete_) {
        auto done = std::move(pendingInitComplete_);
        // Cleared before the callback runs, so a handler that calls Initialize again keeps its new
        // request.
        pendingInitComplete_ = nullptr;
        done();
    }
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const auto& s) { return !s->Owned(); }),
                 slots_.end());
    // A copy: handlers may request or drop adverts while they run.
    const auto slots = slots_;
    for (const auto& slot : slots) Advance(slot, realDeltaTime);
}

void HouseAds::Advance(const std::shared_ptr<Slot>& slot, float realDeltaTime) {
    switch (slot->stage) {
        case Stage::Loading:
            slot->loadLeft -= realDeltaTime;
            if (slot->loadLeft > 0.0f) return;
            if (slot->failLoads) {
                slot->stage = Stage::Done;
                FireFailed(*slot);
                return;
            }
            slot->stage = Stage::Loaded;
            if (slot->kind == Slot::Kind::Banner) {
                slot->PutUpBanner(slot->Choose());
            } else {
                FireLoaded(*slot);
            }
            return;
        case Stage::Loaded:
            if (slot->kind == Slot::Kind::Banner) slot->FollowBanner();
            return;
        case Stage::Showing:
            slot->shownFor += realDeltaTime;
            if (slot->closeRequested) {
                slot->RemoveObject();
                slot->stage = Stage::Done;
                FireClosed(*slot);
            } else {
                slot->PlaceCard();
            }
            return;
        default:
            return;
    }
}

void HouseAds::FilterInput(Input& input) {
    for (const auto& slot : slots_) {
        if (slot->stage != Stage::Showing) continue;
        bool tapped = input.PointerPressedThisFrame() || input.BackPressed();
        for (const Touch& t : input.Touches()) tapped = tapped || t.phase == TouchPhase::Began;
        if (tapped && slot->shownFor >= kCloseGuard) slot->closeRequested = true;
        input.ConsumeAll();
        return;
    }
    // A tap that begins on a banner's control is the banner's alone.
    for (const auto& slot : slots_) {
        if (slot->kind != Slot::Kind::Banner || slot->stage != Stage::Loaded) continue;
        bool onControl = input.PointerPressedThisFrame() && slot->OnControl(input.PointerPosition());
        for (const Touch& t : input.Touches())
            onControl = onControl || (t.phase == TouchPhase::Began && slot->OnControl(t.position));
        if (!onControl) continue;
        slot->tapped = true;
        input.ConsumeAll();
        return;
    }
}

bool HouseAds::IsShowingFullScreen() const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [](const auto& s) { return s->stage == Stage::Showing; });
}

ObjectRef HouseAds::BannerObject() const {
    for (const auto& slot : slots_) {
        if (slot->kind == Slot::Kind::Banner && Engine::Get().scene.IsAlive(slot->object))
            return slot->object;
    }
    return {};
}

ObjectRef HouseAds::BannerControl() const {
    for (const auto& slot : slots_) {
        if (slot->kind == Slot::Kind::Banner && Engine::Get().scene.IsAlive(slot->object) &&
            Engine::Get().scene.IsAlive(slot->control))
            return slot->control;
    }
    return {};
}

std::string HouseAds::BannerLook() const {
    for (const auto& slot : slots_) {
        if (slot->kind == Slot::Kind::Banner && Engine::Get().scene.IsAlive(slot->object)) return slot->look;
    }
    return "";
}

ObjectRef HouseAds::CardObject() const {
    for (const auto& slot : slots_) {
        // The stage test leaves banners out, as they never reach Showing.
        if (slot->stage == Stage::Showing && Engine::Get().scene.IsAlive(slot->object)) return slot->object;
    }
    return {};
}

}  // namespace inlay
