// The play table: runs one level at a time from set-up to result. It builds
// the level's board areas, drives them while the level is played, closes the
// level on a win or a loss, shows the result screen and reports Completed
// with a LevelResult for the controller. It also keeps the endless mode's
// score and speed-bonus combo, and fires a star burst on completed places.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardAreaState.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "play/SpringWarning.h"
#include "ui/ButtonType.h"
#include "ui/Text2DBeh.h"

namespace inlay {

class BoardAreaBeh;
struct CompletedTile;
class FlyingStars;
class GameLevel;
class SoundMngrBeh;
namespace testing {
struct TableKit;
}

enum class TableState : int {
    NotActive = 0,
    Starting = 1,
    Playing = 2,
    Finishing = 3,
    Failing = 4,
    Completed = 5,
    ResultScreen = 6,
    ResultScreenDone = 7,
    Pause = 8,
};

enum class LevelResult : int {
    Exited = 0,
    Failed = 1,
    Completed = 2,
    Completed2 = 3,
    Completed3 = 4,
    FailedExit = 5,
    FailedRestart = 6,
};

const char* TableStateName(TableState state);
const char* LevelResultName(LevelResult result);

class TableBeh : public Behaviour {
  public:
    // Closing of a lost level: curtains close, then darken.
    static constexpr float failingTimePhase1 = 0.5f;
    static constexpr float failingTimePhase2 = 0.5f;
    static constexpr float curtainFailedAlpha = 0.7f;
    static constexpr Color32 curtainColor{35, 73, 109, 178};
    // Combos: the longest gap between two completed tiles that keeps a run
    // going, the tile of a run that earns the first bonus, and the stars of
    // one burst before doubling.
    static constexpr float timeForCombo = 2.0f;
    static constexpr int numberOfTilesForCombo = 6;
    static constexpr int numberOfStars = 5;

    TableBeh();
    ~TableBeh() override;

    // Set in the scene.
    ObjectRef soundMng;
    ObjectRef backImage;
    PrefabRef gameTile;
    PrefabRef boardArea;
    PrefabRef fadeScreenBase;
    PrefabRef resultScreenFastBase;
    PrefabRef textBase;
    PrefabRef buttonBase;
    PrefabRef pauseScrBase;
    PrefabRef scoreBase;
    PrefabRef curtainBase;
    PrefabRef baseStar;
    // Called the moment a level is won, before its result screen shows, so
    // that what the win opens is kept whatever the player does next.
    std::function<void()> onLevelWon;

    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // Starts the level published in SharedConfig::level.
    void StartLevel();
    void StopPlaying();
    // On a landscape screen a level's view fits its boards: they, their
    // borders and 0.1 above and below fill the height, the view centred on
    // the board as every screen is. Their labels, the score and the pause
    // button stand in the columns beside them. The screen's own view comes
    // back when the level is cleared away.
    void FitCamera();
    // Lays the level's labels, score and pause button out afresh for the current view.
    void FollowView();
    TableState GetState() const { return state; }
    // While a level is being played, closed or lost, the phone's screen stays
    // awake; pause, the result screen and the menu let it sleep.
    static bool KeepsScreenAwake(TableState state);
    LevelResult GetLevelResult() const { return levelResult; }
    // The current level's board areas, in the order of its schemes.
    const std::vector<ObjectRef>& GetBoardAreas() const { return boardAreas; }
    // The endless mode's points so far, and how many of them were speed bonuses.
    int GetScore() const { return score; }
    int GetBonus() const { return bonus; }
    // The star bursts still flying.
    const std::vector<std::unique_ptr<FlyingStars>>& GetStarBursts() const { return stars; }

    // Press callback of the pause button.
    void PressButton(ButtonType type);
    // Leaves a running level without a result screen.
    void OnPressExit();
    // How long the current level has been played, pauses left out.
    double GetPlaySeconds() const { return playSeconds; }

    // The callback every board area reports a completed tile to; true when
    // the tile earned a combo bonus.
    bool CompletedTileEvent(const CompletedTile& tile);
    bool AddScore(int addValue, Vec3 point, bool isHole);
    void SetComboActive(bool active);

    void Clear();

  private:
    friend struct testing::TableKit;

    // The closing of a lost level, in order.
    enum class FailingPhase { WaitingForAreas, Closing, Darkening, Closed };

    void SetState(TableState newState);
    void TraceLevelEnd();

    // Setting a level up: labels first, the board areas a frame later.
    void SetupStart();
    bool SetupUpdate();
    void BuildBoardAreas(const GameLevel& level);
    void FinishSetup(const GameLevel& level);
    void CreateLabels(const GameLevel& level);
    void CreateScoreDisplay();
    void CreatePauseButton();
    void HidePauseButton();
    void ResetScore();

    // The step of each state; false ends the frame.
    bool AnswerBackKey();
    void UpdateStarting();
    void StartPlaying();
    bool UpdatePlaying(float deltaTime);
    void AdvanceAreas(float deltaTime);
    bool CheckLevelWonOrLost();
    void UpdateFailing(float deltaTime);
    void UpdateFinishing();
    void UpdateResultScreen();
    void UpdatePause();
    void LeaveLevel(LevelResult result);
    void EndLevel();

    // Winning and losing.
    void WinLevel();
    void FailLevel();
    float AverageProgress() const;
    bool WaitForAreasToClose(float viewHeight, float viewWidth);
    void CloseCurtains(float viewHeight, float viewWidth, float deltaTime);
    void DarkenCurtains(float deltaTime);
    void ShowLossScreen();
    bool CreateCurtains(float screenHeight, float screenWidth);
    void ShowResultScreen(bool won);
    void HideLabels();
    void StopPulsationAndMusic();

    // Combos, stars and spring warnings while playing.
    void UpdateCombosAndStars();
    bool InComboGap() const;
    void UpdateSpringWarnings(float deltaTime);
    void StopSpringWarnings();
    void StartStarBurst(Vec3 point, int nStars, bool gold);

    bool AllAreasIn(BoardAreaState areaState) const;
    std::vector<BoardAreaBeh*> Areas() const;
    SoundMngrBeh* Sound() const;
    ObjectRef CreateLabel(Vec3 pos, const std::string& str, TextAlign align, float scale, Color color,
                          const TextPlace& place = {});

    TableState state = TableState::NotActive;
    LevelResult levelResult = LevelResult::Exited;
    // How the level itself ended (won, lost or left), before any answer on the result screen.
    LevelResult levelOutcome = LevelResult::Exited;

    // Owned objects of the current level.
    std::vector<ObjectRef> boardAreas;
    std::vector<ObjectRef> objects;
    void RestoreCamera();
    static Vec2 ScorePlace();
    static Vec3 PausePlace();
    void CreateComboLabel();
    float shapeCameraSize = 0.0f;  // the screen's own view while a level's is on; 0: none
    ObjectRef fadeScreen, btnPause, pauseScreen, resultScreen, curtainUp, curtainDown;

    int setupIArea = 0;
    float stateTime = 0.0f;
    FailingPhase failingPhase = FailingPhase::WaitingForAreas;
    float failingProcent = 0.0f;

    double playSeconds = 0.0;  // summed in double, as the game clock is

    // Scoring and combos (endless mode).
    int score = 0;
    int bonus = 0;
    ObjectRef scoreObj;
    ObjectRef lblCombo;
    int comboCounter = 0;
    double prevTileTime = 0.0;  // game time of the last completed tile
    std::vector<std::unique_ptr<FlyingStars>> stars;
    // One per board area, in the order of boardAreas.
    std::vector<SpringWarning> springWarnings;
};

}  // namespace inlay
