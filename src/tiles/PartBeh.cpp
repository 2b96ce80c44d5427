/*
 * Shows one part of a tile as a picture with an optional flare object, and switches both between
 * resting on a tile and flying to one. Create has to run first, because it makes the flare and
 * stores the colours that ColorDelta scales. MoveToPosition only raises the part and records the
 * speed; the position changes here when StopMoving lands it.
 */
#include "tiles/PartBeh.h"

#include <algorithm>

#include "config/SharedConfig.h"

namespace inlay {

void PartBeh::Create(const PartSpec& spec, bool _isHole) {
    partType = spec.partType;
    isHole = _isHole;
    flareSprite = spec.flare;
    type = spec.type;
    x = spec.offset.x;
    y = spec.offset.y;
    countAsOpposite = spec.countAsOpposite;
    colorPart = spec.colorPart;
    colorFlare = spec.colorFlare;

    GameObject* go = gameObject();
    if (!go->renderer) go->renderer.emplace();
    go->renderer->sprite = spec.sprite;
    go->renderer->color = colorPart;
    const float s = SharedConfig::spriteScale;
    go->SetLocalScale({s, s, s});

    // Needs both a picture and a prefab; otherwise the part has no flare and the later flare steps
    // skip it.
    if (flareSprite && flareBase) {
        flare = flareBase->Instantiate(scene(), go->Position(), go->Rotation());
        if (GameObject* f = scene().Get(flare)) {
            if (!f->renderer) f->renderer.emplace();
            f->renderer->sprite = flareSprite;
            f->renderer->color = colorFlare;
            // Reads the gem's world scale, so it must come after the gem's own SetLocalScale.
            f->SetLocalScale(go->LossyScale());
            f->SetParent(ref(), true);
            objects.push_back(flare);
        }
    }

    if (go->trail) {
        go->trail->emitting = false;
        go->trail->Clear();
        float px = spec.sprite ? std::max(spec.sprite->rect.width, spec.sprite->rect.height) : 0.0f;
        // The longer side sets the width: a 64 by 128 picture gives 128 / 128 * 0.8, or 0.8 times
        // tileSizeScale; no picture gives 0.
        float width = px / 128.0f * 0.8f * SharedConfig::tileSizeScale;
        go->trail->startWidth = width;
        go->trail->endWidth = 0.0f;  // tapering to a point
    }
    moveToPos = false;
    // Runs after the flare is made, so the flare gets the resting layer too.
    ApplyLayer("TilePart", defaultPartOrder, MaskInteraction::VisibleInsideMask);
}

SpritePtr PartBeh::GetSprite() const {
    GameObject* go = gameObject();
    return go && go->renderer ? go->renderer->sprite : nullptr;
}

void PartBeh::MoveToPosition(float _moveSpeed) {
    if (GameObject* go = gameObject(); go->trail) go->trail->emitting = true;
    moveToPos = true;
    moveSpeed = _moveSpeed;
    ApplyLayer("TileBorder", flyPartOrder, MaskInteraction::None);
    gameObject()->clipRect = ClipRect{false, {}, {}};  // on its way from another area
}

void PartBeh::StopMoving(Vec3 dest) {
    GameObject* go = gameObject();
    go->SetPosition({dest.x, dest.y, 0.0f});
    ApplyLayer("TilePart", defaultPartOrder, MaskInteraction::VisibleInsideMask);
    go->clipRect.reset();
    moveToPos = false;
    if (go->trail) go->trail->emitting = false;
}

void PartBeh::ColorDelta(float delta) {
    if (GameObject* go = gameObject(); go->renderer) {
        // Scales the stored colour, not the current one, so repeated calls do not compound. Alpha
        // becomes delta itself: red 0.8 at delta 0.5 gives red 0.4, alpha 0.5.
        go->renderer->color = Color(colorPart.r * delta, colorPart.g * delta, colorPart.b * delta, delta);
    }
    if (GameObject* f = scene().Get(flare); f && f->renderer) {
        f->renderer->color = Color(colorFlare.r * delta, colorFlare.g * delta, colorFlare.b * delta, delta);
    }
}

// The flare travels with its gem, so it shares the gem's layer, order and
// clipping; being made after the gem, it is drawn over it.
void PartBeh::ApplyLayer(const char* layer, int order, MaskInteraction mask) {
    if (GameObject* go = gameObject(); go->renderer) {
        go->renderer->SetLayer(layer);
        go->renderer->order = order;
        go->renderer->maskInteraction = mask;
    }
    if (GameObject* f = scene().Get(flare); f && f->renderer) {
        f->renderer->SetLayer(layer);
        f->renderer->order = order;
        f->renderer->maskInteraction = mask;
    }
}

void PartBeh::OnDestroy() {
    const std::vector<ObjectRef> owned = std::move(objects);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before the destroy
    // loop.
    objects.clear();
    for (ObjectRef ref : owned) scene().Destroy(ref);
    flare.Reset();
}

}  // namespace inlay
