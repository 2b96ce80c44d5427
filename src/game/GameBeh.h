// The game controller: start-up over eleven frames, the menu-side screens,
// and the flow from one level to the next.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ProgressNotice.h"
#include "game/QuitQuestion.h"
#include "game/SettingsScreen.h"
#include "platform/Scene.h"
#include "ui/ButtonType.h"

namespace inlay {

class GameRules;
class GameLevel;
class Palette;
class SoundMngrBeh;
class BackImageBeh;
class TableBeh;
class AdsGoogleBeh;
class MenuPanelBeh;
namespace testing {
struct GameKit;
}

enum class GameState : int {
    Starting = 0,
    Menu = 1,
    Level = 2,
    Settings = 3,
    Help = 4,
    LevelsMap = 5,
    Statistics = 6,
};

const char* GameStateName(GameState state);

class GameBeh : public Behaviour {
  public:
    static constexpr int gameSetupNumberOfSteps = 10;
    // Speed of the chains that close the gaps, in every level.
    static constexpr float defChainSpeed = 4.0f;
    // The menu's best endless score, under the wide plates.
    static constexpr float bestScoreY = -1.15f;
    // The stars won, under the captions of the menu's row of small controls.
    static constexpr float starsTotalY = -3.7f;

    // References set in the scene.
    ObjectRef soundMng;
    ObjectRef backImage;
    ObjectRef table;
    ObjectRef adsMng;
    ObjectRef cnvCredits;
    PrefabRef fadeScreenBase, genMeterBase, levelsScrBase, textBase, buttonBase, sliderBase, borderBase;
    PrefabRef helpPagesBase;
    PrefabRef switchBase;  // the settings' on/off switch
    std::vector<SpritePtr> tileBackBases, tileBackGrayBases, tileEmptyBases, tileBorderBases;
    std::vector<SpritePtr> gemsBaseSprites, gemsDecorSprites, gemsHolesSprites;

    void Start() override;
    void Update(float deltaTime) override;

    // Menu panel controls.
    void OnPressPlay();
    void OnPressInfinitePlay();
    void OnPressDaily();
    void SettingsButton();
    void HelpButton();
    void StatisticsButton();
    void ExitGameButton();
    void ExitSettingsButton();

    // Sprite buttons of the menu-side screens.
    void PressButton(ButtonType type);

    void PlayLevel();
    void PlayInfiniteLevel();
    // The day's puzzle (GameConfig::DailyDate): an endless game dealt from the date alone.
    void PlayDailyLevel();
    std::shared_ptr<GameLevel> GetLevel(int iLevel) const;
    GameState GetState() const { return state; }
    // The level-select screen, while it shows.
    ObjectRef GetLevelsScreen() const { return levelsScr; }

    // Start-up steps, public for tests.
    void ScreenSetup();
    void CameraSetup();
    static float OrthographicSizeFor(float aspect);
    // Each call does one step, so eleven calls after Start reach the menu, unless startupWaits
    // holds the last.
    void GameSetupUpdate();
    void SwitchToMenuState();
    void ClearButtons();
    void BaseTilesSetup();
    void RegisterGems();
    void AddAllBorders();

  private:
    void ShowMenuRecords();
    friend struct testing::GameKit;

    void SetGameState(GameState newState);
    void StartEndlessGame();
    void PlayEndlessAgain();
    void IncGamesPlayedAndPrepareAds();
    void FinishStartup();

    // The steps of a frame once start-up is over.
    void FollowScreenSize();
    void DropFinishedFade();
    void OnBackKey();
    void AnswerBackOnMenu();
    void AnswerPressedButton();
    void UpdateLevelsMap();
    void UpdateLevel();
    void OpenNextLevel();
    void RunLevelFlow();

    void ShowMenuPanel(bool show);
    SettingsScreen::LanguageChoice LanguageChoice();
    void ShowLanguageList();
    void BackFromLanguageList();
    void FlipSwitch(ButtonType type);
    void SetMeterProgress(float value);

    SoundMngrBeh* Sound() const;
    BackImageBeh* Background() const;
    TableBeh* Table() const;
    AdsGoogleBeh* Ads() const;

    GameState state = GameState::Starting;
    int gameSetupStep = gameSetupNumberOfSteps;
    // A sprite button pressed this frame, answered in the next one.
    bool buttonIsPressed = false;
    ButtonType pressedButtonType = ButtonType::BackFromMenu;
    // The settings show the list of languages; the language chosen there, until it is switched to.
    bool languageListShown = false;
    std::optional<GameLanguage> languageToSwitch;
    // The screen size the camera was last fitted to.
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<std::shared_ptr<GameRules>> rules;
    std::vector<std::shared_ptr<Palette>> palettes;
    // What the current menu-side screen made.
    std::vector<ObjectRef> buttons;
    ObjectRef genMeter, fadeScreen, levelsScr;
    // Tells the menu when progress is not being kept.
    ProgressNotice progressNotice;
    SettingsScreen settings;
    QuitQuestion quitQuestion;
};

}  // namespace inlay
