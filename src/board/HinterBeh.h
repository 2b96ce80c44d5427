// Points at a matching figure and place after some idle time, a few times
// per area on the levels that show hints.
#pragma once

#include <vector>

#include "platform/Scene.h"
#include "tiles/TileOwner.h"

namespace inlay {

enum class HintState : int { NotActive = 0, NoShow = 1, Show = 2 };

class HinterBeh : public Behaviour, public TileHint {
  public:
    static constexpr int maxHitnsToShow = 4;
    static constexpr float maxTimeToShowHint = 5.0f;
    // Markers turn clockwise at this rate, degrees per second.
    static constexpr float hintTurnSpeed = -90.0f;

    // Set in the scene: the marker drawn over a hinted tile.
    PrefabRef hintBase;

    void Create();
    bool IsTimeToShow() const { return state == HintState::NoShow && timeToShowHint <= 0.0f; }
    void AddTile(ObjectRef newTile) override;
    void StartShow();
    void StopShow() override;
    void Deactivate();
    HintState GetState() const { return state; }
    int GetHintsToShow() const { return hintsToShow; }
    float GetTimeToShowHint() const { return timeToShowHint; }
    const std::vector<ObjectRef>& GetHints() const { return hints; }

    void Update(float deltaTime) override;
    void OnDestroy() override { DestroyHints(); }

  private:
    void DestroyHints();

    std::vector<ObjectRef> hints;
    int hintsToShow = maxHitnsToShow;
    float timeToShowHint = maxTimeToShowHint;
    HintState state = HintState::NotActive;
};

}  // namespace inlay
