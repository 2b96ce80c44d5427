/*
 * Builds the pause screen from prefabs when Create is called and keeps the player's choice in a
 * state that the owner polls. Update dispatches the touches, a press comes back through the
 * button's callback, and the first answer stands. Each spawned object is remembered, so destroying
 * this behaviour takes them along.
 */
#include "play/PauseScrBeh.h"

#include "config/SharedConfig.h"
#include "platform/Engine.h"
#include "ui/ButtonBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TouchDispatch.h"

namespace inlay {

namespace {
constexpr const char* kLayer = "InterLevel";
}  // namespace

void PauseScrBeh::Create() {
    AddCurtain();
    AddTitle(TextID::Pause, {0.0f, 1.5f, 0.0f}, 2.0f, 1);
    AddButton(ButtonType::Menu, {-1.0f, -3.0f, 0.0f}, 2);
    AddButton(ButtonType::Play, {1.0f, -3.0f, 0.0f}, 2);
    // PressButton ignores presses in any other state.
    state = PauseScrState::Active;
}

void PauseScrBeh::AddCurtain() {
    if (!curtainBase) return;
    ObjectRef ref = curtainBase->Instantiate(scene(), Vec3{});
    GameObject* go = scene().Get(ref);
    if (!go) return;
    const Camera& cam = Engine::Get().camera;
    const float s = cam.orthographicSize;
    // orthographicSize is half the view's height: at 5 and an aspect of 0.5 the scale is 5 wide
    // and 10 high.
    go->SetLocalScale({s * cam.Aspect() * 2.0f, s * 2.0f, 1.0f});
    if (!go->renderer) go->renderer.emplace();
    go->renderer->color = curtainColor.ToColor();
    go->renderer->SetLayer(kLayer);
    go->renderer->order = 0;
    // The curtain takes the taps that miss the buttons, so the board behind it stays untouched.
    if (!go->collider) go->collider.emplace();
    objects.push_back(ref);
}

void PauseScrBeh::AddTitle(TextID id, Vec3 pos, float scale, int order) {
    const ObjectRef ref = Text2DBeh::Spawn(textBase, scene(), pos, Text2DBeh::GetText(id), TextAlign::Center,
                                           scale, Color::White(), kLayer, order);
    if (ref) objects.push_back(ref);
}

void PauseScrBeh::AddButton(ButtonType type, Vec3 pos, int order) {
    // The callback captures this, so a button must not outlive the screen; OnDestroy destroys it.
    const ObjectRef ref = ButtonBeh::Spawn(
        buttonBase, scene(), type, pos, [this](ButtonType t) { PressButton(t); }, kLayer, order);
    if (ref) objects.push_back(ref);
}

void PauseScrBeh::PressButton(ButtonType type) {
    if (state != PauseScrState::Active) return;
    if (type == ButtonType::Play) state = PauseScrState::Play;
    if (type == ButtonType::Menu) state = PauseScrState::Exit;
}

void PauseScrBeh::Update(float) {
    TouchDispatch::Update();
}

void PauseScrBeh::OnDestroy() {
    for (ObjectRef ref : objects) scene().Destroy(ref);
    objects.clear();
}

}  // namespace inlay
