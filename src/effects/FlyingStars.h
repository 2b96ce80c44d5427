// A burst of small stars popping out of a point.
#pragma once

#include <vector>

#include "platform/Scene.h"

namespace inlay {

enum class StarType : int { Gold = 0, Blue = 1, Colored = 2 };

class FlyingStars {
public:
    FlyingStars(StarType starType, Color32 color, PrefabRef _base, Vec3 _start, Vec3 _end, float maxShift, bool fade,
                float startFade, bool useShadow, int nStars, bool trail, float starSpeed, bool justExplode);
    void Update();
    bool IsFinished() const { return finished; }
    void SetLayer(const std::string& name, int order);
    void Clear();

    std::vector<ObjectRef> stars;
    bool finished = false;
};

}  // namespace inlay
