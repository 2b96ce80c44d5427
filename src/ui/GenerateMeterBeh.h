// The start-up progress bar: a filled bar and a mask that hides its unfilled part.
#pragma once

#include "platform/Scene.h"

namespace inlay {

class GenerateMeterBeh : public Behaviour {
  public:
    static constexpr float maskFullScale = 10.0f;  // mask's horizontal scale at progress 0
    static constexpr float maskFullSize = 4.81f;   // world width the mask covers at progress 0

    // Set in the scene.
    PrefabRef fullBarBase;
    PrefabRef maskBase;

    // Moves below the centre of the view and clones the bar and the mask.
    void Create();
    void SetProgress(float newProgress);
    float GetProgress() const { return progress; }
    // The progress as the bar shows it: in tenths, full above 0.95.
    float ShownProgress() const;

    void OnDestroy() override;

    ObjectRef fullBar;
    ObjectRef mask;
    float progress = 0.0f;

  private:
    void UpdateDisplay();
    void DestroyParts();
};

}  // namespace inlay
