#include "game/MenuPanelBeh.h"

#include <algorithm>
#include <cmath>

#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "platform/Engine.h"
#include "ui/SoundMngrBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

struct ControlLook {
    Vec3 centre;  // local to the panel
    Vec2 size;
    Color32 tint;
};

// Below the title (drawn around y = 3 … 4.5) and clear of the best score at y = −0.8.
constexpr std::array<ControlLook, MenuPanelBeh::controlCount> kLooks = {{
    {{0.0f, 2.15f, 0.0f}, {2.6f, 0.8f}, {83, 188, 255, 255}},  // Play
    {{0.0f, 0.75f, 0.0f}, {2.6f, 0.8f}, {83, 188, 255, 255}},  // Endless
    {{-1.8f, -2.3f, 0.0f}, {1.1f, 1.1f}, {35, 73, 109, 255}},  // Settings
    {{0.0f, -2.3f, 0.0f}, {1.1f, 1.1f}, {35, 73, 109, 255}},   // Help
    {{1.8f, -2.3f, 0.0f}, {1.1f, 1.1f}, {35, 73, 109, 255}},   // Exit
}};

int Index(MenuControl control) {
    return static_cast<int>(control);
}
const ControlLook& Look(MenuControl control) {
    return kLooks[static_cast<size_t>(Index(control))];
}

int CurrentLanguage() {
    return GameConfig::textMng ? static_cast<int>(GameConfig::textMng->GetLanguage()) : -1;
}

}  // namespace

std::string MenuPanelBeh::GetCaption(MenuControl control) const {
    switch (control) {
        case MenuControl::Play:
            return Text2DBeh::GetText(TextID::Play);
        case MenuControl::Endless:
            return Text2DBeh::GetText(TextID::Endless);
        case MenuControl::Settings:
            return Text2DBeh::GetText(TextID::Settings);
        case MenuControl::Help:
            return Text2DBeh::GetText(TextID::Help);
        case MenuControl::Exit:
            return Text2DBeh::GetText(TextID::Exit);
    }
    return "";
}

// The captions follow a language chosen since the panel was last shown.
void MenuPanelBeh::Show() {
    if (built_ && builtLanguage_ != CurrentLanguage()) Clear();
    if (!built_) Build();
    shown_ = true;
    gameObject()->SetActive(true);
}

void MenuPanelBeh::Hide() {
    shown_ = false;
    gameObject()->SetActive(false);
}

void MenuPanelBeh::Build() {
    built_ = true;
    builtLanguage_ = CurrentLanguage();
    for (int i = 0; i < controlCount; ++i) BuildControl(static_cast<MenuControl>(i));
}

// A control is an unscaled holder with its plate, its icon and its caption as children.
void MenuPanelBeh::BuildControl(MenuControl control) {
    const ControlLook& look = Look(control);
    Scene& sc = scene();
    ObjectRef holder = sc.CreateObject("MenuControl");
    sc.Get(holder)->SetParent(ref(), false);
    sc.Get(holder)->SetLocalPosition(look.centre);
    controls_[static_cast<size_t>(Index(control))] = holder;
    Vec3 centre = sc.Get(holder)->Position();

    auto addPicture = [&](const char* name, const SpritePtr& sprite, Vec2 fit, Color color, int order) {
        ObjectRef pic = sc.CreateObject(name);
        GameObject* go = sc.Get(pic);
        go->SetParent(holder, false);
        go->renderer.emplace();
        go->renderer->sprite = sprite;
        go->renderer->color = color;
        go->renderer->SetLayer("InterLevel");
        go->renderer->order = order;
        Vec2 drawn = sprite ? sprite->WorldSize() : Vec2(0.0f, 0.0f);
        if (drawn.x > 0.0f && drawn.y > 0.0f) go->SetLocalScale(Vec3(fit.x / drawn.x, fit.y / drawn.y, 1.0f));
    };
    addPicture("MenuControlPlate", plateSprite, look.size, look.tint.ToColor(), plateOrder);
    if (const SpritePtr& icon = icons[static_cast<size_t>(Index(control))]) {
        // Evenly scaled into the plate, a margin all round.
        Vec2 drawn = icon->WorldSize();
        float side = 0.8f * std::min(look.size.x, look.size.y);
        float s = (drawn.x > 0.0f && drawn.y > 0.0f) ? side / std::max(drawn.x, drawn.y) : 1.0f;
        addPicture("MenuControlIcon", icon, drawn * s, Color::White(), plateOrder + 1);
    }

    std::string caption = GetCaption(control);
    if (caption.empty() || !textBase) return;
    Vec3 at = centre - Vec3(0.0f, look.size.y * 0.5f + captionGap, 0.0f);
    ObjectRef label = Text2DBeh::Spawn(textBase, sc, at, caption, TextAlign::Center, captionScale,
                                       Color::White(), "InterLevel", plateOrder + 2);
    if (GameObject* go = sc.Get(label)) go->SetParent(holder, true);
}

void MenuPanelBeh::Clear() {
    for (ObjectRef& control : controls_) {
        scene().Destroy(control);
        control.Reset();
    }
    built_ = false;
}

Vec3 MenuPanelBeh::GetControlPosition(MenuControl control) const {
    if (GameObject* go = scene().Get(controls_[static_cast<size_t>(Index(control))])) return go->Position();
    return gameObject()->TransformPoint(Look(control).centre);
}

Vec2 MenuPanelBeh::GetControlSize(MenuControl control) const {
    return Look(control).size;
}

std::optional<MenuControl> MenuPanelBeh::ControlAt(Vec3 world) const {
    for (int i = 0; i < controlCount; ++i) {
        auto control = static_cast<MenuControl>(i);
        Vec3 d = world - GetControlPosition(control);
        Vec2 half = GetControlSize(control) * 0.5f;
        if (std::fabs(d.x) <= half.x && std::fabs(d.y) <= half.y) return control;
    }
    return std::nullopt;
}

void MenuPanelBeh::Update(float /*deltaTime*/) {
    if (!shown_) return;
    Engine& e = Engine::Get();
    if (!controller_ || (e.Ads() && e.Ads()->IsShowingFullScreen())) return;

    TouchDispatch::Update(this);
}

bool MenuPanelBeh::TakeTap(Vec2 screenPos) {
    Engine& e = Engine::Get();
    const std::optional<MenuControl> hit = ControlAt(e.camera.ScreenToWorldPoint(screenPos));
    if (!hit) return false;
    // The panel takes the tap: the screen it opens this frame must not see it too.
    e.input.ConsumeAll();
    Press(*hit);
    return true;
}

void MenuPanelBeh::Press(MenuControl control) {
    if (control != MenuControl::Exit) {  // the exit operation plays its own click
        if (auto* sound = GameConfig::Sound()) sound->PlayButtonClick();
    }
    switch (control) {
        case MenuControl::Play:
            controller_->OnPressPlay();
            break;
        case MenuControl::Endless:
            controller_->OnPressInfinitePlay();
            break;
        case MenuControl::Settings:
            controller_->SettingsButton();
            break;
        case MenuControl::Help:
            controller_->HelpButton();
            break;
        case MenuControl::Exit:
            controller_->ExitGameButton();
            break;
    }
}

}  // namespace inlay
