#include "play/TableBeh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "board/BoardAreaBeh.h"
#include "board/BoardAreaScheme.h"
#include "board/CompletedTileEvent.h"
#include "config/PlayRecords.h"
#include "config/SharedConfig.h"
#include "effects/FlyingStars.h"
#include "effects/LevelResultFastBeh.h"
#include "levels/GameLevel.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PhoneManners.h"
#include "platform/PortraitViewport.h"
#include "platform/PreferenceKeys.h"
#include "platform/Preferences.h"
#include "platform/Trace.h"
#include "play/CameraFit.h"
#include "play/PauseScrBeh.h"
#include "play/ScoreBeh.h"
#include "sprites/TileMaterial.h"
#include "tiles/GameRules.h"
#include "ui/BackImageBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/FadeScreenBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/TextFit.h"
#include "ui/TouchDispatch.h"

namespace inlay {

// The names go into the trace. The switch has no default case, so a compiler that warns about
// unhandled enumerators can point at a new state; the last return covers values outside the enum.
const char* TableStateName(TableState state) {
    switch (state) {
        case TableState::NotActive:
            return "NotActive";
        case TableState::Starting:
            return "Starting";
        case TableState::Playing:
            return "Playing";
        case TableState::Finishing:
            return "Finishing";
        case TableState::Failing:
            return "Failing";
        case TableState::Completed:
            return "Completed";
        case TableState::ResultScreen:
            return "ResultScreen";
        case TableState::ResultScreenDone:
            return "ResultScreenDone";
        case TableState::Pause:
            return "Pause";
    }
    return "Unknown";
}

const char* LevelResultName(LevelResult result) {
    switch (result) {
        case LevelResult::Exited:
            return "Exited";
        case LevelResult::Failed:
            return "Failed";
        case LevelResult::Completed:
            return "Completed";
        case LevelResult::Completed2:
            return "Completed2";
        case LevelResult::Completed3:
            return "Completed3";
        case LevelResult::FailedExit:
            return "FailedExit";
        case LevelResult::FailedRestart:
            return "FailedRestart";
    }
    return "Unknown";
}

bool IsWon(LevelResult result) {
    return result == LevelResult::Completed || result == LevelResult::Completed2 ||
           result == LevelResult::Completed3;
}

namespace {

// A win is written "Completed" in the trace whatever its stars: they follow as stars=.
LevelResult WonResult(LevelResult result) {
    return IsWon(result) ? LevelResult::Completed : result;
}

// Half the visible height and the visible width of the main camera, in cells.
struct ViewSize {
    float h;
    float w;
};
ViewSize CurrentViewSize() {
    const Camera& cam = Engine::Get().camera;
    return {cam.orthographicSize * SharedConfig::tileSizeScale,
            2.0f * cam.orthographicSize * cam.Aspect() * SharedConfig::tileSizeScale};
}

// How far a board's drawn border reaches beyond its cells (from the middle of
// the outer cells: half a cell and the border), and the room kept between it
// and the view's edges.
constexpr float kBorderDepth = 0.91f;
constexpr float kEdgeMargin = CameraFit::margin;
constexpr float kSmallestPlayView = 4.0f;
constexpr float kWidestBoardWidth = 2.0f * CameraFit::widestBoardHalfWidth;

// The columns beside the board on a landscape screen, world x: the left
// one's inner edge and the right one's (each reaches the view's edge).
struct Columns {
    float leftEnd, rightStart, halfWidth;
    float LeftMiddle() const { return (-halfWidth + leftEnd) * 0.5f; }
    float RightMiddle() const { return (rightStart + halfWidth) * 0.5f; }
    float Width() const { return halfWidth - rightStart; }
};
std::optional<Columns> LandscapeColumnsInView() {
    const Engine& e = Engine::Get();
    if (!IsLandscape(e.screen)) return std::nullopt;
    const float unitsPerPixel = 2.0f * e.camera.orthographicSize / static_cast<float>(e.screen.height);
    const SideColumns px = LandscapeColumns(e.screen);
    const float middle = static_cast<float>(e.screen.width) * 0.5f;
    return Columns{(px.leftEnd - middle) * unitsPerPixel, (px.rightStart - middle) * unitsPerPixel,
                   e.camera.orthographicSize * e.camera.Aspect()};
}

// The failing curtains' sprite is 1.28 units tall at scale 1: scaled to h,
// the lower one covers the view from its bottom edge up, the upper one from
// its top edge down.
constexpr float kCurtainPlacement = 1.28f;

}  // namespace

TableBeh::TableBeh() = default;
TableBeh::~TableBeh() = default;

void TableBeh::Start() {
    // An unset field leaves the shared tile as it is here, while SetupStart copies the field
    // whatever it holds.
    if (gameTile) SharedConfig::gameTile = gameTile;
}

void TableBeh::OnDestroy() {
    Clear();
}

bool TableBeh::KeepsScreenAwake(TableState s) {
    // During the pause and on the result screen nothing moves without the player, so the phone may
    // go to sleep there.
    return s == TableState::Starting || s == TableState::Playing || s == TableState::Finishing ||
           s == TableState::Failing;
}

void TableBeh::SetState(TableState newState) {
    if (newState == state) return;
    Trace::Event("table_state", {{"from", TableStateName(state)}, {"to", TableStateName(newState)}});
    if (KeepsScreenAwake(newState) != KeepsScreenAwake(state))
        Engine::Get().Manners().KeepScreenAwake(KeepsScreenAwake(newState));
    state = newState;
    if (newState == TableState::ResultScreen) levelOutcome = levelResult;
    // Play time is kept once play is over: a player who closes the game on the result
    // screen keeps it too.
    if (newState == TableState::ResultScreen || newState == TableState::Completed) StorePlayTime();
    if (newState == TableState::Completed) TraceLevelEnd();
}

void TableBeh::StorePlayTime() {
    records::PlayedSeconds(static_cast<int>(std::lround(playSeconds - storedPlaySeconds)));
    storedPlaySeconds = playSeconds;
}

// result: how the level ended; answer: the result screen's choice, when it changed that.
void TableBeh::TraceLevelEnd() {
    if (levelResult == LevelResult::Exited) levelOutcome = LevelResult::Exited;
    std::vector<Trace::Field> fields = {{"level", std::to_string(SharedConfig::iLevel)},
                                        {"result", LevelResultName(WonResult(levelOutcome))},
                                        {"score", std::to_string(score)},
                                        {"bonus", std::to_string(bonus)}};
    if (levelOutcome == LevelResult::Failed && SharedConfig::iLevel > 0)
        fields.push_back({"cleared", std::to_string(LevelResultFastBeh::FailedPercent(failingProcent))});
    if (levelResult != levelOutcome) fields.push_back({"answer", LevelResultName(levelResult)});
    if (wonStars > 0) {
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", wonSeconds);
        fields.push_back({"time", time});
        fields.push_back({"taps", std::to_string(taps)});
        fields.push_back({"stars", std::to_string(wonStars)});
    }
    Trace::Event("level_end", fields);
}

SoundMngrBeh* TableBeh::Sound() const {
    // The table's own reference comes first, then the published manager. Both may be missing, so
    // callers check for null.
    if (auto* s = scene().Get<SoundMngrBeh>(soundMng)) return s;
    return SoundMngrBeh::Published();
}

std::vector<BoardAreaBeh*> TableBeh::Areas() const {
    std::vector<BoardAreaBeh*> out;
    out.reserve(boardAreas.size());
    for (ObjectRef ref : boardAreas) {
        // Areas that no longer exist are skipped, so an index into this list need not match one
        // into boardAreas.
        if (auto* area = scene().Get<BoardAreaBeh>(ref)) out.push_back(area);
    }
    return out;
}

bool TableBeh::AllAreasIn(BoardAreaState areaState) const {
    for (BoardAreaBeh* area : Areas()) {
        if (area->GetState() != areaState) return false;
    }
    // This also holds when there are no areas, so callers must make sure that the areas have been
    // built before they rely on it.
    return true;
}

ObjectRef TableBeh::CreateLabel(Vec3 pos, const std::string& str, TextAlign align, float scale, Color color,
                                const TextPlace& place) {
    return Text2DBeh::Spawn(textBase, scene(), pos, str, align, scale, color, place);
}

// ---- starting a level ----

void TableBeh::StartLevel() {
    // A table that was not stopped first still lets go of its old level.
    if (state != TableState::NotActive) Clear();
    Trace::Event("level_start", {{"level", std::to_string(SharedConfig::iLevel)}});
    if (!SharedConfig::level) {
        Log::Error("No level to play.");
        levelResult = LevelResult::Exited;
        SetState(TableState::Completed);
        return;
    }
    if (fadeScreenBase) {
        fadeScreen = fadeScreenBase->Instantiate(scene());
        if (auto* fade = scene().Get<FadeScreenBeh>(fadeScreen)) fade->CreateFaded();
    }
    records::GameStarted();
    ResetScore();
    SetupStart();
    SetState(TableState::Starting);
}

// Every level starts from nothing: an endless game's score never carries into a later level.
void TableBeh::ResetScore() {
    playSeconds = 0.0;
    storedPlaySeconds = 0.0;
    firstTapSeconds = -1.0;
    taps = 0;
    wonStars = 0;
    wonSeconds = 0.0;
    score = 0;
    bonus = 0;
    comboCounter = 0;
    prevTileTime = 0.0f;
}

void TableBeh::StopPlaying() {
    // Leaving the running state also lets go of the screen's wake lock, and a later StartLevel
    // finds NotActive and does not clear a second time.
    SetState(TableState::NotActive);
    Clear();
}

// What is shown before the board areas are built.
void TableBeh::SetupStart() {
    const GameLevel& level = *SharedConfig::level;
    SharedConfig::gameTile = gameTile;
    if (auto* back = scene().Get<BackImageBeh>(backImage)) back->SetImage(level.GetBackImageType());
    RestoreCamera();
    FitCamera();
    CreateLabels(level);
    setupIArea = 0;
}

// The highest and lowest cell middles of the level's boards (0 where none reach past it).
struct BoardsSpan {
    float top = 0.0f, bottom = 0.0f;
};
BoardsSpan SpanOf(const GameLevel& level) {
    BoardsSpan span;
    for (const std::shared_ptr<BoardAreaScheme>& scheme : level.GetBoardAreas()) {
        for (const Vec2 corner : {scheme->GetStart(), scheme->GetEnd()}) {
            span.top = std::max(span.top, corner.y);
            span.bottom = std::min(span.bottom, corner.y);
        }
    }
    return span;
}

void TableBeh::FitCamera() {
    Engine& e = Engine::Get();
    const float size = e.camera.orthographicSize;
    const std::optional<float> fitted = SharedConfig::level ? FittedSize(*SharedConfig::level) : std::nullopt;
    if (!fitted) {
        shapeCameraSize = 0.0f;  // the view is the screen's own
        return;
    }
    shapeCameraSize = size;
    e.camera.orthographicSize = *fitted;
}

// A landscape screen's view, or an upright one the shape's view leaves room in (a tablet: the
// widest board takes under 80 % of its width), is fitted to the level's own boards. Upright the
// labels along the top edge keep their band above the boards, a banner its strip below, and the
// view never grows past the shape's; a level with a hint or a score over its boards keeps the
// shape's view, which has room for them. Phones keep the shape's view.
std::optional<float> TableBeh::FittedSize(const GameLevel& level) {
    Engine& e = Engine::Get();
    const BoardsSpan span = SpanOf(level);
    const float below = -span.bottom + kBorderDepth + kEdgeMargin;
    if (IsLandscape(e.screen)) {
        // A small board is not blown up past an eight-row one's cells: the pause and result screens fit.
        return std::max(std::max(span.top + kBorderDepth + kEdgeMargin, below), kSmallestPlayView);
    }
    const float size = e.camera.orthographicSize, aspect = e.camera.Aspect();
    if (kWidestBoardWidth >= CameraFit::fillBelow * 2.0f * size * aspect) return std::nullopt;
    if (level.GetHint() != TextID::None || SharedConfig::enableMeter) return std::nullopt;
    const float bannerShare = e.BannerShare();
    float fitted =
        std::max(span.top + kBorderDepth + kEdgeMargin + CameraFit::topLabelsDepth, kSmallestPlayView);
    fitted = std::max(fitted, below / (1.0f - 2.0f * std::clamp(bannerShare, 0.0f, 0.45f)));
    fitted = std::max(fitted, (0.5f * kWidestBoardWidth + kEdgeMargin) / aspect);
    return std::min(fitted, size);
}

void TableBeh::RestoreCamera() {
    if (shapeCameraSize <= 0.0f) return;
    Engine::Get().camera.orthographicSize = shapeCameraSize;
    shapeCameraSize = 0.0f;
}

void TableBeh::CreateLabels(const GameLevel& level) {
    const Vec3 corner = SharedConfig::LeftUpCorner();
    const Color white = Color::White();
    const std::optional<Columns> columns = LandscapeColumnsInView();
    // Beside the board the title and the hint keep to the left column.
    const float titleWidth = columns ? columns->leftEnd - corner.x - 0.5f - TextFit::margin : 0.0f;
    if (SharedConfig::iLevel > 0) {
        objects.push_back(
            CreateLabel(corner + Vec3(0.5f, -0.5f, 0.0f),
                        Text2DBeh::GetText(TextID::LevelBig) + " " + std::to_string(SharedConfig::iLevel),
                        TextAlign::Left, 1.2f, white, {.maxWidth = titleWidth, .maxLines = 1}));
        if (SharedConfig::iLevel <= SharedConfig::lastTutorialLevel) {
            objects.push_back(CreateLabel(corner + Vec3(0.5f, -0.85f, 0.0f),
                                          Text2DBeh::GetText(TextID::Tutorial), TextAlign::Left, 1.0f, white,
                                          {.maxWidth = titleWidth, .maxLines = 1}));
        }
    }
    if (level.GetHint() == TextID::None) return;
    const std::string hint = Text2DBeh::GetText(level.GetHint());
    if (columns) {
        const float width = columns->leftEnd + columns->halfWidth - 2.0f * TextFit::margin;
        objects.push_back(CreateLabel(Vec3(columns->LeftMiddle(), corner.y - 1.6f, 0.0f), hint,
                                      TextAlign::Center, SharedConfig::helpScale, SharedConfig::helpColor,
                                      {.maxWidth = width, .maxLines = 5, .flow = TextFlow::Down}));
        return;
    }
    // The board lies close below a hint: a long one grows upwards, into the room under the title.
    objects.push_back(CreateLabel(level.GetTextHintPos(), hint, TextAlign::Center, SharedConfig::helpScale,
                                  SharedConfig::helpColor, {.maxLines = 2, .flow = TextFlow::Up}));
}

// Builds every board area in its first frame, reports done in the next.
bool TableBeh::SetupUpdate() {
    if (!SharedConfig::level) return true;
    const GameLevel& level = *SharedConfig::level;
    if (setupIArea >= static_cast<int>(level.GetBoardAreas().size())) return true;
    BuildBoardAreas(level);
    FinishSetup(level);
    // FinishSetup has moved setupIArea to the number of areas, so the next call returns true
    // without building again.
    return false;
}

void TableBeh::BuildBoardAreas(const GameLevel& level) {
    Scene* sc = &scene();
    const ObjectRef self = ref();
    auto onCompletedTile = [sc, self](const CompletedTile& tile) {
        auto* table = sc->Get<TableBeh>(self);
        return table ? table->CompletedTileEvent(tile) : false;
    };
    int index = 0;
    for (const std::shared_ptr<BoardAreaScheme>& scheme : level.GetBoardAreas()) {
        const int iMat = scheme->GetMatIndex();
        if (iMat >= 0 && iMat < static_cast<int>(SharedConfig::materials.size()) &&
            SharedConfig::materials[iMat]) {
            SharedConfig::materials[iMat]->AddPalette(scheme->GetPalette());
        }
        if (level.GetRules()) level.GetRules()->AddPool(scheme->GetPool());
        if (!boardArea) continue;
        ObjectRef areaRef = boardArea->Instantiate(scene(), Vec3(0.0f, 0.0f, 0.0f), 0.0f);
        if (auto* area = scene().Get<BoardAreaBeh>(areaRef)) {
            area->SetAreaIndex(index);
            area->Create(scheme, SharedConfig::level, onCompletedTile);
        }
        boardAreas.push_back(areaRef);
        ++index;
    }
}

void TableBeh::FinishSetup(const GameLevel& level) {
    // A second pass, so that every area has been created before the first one starts.
    for (BoardAreaBeh* area : Areas()) area->StartArea();
    // Without the meter there is no score object, and AddScore then counts neither points nor
    // combos.
    if (SharedConfig::enableMeter) CreateScoreDisplay();
    if (level.GetShowBackButton()) CreatePauseButton();
    if (auto* fade = scene().Get<FadeScreenBeh>(fadeScreen)) fade->StartLightening();
    if (auto* sound = Sound()) sound->PlayGameStart();
    setupIArea = static_cast<int>(level.GetBoardAreas().size());
}

// Low enough that the digits keep 0.1 clear of the view's top edge; beside the board, in the
// right column under the pause button.
Vec2 TableBeh::ScorePlace() {
    const std::optional<Columns> columns = LandscapeColumnsInView();
    const float top = SharedConfig::LeftUpCorner().y;
    return columns ? Vec2(columns->RightMiddle(), top - 1.7f) : Vec2(0.0f, top - 0.55f);
}

void TableBeh::CreateScoreDisplay() {
    SharedConfig::scorePos = ScorePlace();
    if (scoreBase) {
        scoreObj = scoreBase->Instantiate(scene());
        if (auto* display = scene().Get<ScoreBeh>(scoreObj)) display->Create(Vec3(SharedConfig::scorePos));
    }
    CreateComboLabel();
    SetComboActive(false);
}

// Between the score and the board, clear of the pause button: the waves lift it to the
// button's height. Beside the board, where a short window draws the view smaller, it grows and
// may take two lines of its column rather than shrink.
void TableBeh::CreateComboLabel() {
    constexpr float uprightScale = 1.0f, besideBoardScale = 1.2f;
    const std::optional<Columns> columns = LandscapeColumnsInView();
    const float pauseLeft = SharedConfig::RighttUpCorner().x - 1.0f;
    const float bonusWidth =
        columns ? columns->Width() - 2.0f * TextFit::margin : 2.0f * (pauseLeft - TextFit::margin);
    lblCombo = CreateLabel(Vec3(SharedConfig::scorePos.x, SharedConfig::scorePos.y - 0.6f, 0.0f),
                           Text2DBeh::GetText(TextID::SpeedBonus), TextAlign::Center,
                           columns ? besideBoardScale : uprightScale, Color32(255, 205, 35, 255).ToColor(),
                           {.maxWidth = bonusWidth, .maxLines = columns ? 2 : 1});
    if (auto* text = scene().Get<Text2DBeh>(lblCombo)) text->AddTextWaves(0.15f, 0.5f, 0.03f);
}

// A screen that changed shape in play (a tablet turned) gets the level's labels, score and pause
// button laid out afresh for its view; the boards stay where they are.
void TableBeh::FollowView() {
    if (!SharedConfig::level ||
        !(state == TableState::Starting || state == TableState::Playing || state == TableState::Pause))
        return;
    for (ObjectRef o : objects) scene().Destroy(o);
    objects.clear();
    CreateLabels(*SharedConfig::level);
    if (GameObject* pause = scene().Get(btnPause)) pause->SetPosition(PausePlace());
    if (!scene().Get(lblCombo)) return;
    SharedConfig::scorePos = ScorePlace();
    if (auto* display = scene().Get<ScoreBeh>(scoreObj)) display->MoveTo(Vec3(SharedConfig::scorePos));
    const bool comboShown = scene().Get(lblCombo)->ActiveSelf();
    scene().Destroy(lblCombo);
    CreateComboLabel();
    SetComboActive(comboShown);
}

// 0.1 clear of the view's edges.
Vec3 TableBeh::PausePlace() {
    return SharedConfig::RighttUpCorner() + Vec3(-0.55f, -0.55f, 0.0f);
}

void TableBeh::CreatePauseButton() {
    Scene* sc = &scene();
    const ObjectRef self = ref();
    btnPause =
        ButtonBeh::Spawn(buttonBase, scene(), ButtonType::Pause, PausePlace(), [sc, self](ButtonType type) {
            if (auto* table = sc->Get<TableBeh>(self)) table->PressButton(type);
        });
    GameObject* go = scene().Get(btnPause);
    if (!go) return;
    go->SetLocalScale(Vec3(0.45f, 0.45f, 1.0f));
    // Under the pause screen's and the failing curtains, which are drawn from order 0.
    if (go->renderer) go->renderer->order = -1;
}

// ---- the frame ----

// Runs the step of the table's state. A step that moves the table on lets
// the next state's step run in the same frame: the first frame of play, a
// lost level's closing, the result screen.
void TableBeh::Update(float deltaTime) {
    if (state == TableState::ResultScreenDone) {
        EndLevel();
        return;
    }
    if (state == TableState::Pause) {
        UpdatePause();
        return;
    }
    if (AnswerBackKey()) return;
    if (state == TableState::Starting) UpdateStarting();
    if (state == TableState::Playing && !UpdatePlaying(deltaTime)) return;
    if (state == TableState::Failing) UpdateFailing(deltaTime);
    if (state == TableState::Finishing) UpdateFinishing();
    if (state == TableState::ResultScreen) UpdateResultScreen();
}

// One stray back gesture must not abandon a level: it pauses, as the pause
// key does. On every result screen it goes back to the menu, as its Menu
// button does (never on to a replay): a lost level keeps the result Failed.
// True when it acted.
bool TableBeh::AnswerBackKey() {
    const Input& input = Engine::Get().input;
    if (state == TableState::Playing && input.KeyPressed(NavKey::Pause)) {
        PressButton(ButtonType::Pause);
        return true;
    }
    if (!input.BackPressed()) return false;
    if (state == TableState::Playing) {
        PressButton(ButtonType::Pause);
        return true;
    }
    if (state == TableState::ResultScreen) {
        if (IsWon(levelResult)) levelResult = LevelResult::FailedExit;
        SetState(TableState::ResultScreenDone);
        return true;
    }
    return false;
}

// Play starts once every area is built and has opened its curtains.
void TableBeh::UpdateStarting() {
    if (SetupUpdate() && AllAreasIn(BoardAreaState::Playing)) StartPlaying();
}

void TableBeh::StartPlaying() {
    scene().Destroy(fadeScreen);
    fadeScreen.Reset();
    SetState(TableState::Playing);
    auto* sound = Sound();
    if (sound && SharedConfig::level) sound->PlayLevelMusic(SharedConfig::level->GetLevelMusic(), 0.0f);
}

bool TableBeh::UpdatePlaying(float deltaTime) {
    const bool tappedTile = static_cast<bool>(TouchDispatch::Update());
    // The pause button was pressed: the board stands still from now on.
    if (state != TableState::Playing) return false;
    if (tappedTile) {
        if (taps == 0) firstTapSeconds = playSeconds;
        ++taps;
    }
    playSeconds += deltaTime;
    AdvanceAreas(deltaTime);
    UpdateCombosAndStars();
    UpdateSpringWarnings(deltaTime);
    return CheckLevelWonOrLost();
}

void TableBeh::AdvanceAreas(float deltaTime) {
    for (BoardAreaBeh* area : Areas()) area->UpdateArea(deltaTime);
}

// Every area complete wins the level, even when one also failed in this
// frame; false when the level was lost, which ends the frame.
bool TableBeh::CheckLevelWonOrLost() {
    bool won = true;
    bool lost = false;
    for (BoardAreaBeh* area : Areas()) {
        won = won && area->IsComplete();
        lost = lost || area->IsFailed();
    }
    if (won) {
        WinLevel();
        return true;
    }
    if (lost) {
        FailLevel();
        return false;
    }
    return true;
}

// The result screen was answered: the level's objects go and the controller takes over.
void TableBeh::EndLevel() {
    Clear();
    SetState(TableState::Completed);
}

// ---- winning and losing ----

double TableBeh::GetLevelSeconds() const {
    return firstTapSeconds < 0.0 ? playSeconds : playSeconds - firstTapSeconds;
}

void TableBeh::WinLevel() {
    RecordWin();
    if (onLevelWon) onLevelWon();
    HidePauseButton();
    if (auto* sound = Sound()) sound->PlayGameWin();
    for (BoardAreaBeh* area : Areas()) area->FinishArea();
    SetState(TableState::Finishing);
    scene().Destroy(fadeScreen);
    fadeScreen.Reset();
}

// A numbered level's win earns its stars from its time, and its record is
// stored at once, before its result screen shows.
void TableBeh::RecordWin() {
    if (SharedConfig::iLevel < 1) return;
    wonSeconds = GetLevelSeconds();
    const int ms = static_cast<int>(std::lround(wonSeconds * 1000.0));
    wonStars = StarsForTime(LevelStarTimes(SharedConfig::iLevel), ms);
    recordBefore = StoreLevelWin(Engine::Get().Prefs(), SharedConfig::iLevel, ms, wonStars);
}

// An ended level has nothing left to pause, and no spring left to warn of.
void TableBeh::HidePauseButton() {
    scene().Destroy(btnPause);
    btnPause.Reset();
    // Callers do this before they finish or fail the areas, so the borders have their own colours
    // back when the closing begins.
    StopSpringWarnings();
}

void TableBeh::FailLevel() {
    HidePauseButton();
    SharedConfig::Vibrate(SharedConfig::lossVibrationMs);
    for (BoardAreaBeh* area : Areas()) area->FailArea();
    failingProcent = AverageProgress();
    stateTime = 0.0f;
    failingPhase = FailingPhase::WaitingForAreas;
    SetState(TableState::Failing);
}

// The loss screen's share: the mean over the areas that measure their progress.
float TableBeh::AverageProgress() const {
    float sum = 0.0f;
    int n = 0;
    for (BoardAreaBeh* area : Areas()) {
        const float progress = area->GetProgress();
        if (progress != -1.0f) {
            sum += progress;
            ++n;
        }
    }
    return n >= 1 ? sum / static_cast<float>(n) : sum;
}

void TableBeh::StopPulsationAndMusic() {
    if (auto* back = scene().Get<BackImageBeh>(backImage)) back->StopPulsation();
    if (auto* sound = Sound()) sound->StopMusic();
}

// The closing of a lost level: once every area is done the curtains close,
// then darken, then the loss screen shows; each phase reached runs in the same frame.
void TableBeh::UpdateFailing(float deltaTime) {
    StopPulsationAndMusic();
    const ViewSize view = CurrentViewSize();
    if (failingPhase == FailingPhase::WaitingForAreas && !WaitForAreasToClose(view.h, view.w)) return;
    if (failingPhase == FailingPhase::Closing) CloseCurtains(view.h, view.w, deltaTime);
    if (failingPhase == FailingPhase::Darkening) DarkenCurtains(deltaTime);
    if (failingPhase == FailingPhase::Closed) ShowLossScreen();
}

// True once every area has closed its own curtains: the table's then start.
bool TableBeh::WaitForAreasToClose(float viewHeight, float viewWidth) {
    if (!AllAreasIn(BoardAreaState::Done)) return false;
    stateTime = 0.0f;
    CreateCurtains(viewHeight, viewWidth);
    failingPhase = FailingPhase::Closing;
    return true;
}

// Each curtain grows from its edge of the view until both meet in the middle.
void TableBeh::CloseCurtains(float viewHeight, float viewWidth, float deltaTime) {
    stateTime += deltaTime;
    float h;
    if (stateTime > failingTimePhase1) {
        stateTime -= failingTimePhase1;
        failingPhase = FailingPhase::Darkening;
        if (auto* sound = Sound()) sound->PlayFailShut2();
        h = viewHeight;
    } else {
        h = viewHeight / failingTimePhase1 * stateTime;
    }
    GameObject* up = scene().Get(curtainUp);
    GameObject* down = scene().Get(curtainDown);
    if (!up || !down) return;
    up->SetLocalScale(Vec3(viewWidth, h, 1.0f));
    down->SetLocalScale(Vec3(viewWidth, h, 1.0f));
    up->SetPosition(Vec3(0.0f, -kCurtainPlacement * (viewHeight - h / 2.0f), 0.0f));
    down->SetPosition(Vec3(0.0f, kCurtainPlacement * (viewHeight - h / 2.0f), 0.0f));
}

void TableBeh::DarkenCurtains(float deltaTime) {
    stateTime += deltaTime;
    if (stateTime > failingTimePhase2) {
        stateTime -= failingTimePhase2;
        failingPhase = FailingPhase::Closed;
        return;
    }
    GameObject* up = scene().Get(curtainUp);
    GameObject* down = scene().Get(curtainDown);
    if (!up || !down || !up->renderer || !down->renderer) return;
    const float alpha = curtainFailedAlpha + (1.0f - curtainFailedAlpha) / failingTimePhase2 * stateTime;
    Color32 c = curtainColor;
    c.a = static_cast<uint8_t>(static_cast<int>(alpha * 255.0f));
    up->renderer->color = c.ToColor();
    down->renderer->color = c.ToColor();
}

void TableBeh::ShowLossScreen() {
    levelResult = LevelResult::Failed;
    if (auto* sound = Sound()) sound->PlayGameLose();
    ShowResultScreen(false);
}

bool TableBeh::CreateCurtains(float h, float w) {
    // Destroys an earlier pair first, so a second call leaves no curtains behind.
    scene().Destroy(curtainUp);
    scene().Destroy(curtainDown);
    curtainUp.Reset();
    curtainDown.Reset();
    if (!curtainBase) return false;
    curtainUp = curtainBase->Instantiate(scene(), Vec3(0.0f, -kCurtainPlacement * (h - 0.005f), 0.0f));
    curtainDown = curtainBase->Instantiate(scene(), Vec3(0.0f, kCurtainPlacement * (h - 0.005f), 0.0f));
    for (ObjectRef c : {curtainUp, curtainDown}) {
        GameObject* go = scene().Get(c);
        if (!go) continue;
        if (go->renderer) go->renderer->color = curtainColor.ToColor();
        go->SetLocalScale(Vec3(w, 0.1f, 1.0f));
    }
    return true;
}

// A won level: the result screen at once.
void TableBeh::UpdateFinishing() {
    StopPulsationAndMusic();
    levelResult = wonStars == 3   ? LevelResult::Completed3
                  : wonStars == 2 ? LevelResult::Completed2
                                  : LevelResult::Completed;
    ShowResultScreen(true);
}

void TableBeh::ShowResultScreen(bool won) {
    HideLabels();
    if (resultScreenFastBase) {
        resultScreen = resultScreenFastBase->Instantiate(scene());
        if (auto* screen = scene().Get<LevelResultFastBeh>(resultScreen)) {
            if (won) {
                WonLevelStats stats{.seconds = static_cast<float>(GetLevelSeconds()),
                                    .score = std::nullopt,
                                    .stars = wonStars,
                                    .bestSeconds = std::nullopt};
                if (recordBefore.bestMs > 0)
                    stats.bestSeconds = static_cast<float>(recordBefore.bestMs) / 1000.0f;
                if (scene().IsAlive(scoreObj)) stats.score = score;
                screen->Create(1.0f, SharedConfig::iLevel == SharedConfig::maxLevel, stats);
            } else if (SharedConfig::iLevel == 0) {
                screen->CreateScore(score, bonus);
            } else {
                screen->Create(failingProcent, false);
            }
        }
    }
    SetState(TableState::ResultScreen);
}

// The result screen tells the level's number and score itself: the labels, the
// hint and the score over the board have done their part.
void TableBeh::HideLabels() {
    std::vector<ObjectRef> shown = objects;
    shown.push_back(lblCombo);
    if (auto* display = scene().Get<ScoreBeh>(scoreObj)) shown.push_back(display->GetText());
    for (ObjectRef ref : shown) {
        if (GameObject* go = scene().Get(ref)) go->SetActive(false);
    }
}

// Waits for the result screen's answer.
void TableBeh::UpdateResultScreen() {
    auto* screen = scene().Get<LevelResultFastBeh>(resultScreen);
    if (!screen) {
        Log::Error("No result screen object found.");
        SetState(TableState::ResultScreenDone);
        return;
    }
    switch (screen->GetState()) {
        case LevelResultFastState::Restart:
            levelResult = LevelResult::FailedRestart;
            SetState(TableState::ResultScreenDone);
            break;
        case LevelResultFastState::Exit:
            levelResult = LevelResult::FailedExit;
            SetState(TableState::ResultScreenDone);
            break;
        case LevelResultFastState::NextLevel:
            // levelResult keeps the value it had when the level ended, so no separate answer is
            // traced.
            SetState(TableState::ResultScreenDone);
            break;
        default:
            break;
    }
}

// ---- pausing and leaving ----

void TableBeh::PressButton(ButtonType type) {
    // Any other state ignores the button, so a second press cannot open a second pause screen.
    if (type != ButtonType::Pause || state != TableState::Playing) return;
    SetState(TableState::Pause);
    if (auto* sound = Sound()) sound->PauseMusic();
    if (!pauseScrBase) return;
    pauseScreen = pauseScrBase->Instantiate(scene());
    if (auto* screen = scene().Get<PauseScrBeh>(pauseScreen)) screen->Create();
}

// Play or the back key resumes; Menu, or a pause screen gone missing, leaves the
// level; Restart leaves it to be played again from its start.
void TableBeh::UpdatePause() {
    auto* screen = scene().Get<PauseScrBeh>(pauseScreen);
    PauseScrState answer = screen ? screen->GetState() : PauseScrState::Exit;
    const Input& input = Engine::Get().input;
    if (answer == PauseScrState::Active && (input.BackPressed() || input.KeyPressed(NavKey::Pause)))
        answer = PauseScrState::Play;
    if (!screen) Log::Info("Pause screen is not initialized.");
    if (answer == PauseScrState::Active || answer == PauseScrState::NotActive) return;
    if (auto* sound = Sound()) sound->UnPauseMusic();
    SetState(TableState::Playing);
    scene().Destroy(pauseScreen);
    pauseScreen.Reset();
    if (answer == PauseScrState::Exit) OnPressExit();
    if (answer == PauseScrState::Restart) LeaveLevel(LevelResult::FailedRestart);
}

void TableBeh::OnPressExit() {
    LeaveLevel(LevelResult::Exited);
}

// A running level is left without a result screen; `result` tells the controller what follows.
void TableBeh::LeaveLevel(LevelResult result) {
    if (state != TableState::Playing) return;
    // An endless game left with a new best score keeps it (it is stored already).
    if (SharedConfig::iLevel == 0) SharedConfig::BestToBeat() = std::max(SharedConfig::BestToBeat(), score);
    if (auto* sound = Sound()) sound->PlayButtonClick();
    StopPulsationAndMusic();
    Clear();
    levelOutcome = LevelResult::Exited;
    levelResult = result;
    SetState(TableState::Completed);
}

// Destroys everything the table made for the level.
void TableBeh::Clear() {
    Scene& sc = scene();
    RestoreCamera();
    StopSpringWarnings();
    for (ObjectRef o : objects) sc.Destroy(o);
    objects.clear();
    for (ObjectRef a : boardAreas) {
        if (auto* area = sc.Get<BoardAreaBeh>(a)) area->Clear();
        sc.Destroy(a);
    }
    boardAreas.clear();
    for (ObjectRef* o : {&fadeScreen, &btnPause, &curtainUp, &curtainDown, &scoreObj, &lblCombo}) {
        sc.Destroy(*o);
        o->Reset();
    }
    for (auto& burst : stars) burst->Clear();
    stars.clear();
    for (ObjectRef* o : {&resultScreen, &pauseScreen}) {
        sc.Destroy(*o);
        o->Reset();
    }
    if (SharedConfig::level && SharedConfig::level->GetRules()) SharedConfig::level->GetRules()->Reset();
}

// ---- scoring, combos and stars ----

bool TableBeh::CompletedTileEvent(const CompletedTile& tile) {
    records::TilesCompleted(1);
    return AddScore(tile.value, tile.coords, tile.isHole);
}

bool TableBeh::AddScore(int addValue, Vec3 point, bool isHole) {
    auto* display = scene().Get<ScoreBeh>(scoreObj);
    if (!display) {
        if (isHole) StartStarBurst(point, 2 * numberOfStars, true);
        return false;
    }
    if (comboCounter != 0 && InComboGap()) {
        ++comboCounter;
    } else {
        comboCounter = 1;
    }
    prevTileTime = Engine::Get().time.time;
    int n = numberOfStars;
    bool isBonus = false;
    if (comboCounter >= numberOfTilesForCombo) {
        SetComboActive(true);
        ++bonus;
        ++addValue;
        n = 2 * numberOfStars;
        isBonus = true;
    }
    if (isHole) StartStarBurst(point, n, isBonus);
    score += addValue;
    display->NewPoints(score);
    // A best score is stored the moment it is beaten: a closed window or a
    // crash later in the game keeps it. The score screen still compares the
    // game with the best it started from.
    if (SharedConfig::daily) {
        records::DailyScore(SharedConfig::dailyDay, score);
    } else if (score > SharedConfig::bestScore) {
        Engine::Get().Prefs().SetInt(PrefKeys::kBestScore, score);
    }
    return isBonus;
}

// Whether a tile completed now would still belong to the last tile's run. A frame time
// (1/40 s, 1/60 s) is no exact binary fraction, so the frames of an exact 2 s gap add up to
// a hair more.
bool TableBeh::InComboGap() const {
    return Engine::Get().time.time - prevTileTime <= timeForCombo + SharedConfig::epsilon;
}

void TableBeh::SetComboActive(bool active) {
    if (GameObject* label = scene().Get(lblCombo)) label->SetActive(active);
}

void TableBeh::StartStarBurst(Vec3 point, int nStars, bool gold) {
    if (SharedConfig::reduceMotion) nStars = 1;  // one star still marks the place
    stars.push_back(
        std::make_unique<FlyingStars>(FlyingStarsDef{.starType = gold ? StarType::Gold : StarType::Blue,
                                                     .base = baseStar,
                                                     .nStars = nStars,
                                                     .start = point,
                                                     .maxShift = 2.0f * SharedConfig::tileSizeScale,
                                                     .end = point}));
}

void TableBeh::UpdateCombosAndStars() {
    if (scene().IsAlive(scoreObj) && !InComboGap()) SetComboActive(false);
    if (stars.empty()) return;
    for (auto& burst : stars) burst->Update();
    std::erase_if(stars, [](const std::unique_ptr<FlyingStars>& burst) { return burst->IsFinished(); });
}

void TableBeh::UpdateSpringWarnings(float deltaTime) {
    // Warnings are matched to areas by position and keep their state between frames, since each
    // holds the colours it must restore.
    springWarnings.resize(boardAreas.size());
    for (size_t i = 0; i < boardAreas.size(); ++i) {
        if (auto* area = scene().Get<BoardAreaBeh>(boardAreas[i]))
            springWarnings[i].Update(scene(), *area, deltaTime);
    }
}

void TableBeh::StopSpringWarnings() {
    // Clearing the list alone would leave a pulsing border in whatever colour it had at that
    // moment.
    for (SpringWarning& warning : springWarnings) warning.Stop(scene());
    springWarnings.clear();
}

}  // namespace inlay
