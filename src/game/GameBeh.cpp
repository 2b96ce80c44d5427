#include "game/GameBeh.h"

#include "board/BorderBeh.h"
#include "config/LevelRecords.h"
#include "config/PlayRecords.h"
#include "game/AdsGoogleBeh.h"
#include "game/GameConfig.h"
#include "game/HelpPagesBeh.h"
#include "game/LevelsScrBeh.h"
#include "game/MenuPanelBeh.h"
#include "game/StatisticsScreen.h"
#include "levels/GameLevel.h"
#include "levels/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PortraitViewport.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "play/CameraFit.h"
#include "play/TableBeh.h"
#include "sprites/Palette.h"
#include "sprites/PaletteCatalogue.h"
#include "sprites/PartSpritesManager.h"
#include "sprites/TileMaterial.h"
#include "tiles/GameRules.h"
#include "tiles/RulesCatalogue.h"
#include "ui/BackImageBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/FadeScreenBeh.h"
#include "ui/GenerateMeterBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay {

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Starting:
            return "Starting";
        case GameState::Menu:
            return "Menu";
        case GameState::Level:
            return "Level";
        case GameState::Settings:
            return "Settings";
        case GameState::Help:
            return "Help";
        case GameState::LevelsMap:
            return "LevelsMap";
        case GameState::Statistics:
            return "Statistics";
    }
    return "Unknown";
}

// The four accessors look the object up on each call instead of keeping a pointer, and the result
// can be null, so callers test it before use.
SoundMngrBeh* GameBeh::Sound() const {
    return scene().Get<SoundMngrBeh>(soundMng);
}
BackImageBeh* GameBeh::Background() const {
    return scene().Get<BackImageBeh>(backImage);
}
TableBeh* GameBeh::Table() const {
    return scene().Get<TableBeh>(table);
}
AdsGoogleBeh* GameBeh::Ads() const {
    return scene().Get<AdsGoogleBeh>(adsMng);
}

// Only records and traces the change; building and removing screens is up to the caller. Going
// from one level straight to the next keeps the state at Level, so it leaves no event.
void GameBeh::SetGameState(GameState newState) {
    if (newState == state) return;
    Trace::Event("game_state", {{"from", GameStateName(state)}, {"to", GameStateName(newState)}});
    state = newState;
}

void GameBeh::SetMeterProgress(float value) {
    auto* meter = scene().Get<GenerateMeterBeh>(genMeter);
    if (!meter) return;
    meter->SetProgress(value);
    Trace::Event("startup_progress", {{"value", Trace::Number(value)}});
}

// The first frame: managers, stored progress and settings, the camera, the
// fade and the start-up meter; the rest of start-up runs one step a frame.
void GameBeh::Start() {
    ScreenSetup();
    GameConfig::soundMng = soundMng;
    GameConfig::textMng = std::make_shared<TextManager>();
    GameConfig::LoadBestScore();
    GameConfig::LoadGamesPlayed();
    GameConfig::LoadVibration();
    gameSetupStep = gameSetupNumberOfSteps;
    CameraSetup();
    if (auto* sound = Sound()) sound->InitFromSettings();
    if (auto* back = Background()) back->SetImage(BackImageType::Teal);
    if (fadeScreenBase) {
        fadeScreen = fadeScreenBase->Instantiate(scene());
        if (auto* fade = scene().Get<FadeScreenBeh>(fadeScreen)) fade->CreateFaded();
    }
    if (genMeterBase) {
        genMeter = genMeterBase->Instantiate(scene());
        if (auto* meter = scene().Get<GenerateMeterBeh>(genMeter)) meter->Create();
        SetMeterProgress(0.0f);
    }
    GameConfig::LoadOpenLevel();
    if (auto* t = Table()) t->onLevelWon = [this] { OpenNextLevel(); };
    if (auto* ads = Ads()) ads->Init();
    if (auto* panel = scene().Get<MenuPanelBeh>(cnvCredits)) {
        panel->Bind(this);
        panel->Hide();
    }
}

void GameBeh::ScreenSetup() {
    Screen& screen = Engine::Get().screen;
    screen.autorotateToPortrait = true;
    screen.autorotateToPortraitUpsideDown = false;
    screen.autorotateToLandscapeLeft = false;
    screen.autorotateToLandscapeRight = false;
    screen.orientation = ScreenOrientation::Portrait;
}

