/*
 * Bridges the game's advert interface to JavaScript objects on the page. Each advert handed to the
 * game shares a Slot with the slots_ map, so calls go out through the slot's handle and events
 * come back by looking that handle up. Page callbacks only queue an event; Update takes the queue
 * and Dispatch runs the game's handlers, so no handler runs inside a page callback. The slot also
 * remembers whether audio was paused before an interstitial, and every way out of showing restores
 * that state.
 */
#include "platform/web/WebAds.h"

#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace inlay {
namespace {

// The JavaScript half keeps the network's objects by handle and queues their
// events; handle 0 stands for the network itself (initialisation).
// clang-format off
EM_JS(int, inlay_ads_page_has_network, (), {
    var n = window.InlayAds;
    return (n && typeof n.createBanner == "function" && typeof n.createInterstitial == "function") ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, inlay_ads_setup, (), {
    if (Module.inlayAds) return;
    Module.inlayAds = {objects : {}, events : [], next : 1};
    Module.inlayAds.push = function(handle, kind, message) {
        // A missing message becomes an empty string and anything else is turned into text, since
        // the queue is later flattened to one string per event.
        Module.inlayAds.events.push([ handle, kind, message == undefined ? "" : String(message) ]);
    };
    Module.inlayAds.fail = function(handle, what, e) {
        console.error("Page ad network failed in " + what + ": " + e);
        // A call that throws ends up as an ordinary "failed" event, so the game hears of it at the
        // next Update through the same handler as a failed load.
        Module.inlayAds.push(handle, "failed", "page network error");
    };
});
// clang-format on

// clang-format off
EM_JS(void, inlay_ads_initialize, (), {
    var ads = Module.inlayAds;
    try {
        window.InlayAds.initialize(function() { ads.push(0, "init", ""); });
    } catch (e) {
        console.error("Page ad network failed in initialize: " + e);
        // Completion is reported even when initialize throws, so a game waiting for it still
        // carries on.
        ads.push(0, "init", "");
    }
});
// clang-format on

// clang-format off
EM_JS(int, inlay_ads_create, (int interstitial, const char* unitId, int width, int height), {
    var ads = Module.inlayAds;
    var h = ads.next++;
    var events = {
        loaded : function() { ads.push(h, "loaded"); },
        failedToLoad : function(m) { ads.push(h, "failed", m); },
        closed : function() { ads.push(h, "closed"); }
    };
    var request = {unitId : UTF8ToString(unitId)};
    try {
        if (interstitial) {
            ads.objects[h] = window.InlayAds.createInterstitial(request, events);
        } else {
            request.width = width;
            request.height = height;
            request.position = "bottom";
            request.devicePixelRatio = window.devicePixelRatio || 1;
            ads.objects[h] = window.InlayAds.createBanner(request, events);
        }
    } catch (e) {
        // The handle is still returned although no object is stored under it. Later calls on it
        // find nothing and return 0, and the queued failure reaches the game once it has had time
        // to set its handlers.
        ads.fail(h, interstitial ? "createInterstitial" : "createBanner", e);
    }
    return h;
});
// clang-format on

// Calls a method of a network object; its result as 0 or 1.
// clang-format off
EM_JS(int, inlay_ads_call, (int handle, const char* method), {
    var ads = Module.inlayAds;
    var name = UTF8ToString(method);
    var o = ads.objects[handle];
    if (!o || typeof o[name] != "function") return 0;
    try {
        // A method that returns nothing gives undefined, which counts as 0 here; only isLoaded's
        // result is used.
        return o[name]() ? 1 : 0;
    } catch (e) {
        ads.fail(handle, name, e);
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(void, inlay_ads_forget, (int handle), { delete Module.inlayAds.objects[handle]; });

// The next queued event as "handle kind message", or null.
EM_JS(char*, inlay_ads_next_event, (), {
    var e = Module.inlayAds.events.shift();
    if (!e) return 0;
    var s = e[0] + " " + e[1] + " " + e[2];
    var size = lengthBytesUTF8(s) + 1;
    var ptr = _malloc(size);
    stringToUTF8(s, ptr, size);
    return ptr;
});
// clang-format on

using Slot = WebAds::Slot;

// Registers itself in the slot for as long as it lives. Clearing that pointer in the destructor
// stops events from reaching a dead object and lets Update erase the slot.
class WebBanner : public BannerView {
  public:
    explicit WebBanner(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) { slot_->banner = this; }
    ~WebBanner() override {
        Destroy();
        slot_->banner = nullptr;
    }
    void Load() override { inlay_ads_call(slot_->handle, "load"); }
    void Destroy() override {
        // Calling Destroy again, as the destructor does after an explicit call, does nothing: the
        // handle has been forgotten, so the lookup fails.
        inlay_ads_call(slot_->handle, "destroy");
        inlay_ads_forget(slot_->handle);
    }

  private:
    std::shared_ptr<Slot> slot_;
};

// Works with its slot as WebBanner does, and also holds the audio pause while it is up.
class WebInterstitial : public InterstitialAd {
  public:
    explicit WebInterstitial(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {
        slot_->interstitial = this;
    }
    ~WebInterstitial() override {
        Destroy();
        slot_->interstitial = nullptr;
    }
    void Load() override { inlay_ads_call(slot_->handle, "load"); }
    bool IsLoaded() const override { return inlay_ads_call(slot_->handle, "isLoaded") != 0; }
    void Show() override {
        // A second Show while one is up must be ignored: it would record the paused state set by
        // the first as the state to restore, and sound would stay off afterwards.
        if (slot_->showing || !Engine::Exists()) return;
        AudioMixer& audio = Engine::Get().audio;
        slot_->audioWasPaused = audio.IsPaused();
        audio.SetPaused(true);
        slot_->showing = true;
        inlay_ads_call(slot_->handle, "show");
    }
    void Destroy() override {
        // Destroying an advert that is still up must give the sound back here, because a later
        // "closed" event finds showing already false and changes nothing.
        if (slot_->showing && Engine::Exists()) Engine::Get().audio.SetPaused(slot_->audioWasPaused);
        slot_->showing = false;
        inlay_ads_call(slot_->handle, "destroy");
        inlay_ads_forget(slot_->handle);
    }

  private:
    std::shared_ptr<Slot> slot_;
};

}  // namespace

WebAds::WebAds() {
    inlay_ads_setup();
}

WebAds::~WebAds() = default;

bool WebAds::PageHasNetwork() {
    return inlay_ads_page_has_network() != 0;
}

void WebAds::Initialize(std::function<void()> onComplete) {
    onInitComplete_ = std::move(onComplete);
    inlay_ads_initialize();
}

std::unique_ptr<BannerView> WebAds::CreateBanner(const std::string& unitId, AdSize size,
                                                 AdPosition /*position*/) {
    auto slot = std::make_shared<Slot>();
    slot->handle = inlay_ads_create(0, unitId.c_str(), size.width, size.height);
    slots_[slot->handle] = slot;
    return std::make_unique<WebBanner>(slot);
}

std::unique_ptr<InterstitialAd> WebAds::CreateInterstitial(const std::string& unitId) {
    auto slot = std::make_shared<Slot>();
    slot->handle = inlay_ads_create(1, unitId.c_str(), 0, 0);
    slots_[slot->handle] = slot;
    return std::make_unique<WebInterstitial>(slot);
}

// Does nothing unless the slot is showing, so a failed load of an advert that was never shown
// leaves the audio alone.
void WebAds::EndShowing(Slot& slot) {
    if (!slot.showing) return;
    slot.showing = false;
    if (Engine::Exists()) Engine::Get().audio.SetPaused(slot.audioWasPaused);
}

void WebAds::Dispatch(int handle, const std::string& kind, const std::string& message) {
    if (handle == 0) {
        if (kind != "init" || !onInitComplete_) return;
        // Moved out and cleared before the call, so a repeated "init" event is ignored and the
        // callback may itself call Initialize.
        auto done = std::move(onInitComplete_);
        onInitComplete_ = nullptr;
        done();
        return;
    }
    auto it = slots_.find(handle);
    if (it == slots_.end()) return;
    std::shared_ptr<Slot> slot = it->second;  // a handler may drop the advert
    if (kind == "loaded") {
        if (slot->interstitial && slot->interstitial->onAdLoaded) {
            // Called through a copy, because the handler may destroy the advert that owns the
            // original.
            auto cb = slot->interstitial->onAdLoaded;
            cb();
        }
    } else if (kind == "failed") {
        EndShowing(*slot);
        std::function<void(const std::string&)> cb;
        if (slot->banner) cb = slot->banner->onAdFailedToLoad;
        if (slot->interstitial) cb = slot->interstitial->onAdFailedToLoad;
        if (cb) cb(message);
    } else if (kind == "closed") {
        // Sound and the showing state are restored before the handler runs, so a handler that
        // shows another advert records the right audio state.
        EndShowing(*slot);
        if (slot->interstitial && slot->interstitial->onAdClosed) {
            auto cb = slot->interstitial->onAdClosed;
            cb();
        }
    }
}

void WebAds::Update(float /*realDeltaTime*/) {
    // Slots whose advert object is gone are erased here, before any event is handled; one dropped
    // by a handler below stays until the next Update.
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (!it->second->banner && !it->second->interstitial) {
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
    // Only the events queued so far: a handler may cause new ones.
    std::vector<std::string> events;
    while (char* e = inlay_ads_next_event()) {
        events.emplace_back(e);
        // The string was allocated with _malloc on the JavaScript side, so it is released with
        // free here.
        std::free(e);
    }
    for (const std::string& e : events) {
        size_t a = e.find(' ');
        // Only the first two spaces separate fields, so the message may contain spaces: "3 failed
        // no fill" gives handle 3, kind "failed" and message "no fill". An empty message still has
        // its second space and gives an empty string.
        size_t b = a == std::string::npos ? a : e.find(' ', a + 1);
        if (b == std::string::npos) continue;
        Dispatch(std::atoi(e.substr(0, a).c_str()), e.substr(a + 1, b - a - 1), e.substr(b + 1));
    }
}

void WebAds::FilterInput(Input& input) {
    if (IsShowingFullScreen()) input.ConsumeAll();
}

bool WebAds::IsShowingFullScreen() const {
    for (const auto& [handle, slot] : slots_) {
        if (slot->showing) return true;
    }
    return false;
}

}  // namespace inlay
