#include "ui/TouchDispatch.h"

#include <vector>

#include "platform/Engine.h"
#include "ui/ButtonBeh.h"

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

ObjectRef TouchDispatch::Update() {
    Engine& e = Engine::Get();
    ObjectRef tile;
    // Copy: a click may change the scene, not the touches of this frame.
    const std::vector<Touch> touches = e.input.Touches();
    for (const Touch& touch : touches) {
        if (touch.phase != TouchPhase::Began) continue;
        ObjectRef hit = ClickRay(touch.position);
        GameObject* go = e.scene.Get(hit);
        if (!go) continue;
        if (go->tag == "Button") {
            if (auto* button = go->GetComponent<ButtonBeh>()) button->Click();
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

}  // namespace inlay
