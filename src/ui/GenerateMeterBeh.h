// The start-up progress bar.
#pragma once

#include "platform/Scene.h"

namespace inlay {

class GenerateMeterBeh : public Behaviour {
public:
    void Create();
    void SetProgress(float newProgress);
    float GetProgress() const { return progress; }

    float progress = 0.0f;
};

}  // namespace inlay
