/*
 * Steps the engine by a fixed frame time and keeps its sound in step. RunFrames and RunUntil
 * repeat RunFrame, which either advances the mixer or, with a recorder set, hands the frame's
 * mixed samples to it.
 */
#include "platform/headless/HeadlessHost.h"

#include <cmath>

#include "platform/Audio.h"
#include "platform/AudioRecorder.h"
#include "platform/PortraitViewport.h"
#include "platform/QuitSignals.h"

namespace inlay {

HeadlessHost::HeadlessHost(float frameTime, int width, int height) : frameTime_(frameTime) {
    SetWindowSize(engine_.screen, width, height);
}

bool HeadlessHost::RunFrame() {
    // A signal becomes an ordinary quit request before the frame starts, so no further frame runs.
    if (QuitSignals::Received()) engine_.Quit();
    if (engine_.QuitRequested()) return false;
    engine_.RunFrame(frameTime_, frameTime_);
    if (recorder_) {
        RecordFrame();
    } else {
        engine_.audio.Advance(frameTime_);
    }
    return !engine_.QuitRequested();
}

void HeadlessHost::SetRecorder(AudioRecorder* recorder) {
    recorder_ = recorder;
    recordedSeconds_ = 0.0;
    recordedFrames_ = 0;
}

// The frame's samples: as many as bring the recording up to the frame's end.
void HeadlessHost::RecordFrame() {
    const int rate = recorder_->SampleRate();
    recordedSeconds_ += frameTime_;
    // Rounding the running total keeps errors from adding up: at 1000 Hz and 60 frames a second
    // the first three frames get 17, 16 and 17 samples, 50 in all.
    const long long due = std::llround(recordedSeconds_ * rate) - recordedFrames_;
    if (due <= 0) return;
    recordedFrames_ += due;
    mixed_.resize(2 * static_cast<size_t>(due));
    engine_.audio.Mix(mixed_.data(), static_cast<int>(due), rate);
    recorder_->Write(mixed_.data(), static_cast<int>(due));
}

int HeadlessHost::RunFrames(int frames) {
    int run = 0;
    while (run < frames && !engine_.QuitRequested()) {
        RunFrame();
        ++run;
    }
    return run;
}

bool HeadlessHost::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // done is first asked after a frame, so one runs even if it already holds.
    for (int i = 0; i < maxFrames; ++i) {
        if (engine_.QuitRequested()) return done();
        RunFrame();
        if (done()) return true;
    }
    return done();
}

}  // namespace inlay
