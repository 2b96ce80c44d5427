// Runs the engine without a window or audio device: frames back to back
// with a fixed frame time. The mixer advances with the frames; while a
// recorder is set it mixes each frame's share of samples into it, so that a
// run's sound is the same every time.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Engine.h"

namespace inlay {

class AudioRecorder;

class HeadlessHost {
  public:
    explicit HeadlessHost(float frameTime = 1.0f / 60.0f, int width = 540, int height = 960);

    Engine& engine() { return engine_; }
    float FrameTime() const { return frameTime_; }
    void SetFrameTime(float dt) { frameTime_ = dt; }

    // Null stops the recording; the host does not own the recorder.
    void SetRecorder(AudioRecorder* recorder);

    // Runs one frame; false once the game has asked to quit.
    bool RunFrame();
    // Runs up to `frames` frames; stops early on quit. Returns frames run.
    int RunFrames(int frames);
    // Runs until `done` holds (checked after each frame) or `maxFrames` pass.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

  private:
    void RecordFrame();

    Engine engine_;
    float frameTime_;
    AudioRecorder* recorder_ = nullptr;
    double recordedSeconds_ = 0.0;  // game time the recording covers
    long long recordedFrames_ = 0;
    std::vector<float> mixed_;
};

}  // namespace inlay
