// Runs the engine without a window or audio device: frames back to back
// with a fixed frame time.
#pragma once

#include <functional>
#include <memory>

#include "platform/Engine.h"

namespace inlay {

class HeadlessHost {
  public:
    explicit HeadlessHost(float frameTime = 1.0f / 60.0f, int width = 540, int height = 960);

    Engine& engine() { return engine_; }
    float FrameTime() const { return frameTime_; }
    void SetFrameTime(float dt) { frameTime_ = dt; }

    // Runs one frame; false once the game has asked to quit.
    bool RunFrame();
    // Runs up to `frames` frames; stops early on quit. Returns frames run.
    int RunFrames(int frames);
    // Runs until `done` holds (checked after each frame) or `maxFrames` pass.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

  private:
    Engine engine_;
    float frameTime_;
};

}  // namespace inlay
