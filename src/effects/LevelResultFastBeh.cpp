#include "effects/LevelResultFastBeh.h"

#include <algorithm>
#include <cmath>

#include "config/SharedConfig.h"
#include "effects/StickyStarsBeh.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "ui/ButtonBeh.h"
#include "ui/PlateBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TouchDispatch.h"

namespace inlay {

namespace {
constexpr const char* kLayer = "InterLevel";
const Vec3 kShowerLeftUp{-3.0f, 6.0f, 0.0f};
const Vec3 kShowerRightDown{3.0f, -6.0f, 0.0f};
const Color kNewBestColor{1.0f, 0.922f, 0.016f, 1.0f};
const Color kBestColor = Color32(250, 255, 205, 255).ToColor();
// A pair of buttons stands this far either side of the middle: Menu on the
// left, the way on to play on the right.
constexpr float kButtonX = 1.3f;
// A plate ends this far below its buttons' centre, under their captions.
constexpr float kBelowButtons = 1.25f;
// A text's room on the plate: a longer one wraps onto a second line.
const TextPlace kOnPlate{.maxWidth = PlateBeh::textWidth, .maxLines = 2};

std::string LevelTitle(TextID outcome) {
    return Text2DBeh::GetText(TextID::LevelBig) + " " + std::to_string(SharedConfig::iLevel) + " " +
           Text2DBeh::GetText(outcome);
}
}  // namespace

void LevelResultFastBeh::Create(float procent, bool gameComplete, const WonLevelStats& stats) {
    if (gameComplete) {
        CreateGameComplete();
    } else if (procent != 1.0f) {
        CreateFailed(procent);
    } else {
        CreateLevelComplete(stats);
    }
    state = LevelResultFastState::Active;
}

// The shower stays, the salutes keep coming, and the words wait on their plate for Menu.
void LevelResultFastBeh::CreateGameComplete() {
    AddStickyStars(true);
    // Under the shower, so that its stars keep their clean colours over the darkened board.
    AddCurtain(StickyStarsBeh::belowAllOrder);
    AddText(Text2DBeh::GetText(TextID::Gratz), 3.1f, 1.5f);
    AddText(Text2DBeh::GetText(TextID::Gratz1), 2.1f, 1.0f);
    AddText(Text2DBeh::GetText(TextID::Gratz2), 1.6f, 1.0f);
    const float buttons = 0.1f;
    AddButton(ButtonType::Menu, {0.0f, buttons, 0.0f});
    AddPlate(4.0f, buttons - kBelowButtons);
    StartSalute();
    win = false;
}

int LevelResultFastBeh::FailedPercent(float procent) {
    // The guard keeps a float hair below a whole percent (0.7 and 0.9 averaged) from losing a point.
    return std::clamp(static_cast<int>(std::floor(procent * 100.0f + 0.001f)), 0, 99);
}

std::string LevelResultFastBeh::FormatTime(float seconds) {
    const int whole = std::max(0, static_cast<int>(std::floor(seconds)));
    const int s = whole % 60;
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void LevelResultFastBeh::CreateFailed(float procent) {
    AddText(LevelTitle(TextID::Failed), 2.4f, 1.4f);
    AddText(Text2DBeh::GetText(TextID::Completed) + " " + std::to_string(FailedPercent(procent)) + "%", 1.4f,
            1.2f);
    const float buttons = -0.2f;
    AddButton(ButtonType::Menu, {-kButtonX, buttons, 0.0f});
    AddButton(ButtonType::Retry, {kButtonX, buttons, 0.0f});
    AddPlate(3.3f, buttons - kBelowButtons);
    win = false;
}

// The emblem over the plate, the stars around both; Next is the default, which
// the timer and a tap beside the buttons choose too.
void LevelResultFastBeh::CreateLevelComplete(const WonLevelStats& stats) {
    if (levelCompleteBase) objects.push_back(levelCompleteBase->Instantiate(scene(), {0.0f, 2.3f, 0.0f}));
    AddStickyStars(false);
    AddText(LevelTitle(TextID::Complete), 0.25f, 1.3f);
    AddText(Text2DBeh::GetText(TextID::Time) + " " + FormatTime(stats.seconds), -0.5f, 1.1f);
    float buttons = -1.8f;
    if (stats.score) {
        AddText(Text2DBeh::GetText(TextID::Score) + ": " + std::to_string(*stats.score), -1.1f, 1.1f);
        buttons -= 0.6f;
    }
    AddButton(ButtonType::Menu, {-kButtonX, buttons, 0.0f});
    AddButton(ButtonType::Next, {kButtonX, buttons, 0.0f});
    AddPlate(0.95f, buttons - kBelowButtons);
    win = true;
    timeLeft = winTime;
}

void LevelResultFastBeh::CreateScore(int score, int bonus) {
    win = false;
    AddText(Text2DBeh::GetText(TextID::Score) + ": " + std::to_string(score), 2.4f, 1.5f);
    AddText(Text2DBeh::GetText(TextID::BonusPoints) + ": " + std::to_string(bonus), 1.6f, 1.1f);
    // The day's puzzle keeps its best apart, stored as it was beaten.
    int& best = SharedConfig::BestToBeat();
    if (score > best) {
        AddText(Text2DBeh::GetText(TextID::NewBestScore), 0.8f, 1.5f, kNewBestColor);
        StartSalute();
        best = score;
        if (!SharedConfig::daily) SharedConfig::SaveBestScore();
    } else if (best > 0) {
        AddText(Text2DBeh::GetText(TextID::BestScore) + ": " + std::to_string(best), 0.8f, 1.2f, kBestColor);
    }
    const float buttons = -0.7f;
    AddButton(ButtonType::Menu, {-kButtonX, buttons, 0.0f});
    AddButton(ButtonType::Retry, {kButtonX, buttons, 0.0f});
    AddPlate(3.3f, buttons - kBelowButtons);
    state = LevelResultFastState::Active;
}

void LevelResultFastBeh::PressButton(ButtonType type) {
    if (state != LevelResultFastState::Active) return;
    if (type == ButtonType::Retry) state = LevelResultFastState::Restart;
    if (type == ButtonType::Next) state = LevelResultFastState::NextLevel;
    if (type == ButtonType::Menu) state = LevelResultFastState::Exit;
}

void LevelResultFastBeh::Update(float dt) {
    TouchDispatch::Update();
    if (win) UpdateWin(dt);
    if (useSalute) UpdateSalute(dt);
}

// The next level follows by itself, or at a tap beside the buttons once the screen has been
// seen; a tap on a button has given that button's answer already.
void LevelResultFastBeh::UpdateWin(float dt) {
    timeLeft -= dt;
    if (state != LevelResultFastState::Active) return;
    const Input& in = Engine::Get().input;
    const bool tapped = in.PointerPressedThisFrame() ||
                        std::any_of(in.Touches().begin(), in.Touches().end(),
                                    [](const Touch& t) { return t.phase == TouchPhase::Began; });
    // With 4.3 s left the screen has shown for 0.7 s and a tap is ignored; from 4.0 s left it is
    // accepted. An early tap is not remembered, because tapped covers the current frame only.
    if (timeLeft < 0.0f || (tapped && winTime - timeLeft >= winSkipTime))
        state = LevelResultFastState::NextLevel;
}

// Salutes fly across the screen: none for a player who asked for less motion.
void LevelResultFastBeh::StartSalute() {
    useSalute = !SharedConfig::reduceMotion;
    // The first salute therefore comes half a second after the screen opens.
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
    // Clear must run before the vector is emptied, since the groups have no destructor that
    // destroys their stars.
    for (FlyingStars& group : stars) group.Clear();
    stars.clear();
}

// The texts stand one under the other: the lines of a wrapped one push the later ones down.
void LevelResultFastBeh::AddText(const std::string& str, float y, float scale, Color color) {
    const ObjectRef ref = Text2DBeh::Spawn(textBase, scene(), {0.0f, y - textDrop, 0.0f}, str,
                                           TextAlign::Center, scale, color, kOnPlate, kLayer, textOrder);
    if (ref) objects.push_back(ref);
    if (auto* text = scene().Get<Text2DBeh>(ref))
        textDrop += static_cast<float>(text->GetLineCount() - 1) * text->GetLineStep();
}

void LevelResultFastBeh::AddButton(ButtonType type, Vec3 pos) {
    pos.y -= textDrop;
    const ObjectRef ref = ButtonBeh::Spawn(
        buttonBase, scene(), type, pos, [this](ButtonType t) { PressButton(t); }, kLayer, buttonOrder);
    if (ref) objects.push_back(ref);
}

void LevelResultFastBeh::AddPlate(float top, float bottom) {
    if (!plateBase) return;
    const ObjectRef ref = plateBase->Instantiate(scene());
    objects.push_back(ref);
    if (auto* plate = scene().Get<PlateBeh>(ref)) plate->Create(top, bottom - textDrop, kLayer, plateOrder);
}

void LevelResultFastBeh::AddStickyStars(bool noFall) {
    if (!stickyStarsBase) return;
    ObjectRef ref = stickyStarsBase->Instantiate(scene(), Vec3{});
    // Listed before the component is looked up, so the object is destroyed with the overlay even
    // when it carries no StickyStarsBeh.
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
    // The orthographic size is half the view's height: 5 with an aspect of 0.5 gives a scale of 5
    // by 10, enough for a one-unit sprite to fill the view.
    go->SetLocalScale({2.0f * s * cam.Aspect(), 2.0f * s, 1.0f});
    if (!go->renderer) go->renderer.emplace();
    go->renderer->color = curtainColor.ToColor();
    go->renderer->SetLayer(kLayer);
    go->renderer->order = order;
    // The curtain takes the taps that miss the menu button, so the board behind it stays untouched.
    if (!go->collider) go->collider.emplace();
}

}  // namespace inlay
