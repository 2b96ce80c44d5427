#include "game/MenuPanelBeh.h"

#include <algorithm>
#include <cmath>

#include "config/PlayRecords.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "platform/Ads.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PortraitViewport.h"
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

// Below the title (drawn around y = 3 … 4.5) and clear of the best score at
// GameBeh::bestScoreY. The wide plates match their picture (3.6 x 1 units), drawn unscaled
// and untinted; the row below runs Statistics, Settings, Help, Exit, spaced so that the
// captions keep apart in either language (Settings' is the longest).
constexpr float kRowY = -2.3f;
constexpr std::array<ControlLook, MenuPanelBeh::controlCount> kLooks = {{
    {{0.0f, 2.2f, 0.0f}, {3.6f, 1.0f}, {255, 255, 255, 255}},   // Play
    {{0.0f, 1.0f, 0.0f}, {3.6f, 1.0f}, {255, 255, 255, 255}},   // Endless
    {{-0.75f, kRowY, 0.0f}, {1.1f, 1.1f}, {35, 73, 109, 255}},  // Settings
    {{0.95f, kRowY, 0.0f}, {1.1f, 1.1f}, {35, 73, 109, 255}},   // Help
    {{2.25f, kRowY, 0.0f}, {1.1f, 1.1f}, {35, 73, 109, 255}},   // Exit
    {{0.0f, -0.2f, 0.0f}, {3.6f, 1.0f}, {255, 255, 255, 255}},  // Daily
    {{-2.25f, kRowY, 0.0f}, {1.1f, 1.1f}, {35, 73, 109, 255}},  // Statistics
}};

// A landscape screen is wide and short: the round buttons stand in two columns either side of
// the plates, their captions larger, so that a 540 pixels tall window still shows 12 pixel
// capitals. Exit shares Help's column, so where a program cannot quit nothing moves.
// The plates are larger there too, evenly, so that the longer languages' two-line labels keep
// 12 pixel capitals.
constexpr std::array<ControlLook, MenuPanelBeh::controlCount> kLandscapeLooks = {{
    {{0.0f, 2.1f, 0.0f}, {4.68f, 1.3f}, {255, 255, 255, 255}},   // Play
    {{0.0f, 0.6f, 0.0f}, {4.68f, 1.3f}, {255, 255, 255, 255}},   // Endless
    {{-4.3f, -0.6f, 0.0f}, {1.1f, 1.1f}, {35, 73, 109, 255}},    // Settings
    {{4.3f, 1.4f, 0.0f}, {1.1f, 1.1f}, {35, 73, 109, 255}},      // Help
    {{4.3f, -0.6f, 0.0f}, {1.1f, 1.1f}, {35, 73, 109, 255}},     // Exit
    {{0.0f, -0.9f, 0.0f}, {4.68f, 1.3f}, {255, 255, 255, 255}},  // Daily
    {{-4.3f, 1.4f, 0.0f}, {1.1f, 1.1f}, {35, 73, 109, 255}},     // Statistics
}};
constexpr float kLandscapeCaptionScale = 1.1f;

// On a wide plate the icon and the label stand side by side, centred together.
constexpr float kPlatePadding = 0.15f;   // from the plate's ends to the icon and the label
constexpr float kPlateIconGap = 0.15f;   // between the icon and the label
constexpr float kPlateIconShare = 0.8f;  // of the plate's height

int Index(MenuControl control) {
    return static_cast<int>(control);
}
const ControlLook& Look(MenuControl control) {
    const auto& looks = IsLandscape(Engine::Get().screen) ? kLandscapeLooks : kLooks;
    return looks[static_cast<size_t>(Index(control))];
}
bool OnWidePlate(MenuControl control) {
    return control == MenuControl::Play || control == MenuControl::Endless || control == MenuControl::Daily;
}
// Where a program cannot quit (a page) the row holds one control fewer, the same distances
// apart, centred.
Vec3 Centre(MenuControl control) {
    Vec3 centre = Look(control).centre;
    if (!Engine::Get().canQuit && !OnWidePlate(control))
        centre.x += 0.5f * (Look(MenuControl::Exit).centre.x - Look(MenuControl::Help).centre.x);
    return centre;
}
float PlateIconSide(MenuControl control) {
    return kPlateIconShare * Look(control).size.y;
}
// The width a label may take on its plate beside the icon.
float PlateLabelRoom(MenuControl control) {
    return Look(control).size.x - 2.0f * kPlatePadding - PlateIconSide(control) - kPlateIconGap;
}

