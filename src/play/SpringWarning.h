// Warns the player of a spring about to overflow: once it has sunk past three
// quarters of its depth its border pulses red and a soft tick sounds, until it
// springs back (or rises above that mark again).
#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace inlay {

class BoardAreaBeh;
class Scene;

class SpringWarning {
  public:
    static constexpr float dangerDepth = 0.75f;  // of the area's whole depth
    static constexpr float pulsesPerSecond = 2.0f;
    static constexpr float tickInterval = 0.5f;  // seconds between two ticks
    static constexpr Color pulseColor{1.0f, 0.25f, 0.2f, 1.0f};

    // How far a spring has sunk, 0 … 1 (the deepest chain of a separated
    // spring); -1 for an area that is no spring or is springing back.
    static float SinkDepth(const BoardAreaBeh& area);

    // One frame of the warning for `area`; the pulse follows the area's own border pieces.
    void Update(Scene& scene, const BoardAreaBeh& area, float deltaTime);
    // Puts the border back as it was (the level ended or the area was cleared).
    void Stop(Scene& scene);
    bool IsActive() const { return active_; }
    int GetTicks() const { return ticks_; }

  private:
    void Start(Scene& scene, const BoardAreaBeh& area);
    void Pulse(Scene& scene) const;

    struct Piece {
        ObjectRef ref;
        Color color;
    };
    std::vector<Piece> pieces_;
    bool active_ = false;
    float time_ = 0.0f;
    float untilTick_ = 0.0f;
    int ticks_ = 0;
};

}  // namespace inlay