// Picks the base size from the first limit that the aspect does not exceed, so the limits must
// stay in rising order. The epsilon lets an aspect that rounding pushed just over a limit still
// match: 1080 x 1920 gives 0.5625 and size 5.6. The sizes themselves do not rise or fall steadily,
// and anything wider than 0.8 gets 5.0.
float GameBeh::OrthographicSizeFor(float a) {
    const float e = GameConfig::epsilon;
    if (a <= 0.46f + e) return 6.2f;
    if (a <= 0.462f + e) return 6.0f;
    if (a <= 0.5625f + e) return 5.6f;
    if (a <= 0.625f + e) return 5.2f;
    if (a <= 0.67f + e) return 6.0f;
    if (a <= 0.75f + e) return 6.7f;
    if (a <= 0.8f + e) return 7.2f;
    return 5.0f;
}

// Camera size from the screen's aspect ratio.
void GameBeh::CameraSetup() {
    Engine& e = Engine::Get();
    screenWidth = e.screen.width;
    screenHeight = e.screen.height;
    float aspect =
        screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 1.0f;
    e.camera.orthographic = true;
    e.camera.orthographicSize =
        IsLandscape(e.screen)
            ? CameraFit::landscapeMenuSize
            : CameraFit::FitSize(OrthographicSizeFor(aspect), aspect, CameraFit::BannerShare(e.screen));
    // A level in play keeps its boards filling a landscape screen after a resize, its labels
    // laid out for the new view.
    if (auto* t = Table(); t && state == GameState::Level) {
        t->FitCamera();
        t->FollowView();
    }
}

void GameBeh::Update(float /*deltaTime*/) {
    FollowScreenSize();
    DropFinishedFade();
    if (state == GameState::Starting) {
        GameSetupUpdate();
        return;
    }
    if (Engine::Get().input.BackPressed()) OnBackKey();
    if (buttonIsPressed) {
        AnswerPressedButton();
        return;
    }
    // The menu-side screens (sprite buttons, level boxes, sliders) take their
    // taps here; a level box chosen now starts its level in this frame.
    if (state == GameState::Settings || state == GameState::Help || state == GameState::LevelsMap ||
        state == GameState::Statistics)
        GameConfig::TouchUpdate();
    if (state == GameState::LevelsMap) UpdateLevelsMap();
    if (state == GameState::Level) UpdateLevel();
    if (state == GameState::Menu) {
        progressNotice.ShowIfNew(scene(), textBase, buttons);
        quitQuestion.Update(scene(), Engine::Get().time.time);
    }
}

// A window or page that changed size gets its camera fitted again in the same frame.
void GameBeh::FollowScreenSize() {
    const Screen& screen = Engine::Get().screen;
    if (screen.width != screenWidth || screen.height != screenHeight) CameraSetup();
}

void GameBeh::DropFinishedFade() {
    auto* fade = scene().Get<FadeScreenBeh>(fadeScreen);
    if (!fade || fade->GetState() != FadeScreenState::Done) return;
    scene().Destroy(fadeScreen);
    fadeScreen.Reset();
}

// A button pressed in an earlier frame, or the back key in this one: its
// screen goes and the next one comes.
void GameBeh::AnswerPressedButton() {
    buttonIsPressed = false;
    ClearButtons();
    switch (pressedButtonType) {
        case ButtonType::Settings:
            SettingsButton();
            break;
        case ButtonType::BackFromSettings:
            ExitSettingsButton();
            break;
        case ButtonType::Help:
            HelpButton();
            break;
        case ButtonType::BackFromHelp:
        case ButtonType::BackFromStatistics:
            SwitchToMenuState();
            break;
        case ButtonType::Languages:
            ShowLanguageList();
            break;
        case ButtonType::BackFromLanguages:
            BackFromLanguageList();
            break;
        default:
            break;
    }
}

// A finished level moves on once the advert between levels, if any, has been shown.
void GameBeh::UpdateLevel() {
    TableBeh* t = Table();
    AdsGoogleBeh* ads = Ads();
    if (t && t->GetState() == TableState::Completed && (!ads || ads->ShowVideoProcess())) RunLevelFlow();
}