// A picture on a control: a child of `holder`, stretched to `fit`.
ObjectRef AddPicture(Scene& sc, ObjectRef holder, const char* name, const SpritePtr& sprite, Vec2 fit,
                     Color color, int order) {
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
    return pic;
}

// The size an icon is drawn at: evenly scaled to `side` along its longer edge.
Vec2 IconFit(const SpritePtr& icon, float side) {
    Vec2 drawn = icon->WorldSize();
    float s = (drawn.x > 0.0f && drawn.y > 0.0f) ? side / std::max(drawn.x, drawn.y) : 1.0f;
    return drawn * s;
}

// "DAILY", and the day's best once there is one today.
std::string DailyCaption() {
    const int best = DailyBestShown(records::StoredDailyBest(), GameConfig::DailyDate().DayNumber());
    const std::string daily = Text2DBeh::GetText(TextID::Daily);
    return best > 0 ? daily + ": " + std::to_string(best) : daily;
}

int CurrentLanguage() {
    return GameConfig::textMng ? static_cast<int>(GameConfig::textMng->GetLanguage()) : -1;
}

}  // namespace

bool MenuPanelBeh::Offers(MenuControl control) {
    return control != MenuControl::Exit || Engine::Get().canQuit;
}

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
        case MenuControl::Daily:
            return DailyCaption();
        case MenuControl::Statistics:
            return Text2DBeh::GetText(TextID::Statistics);
    }
    return "";
}

// The captions follow a language chosen, and a day's best made, since the panel was last shown.
void MenuPanelBeh::Show() {
    if (built_ && (builtLanguage_ != CurrentLanguage() || builtDailyCaption_ != DailyCaption())) Clear();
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
    builtDailyCaption_ = DailyCaption();
    for (int i = 0; i < controlCount; ++i) {
        if (Offers(static_cast<MenuControl>(i))) BuildControl(static_cast<MenuControl>(i));
    }
}

// A control is an unscaled holder with its plate, its icon and its caption as children.
void MenuPanelBeh::BuildControl(MenuControl control) {
    const ControlLook& look = Look(control);
    Scene& sc = scene();
    ObjectRef holder = sc.CreateObject("MenuControl");
    sc.Get(holder)->SetParent(ref(), false);
    sc.Get(holder)->SetLocalPosition(Centre(control));
    controls_[static_cast<size_t>(Index(control))] = holder;
    Vec3 centre = sc.Get(holder)->Position();

    ObjectRef& plate = plates_[static_cast<size_t>(Index(control))];
    if (OnWidePlate(control)) {
        plate = AddPicture(sc, holder, "MenuControlPlate", widePlateSprite, look.size, look.tint.ToColor(),
                           plateOrder);
        BuildPlateFace(control, holder);
        return;
    }
    plate =
        AddPicture(sc, holder, "MenuControlPlate", plateSprite, look.size, look.tint.ToColor(), plateOrder);
    if (const SpritePtr& icon = icons[static_cast<size_t>(Index(control))]) {
        // Evenly scaled into the plate, a margin all round.
        float side = 0.8f * std::min(look.size.x, look.size.y);
        AddPicture(sc, holder, "MenuControlIcon", icon, IconFit(icon, side), Color::White(), plateOrder + 1);
    }

    std::string caption = GetCaption(control);
    if (caption.empty() || !textBase) return;
    Vec3 at = centre - Vec3(0.0f, look.size.y * 0.5f + captionGap, 0.0f);
    const float scale = IsLandscape(Engine::Get().screen) ? kLandscapeCaptionScale : captionScale;
    ObjectRef label = Text2DBeh::Spawn(textBase, sc, at, caption, TextAlign::Center, scale, Color::White(),
                                       "InterLevel", plateOrder + 2);
    if (GameObject* go = sc.Get(label)) go->SetParent(holder, true);
}

