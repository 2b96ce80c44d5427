/*
 * Finds the button under the mouse and lays a faint white copy of its picture over it.
 * ButtonUnderMouse answers which object is hovered, LightOf makes or fetches the white picture,
 * and Follow hangs that picture on the object as a child. The hover answer and the cache of white
 * pictures are shared by the whole program, while each HoverLight owns one light object at a time.
 */
#include "ui/HoverLight.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "ui/TouchDispatch.h"

namespace inlay {

ObjectRef HoverLight::ButtonUnderMouse() {
    // Every button asks in its frame update: the scene is searched once per frame.
    static long frame = -1;
    static ObjectRef button;
    Engine& e = Engine::Get();
    if (frame == e.input.FrameSerial()) return button;
    frame = e.input.FrameSerial();
    // Cleared before the search, so a frame with no hovering mouse, or with something other than a
    // button hit, answers null and not the last button.
    button.Reset();
    if (const std::optional<Vec2> mouse = e.input.Hover()) {
        const ObjectRef hit = TouchDispatch::ClickRay(*mouse);
        if (const GameObject* go = e.scene.Get(hit); go && go->tag == "Button") button = hit;
    }
    return button;
}

SpritePtr HoverLight::LightOf(const SpritePtr& sprite) {
    if (!sprite || !sprite->texture) return nullptr;
    struct Made {
        std::weak_ptr<Sprite> from;
        SpritePtr light;
    };
    // Keyed by address, which a new sprite may reuse after the old one is freed. The weak pointer
    // exposes that: it no longer locks to the same sprite, and the entry is made afresh.
    static std::map<const Sprite*, Made> made;
    if (auto it = made.find(sprite.get()); it != made.end() && it->second.from.lock() == sprite)
        return it->second.light;
    const Texture& texture = *sprite->texture;
    const int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
    const int w = static_cast<int>(sprite->rect.width), h = static_cast<int>(sprite->rect.height);
    const int tw = texture.Width(), th = texture.Height();
    if (w <= 0 || h <= 0 || tw <= 0 || th <= 0) return nullptr;
    const std::vector<Color32>& from = texture.Pixels();
    std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // A rectangle reaching past its texture takes the nearest edge pixel.
        const int ty = std::clamp(y0 + y, 0, th - 1);
        for (int x = 0; x < w; ++x) {
            const int tx = std::clamp(x0 + x, 0, tw - 1);
            pixels[static_cast<size_t>(y * w + x)] = {255, 255, 255,
                                                      from[static_cast<size_t>(ty * tw + tx)].a};
        }
    }
    auto light = std::make_shared<Texture>(w, h, std::move(pixels));
    light->name = sprite->name + "_light";
    // The same size, pivot and pixels per unit as the source make the light cover the picture
    // exactly.
    SpritePtr out = Sprite::Create(light, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)},
                                   sprite->pivot, sprite->pixelsPerUnit, light->name);
    made[sprite.get()] = {sprite, out};
    return out;
}

ObjectRef HoverLight::Lit(const Scene& scene) const {
    // over_ is also remembered for an object without a usable picture, so a living light decides
    // the answer.
    return scene.IsAlive(light_) ? over_ : ObjectRef{};
}

void HoverLight::Follow(Scene& scene, ObjectRef over) {
    const GameObject* target = scene.Get(over);
    const SpritePtr picture = target && target->renderer ? target->renderer->sprite : nullptr;
    GameObject* light = scene.Get(light_);
    // LightOf returns the same pointer for the same living sprite, so comparing pointers is enough
    // to notice a changed picture.
    if (light && over == over_ && picture && light->renderer->sprite &&
        light->renderer->sprite == LightOf(picture)) {
        return;  // a switch may have changed its picture: then the light is made again
    }
    scene.Destroy(light_);
    light_.Reset();
    over_ = over;
    const SpritePtr lightPicture = LightOf(picture);
    if (!lightPicture) return;
    light_ = scene.CreateObject("HoverLight");
    light = scene.Get(light_);
    light->SetParent(over, false);
    light->renderer.emplace();
    light->renderer->sprite = lightPicture;
    light->renderer->color = Color(1.0f, 1.0f, 1.0f, alpha);
    // Drawn just over the picture (made after it), under anything drawn above it.
    light->renderer->layer = target->renderer->layer;
    light->renderer->order = target->renderer->order;
}

}  // namespace inlay