// Every screen but the menu has a way back to it; the menu's is quitting. In a
// level the play table answers the back key itself.
void GameBeh::OnBackKey() {
    switch (state) {
        case GameState::Settings:
            buttonIsPressed = true;
            pressedButtonType =
                languageListShown ? ButtonType::BackFromLanguages : ButtonType::BackFromSettings;
            break;
        case GameState::Help:
            buttonIsPressed = true;
            pressedButtonType = ButtonType::BackFromHelp;
            break;
        case GameState::Statistics:
            buttonIsPressed = true;
            pressedButtonType = ButtonType::BackFromStatistics;
            break;
        case GameState::LevelsMap:
            if (auto* screen = scene().Get<LevelsScrBeh>(levelsScr)) screen->GoBack();
            break;
        case GameState::Menu:
            AnswerBackOnMenu();
            break;
        default:
            break;
    }
}

// Where the program can quit, the back key asks first and a second press quits;
// a page hands it to its host, which leaves as the browser's back would.
void GameBeh::AnswerBackOnMenu() {
    Engine& engine = Engine::Get();
    if (!engine.canQuit) {
        engine.Leave();
    } else if (quitQuestion.Press(scene(), textBase, engine.time.time)) {
        engine.Quit();
    }
}

// Polls the level screen and acts only on its two final answers; any other leaves it open. The
// chosen level is read before the screen is destroyed, since the number lives in that object.
void GameBeh::UpdateLevelsMap() {
    auto* screen = scene().Get<LevelsScrBeh>(levelsScr);
    if (!screen) return;
    const LevelsScrState answer = screen->GetState();
    if (answer != LevelsScrState::Done && answer != LevelsScrState::Back) return;
    const bool chosen = answer == LevelsScrState::Done;
    if (chosen) GameConfig::iLevel = screen->GetSelectedLevel();
    scene().Destroy(levelsScr);
    levelsScr.Reset();
    if (chosen) {
        PlayLevel();
    } else {
        SwitchToMenuState();
    }
}

// One start-up step per frame, counting down from the colours to the rules
// and borders; the frames between let the meter move.
void GameBeh::GameSetupUpdate() {
    // Steps count down, so higher cases run first, and the order carries dependencies: materials
    // (7) are handed to the sprite manager (5), which must exist before gems are added (4), and
    // the rules (1) need the count of what was registered. Steps without a case only move the
    // meter.
    switch (gameSetupStep) {
        case 10:
            BaseColorsSetup(palettes);
            break;
        case 7:
            BaseTilesSetup();
            break;
        case 5:
            GameConfig::sprites = std::make_shared<PartSpritesManager>(GameConfig::materials);
            break;
        case 4:
            RegisterGems();
            break;
        case 1: {
            int registered = GameConfig::sprites ? GameConfig::sprites->Count() : 0;
            AddAllRules(rules, static_cast<int>(gemsBaseSprites.size()), registered);
            AddAllBorders();
            break;
        }
        default:
            break;
    }
    // Reached in the frame after step 1, when the meter already stands full. While startupWaits is
    // set, each frame comes back here and the menu stays closed.
    if (gameSetupStep <= 0) {
        if (!GameConfig::startupWaits) FinishStartup();
        return;
    }
    --gameSetupStep;
    // Uses the step number after the decrement: the first step leaves 9 and shows 1 - 9/10 = 0.1,
    // the last leaves 0 and shows 1.0.
    SetMeterProgress(1.0f - static_cast<float>(gameSetupStep) / static_cast<float>(gameSetupNumberOfSteps));
}

// Runs once in a normal start, because SwitchToMenuState moves the state off Starting and Update
// then stops calling the set-up.
void GameBeh::FinishStartup() {
    if (auto* fade = scene().Get<FadeScreenBeh>(fadeScreen)) fade->StartLightening();
    scene().Destroy(genMeter);
    genMeter.Reset();
    SwitchToMenuState();
    if (auto* sound = Sound()) sound->PlayMenuMusic(0.0f);
    gameSetupStep = -1;
}

