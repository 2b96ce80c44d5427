#include "effects/LevelResultFastBeh.h"

#include <algorithm>
#include <cmath>

#include "config/SharedConfig.h"
#include "effects/StickyStarsBeh.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "ui/ButtonBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TouchDispatch.h"

namespace inlay {

namespace {
constexpr const char* kLayer = "InterLevel";
const Vec3 kShowerLeftUp{-3.0f, 6.0f, 0.0f};
const Vec3 kShowerRightDown{3.0f, -6.0f, 0.0f};
const Color kNewBestColor{1.0f, 0.922f, 0.016f, 1.0f};
const Color kBestColor = Color32(250, 255, 205, 255).ToColor();
}  // namespace

void LevelResultFastBeh::Create(float procent, bool gameComplete) {
    if (gameComplete) {
        CreateGameComplete();
    } else if (procent != 1.0f) {
        CreateFailed(procent);
    } else {
        CreateLevelComplete();
    }
    state = LevelResultFastState::Active;
}

void LevelResultFastBeh::CreateGameComplete() {
    AddStickyStars(true);
    // Under the shower, so that its stars keep their clean colours over the darkened board.
    AddCurtain(StickyStarsBeh::belowAllOrder);
    AddText(Text2DBeh::GetText(TextID::Gratz), {0.0f, 3.0f, 0.0f}, 1.5f, Color::White(), 1009);
    AddText(Text2DBeh::GetText(TextID::Gratz1), {0.0f, 1.5f, 0.0f}, 1.0f, Color::White(), 1009);
    AddText(Text2DBeh::GetText(TextID::Gratz2), {0.0f, 1.0f, 0.0f}, 1.0f, Color::White(), 1009);
    AddButton(ButtonType::Menu, {0.0f, -3.0f, 0.0f}, 1010);
    StartSalute();
    win = false;
}

int LevelResultFastBeh::FailedPercent(float procent) {
    // The guard keeps a float hair below a whole percent (0.7 and 0.9 averaged) from losing a point.
    return std::clamp(static_cast<int>(std::floor(procent * 100.0f + 0.001f)), 0, 99);
}

void LevelResultFastBeh::CreateFailed(float procent) {
    const int percent = FailedPercent(procent);
    AddText(Text2DBeh::GetText(TextID::LevelBig) + " " + std::to_string(SharedConfig::iLevel),
            {0.0f, 2.5f, 0.0f}, 1.5f, Color::White(), 1);
    AddText(Text2DBeh::GetText(TextID::Failed), {0.0f, 2.0f, 0.0f}, 1.5f, Color::White(), 1);
    AddText(Text2DBeh::GetText(TextID::Completed) + " " + std::to_string(percent) + "%", {0.0f, 1.0f, 0.0f},
            1.5f, Color::White(), 1);
    AddButton(ButtonType::Menu, {-1.0f, -3.0f, 0.0f}, 3);
    AddButton(ButtonType::Play, {1.0f, -3.0f, 0.0f}, 3);
    win = false;
}

void LevelResultFastBeh::CreateLevelComplete() {
    if (levelCompleteBase) objects.push_back(levelCompleteBase->Instantiate(scene(), {0.0f, 1.0f, 0.0f}));
    AddStickyStars(false);
    win = true;
    timeLeft = winTime;
}

void LevelResultFastBeh::CreateScore(int score, int bonus) {
    win = false;
    AddText(Text2DBeh::GetText(TextID::Score) + ": " + std::to_string(score), {0.0f, 2.5f, 0.0f}, 1.5f,
            Color::White(), 1);
    AddText(Text2DBeh::GetText(TextID::BonusPoints) + ": " + std::to_string(bonus), {0.0f, 1.5f, 0.0f}, 1.2f,
            Color::White(), 1);
    AddButton(ButtonType::Menu, {-1.0f, -3.0f, 0.0f}, 3);
    AddButton(ButtonType::Play, {1.0f, -3.0f, 0.0f}, 3);
    if (score > SharedConfig::bestScore) {
        AddText(Text2DBeh::GetText(TextID::NewBestScore), {0.0f, 0.5f, 0.0f}, 1.8f, kNewBestColor, 1);
        StartSalute();
        SharedConfig::bestScore = score;
        SharedConfig::SaveBestScore();
    } else if (SharedConfig::bestScore > 0) {
        AddText(Text2DBeh::GetText(TextID::BestScore) + ": " + std::to_string(SharedConfig::bestScore),
                {0.0f, 0.0f, 0.0f}, 1.5f, kBestColor, 1);
    }
    state = LevelResultFastState::Active;
}

void LevelResultFastBeh::PressButton(ButtonType type) {
    if (state != LevelResultFastState::Active) return;
    if (type == ButtonType::Play) state = LevelResultFastState::Restart;
    if (type == ButtonType::Menu) state = LevelResultFastState::Exit;
}

void LevelResultFastBeh::Update(float dt) {
    TouchDispatch::Update();
    if (win) UpdateWin(dt);
    if (useSalute) UpdateSalute(dt);
}

// The next level follows by itself, or at a tap once the screen has been seen.
void LevelResultFastBeh::UpdateWin(float dt) {
    timeLeft -= dt;
    if (state != LevelResultFastState::Active) return;
    const Input& in = Engine::Get().input;
    const bool tapped = in.PointerPressedThisFrame() ||
                        std::any_of(in.Touches().begin(), in.Touches().end(),
                                    [](const Touch& t) { return t.phase == TouchPhase::Began; });
    if (timeLeft < 0.0f || (tapped && winTime - timeLeft >= winSkipTime))
        state = LevelResultFastState::NextLevel;
}

// Salutes fly across the screen: none for a player who asked for less motion.
void LevelResultFastBeh::StartSalute() {
    useSalute = !SharedConfig::reduceMotion;
    timeToNewSalute = timeToNewSaluteMax;
}

void LevelResultFastBeh::UpdateSalute(float dt) {
    for (FlyingStars& group : stars) group.Update();
    std::erase_if(stars, [](const FlyingStars& group) { return group.IsFinished(); });

    timeToNewSalute -= dt;
    if (timeToNewSalute > 0.0f) return;
    timeToNewSalute = timeToNewSaluteMax;
    const float u = Random::Range(0.0f, 6.0f);
    const float v = Random::Range(0.0f, 8.0f);
    FlyingStars salute({.starType = StarType::Gold,
                        .base = baseStar,
                        .nStars = saluteStars,
                        .start = {3.0f - u, 4.0f - v, 0.0f},
                        .maxShift = 2.0f * SharedConfig::tileSizeScale});
    salute.SetLayer(kLayer, saluteOrder);
    stars.push_back(std::move(salute));
}

void LevelResultFastBeh::OnDestroy() {
    for (ObjectRef ref : objects) scene().Destroy(ref);
    objects.clear();
    for (FlyingStars& group : stars) group.Clear();
    stars.clear();
}

// The texts stand one under the other: the lines of a wrapped one push the later ones down.
void LevelResultFastBeh::AddText(const std::string& str, Vec3 pos, float scale, Color color, int order) {
    pos.y -= textDrop;
    const ObjectRef ref =
        Text2DBeh::Spawn(textBase, scene(), pos, str, TextAlign::Center, scale, color, kLayer, order);
    if (ref) objects.push_back(ref);
    if (auto* text = scene().Get<Text2DBeh>(ref))
        textDrop += static_cast<float>(text->GetLineCount() - 1) * text->GetLineStep();
}

void LevelResultFastBeh::AddButton(ButtonType type, Vec3 pos, int order) {
    const ObjectRef ref = ButtonBeh::Spawn(
        buttonBase, scene(), type, pos, [this](ButtonType t) { PressButton(t); }, kLayer, order);
    if (ref) objects.push_back(ref);
}

void LevelResultFastBeh::AddStickyStars(bool noFall) {
    if (!stickyStarsBase) return;
    ObjectRef ref = stickyStarsBase->Instantiate(scene(), Vec3{});
    objects.push_back(ref);
    if (auto* shower = scene().Get<StickyStarsBeh>(ref))
        shower->Create(kShowerLeftUp, kShowerRightDown, noFall);
}

void LevelResultFastBeh::AddCurtain(int order) {
    if (!curtainBase) return;
    ObjectRef ref = curtainBase->Instantiate(scene(), Vec3{});
    objects.push_back(ref);
    GameObject* go = scene().Get(ref);
    if (!go) return;
    const Camera& cam = Engine::Get().camera;
    const float s = cam.orthographicSize;
    go->SetLocalScale({2.0f * s * cam.Aspect(), 2.0f * s, 1.0f});
    if (!go->renderer) go->renderer.emplace();
    go->renderer->color = curtainColor.ToColor();
    go->renderer->SetLayer(kLayer);
    go->renderer->order = order;
    // The curtain takes the taps that miss the menu button, so the board behind it stays untouched.
    if (!go->collider) go->collider.emplace();
}

}  // namespace inlay
