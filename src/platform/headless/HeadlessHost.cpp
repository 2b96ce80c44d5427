#include "platform/headless/HeadlessHost.h"

#include "platform/Audio.h"
#include "platform/PortraitViewport.h"
#include "platform/QuitSignals.h"

namespace inlay {

HeadlessHost::HeadlessHost(float frameTime, int width, int height) : frameTime_(frameTime) {
    SetWindowSize(engine_.screen, width, height);
}

bool HeadlessHost::RunFrame() {
    if (QuitSignals::Received()) engine_.Quit();
    if (engine_.QuitRequested()) return false;
    engine_.RunFrame(frameTime_, frameTime_);
    engine_.audio.Advance(frameTime_);
    return !engine_.QuitRequested();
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
    for (int i = 0; i < maxFrames; ++i) {
        if (engine_.QuitRequested()) return done();
        RunFrame();
        if (done()) return true;
    }
    return done();
}

}  // namespace inlay