// Makes one material per back sprite, pairing it with the empty and border sprites at the same
// position. A shorter list is logged and starts over: with three backs and two empties, the third
// back gets the first empty. An empty list logs for every back and gives null sprites.
void GameBeh::BaseTilesSetup() {
    size_t iEmpty = 0, iBorder = 0;
    for (const SpritePtr& base : tileBackBases) {
        if (iEmpty >= tileEmptyBases.size()) {
            Log::Error("Not enough empty sprites for materials.");
            iEmpty = 0;
        }
        if (iBorder >= tileBorderBases.size()) {
            Log::Error("Not enough border sprites for materials.");
            iBorder = 0;
        }
        SpritePtr empty = iEmpty < tileEmptyBases.size() ? tileEmptyBases[iEmpty] : nullptr;
        SpritePtr border = iBorder < tileBorderBases.size() ? tileBorderBases[iBorder] : nullptr;
        GameConfig::materials.push_back(std::make_shared<TileMaterial>(base, empty, border));
        ++iEmpty;
        ++iBorder;
    }
}

// Bases, decors and holes are matched by index, so lists of unequal length register nothing rather
// than mismatched gems. All gems share the first gray back, or null if there is none.
void GameBeh::RegisterGems() {
    if (gemsBaseSprites.size() != gemsDecorSprites.size() ||
        gemsBaseSprites.size() != gemsHolesSprites.size()) {
        Log::Error("Numbers of gems bases, decors and holes are not even.");
        return;
    }
    if (!GameConfig::sprites) return;
    SpritePtr back = tileBackGrayBases.empty() ? nullptr : tileBackGrayBases.front();
    for (size_t i = 0; i < gemsBaseSprites.size(); ++i) {
        GameConfig::sprites->AddPart(TilePartType::GraySprite, gemsBaseSprites[i], nullptr,
                                     gemsDecorSprites[i], gemsHolesSprites[i], back);
    }
}

void GameBeh::AddAllBorders() {
    if (!borderBase) return;
    // Styles are appended in the order 0 to 7, so a style's place in the shared list matches the
    // number given to Create as long as the list started empty.
    for (int i = 0; i < 8; ++i) {
        ObjectRef style = borderBase->Instantiate(scene());
        if (auto* border = scene().Get<BorderBeh>(style)) border->Create(i);
        GameConfig::borders.push_back(style);
    }
}

// The main menu.
void GameBeh::SwitchToMenuState() {
    if (auto* back = Background()) back->SetImage(BackImageType::Title);
    SetGameState(GameState::Menu);
    ShowMenuRecords();
    progressNotice.ShowIfNew(scene(), textBase, buttons);
    ShowMenuPanel(true);
}

// The endless best score under the Daily plate, and the stars won over the
// levels in the game's gold under the row of small controls, once there is any.
void GameBeh::ShowMenuRecords() {
    if (!textBase) return;
    if (GameConfig::bestScore > 0) {
        buttons.push_back(Text2DBeh::Spawn(
            textBase, scene(), Vec3(0.0f, bestScoreY, 0.0f),
            Text2DBeh::GetText(TextID::BestScore) + ": " + std::to_string(GameConfig::bestScore),
            TextAlign::Center, 1.3f, Color::White(), "InterLevel", 100));
    }
    const int stars = TotalStars(Engine::Get().Prefs());
    if (stars == 0) return;
    buttons.push_back(
        Text2DBeh::Spawn(textBase, scene(), Vec3(0.0f, starsTotalY, 0.0f),
                         std::to_string(stars) + " \u2605 " + Text2DBeh::GetText(TextID::StarsOf) + " " +
                             std::to_string(MaxTotalStars()),
                         TextAlign::Center, 1.1f, Color32(255, 205, 35, 255).ToColor(), "InterLevel", 100));
}

void GameBeh::ShowMenuPanel(bool show) {
    if (auto* panel = scene().Get<MenuPanelBeh>(cnvCredits)) show ? panel->Show() : panel->Hide();
}

void GameBeh::ClearButtons() {
    for (ObjectRef ref : buttons) scene().Destroy(ref);
    buttons.clear();
    quitQuestion.Dismiss(scene());
}

// F. The play control.
void GameBeh::OnPressPlay() {
    ClearButtons();
    // With only level 1 open there is nothing to choose, so the map is skipped. From openLevel 2
    // on, the map is shown and UpdateLevelsMap waits for its answer.
    if (GameConfig::openLevel < 2) {
        GameConfig::iLevel = 1;
        PlayLevel();
        return;
    }
    ShowMenuPanel(false);
    if (levelsScrBase) {
        levelsScr = levelsScrBase->Instantiate(scene());
        if (auto* screen = scene().Get<LevelsScrBeh>(levelsScr)) screen->Create();
    }
    SetGameState(GameState::LevelsMap);
}

