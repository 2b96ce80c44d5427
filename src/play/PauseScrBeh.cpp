#include "play/PauseScrBeh.h"

#include "config/SharedConfig.h"
#include "platform/Engine.h"
#include "ui/ButtonBeh.h"
#include "ui/PlateBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TouchDispatch.h"

namespace inlay {

namespace {
constexpr const char* kLayer = "InterLevel";
// The plate's rows, top down: the title and the level, Resume alone, Menu and
// Restart, then the two switches; each pair stands this far either side.
constexpr float kPlateTop = 4.6f;
constexpr float kTitleY = 3.6f;
constexpr float kLevelY = 2.85f;
constexpr float kResumeY = 1.5f;
constexpr float kLeaveRowY = -0.7f;
constexpr float kSwitchRowY = -2.8f;
constexpr float kPlateBottom = -4.0f;
constexpr float kPairX = 1.3f;
const TextPlace kOnPlate{.maxWidth = PlateBeh::textWidth, .maxLines = 1};

// Which game the pause holds: the level's number, or the endless game.
std::string PausedGame() {
    if (SharedConfig::iLevel == 0) return Text2DBeh::GetText(TextID::Endless);
    return Text2DBeh::GetText(TextID::LevelBig) + " " + std::to_string(SharedConfig::iLevel);
}
}  // namespace

void PauseScrBeh::Create() {
    AddCurtain();
    AddPlate(kPlateTop, kPlateBottom);
    AddText(Text2DBeh::GetText(TextID::Pause), {0.0f, kTitleY, 0.0f}, 2.0f);
    AddText(PausedGame(), {0.0f, kLevelY, 0.0f}, 1.1f);
    AddButton(ButtonType::Play, {0.0f, kResumeY, 0.0f});
    AddButton(ButtonType::Menu, {-kPairX, kLeaveRowY, 0.0f});
    AddButton(ButtonType::Restart, {kPairX, kLeaveRowY, 0.0f});
    AddButton(ButtonType::Sounds, {-kPairX, kSwitchRowY, 0.0f});
    AddButton(ButtonType::Music, {kPairX, kSwitchRowY, 0.0f});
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

void PauseScrBeh::AddPlate(float top, float bottom) {
    if (!plateBase) return;
    const ObjectRef ref = plateBase->Instantiate(scene());
    objects.push_back(ref);
    if (auto* plate = scene().Get<PlateBeh>(ref)) plate->Create(top, bottom, kLayer, plateOrder);
}

void PauseScrBeh::AddText(const std::string& str, Vec3 pos, float scale) {
    const ObjectRef ref = Text2DBeh::Spawn(textBase, scene(), pos, str, TextAlign::Center, scale,
                                           Color::White(), kOnPlate, kLayer, textOrder);
    if (ref) objects.push_back(ref);
}

void PauseScrBeh::AddButton(ButtonType type, Vec3 pos) {
    const ObjectRef ref = ButtonBeh::Spawn(
        buttonBase, scene(), type, pos, [this](ButtonType t) { PressButton(t); }, kLayer, buttonOrder);
    if (ref) objects.push_back(ref);
}

// The switches act at once and leave the screen up; the other buttons answer it.
void PauseScrBeh::PressButton(ButtonType type) {
    if (state != PauseScrState::Active) return;
    SoundMngrBeh* sound = SoundMngrBeh::Published();
    switch (type) {
        case ButtonType::Play:
            state = PauseScrState::Play;
            break;
        case ButtonType::Menu:
            state = PauseScrState::Exit;
            break;
        case ButtonType::Restart:
            state = PauseScrState::Restart;
            break;
        case ButtonType::Sounds:
            if (sound) sound->SwitchSounds();
            break;
        case ButtonType::Music:
            // Music switched on comes back with the level, when it resumes.
            if (sound) sound->SwitchMusic();
            if (sound && SharedConfig::enableMusic) sound->PauseMusic();
            break;
        default:
            break;
    }
}

void PauseScrBeh::Update(float) {
    TouchDispatch::Update();
}

void PauseScrBeh::OnDestroy() {
    for (ObjectRef ref : objects) scene().Destroy(ref);
    objects.clear();
}

}  // namespace inlay
