/*
 * Keeps the one running engine reachable through a file-wide pointer and steps its frame. The
 * constructor sets the pointer and the destructor clears it, so Get works only in between, which
 * Exists lets a caller test first. RunFrame moves the clocks on before anything else runs, then
 * lets the adverts take input before the scene sees it.
 */
#include "platform/Engine.h"

#include <cassert>

#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/PhoneManners.h"
#include "platform/Preferences.h"
#include "platform/Trace.h"

namespace inlay {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine()
    : input_(std::make_unique<Input>()),
      audio_(std::make_unique<AudioMixer>()),
      input(*input_),
      audio(*audio_),
      prefs_(std::make_unique<MemoryPreferenceStore>()),
      manners_(std::make_unique<PhoneManners>()) {
    assert(g_engine == nullptr && "only one engine at a time");
    g_engine = this;
}

Engine::~Engine() {
    // Objects go while g_engine is still set and the members still exist, so code their
    // destruction runs can call Get().
    scene.DestroyAll();
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine && "no engine running");
    return *g_engine;
}

bool Engine::Exists() {
    return g_engine != nullptr;
}

void Engine::SetPrefs(std::unique_ptr<PreferenceStore> prefs) {
    // Null becomes an in-memory store, because Prefs() dereferences the pointer.
    prefs_ = prefs ? std::move(prefs) : std::make_unique<MemoryPreferenceStore>();
}

void Engine::SetAds(std::unique_ptr<AdsSdk> ads) {
    ads_ = std::move(ads);
}

float Engine::BannerShare() const {
    if (!ads_ || screen.height <= 0) return 0.0f;
    return static_cast<float>(AdSize::PixelHeight(screen)) / static_cast<float>(screen.height);
}

void Engine::SetManners(std::unique_ptr<PhoneManners> manners) {
    manners_ = manners ? std::move(manners) : std::make_unique<PhoneManners>();
}

void Engine::RunFrame(float deltaTime, double realDeltaTime) {
    ++time.frameCount;
    time.deltaTime = deltaTime;
    time.time += deltaTime;
    time.realtimeSinceStartup += realDeltaTime;
    input.BeginFrame();
    if (ads_) ads_->FilterInput(input);
    scene.Update(deltaTime);
    if (ads_) ads_->Update(static_cast<float>(realDeltaTime));
    scene.UpdateTrails(deltaTime);
    scene.EndFrame();
    prefs_->Update();
}

}  // namespace inlay