void GameBeh::OnPressInfinitePlay() {
    PlayInfiniteLevel();
}

void GameBeh::PlayLevel() {
    ClearButtons();
    GameConfig::daily = false;
    GameConfig::enableMeter = false;
    GameConfig::level = GetLevel(GameConfig::iLevel);
    if (auto* sound = Sound()) sound->StopMusic();
    ShowMenuPanel(false);
    IncGamesPlayedAndPrepareAds();
    SetGameState(GameState::Level);
    if (auto* t = Table()) t->StartLevel();
}

void GameBeh::OnPressDaily() {
    PlayDailyLevel();
}

void GameBeh::PlayInfiniteLevel() {
    GameConfig::daily = false;
    StartEndlessGame();
}

// The generator is seeded afresh from the date, so whatever the game dealt before, every
// player's board that day is the same.
void GameBeh::PlayDailyLevel() {
    const CalendarDate date = GameConfig::DailyDate();
    const uint32_t seed = DailySeed(date);
    Random::Seed(seed);
    Trace::Event("daily", {{"date", date.ToString()}, {"seed", std::to_string(seed)}});
    GameConfig::daily = true;
    GameConfig::dailyDay = date.DayNumber();
    GameConfig::dailyBest = DailyBestShown(records::StoredDailyBest(), GameConfig::dailyDay);
    records::DailyGameStarted(GameConfig::dailyDay);
    StartEndlessGame();
}

void GameBeh::PlayEndlessAgain() {
    GameConfig::daily ? PlayDailyLevel() : PlayInfiniteLevel();
}

void GameBeh::StartEndlessGame() {
    ClearButtons();
    auto endless = BuildEndlessLevel(rules, palettes, defChainSpeed);
    GameConfig::enableMeter = true;
    GameConfig::level = endless;
    GameConfig::iLevel = 0;
    if (auto* sound = Sound()) sound->StopMusic();
    ShowMenuPanel(false);
    IncGamesPlayedAndPrepareAds();
    SetGameState(GameState::Level);
    if (auto* t = Table()) t->StartLevel();
}

std::shared_ptr<GameLevel> GameBeh::GetLevel(int iLevel) const {
    return BuildLevel(iLevel, rules, palettes, defChainSpeed);
}

// Leaves gamesPlayed alone and only passes the call on; without an adverts object it does nothing.
void GameBeh::IncGamesPlayedAndPrepareAds() {
    if (auto* ads = Ads()) ads->PrepareVideo();
}

// A won level opens the next one at once, before its result screen shows:
// closing the game on that screen, or a crash, keeps it.
void GameBeh::OpenNextLevel() {
    const int next = GameConfig::iLevel + 1;
    if (GameConfig::iLevel < 1 || next > GameConfig::maxLevel || GameConfig::openLevel >= next) return;
    GameConfig::openLevel = next;
    GameConfig::SaveOpenLevel();
}

// What follows a finished level: the menu, the same level again or the next
// one (a won level opened it already).
void GameBeh::RunLevelFlow() {
    TableBeh* t = Table();
    t->StopPlaying();
    switch (t->GetLevelResult()) {
        case LevelResult::Exited:
        case LevelResult::Failed:
        case LevelResult::FailedExit:
            SwitchToMenuState();
            if (auto* sound = Sound()) sound->PlayMenuMusic(5.0f);
            return;
        case LevelResult::Completed:
        case LevelResult::Completed2:
        case LevelResult::Completed3:
            if (GameConfig::iLevel == 0) {
                PlayEndlessAgain();
            } else if (GameConfig::iLevel < GameConfig::maxLevel) {
                GameConfig::iLevel += 1;
                PlayLevel();
            } else {
                PlayLevel();
            }
            return;
        case LevelResult::FailedRestart:
            if (GameConfig::iLevel == 0) {
                PlayEndlessAgain();
            } else {
                PlayLevel();
            }
            return;
    }
}

