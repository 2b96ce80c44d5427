// The endless mode's score display, pulsing on every new score.
#pragma once

#include "platform/Scene.h"

namespace inlay {

enum class ScoreState : int { NotActive = 0, Idle = 1, ScalingUp = 2, ScalingDown = 3, FallingDown = 4, FallingUp = 5 };

class ScoreBeh : public Behaviour {
public:
    void Create(Vec3 pos);
    void NewPoints(int newPoints);
    int GetPoints() const { return points; }

    int points = 0;
};

}  // namespace inlay
