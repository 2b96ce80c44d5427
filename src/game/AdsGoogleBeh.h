// Adverts: a banner for the whole run and an interstitial between levels.
#pragma once

#include "platform/Scene.h"

namespace inlay {

enum class AdsState : int { NotReady = 0, Preparing = 1, ReadyToShow = 2, Showing = 3 };

class AdsGoogleBeh : public Behaviour {
public:
    void Init();
    void PrepareVideo();
    // The advertising gate: true lets the level flow go on.
    bool ShowVideoProcess();

    AdsState videoState = AdsState::NotReady;
    bool initialized = false;
};

}  // namespace inlay
