// Shared fixture: a fresh headless engine, default configuration, a seeded
// random generator and captured log messages for every test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/GameConfig.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PhoneManners.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessHost.h"
#include "ui/TouchDispatch.h"

namespace inlay::testing {

// A phone that only records what the game asks of it.
struct RecordedManners : PhoneManners {
    std::vector<bool> awake;
    std::vector<int> buzzes;
    void KeepScreenAwake(bool on) override { awake.push_back(on); }
    void Vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
};

// Stands in for the active screen of the game: takes the frame's taps.
struct TapScreen : Behaviour {
    void Update(float) override { TouchDispatch::Update(); }
};

class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        Log::SetEchoToStderr(false);
        GameConfig::ResetToDefaults();
        Random::Seed(1);
    }
    ~SceneTest() override {
        host.engine().scene.DestroyAll();
        GameConfig::ResetToDefaults();
        Log::SetEchoToStderr(true);
    }

    Engine& engine() { return host.engine(); }
    // An object whose update dispatches the taps of every frame, as the active
    // screen does; made before what it taps, it acts first in the frame.
    void AddTapScreen() { scene().Get(scene().CreateObject("TapScreen"))->AddComponent<TapScreen>(); }
    Scene& scene() { return host.engine().scene; }

    // Screen pixel position of a world point, for injected taps.
    Vec2 ScreenPos(Vec3 world) { return engine().camera.WorldToScreenPoint(world); }
    // A tap: touch 0 and the pointer go down this frame and up the next.
    void Tap(Vec3 world) {
        engine().input.QueueMouseDown(ScreenPos(world));
        engine().input.QueueMouseUp(ScreenPos(world));
    }

    HeadlessHost host;
    LogCapture log;
};

}  // namespace inlay::testing
