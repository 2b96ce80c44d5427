#include "ui/BackImageBeh.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace inlay {

void BackImageBeh::SetImage(BackImageType newType) {
    color = defaultColor;
    int index = static_cast<int>(newType);
    const bool title = newType == BackImageType::Title;
    if (title) {
        color = titleColor;
        index = 0;  // the title shows the teal picture, greyed
    } else if (newType == BackImageType::Teal) {
        color = emoColor;
    }
    if (GameObject* overlay = scene().Get(cnvCredits)) overlay->SetActive(title);

    if (index < 0 || index >= static_cast<int>(images.size()) || !images[static_cast<size_t>(index)]) {
        Log::Error("Index of background image is out of range.");
        return;
    }
    GameObject* go = gameObject();
    if (!go->renderer) go->renderer.emplace();
    go->renderer->sprite = images[static_cast<size_t>(index)];
    go->renderer->color = color;
    CoverView();
}

void BackImageBeh::StopPulsation() {
    if (auto& r = gameObject()->renderer) r->color = color;
}

void BackImageBeh::Update(float) {
    CoverView();
}

void BackImageBeh::CoverView() {
    GameObject* go = gameObject();
    // Read through a const object: the scene counts every other access as a change.
    const SpriteRenderer* shown = std::as_const(*go).renderer ? &*std::as_const(*go).renderer : nullptr;
    if (!shown || !shown->sprite) return;
    if (shown->layer != SortingLayer::Default || shown->order != backOrder) {
        go->renderer->SetLayer("Default");
        go->renderer->order = backOrder;
    }
    const Camera& camera = Engine::Get().camera;
    const float viewHeight = 2.0f * camera.orthographicSize;
    const float viewWidth = viewHeight * camera.Aspect();
    const Sprite& sprite = *shown->sprite;
    const Vec2 size = sprite.WorldSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // One scale for both axes keeps the picture's proportions; the wider
    // need wins, so neither side of the view shows a gap.
    const float scale = std::max(viewHeight / size.y, viewWidth / size.x);
    // Centred on the view whatever the picture's pivot.
    const Vec2 centreOffset{(0.5f - sprite.pivot.x) * size.x * scale,
                            (0.5f - sprite.pivot.y) * size.y * scale};
    go->SetPosition(Vec3(-centreOffset.x, -centreOffset.y, go->Position().z));
    go->SetLocalScale(Vec3(scale, scale, 1.0f));
}

}  // namespace inlay
