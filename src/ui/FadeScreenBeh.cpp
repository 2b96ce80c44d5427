/*
 * Covers the view with a tinted sprite and clears it by lowering its alpha over time. CreateFaded
 * makes it opaque and holds it there until StartLightening starts the clock; Update then fades it
 * and stops at Done.
 */
#include "ui/FadeScreenBeh.h"

#include <algorithm>

#include "platform/Engine.h"

namespace inlay {

void FadeScreenBeh::CreateFaded() {
    state = FadeScreenState::NotActive;
    ApplyAlpha(1.0f);
    const Camera& camera = Engine::Get().camera;
    const float size = camera.orthographicSize;
    GameObject* go = gameObject();
    go->SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    // The orthographic size is half the view's height; a size of 5 at aspect 1.5 gives a scale of
    // 151 by 101.
    go->SetLocalScale(Vec3(size * camera.Aspect() * 20.0f + 1.0f, size * 20.0f + 1.0f, 1.0f));
    time = 0.0f;
}

void FadeScreenBeh::StartLightening() {
    state = FadeScreenState::Lighting;
    time = 0.0f;
}

void FadeScreenBeh::Update(float deltaTime) {
    if (state == FadeScreenState::NotActive || state == FadeScreenState::Done) return;
    time += deltaTime;
    float alpha = 1.0f;
    if (state == FadeScreenState::Lighting) {
        // The last step sets alpha to exactly 0, so a long frame cannot push it below zero.
        if (time > lightTime) {
            state = FadeScreenState::Done;
            alpha = 0.0f;
        } else {
            alpha = 1.0f - time / lightTime;
        }
    } else {
        // Fading in: the game never asks for it, but it is the mirror of the clearing.
        alpha = std::min(time / fadeTime, 1.0f);
    }
    ApplyAlpha(alpha);
}

void FadeScreenBeh::ApplyAlpha(float alpha) {
    GameObject* go = gameObject();
    if (!go->renderer) go->renderer.emplace();
    go->renderer->color = Color(color.r, color.g, color.b, alpha);
}

}  // namespace inlay
