// A burst of small stars popping out of a point. The group owns its star
// objects: finished stars are destroyed at its next Update, the rest by Clear.
#pragma once

#include <string>
#include <vector>

#include "effects/StarBeh.h"
#include "platform/Scene.h"

namespace inlay {

class FlyingStars {
  public:
    // Every star bursts out into the square of half-side 2 × maxShift around
    // _start. With justExplode false the stars then gather at _end, flying
    // that leg at starSpeed.
    FlyingStars(StarType starType, Color32 color, PrefabRef _base, Vec3 _start, Vec3 _end, float maxShift,
                bool fade, float startFade, bool useShadow, int nStars, bool trail, float starSpeed,
                bool justExplode);
    // Collects the finished stars; call once per frame.
    void Update();
    bool IsFinished() const { return finished; }
    void SetLayer(const std::string& name, int order);
    // Destroys every star at once.
    void Clear();

    PrefabRef starBase;
    std::vector<ObjectRef> stars;
    Vec3 start;
    Vec3 end;
    bool finished = false;
};

}  // namespace inlay
