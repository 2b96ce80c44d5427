// A burst of small stars popping out of a point. The group owns its star
// objects: finished stars are destroyed at its next Update, the rest by Clear.
#pragma once

#include <string>
#include <vector>

#include "effects/StarBeh.h"
#include "platform/Scene.h"

namespace inlay {

// How a burst looks and moves; name only the fields that differ from these.
struct FlyingStarsDef {
    StarType starType = StarType::Blue;
    Color32 color{};   // tint of every star
    PrefabRef base{};  // the star template
    int nStars = 0;
    // Every star bursts out into the square of half-side 2 × maxShift around start.
    Vec3 start{};
    float maxShift = 1.0f;
    // Unless justExplode, the stars then gather at end, flying that leg at starSpeed.
    bool justExplode = true;
    Vec3 end{};
    float starSpeed = 0.0f;
    bool fade = true;  // the stars fade out towards the end of their way
    float startFade = 0.0f;
    bool useShadow = true;
    bool trail = true;
};

class FlyingStars {
  public:
    explicit FlyingStars(const FlyingStarsDef& def);
    // Collects the finished stars; call once per frame.
    void Update();
    bool IsFinished() const { return finished; }
    void SetLayer(const std::string& name, int order);
    // Destroys every star at once.
    void Clear();
    const std::vector<ObjectRef>& GetStars() const { return stars; }

  private:
    std::vector<ObjectRef> stars;
    bool finished = false;
};

}  // namespace inlay
