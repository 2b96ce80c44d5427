/*
 * Carries one star along a list of way points. CreateExplodeMove resets the star and lays the
 * first points, AddWayPoint may extend the path, and Update heads for the current point with that
 * leg's speed and size until the last one is reached. The shadow is a separate scene object, so
 * the star's placement is copied to it after each step, and it has to be destroyed separately.
 * Fading depends on the distance to the last point, so extending the path also changes the alpha.
 */
#include "effects/StarBeh.h"

#include <algorithm>

#include "config/SharedConfig.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {

void StarBeh::CreateExplodeMove(StarType type, Color32 starColor, Vec3 start, float startShift,
                                float starSpeed, bool explode, ObjectRef parent, bool useShadow, bool useFade,
                                float fadeStart, bool trail) {
    starType = type;
    color = starColor;
    SetStarSprite();

    speed = starSpeed;
    finished = false;
    fade = useFade;
    startFade = fadeStart;
    if (startFade < 0.0f || startFade > 1.0f) {
        Log::Info("Star start fade is less than zero or more than 1.");
        startFade = 0.0f;
    }

    // Drawn from 0 to twice the shift and subtracted from it below, which gives an offset of
    // either sign: a shift of 2 and a draw of 0.5 move the point by 1.5.
    const float u1 = Random::Range(0.0f, 2.0f * startShift);
    const float u2 = Random::Range(0.0f, 2.0f * startShift);
    maxScale = Random::Range(minSizeScale, maxSizeScale);
    wayLen = Random::Range(explodeWayLenMin, explodeWayLenMax);

    wayPoints.clear();
    // The star already stands on this first point, so the first Update only steps past it, or
    // finishes the star if no other point was added.
    wayPoints.push_back({start, speed, 0.25f * maxScale});
    if (explode) wayPoints.push_back({start + Vec3(startShift - u1, startShift - u2, 0.0f), speed, maxScale});
    iWayPoint = 0;
    scale = 0.25f * maxScale;

    GameObject* go = gameObject();
    if (scene().Get(parent)) go->SetParent(parent, true);
    go->SetPosition(start);
    ApplyScale();

    // Destroys the shadow of an earlier use before CreateShadow overwrites its ref, which would
    // otherwise be lost.
    Clear();
    if (useShadow) CreateShadow(parent);
    if (go->trail) {
        go->trail->emitting = trail;
        // Cleared after the star is placed, so that no streak is drawn from its former position.
        go->trail->Clear();
    }
}

// A finished star can be sent on: iWayPoint still names the old last point, which is no longer
// last, so the next Update advances to the new one.
void StarBeh::AddWayPoint(Vec3 point, float legSpeed, float legScale) {
    wayPoints.push_back({point, legSpeed, legScale});
    finished = false;
}

void StarBeh::SetStarSprite() {
    GameObject* go = gameObject();
    if (!go->renderer) go->renderer.emplace();
    switch (starType) {
        case StarType::Gold:
            go->renderer->sprite = goldStarSprite;
            go->renderer->color = Color::White();
            break;
        case StarType::Blue:
            go->renderer->sprite = blueStarSprite;
            go->renderer->color = Color::White();
            break;
        case StarType::Colored:
            go->renderer->sprite = whiteStarSprite;
            go->renderer->color = color.ToColor();
            break;
    }
}

void StarBeh::CreateShadow(ObjectRef parent) {
    if (!shadowBase) return;
    GameObject* go = gameObject();
    shadow = shadowBase->Instantiate(scene(), go->Position() + shadowShift, go->Rotation());
    if (GameObject* s = scene().Get(shadow)) {
        if (scene().Get(parent)) s->SetParent(parent, true);
        if (!s->renderer) s->renderer.emplace();
        // Kept as the base for fading. Scaling the current alpha instead would compound the fade
        // from frame to frame.
        shadowColor = s->renderer->color;
        FollowWithShadow();
    }
}

void StarBeh::ApplyScale() {
    gameObject()->SetLocalScale({scale, scale, scale});
}

void StarBeh::FollowWithShadow() {
    GameObject* s = scene().Get(shadow);
    if (!s) return;
    GameObject* go = gameObject();
    s->SetPosition(go->Position() + shadowShift);
    s->SetLocalScale(go->LocalScale());
    s->SetRotation(go->Rotation());
}

void StarBeh::Update(float dt) {
    if (finished || wayPoints.empty()) return;
    GameObject* go = gameObject();
    const int last = static_cast<int>(wayPoints.size()) - 1;
    iWayPoint = std::clamp(iWayPoint, 0, last);
    const WayPoint& target = wayPoints[iWayPoint];
    const float dist = (target.point - go->Position()).Length();

    if (dist < SharedConfig::epsilon) {
        go->SetPosition(target.point);
        if (iWayPoint == last) {
            finished = true;
        } else {
            ++iWayPoint;
        }
        FollowWithShadow();
    } else {
        speed = target.speed;
        maxScale = target.scale;
        // The step does not overshoot; arrival is noticed in the next frame, when the distance is
        // below epsilon.
        go->SetPosition(MoveTowards(go->Position(), target.point, dt * speed));
        go->Rotate(spinSpeed * dt);
        // Growth compounds: at a dt of 0.02 each frame multiplies the size by 1.08, so going from
        // a quarter to full size takes 19 frames. A leg with a smaller size cuts the star down at
        // once.
        scale = std::min(scale * (1.0f + growRate * dt), maxScale);
        ApplyScale();
        FollowWithShadow();
    }
    if (fade) ApplyFade();
}

void StarBeh::ApplyFade() {
    GameObject* go = gameObject();
    // wayLen is a random divisor, not the real path length. With 1.5 units left and wayLen 3, r is
    // 0.5 and the alpha 127. A startFade of 0.9 maps that to 0.5 + 0.5 × 0.4 = 0.7, alpha 178, and
    // the star ends half visible instead of vanishing.
    float r = (wayPoints.back().point - go->Position()).Length() / wayLen;
    if (startFade > minFade) r = minFade + r * (startFade - minFade);
    // Early in a long flight r can exceed 1: the alpha stays at its 255 bound.
    const int alpha = std::clamp(static_cast<int>(r * 255.0f), 0, 255);
    const Color tint = Color32(color.r, color.g, color.b, static_cast<uint8_t>(alpha)).ToColor();
    if (go->renderer) go->renderer->color = tint;
    // The shadow fades along but stays a shadow: it keeps its own tint.
    if (GameObject* s = scene().Get(shadow); s && s->renderer) {
        s->renderer->color = shadowColor;
        s->renderer->color.a = shadowColor.a * tint.a;
    }
}

// Call it after CreateExplodeMove, which makes the shadow. The shadow goes one order below the
// star; at order 0 or less it keeps its own layer and order.
void StarBeh::SetLayer(const std::string& name, int order) {
    if (GameObject* go = gameObject(); go->renderer) {
        go->renderer->SetLayer(name);
        go->renderer->order = order;
    }
    GameObject* s = scene().Get(shadow);
    if (s && s->renderer && order > 0) {
        s->renderer->SetLayer(name);
        s->renderer->order = order - 1;
    }
}

void StarBeh::Clear() {
    scene().Destroy(shadow);
    shadow.Reset();
}

}  // namespace inlay
