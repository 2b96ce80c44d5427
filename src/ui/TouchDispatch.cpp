#include "ui/TouchDispatch.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "ui/KeyFocus.h"

namespace inlay {

ObjectRef TouchDispatch::ClickRay(Vec2 screenPos) {
    Engine& e = Engine::Get();
    Vec3 world = e.camera.ScreenToWorldPoint(screenPos);
    ObjectRef hit = e.scene.OverlapPoint(world.XY());
    GameObject* go = e.scene.Get(hit);
    if (!go) return {};
    if (go->tag == "Button" || go->tag == "BaseTile") return hit;
    return {};
}

namespace {

// The frame whose taps went out, and the tile they clicked.
struct Dispatched {
    long frame = 0;
    ObjectRef tile;
};
Dispatched lastDispatch;

ObjectRef DispatchTaps(Engine& e, TapPanel* panel) {
    ObjectRef tile;
    // Copy: a click may change the scene, not the touches of this frame.
    std::vector<Touch> touches = e.input.Touches();
    if (const std::optional<Vec2> keyTap = KeyFocus::Update(panel))
        touches.push_back({KeyFocus::kKeyTouchId, TouchPhase::Began, *keyTap});
    for (const Touch& touch : touches) {
        if (touch.phase != TouchPhase::Began) continue;
        if (panel && panel->TakeTap(touch.position)) return {};
        ObjectRef hit = TouchDispatch::ClickRay(touch.position);
        GameObject* go = e.scene.Get(hit);
        if (!go) continue;
        if (go->tag == "Button") {
            if (auto* button = go->GetComponent<TapTarget>()) button->Click();
        } else if (tile.IsNull()) {
            tile = hit;
        }
    }
    // A button may have removed the tile in the meantime.
    auto* t = e.scene.Get<TapTarget>(tile);
    if (!t) return {};
    t->Click();
    return tile;
}

}  // namespace

ObjectRef TouchDispatch::Update(TapPanel* panel) {
    Engine& e = Engine::Get();
    const long frame = e.input.FrameSerial();
    if (frame != 0 && lastDispatch.frame == frame) return lastDispatch.tile;
    lastDispatch = {frame, DispatchTaps(e, panel)};
    return lastDispatch.tile;
}

}  // namespace inlay
