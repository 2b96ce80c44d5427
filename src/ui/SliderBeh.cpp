#include "ui/SliderBeh.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace inlay {

// The track's sprite corners in world space, so that scale, pivot, rotation
// and parents all count as drawn.
SliderBeh::Span SliderBeh::TrackSpan() const {
    const GameObject* go = gameObject();
    const Vec3 pos = go->Position();
    if (!go->renderer || !go->renderer->sprite) return {pos.x, pos.x};
    const Sprite& sprite = *go->renderer->sprite;
    const Vec2 size = sprite.WorldSize();
    const float x0 = -sprite.pivot.x * size.x, x1 = (1.0f - sprite.pivot.x) * size.x;
    const float y0 = -sprite.pivot.y * size.y, y1 = (1.0f - sprite.pivot.y) * size.y;
    Span span{pos.x, pos.x};
    bool first = true;
    for (Vec3 corner : {Vec3(x0, y0), Vec3(x1, y0), Vec3(x0, y1), Vec3(x1, y1)}) {
        const float x = go->TransformPoint(corner).x;
        span.minX = first ? x : std::min(span.minX, x);
        span.maxX = first ? x : std::max(span.maxX, x);
        first = false;
    }
    return span;
}

float SliderBeh::TrackMinX() const {
    return TrackSpan().minX;
}
float SliderBeh::TrackMaxX() const {
    return TrackSpan().maxX;
}

void SliderBeh::Create(Vec3 pos, float v, ChangeValue onChangeFun) {
    OnChangeValue = std::move(onChangeFun);
    const Span span = TrackSpan();
    slideSize = span.maxX - span.minX;
    if (!(v >= 0.0f && v <= 1.0f)) {
        Log::Info("Value for slider is not in 0-1 diapason.");
        v = 1.0f;
    }
    value = v;
    gameObject()->SetPosition(pos);
    scene().Destroy(sliderButton);
    sliderButton = sliderButtonBase ? sliderButtonBase->Instantiate(scene()) : ObjectRef{};
    PlaceKnob();
}

void SliderBeh::PlaceKnob() {
    GameObject* knob = scene().Get(sliderButton);
    if (!knob) return;
    knob->SetPosition(Vec3(TrackMinX() + slideSize * value, gameObject()->Position().y, 0.0f));
}

void SliderBeh::Click() {
    mouseButtonDown = true;
}

void SliderBeh::Update(float /*deltaTime*/) {
    if (!mouseButtonDown) return;
    Engine& engine = Engine::Get();
    if (!engine.input.PointerHeld()) {
        mouseButtonDown = false;
        return;
    }
    const Vec3 pointer = engine.camera.ScreenToWorldPoint(engine.input.PointerPosition());
    if (scene().OverlapPoint(pointer.XY()) == ref()) Drag();
}

void SliderBeh::Drag() {
    // A track without a picture has no length to map the pointer onto.
    if (slideSize <= 0.0f) return;
    Engine& engine = Engine::Get();
    const Vec3 pointer = engine.camera.ScreenToWorldPoint(engine.input.PointerPosition());
    value = std::clamp((pointer.x - TrackMinX()) / slideSize, 0.0f, 1.0f);
    PlaceKnob();
    if (OnChangeValue) OnChangeValue(value);
}

void SliderBeh::OnDestroy() {
    scene().Destroy(sliderButton);
    sliderButton.Reset();
}

}  // namespace inlay
