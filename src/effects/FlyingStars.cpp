/*
 * Spawns a burst of stars and keeps references to them until they finish. The constructor does all
 * the spawning, Update destroys finished stars, and an empty list marks the group finished. There
 * is no clean-up on destruction, so an owner dropping the group early must call Clear first.
 */
#include "effects/FlyingStars.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {

// After a logged failure the list holds only stars already made, so the group still finishes
// through Update.
FlyingStars::FlyingStars(const FlyingStarsDef& def) {
    if (def.nStars > 0 && !def.base) {
        Log::Error("No star template for flying stars.");
        return;
    }
    Scene& scene = Engine::Get().scene;
    for (int i = 0; i < def.nStars; ++i) {
        ObjectRef ref = def.base->Instantiate(scene, def.start);
        StarBeh* star = scene.Get<StarBeh>(ref);
        if (!star) {
            Log::Error("Star template has no star component.");
            scene.Destroy(ref);
            return;
        }
        const float speed = Random::Range(4.0f, 6.0f);
        star->CreateExplodeMove(def.starType, def.color, def.start, 2.0f * def.maxShift, speed, true,
                                ObjectRef{}, def.useShadow, def.fade, def.startFade, def.trail);
        if (!def.justExplode) star->AddWayPoint(def.end, def.starSpeed, star->maxScale);
        stars.push_back(ref);
    }
}

void FlyingStars::Update() {
    Scene& scene = Engine::Get().scene;
    // A reference whose star no longer exists is dropped too; otherwise the group could never
    // finish.
    std::erase_if(stars, [&](ObjectRef ref) {
        StarBeh* star = scene.Get<StarBeh>(ref);
        if (star && !star->IsFinished()) return false;
        if (star) star->Clear();
        scene.Destroy(ref);
        return true;
    });
    if (stars.empty()) finished = true;
}

// Reaches only the stars alive now.
void FlyingStars::SetLayer(const std::string& name, int order) {
    Scene& scene = Engine::Get().scene;
    for (ObjectRef ref : stars) {
        if (StarBeh* star = scene.Get<StarBeh>(ref)) star->SetLayer(name, order);
    }
}

// Leaves `finished` alone; the next Update sets it.
void FlyingStars::Clear() {
    Scene& scene = Engine::Get().scene;
    for (ObjectRef ref : stars) scene.Destroy(ref);
    stars.clear();
}

}  // namespace inlay
