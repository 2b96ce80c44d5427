#include "platform/Engine.h"

#include <cassert>

#include "platform/Trace.h"

namespace inlay {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : prefs_(std::make_unique<MemoryPreferenceStore>()), manners_(std::make_unique<PhoneManners>()) {
    assert(g_engine == nullptr && "only one engine at a time");
    g_engine = this;
}

Engine::~Engine() {
    scene.DestroyAll();
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine && "no engine running");
    return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::SetPrefs(std::unique_ptr<PreferenceStore> prefs) {
    prefs_ = prefs ? std::move(prefs) : std::make_unique<MemoryPreferenceStore>();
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
    DispatchPointerEvents();
    scene.Update(deltaTime);
    if (ads_) ads_->Update(static_cast<float>(realDeltaTime));
    scene.UpdateTrails(deltaTime);
    scene.EndFrame();
}

// Press, hover and release notifications for the collider under the pointer.
// A release goes to the object that received the press.
void Engine::DispatchPointerEvents() {
    auto notify = [&](ObjectRef ref, void (Behaviour::*fn)()) {
        GameObject* go = scene.Get(ref);
        if (!go) return;
        std::vector<Behaviour*> targets;
        for (auto& b : go->Behaviours()) targets.push_back(b.get());
        for (Behaviour* b : targets) {
            if (scene.IsAlive(ref) && b->enabled) (b->*fn)();
        }
    };
    Vec3 world = camera.ScreenToWorldPoint(input.PointerPosition());
    ObjectRef under = scene.OverlapPoint(world.XY());
    if (input.PointerPressedThisFrame()) {
        pressedObject_ = under;
        notify(under, &Behaviour::OnPointerDown);
    }
    if (!under.IsNull()) notify(under, &Behaviour::OnPointerOver);
    if (input.PointerReleasedThisFrame()) {
        notify(pressedObject_, &Behaviour::OnPointerUp);
        pressedObject_.Reset();
    }
}

}  // namespace inlay
