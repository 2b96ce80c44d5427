#include "content/GameScene.h"

#include <cstdlib>
#include <filesystem>

#include "content/Assets.h"
#include "game/AdsGoogleBeh.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "game/LevelsScrBeh.h"
#include "game/MenuPanelBeh.h"
#include "board/BorderBeh.h"
#include "platform/Engine.h"
#include "play/TableBeh.h"
#include "ui/BackImageBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/FadeScreenBeh.h"
#include "ui/GenerateMeterBeh.h"
#include "ui/SliderBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay::content {
namespace {

void AddSprite(GameObject& go, const SpritePtr& sprite, const std::string& layer = "Default", int order = 0) {
    go.renderer.emplace();
    go.renderer->sprite = sprite;
    go.renderer->SetLayer(layer);
    go.renderer->order = order;
}

}  // namespace

std::string DefaultAssetDir() {
    if (const char* env = std::getenv("INLAY_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return (exe.parent_path() / "assets").string();
    return "assets";
}

GameSceneRefs BuildGameScene(const ContentOptions& options) {
    Engine& engine = Engine::Get();
    Scene& scene = engine.scene;
    auto assets = std::make_shared<Assets>(LoadAssets(options.assetDir));
    GameSceneRefs refs;

    // Sound manager with its three sources.
    refs.sound = scene.CreateObject("SoundManager");
    auto* sound = scene.Get(refs.sound)->AddComponent<SoundMngrBeh>();
    sound->srcMusic = engine.audio.CreateSource("music");
    sound->srcMusic->loop = true;
    sound->srcEffects = engine.audio.CreateSource("effects");
    sound->srcCombos = engine.audio.CreateSource("combos");
    sound->sndButtonClick = assets->buttonClick;
    sound->sndFailShut1 = assets->failShut1;
    sound->sndFailShut2 = assets->failShut2;
    sound->sndTilesBump = assets->tilesBump;
    sound->sndTileShift1 = assets->tileShift1;
    sound->sndTileShift2 = assets->tileShift2;
    sound->sndTileComplete = assets->tileComplete;
    sound->sndBonusComplete = assets->bonusComplete;
    sound->sndPlayStart = assets->playStart;
    sound->sndGameWin = assets->gameWin;
    sound->sndGameLose = assets->gameLose;
    sound->musMenu = assets->musicMenu;
    sound->musPlayWork = assets->musicWork;

    refs.background = scene.CreateObject("Background");
    scene.Get(refs.background)->AddComponent<BackImageBeh>();

    refs.table = scene.CreateObject("Table");
    scene.Get(refs.table)->AddComponent<TableBeh>();

    refs.ads = scene.CreateObject("Ads");
    scene.Get(refs.ads)->AddComponent<AdsGoogleBeh>();

    refs.menuPanel = scene.CreateObject("MenuPanel");
    scene.Get(refs.menuPanel)->AddComponent<MenuPanelBeh>();

    PrefabRef glyph = MakePrefab("Glyph", [assets](GameObject& go) { AddSprite(go, assets->white); });
    PrefabRef textBase = MakePrefab("Text", [glyph](GameObject& go) {
        auto* t = go.AddComponent<Text2DBeh>();
        t->digitBase = glyph;
    });
    PrefabRef buttonBase = MakePrefab("Button", [assets, textBase](GameObject& go) {
        AddSprite(go, assets->white, "InterLevel", 2);
        go.tag = "Button";
        go.collider.emplace();
        go.collider->size = {1.6f, 1.6f};
        auto* b = go.AddComponent<ButtonBeh>();
        b->text2Dbase = textBase;
    });

    refs.game = scene.CreateObject("Game");
    auto* game = scene.Get(refs.game)->AddComponent<GameBeh>();
    game->soundMng = refs.sound;
    game->backImage = refs.background;
    game->table = refs.table;
    game->adsMng = refs.ads;
    game->cnvCredits = refs.menuPanel;
    game->fadeScreenBase = MakePrefab("FadeScreen", [assets](GameObject& go) {
        AddSprite(go, assets->white, "InterLevel", 30000);
        go.AddComponent<FadeScreenBeh>();
    });
    game->genMeterBase = MakePrefab("GenerateMeter", [](GameObject& go) { go.AddComponent<GenerateMeterBeh>(); });
    game->levelsScrBase = MakePrefab("LevelsScreen", [textBase](GameObject& go) {
        auto* s = go.AddComponent<LevelsScrBeh>();
        s->textBase = textBase;
    });
    game->textBase = textBase;
    game->buttonBase = buttonBase;
    game->sliderBase = MakePrefab("Slider", [assets](GameObject& go) {
        AddSprite(go, assets->white, "InterLevel", 1);
        go.collider.emplace();
        go.AddComponent<SliderBeh>();
    });
    game->helpBase = MakePrefab("HelpPicture", [assets](GameObject& go) { AddSprite(go, assets->white); });
    PrefabRef borderTile = MakePrefab("BorderPiece", [](GameObject& go) { AddSprite(go, nullptr, "TileBorder"); });
    game->borderBase = MakePrefab("BorderStyle", [assets, borderTile](GameObject& go) {
        auto* b = go.AddComponent<BorderBeh>();
        b->borderBases = assets->borders;
        b->borderTile = borderTile;
    });
    game->tileBackBases = {assets->tileBase};
    game->tileBackGrayBases = {assets->tileGrayBase};
    game->tileEmptyBases = {assets->tileEmpty};
    game->tileBorderBases = {assets->tileBorder};
    game->gemsBaseSprites = assets->gemBases;
    game->gemsDecorSprites = assets->gemDecors;
    game->gemsHolesSprites = assets->gemHoles;
    return refs;
}

}  // namespace inlay::content