// A switch flips at once; the settings screen shows it on every control it has.
void GameBeh::FlipSwitch(ButtonType type) {
    if (type == ButtonType::Vibration) {
        GameConfig::SwitchVibration();
    } else if (auto* sound = Sound()) {
        type == ButtonType::Sounds ? sound->SwitchSounds() : sound->SwitchMusic();
    }
    if (state == GameState::Settings) settings.ShowSwitches(scene());
}

void GameBeh::PressButton(ButtonType type) {
    switch (type) {
        case ButtonType::Sounds:
        case ButtonType::Music:
        case ButtonType::Vibration:
            FlipSwitch(type);
            return;
        case ButtonType::Languages:
        case ButtonType::BackFromLanguages:
        case ButtonType::Campaign:
        case ButtonType::Levels:
        case ButtonType::Settings:
        case ButtonType::BackFromMenu:
        case ButtonType::BackFromSettings:
        case ButtonType::Multiplayer:
        case ButtonType::Slot1:
        case ButtonType::Slot2:
        case ButtonType::Slot3:
        case ButtonType::Help:
        case ButtonType::BackFromHelp:
        case ButtonType::BackFromStatistics:
            buttonIsPressed = true;
            pressedButtonType = type;
            return;
        default:
            return;
    }
}

void GameBeh::SettingsButton() {
    ClearButtons();
    SetGameState(GameState::Settings);
    ShowMenuPanel(false);
    languageListShown = false;
    settings.Build(
        scene(), {textBase, buttonBase, sliderBase, switchBase}, soundMng,
        [this](ButtonType t) { PressButton(t); }, LanguageChoice(), buttons);
}

// The language row and the list answer in the next frame, as the buttons do: the screen
// they are on goes then; a name tapped in the list comes back as BackFromLanguages with
// its language.
SettingsScreen::LanguageChoice GameBeh::LanguageChoice() {
    return {[this] {
                buttonIsPressed = true;
                pressedButtonType = ButtonType::Languages;
            },
            [this](GameLanguage lang) {
                languageToSwitch = lang;
                buttonIsPressed = true;
                pressedButtonType = ButtonType::BackFromLanguages;
            }};
}

void GameBeh::ShowLanguageList() {
    languageListShown = true;
    settings.BuildLanguageList(
        scene(), {textBase, buttonBase, sliderBase, switchBase}, [this](ButtonType t) { PressButton(t); },
        LanguageChoice(), buttons);
}

// Every text on screen follows a chosen language at once: the settings screen is built
// again in it.
void GameBeh::BackFromLanguageList() {
    if (languageToSwitch && GameConfig::textMng) GameConfig::textMng->SwitchLanguage(*languageToSwitch);
    languageToSwitch.reset();
    SettingsButton();
}

// The volumes were stored as they changed.
void GameBeh::ExitSettingsButton() {
    SwitchToMenuState();
}

// The help screen: pages on matching, springs, static rows and the endless score, with a back button.
void GameBeh::HelpButton() {
    ClearButtons();
    SetGameState(GameState::Help);
    ShowMenuPanel(false);
    // The state is already Help at this point, so even without pages the back key still leads to
    // the menu.
    if (!helpPagesBase) return;
    ObjectRef ref = helpPagesBase->Instantiate(scene());
    if (auto* pages = scene().Get<HelpPagesBeh>(ref)) {
        // The palette and the back callback are set before Create, so they are there when the
        // pages are built. The first palette exists only after start-up step 10 has filled the
        // list.
        pages->palette = palettes.empty() ? nullptr : palettes.front();
        pages->onBack = [this](ButtonType t) { PressButton(t); };
        pages->Create();
    }
    buttons.push_back(ref);
}

// The player's records as they stand, read afresh each time the page opens.
void GameBeh::StatisticsButton() {
    ClearButtons();
    SetGameState(GameState::Statistics);
    ShowMenuPanel(false);
    const PlayStatistics stats = records::Read(GameConfig::DailyDate().DayNumber(), GameConfig::openLevel);
    StatisticsScreen::Build(
        scene(), {textBase, buttonBase}, stats, [this](ButtonType t) { PressButton(t); }, buttons);
}

void GameBeh::ExitGameButton() {
    if (auto* sound = Sound()) sound->PlayButtonClick();
    Engine::Get().Quit();
}

}  // namespace inlay
