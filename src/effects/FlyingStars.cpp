/*
 * Launches a group of stars from one point and looks after them until they finish. The constructor
 * creates them all, each with an outward burst and, unless it should just explode, a flight to the
 * end point. Update has to be called regularly: it removes stars that are done and sets finished
 * once none are left.
 */
#include "effects/FlyingStars.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {

FlyingStars::FlyingStars(StarType starType, Color32 color, PrefabRef _base, Vec3 _start, Vec3 _end,
                         float maxShift, bool fade, float startFade, bool useShadow, int nStars, bool trail,
                         float starSpeed, bool justExplode)
    : starBase(std::move(_base)), start(_start), end(_end) {
    // A missing template matters only if stars are wanted. After this return the list is empty, so
    // the next Update reports finished.
    if (nStars > 0 && !starBase) {
        Log::Error("No star template for flying stars.");
        return;
    }
    Scene& scene = Engine::Get().scene;
    for (int i = 0; i < nStars; ++i) {
        ObjectRef ref = starBase->Instantiate(scene, start);
        StarBeh* star = scene.Get<StarBeh>(ref);
        if (!star) {
            Log::Error("Star template has no star component.");
            // This object is not in the list yet, so nothing else would remove it. Stars made
            // before it stay and play on.
            scene.Destroy(ref);
            return;
        }
        // A random speed for each star keeps the burst from moving as one ring.
        const float speed = Random::Range(4.0f, 6.0f);
        star->CreateExplodeMove(starType, color, start, 2.0f * maxShift, speed, true, ObjectRef{}, useShadow,
                                fade, startFade, trail);
        if (!justExplode) star->AddWayPoint(end, starSpeed, star->maxScale);
        stars.push_back(ref);
    }
}

void FlyingStars::Update() {
    Scene& scene = Engine::Get().scene;
    // A star that no longer exists counts as done; otherwise its entry would keep the group from
    // finishing.
    std::erase_if(stars, [&](ObjectRef ref) {
        StarBeh* star = scene.Get<StarBeh>(ref);
        if (star && !star->IsFinished()) return false;
        if (star) star->Clear();
        scene.Destroy(ref);
        return true;
    });
    if (stars.empty()) finished = true;
}

void FlyingStars::SetLayer(const std::string& name, int order) {
    Scene& scene = Engine::Get().scene;
    for (ObjectRef ref : stars) {
        // SetLayer skips stars that are already gone, and reaches only those in the list now.
        if (StarBeh* star = scene.Get<StarBeh>(ref)) star->SetLayer(name, order);
    }
}

// Ends the group early without waiting for the stars. The finished flag changes only at the next
// Update.
void FlyingStars::Clear() {
    Scene& scene = Engine::Get().scene;
    for (ObjectRef ref : stars) scene.Destroy(ref);
    stars.clear();
}

}  // namespace inlay
