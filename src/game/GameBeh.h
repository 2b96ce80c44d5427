// The game controller: start-up over eleven frames, the menu-side screens,
// and the flow from one level to the next.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "ui/ButtonType.h"

namespace inlay {

// Names are enough here because the header holds these types only through pointers and shared_ptr;
// GameBeh.cpp includes the full definitions.
class GameRules;
class GameLevel;
class Palette;
class SoundMngrBeh;
class BackImageBeh;
class TableBeh;
class AdsGoogleBeh;
class MenuPanelBeh;

enum class GameState : int {
    Starting = 0,
    Menu = 1,
    Level = 2,
    Settings = 3,
    Help = 4,
    LevelsMap = 5,
};

const char* GameStateName(GameState state);

class GameBeh : public Behaviour {
  public:
    // Both the first value of the countdown and the divisor of the meter, so a case above this
    // number in GameSetupUpdate would never run.
    static constexpr int gameSetupNumberOfSteps = 10;

    // References set in the scene.
    ObjectRef soundMng;
    ObjectRef backImage;
    ObjectRef table;
    ObjectRef adsMng;
    ObjectRef cnvCredits;
    PrefabRef fadeScreenBase, genMeterBase, levelsScrBase, textBase, buttonBase, sliderBase, borderBase;
    PrefabRef helpPagesBase;
    std::vector<SpritePtr> tileBackBases, tileBackGrayBases, tileEmptyBases, tileBorderBases;
    std::vector<SpritePtr> gemsBaseSprites, gemsDecorSprites, gemsHolesSprites;

    // Controller state.
    GameState state = GameState::Starting;
    // Falls from 10 to 0 during start-up, then is set to -1 once the menu opens.
    int gameSetupStep = gameSetupNumberOfSteps;
    // True from a stored press until Update acts on it; pressedButtonType has meaning only while
    // this is set.
    bool buttonIsPressed = false;
    ButtonType pressedButtonType = ButtonType::BackFromMenu;
    // The screen size the camera was last fitted to, not necessarily the current one.
    int screenWidth = 0;
    int screenHeight = 0;
    float defChainSpeed = 4.0f;
    // Empty until start-up fills them, palettes at step 10 and rules at step 1, so no level can be
    // built earlier.
    std::vector<std::shared_ptr<GameRules>> rules;
    std::vector<std::shared_ptr<Palette>> palettes;
    // Everything the current screen must remove on leaving, including sliders, the score text and
    // the help pages.
    std::vector<ObjectRef> buttons;
    std::vector<ObjectRef> text;
    ObjectRef genMeter, fadeScreen, levelsScr;

    void Start() override;
    void Update(float deltaTime) override;

    // Menu panel controls.
    void OnPressPlay();
    void OnPressInfinitePlay();
    void SettingsButton();
    void HelpButton();
    void ExitGameButton();
    void ExitSettingsButton();

    // Sprite buttons of the menu-side screens.
    void PressButton(ButtonType type);

    // Needs GameConfig::iLevel set beforehand.
    void PlayLevel();
    void PlayInfiniteLevel();
    std::shared_ptr<GameLevel> GetLevel(int iLevel) const;
    GameState GetState() const { return state; }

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
    void SetGameState(GameState newState);
    void IncGamesPlayedAndPrepareAds();
    void FinishStartup();
    void RunLevelFlow();
    void ShowMenuPanel(bool show);
    void SwitchLanguage(ButtonType type);
    void OnBackKey();
    void UpdateLevelsMap();
    void SetMeterProgress(float value);

    SoundMngrBeh* Sound() const;
    BackImageBeh* Background() const;
    TableBeh* Table() const;
    AdsGoogleBeh* Ads() const;
};

}  // namespace inlay
