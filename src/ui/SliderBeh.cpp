/*
 * Maps a value from 0 to 1 onto the drawn width of a track, and keeps a knob, a clipped fill and a
 * level text in step with it. Create has to run first, since it measures the track and makes those
 * parts. After that the value changes in two ways: Click starts a drag that Update carries on
 * through Drag while the pointer is held, and Step moves it by keys. Both store the value, redraw
 * through PlaceKnob and then call OnChangeValue, and both are shut off while the slider is inert.
 */
#include "ui/SliderBeh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "ui/Text2DBeh.h"

namespace inlay {

// The track's sprite corners in world space, so that scale, pivot, rotation
// and parents all count as drawn.
SliderBeh::Span SliderBeh::TrackSpan() const {
    const GameObject* go = gameObject();
    const Vec3 pos = go->Position();
    // Without a picture the span has no length, so slideSize becomes 0 and Drag does nothing.
    if (!go->renderer || !go->renderer->sprite) return {pos.x, pos.x};
    const Sprite& sprite = *go->renderer->sprite;
    const Vec2 size = sprite.WorldSize();
    const float x0 = -sprite.pivot.x * size.x, x1 = (1.0f - sprite.pivot.x) * size.x;
    const float y0 = -sprite.pivot.y * size.y, y1 = (1.0f - sprite.pivot.y) * size.y;
    Span span{pos.x, pos.x};
    // The first corner replaces the starting pos.x instead of being compared with it; otherwise a
    // pivot outside the picture would stretch the span out to the object's position.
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

int SliderBeh::GetPercent() const {
    // Rounded, not truncated, so a float just under its hundredth still shows that hundredth.
    // Create does not snap its value: 0.504 is kept as given and shows as 50.
    return static_cast<int>(std::lround(value * static_cast<float>(steps)));
}

void SliderBeh::Create(Vec3 pos, float v, ChangeValue onChangeFun) {
    OnChangeValue = std::move(onChangeFun);
    const Span span = TrackSpan();
    slideSize = span.maxX - span.minX;
    // Written as a negation so that NaN, which fails both comparisons, also ends up as 1.
    if (!(v >= 0.0f && v <= 1.0f)) {
        Log::Info("Value for slider is not in 0-1 diapason.");
        v = 1.0f;
    }
    value = v;
    GameObject* go = gameObject();
    go->SetPosition(pos);
    // Clears the parts of an earlier Create, so a second call leaves no old knob, fill or text
    // behind. With the old text gone, ShowLevel writes a new one at the new position even if the
    // percent is the same.
    OnDestroy();
    sliderButton = sliderButtonBase ? sliderButtonBase->Instantiate(scene()) : ObjectRef{};
    if (GameObject* knob = scene().Get(sliderButton); knob && knob->renderer)
        liveKnobSprite_ = knob->renderer->sprite;
    if (fillBase) {
        fill_ = fillBase->Instantiate(scene(), pos);
        if (GameObject* fill = scene().Get(fill_)) fill->SetLocalScale(go->LocalScale());
    }
    // Comes after SetPosition and the cloning, because it reads the track's place and moves the
    // parts. The knob's own picture was also saved before ShowInertness could swap it.
    PlaceKnob();
    ShowInertness();
}

void SliderBeh::SetInert(bool inert) {
    inert_ = inert;
    if (inert) mouseButtonDown = false;
    ShowInertness();
}

void SliderBeh::ShowInertness() {
    if (GameObject* knob = scene().Get(sliderButton); knob && knob->renderer)
        knob->renderer->sprite = inert_ && inertKnobSprite ? inertKnobSprite : liveKnobSprite_;
    if (GameObject* fill = scene().Get(fill_); fill && fill->renderer)
        fill->renderer->color = inert_ ? inertFillColor : fillColor;
    ShowLevel();
}

// The knob at the value, the groove filled up to it.
void SliderBeh::PlaceKnob() {
    const float knobX = TrackMinX() + slideSize * value;
    const float y = gameObject()->Position().y;
    if (GameObject* knob = scene().Get(sliderButton)) knob->SetPosition(Vec3(knobX, y, 0.0f));
    if (GameObject* fill = scene().Get(fill_)) {
        // Only the x limits matter to the fill: for a track from -2 to 2 at value 0.75 it is cut
        // at x = 1. The slideSize above and below is just ample height.
        fill->clipRect = ClipRect{.min = {TrackMinX(), y - slideSize}, .max = {knobX, y + slideSize}};
    }
    ShowLevel();
}

// "75%" (or the inert label) under the track's right end, made again only when it changes.
void SliderBeh::ShowLevel() {
    if (!textBase) return;
    const int percent = GetPercent();
    // The inert flag is compared as well as the percent, since switching it changes the words and
    // colour while the value stays.
    if (scene().IsAlive(levelText_) && percent == shownPercent_ && inert_ == shownInert_) return;
    scene().Destroy(levelText_);
    const auto& r = gameObject()->renderer;
    const Vec3 at(TrackMaxX(), gameObject()->Position().y + levelShift, 0.0f);
    const std::string shown = inert_ && !inertLabel.empty() ? inertLabel : std::to_string(percent) + "%";
    levelText_ = Text2DBeh::Spawn(textBase, scene(), at, shown, TextAlign::Right,
                                  Text2DBeh::CaptionScale(levelScale), inert_ ? inertLevelColor : levelColor,
                                  r ? SortingLayerName(r->layer) : "", r ? r->order + 3 : 0);
    shownPercent_ = percent;
    shownInert_ = inert_;
}

void SliderBeh::Click() {
    if (!inert_) mouseButtonDown = true;
}

bool SliderBeh::Step(int direction) {
    if (inert_) return false;
    // Snaps to a whole hundredth before stepping, then clamps: from 0.98 one step up gives 98 + 5
    // = 103, held to 100, so the value becomes 1.
    const float stepped =
        std::clamp(std::round(value * steps) + static_cast<float>(direction * keyStep), 0.0f, float{steps}) /
        static_cast<float>(steps);
    if (stepped != value) {
        value = stepped;
        PlaceKnob();
        if (OnChangeValue) OnChangeValue(value);
    }
    // True even at an end of the track, where the value stays put and no callback is made; only an
    // inert slider answers false.
    return true;
}

void SliderBeh::Update(float /*deltaTime*/) {
    if (!mouseButtonDown) return;
    // Release is checked before the pointer is read, so the value stays as the last held frame
    // left it.
    if (!Engine::Get().input.PointerHeld()) {
        mouseButtonDown = false;
        return;
    }
    Drag();
}

// The pointer's x along the track, up to its ends, in whole hundredths: a finger
// that runs past an end leaves the slider at 0 or 100.
void SliderBeh::Drag() {
    // A track without a picture has no length to map the pointer onto.
    if (slideSize <= 0.0f) return;
    Engine& engine = Engine::Get();
    const Vec3 pointer = engine.camera.ScreenToWorldPoint(engine.input.PointerPosition());
    const float along = std::clamp((pointer.x - TrackMinX()) / slideSize, 0.0f, 1.0f);
    // On a track from -2 to 2, a pointer at x = 0.51 is 0.6275 along, which rounds to 0.63.
    // Movement within the same hundredth then stops at the next test, without a redraw or a
    // callback.
    const float stepped = std::round(along * static_cast<float>(steps)) / static_cast<float>(steps);
    if (stepped == value) return;
    value = stepped;
    PlaceKnob();
    if (OnChangeValue) OnChangeValue(value);
}

void SliderBeh::OnDestroy() {
    for (ObjectRef* part : {&sliderButton, &fill_, &levelText_}) {
        scene().Destroy(*part);
        part->Reset();
    }
}

}  // namespace inlay