// The icon and the label side by side on the plate, the pair centred on it.
void MenuPanelBeh::BuildPlateFace(MenuControl control, ObjectRef holder) {
    Scene& sc = scene();
    const SpritePtr& icon = icons[static_cast<size_t>(Index(control))];
    const std::string caption = GetCaption(control);
    const float iconSide = icon ? PlateIconSide(control) : 0.0f;
    const float gap = icon && !caption.empty() ? kPlateIconGap : 0.0f;
    ObjectRef label;
    float labelWidth = 0.0f;
    if (!caption.empty() && textBase) {
        // A label too long for the room beside the icon takes two lines.
        const TextPlace place{.maxWidth = PlateLabelRoom(control), .maxLines = 2, .flow = TextFlow::Centre};
        label = Text2DBeh::Spawn(textBase, sc, Vec3{}, caption, TextAlign::Left, plateLabelScale,
                                 Color::White(), place, "InterLevel", plateOrder + 2);
        if (auto* text = sc.Get<Text2DBeh>(label))
            labelWidth = text->GetShownWidth() - Text2DBeh::intercharWidth * text->GetScale();
    }
    const float left = -0.5f * (iconSide + gap + labelWidth);
    if (icon) {
        ObjectRef pic = AddPicture(sc, holder, "MenuControlIcon", icon, IconFit(icon, iconSide),
                                   Color::White(), plateOrder + 1);
        sc.Get(pic)->SetLocalPosition({left + 0.5f * iconSide, 0.0f, 0.0f});
    }
    if (GameObject* go = sc.Get(label)) {
        // The glyphs are children of the label, laid out from its anchor; their pictures centre
        // the capitals on the anchor's height.
        go->SetParent(holder, false);
        go->SetLocalPosition({left + iconSide + gap, 0.0f, 0.0f});
    }
}

void MenuPanelBeh::Clear() {
    for (ObjectRef& control : controls_) {
        scene().Destroy(control);
        control.Reset();
    }
    for (ObjectRef& plate : plates_) plate.Reset();
    built_ = false;
}

Vec3 MenuPanelBeh::GetControlPosition(MenuControl control) const {
    if (GameObject* go = scene().Get(controls_[static_cast<size_t>(Index(control))])) return go->Position();
    return gameObject()->TransformPoint(Centre(control));
}

Vec2 MenuPanelBeh::GetControlSize(MenuControl control) const {
    return Look(control).size;
}

std::optional<MenuControl> MenuPanelBeh::ControlAt(Vec3 world) const {
    for (int i = 0; i < controlCount; ++i) {
        auto control = static_cast<MenuControl>(i);
        if (!Offers(control)) continue;
        Vec3 d = world - GetControlPosition(control);
        Vec2 half = GetControlSize(control) * 0.5f;
        if (std::fabs(d.x) <= half.x && std::fabs(d.y) <= half.y) return control;
    }
    return std::nullopt;
}

void MenuPanelBeh::Update(float /*deltaTime*/) {
    if (!shown_) return;
    Engine& e = Engine::Get();
    const bool live = controller_ && !(e.Ads() && e.Ads()->IsShowingFullScreen());
    hover_.Follow(scene(), live ? PlateUnderMouse() : ObjectRef{});
    if (!live) return;

    TouchDispatch::Update(this);
}

std::vector<ControlBox> MenuPanelBeh::ControlBoxes() const {
    std::vector<ControlBox> boxes;
    if (!shown_) return boxes;
    for (int i = 0; i < controlCount; ++i) {
        const auto control = static_cast<MenuControl>(i);
        if (Offers(control)) boxes.push_back({GetControlPosition(control), GetControlSize(control)});
    }
    return boxes;
}

ObjectRef MenuPanelBeh::PlateUnderMouse() const {
    const Engine& e = Engine::Get();
    const std::optional<Vec2> mouse = e.input.Hover();
    const std::optional<MenuControl> control =
        mouse ? ControlAt(e.camera.ScreenToWorldPoint(*mouse)) : std::nullopt;
    return control ? plates_[static_cast<size_t>(Index(*control))] : ObjectRef{};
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
        case MenuControl::Daily:
            controller_->OnPressDaily();
            break;
        case MenuControl::Statistics:
            controller_->StatisticsButton();
            break;
    }
}

}  // namespace inlay
