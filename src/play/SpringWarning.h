// Warns the player of a spring about to overflow: a red glow pulses over its
// frame and a soft tick sounds, until it springs back. The warning comes once
// the spring has sunk three quarters of the way to its overflow, or earlier
// when, at its present speed, it would overflow in less than three seconds.
#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace inlay {

class BoardAreaBeh;
class Scene;

class SpringWarning {
  public:
    static constexpr float dangerDepth = 0.75f;  // of the way to the overflow
    static constexpr float leadTime = 3.0f;      // seconds of warning at the least
    static constexpr float pulsesPerSecond = 2.0f;
    static constexpr float tickInterval = 0.5f;  // seconds between two ticks
    static constexpr Color glowColor{1.0f, 0.1f, 0.06f, 1.0f};

    // How far a spring has sunk toward its overflow, 0 … 1 (the deepest row
    // of a separated spring); -1 for an area that is no spring or is springing back.
    static float SinkDepth(const BoardAreaBeh& area);
    // Seconds until the spring overflows at the speed it sinks at now; a
    // very large number when it does not sink.
    static float SecondsLeft(const BoardAreaBeh& area);
    // Whether the spring is in danger, judged at the end of a frame of `deltaTime`.
    static bool InDanger(const BoardAreaBeh& area, float deltaTime);

    // One frame of the warning for `area`; the glow lies over the area's own border pieces.
    void Update(Scene& scene, const BoardAreaBeh& area, float deltaTime);
    // Takes the glow away (the level ended or the area was cleared).
    void Stop(Scene& scene);
    bool IsActive() const { return active_; }
    int GetTicks() const { return ticks_; }
    // The glow's strength now, 0 … 1 (1 at the pulse's peak).
    float GetPulse() const;
    const std::vector<ObjectRef>& GetGlows() const { return glows_; }

  private:
    void Start(Scene& scene, const BoardAreaBeh& area);
    void Pulse(Scene& scene) const;

    std::vector<ObjectRef> glows_;
    bool active_ = false;
    float time_ = 0.0f;
    float untilTick_ = 0.0f;
    int ticks_ = 0;
};

}  // namespace inlay
