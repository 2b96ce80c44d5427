/*
 * Builds the game's scene: it creates the lasting objects, attaches their behaviours and hands
 * them pictures, sounds and prefabs. BuildGameScene works in order of dependence, so that an
 * object or prefab exists before another one takes a reference to it: sound and background before
 * the table, text before buttons, and the menu panel before the game object. The prefabs' setup
 * functions hold the Assets through a shared pointer, which keeps the pictures alive as long as a
 * prefab may need them. The returned references let the caller reach the main objects.
 */
#include "content/GameScene.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "board/BorderBeh.h"
#include "content/Assets.h"
#include "content/HouseAdverts.h"
#include "content/PlayTemplates.h"
#include "game/AdsGoogleBeh.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "game/HelpPagesBeh.h"
#include "game/LevelBoxBeh.h"
#include "game/LevelsScrBeh.h"
#include "game/MenuPanelBeh.h"
#include "pack/PackNames.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/HouseAds.h"
#include "play/TableBeh.h"
#include "ui/BackImageBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/FadeScreenBeh.h"
#include "ui/GenerateMeterBeh.h"
#include "ui/KeyFocus.h"
#include "ui/SliderBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/SwitchBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay::content {
namespace {

// Gives the object a new renderer, replacing one it already had, so colour or other renderer
// settings must come after this call. The sprite may be null for prefabs whose picture is chosen
// later.
void AddSprite(GameObject& go, const SpritePtr& sprite, const std::string& layer = "Default", int order = 0) {
    go.renderer.emplace();
    go.renderer->sprite = sprite;
    go.renderer->SetLayer(layer);
    go.renderer->order = order;
}

}  // namespace

// Tries the environment variable, then the folder beside the executable, then a path relative to
// the working directory. A program at /opt/game/bin gives /opt/game/assets. Whether the folder
// exists is not checked here.
std::string DefaultAssetDir() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("INLAY_ASSETS"); env && *env) return env;
    std::error_code ec;
    // The overload with an error code does not throw, so a system without /proc simply falls
    // through to the relative path.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return (exe.parent_path() / "assets").string();
    return "assets";
}

GameSceneRefs BuildGameScene(const ContentOptions& options) {
    Engine& engine = Engine::Get();
    Scene& scene = engine.scene;
    // Assets handed in, such as those from AssetsReadAhead, are used as they are and the directory
    // is ignored; otherwise the load happens here and the caller waits for it.
    auto assets = options.assets ? options.assets : std::make_shared<Assets>(LoadAssets(options.assetDir));
    GameSceneRefs refs;
    // KeyFocus is reached through static calls and so is not tied to one scene; it is reset before
    // this scene's ring is set.
    KeyFocus::Reset();
    KeyFocus::SetRingSprite(assets->focusRing);

    // Sound manager with its three sources.
    refs.sound = scene.CreateObject("SoundManager");
    auto* sound = scene.Get(refs.sound)->AddComponent<SoundMngrBeh>();
    // Music, effects and combos each have a source of their own, and only the music's is set to
    // loop.
    sound->srcMusic = engine.audio.CreateSource("music");
    sound->srcMusic->loop = true;
    sound->srcEffects = engine.audio.CreateSource("effects");
    sound->srcCombos = engine.audio.CreateSource("combos");
    sound->sndButtonClick = assets->buttonClick;
    sound->sndLockedClick = assets->lockedClick;
    sound->sndWarningTick = assets->warningTick;
    sound->sndFailShut1 = assets->failShut1;
    sound->sndFailShut2 = assets->failShut2;
    sound->sndTilesBump = assets->tilesBump;
    sound->sndTileShift1 = assets->tileShift1;
    sound->sndTileShift2 = assets->tileShift2;
    sound->sndTileMismatch = assets->tileMismatch;
    sound->sndTileComplete = assets->tileComplete;
    sound->sndBonusComplete = assets->bonusComplete;
    sound->sndPlayStart = assets->playStart;
    sound->sndGameWin = assets->gameWin;
    sound->sndGameLose = assets->gameLose;
    sound->musMenu = assets->musicMenu;
    sound->musPlayWork = assets->musicWork;

    refs.background = scene.CreateObject("Background");
    {
        GameObject* go = scene.Get(refs.background);
        // Needs at least one background. Order -1000 puts it behind the rest of its layer,
        // including the title at -900.
        AddSprite(*go, assets->backgrounds.front(), "Default", -1000);
        auto* back = go->AddComponent<BackImageBeh>();
        back->images = assets->backgrounds;
    }

    refs.table = scene.CreateObject("Table");
    // The table takes references to the sound manager and the background, so both have to be
    // created first.
    SetUpTable(*scene.Get(refs.table), assets, refs.sound, refs.background);

    // Starts without a picture. Order 10 puts letters over the buttons, boxes and slider parts,
    // whose orders in this layer run from 0 to 3.
    PrefabRef glyph = MakePrefab("Glyph", [](GameObject& go) { AddSprite(go, nullptr, "InterLevel", 10); });
    // The lambda copies the glyph's reference, so prefabs have to be made from the smallest part
    // upwards: glyph, then text, then button.
    PrefabRef textBase = MakePrefab("Text", [assets, glyph](GameObject& go) {
        auto* t = go.AddComponent<Text2DBeh>();
        UseFont(*t, *assets);
        t->digitBase = glyph;
    });
    // Buttons are drawn at 0.6 of their 2-unit picture; the collider covers the badge.
    PrefabRef buttonBase = MakePrefab("Button", [assets, textBase](GameObject& go) {
        AddSprite(go, nullptr, "InterLevel", 2);
        go.SetLocalScale({0.6f, 0.6f, 1.0f});
        go.tag = "Button";
        go.collider.emplace();
        go.collider->size = {1.8f, 1.8f};
        auto* b = go.AddComponent<ButtonBeh>();
        // The whole list is passed and the renderer starts with no picture, so one prefab serves
        // for different buttons.
        b->btnSprites = assets->buttons;
        b->text2Dbase = textBase;
        b->chosenRingSprite = assets->chosenRing;
    });

    refs.ads = scene.CreateObject("Ads");
    {
        auto* ads = scene.Get(refs.ads)->AddComponent<AdsGoogleBeh>();
        // The error text is instantiated into the scene right away, unlike the other uses of this
        // prefab here, which only pass it on.
        ads->txtError = textBase->Instantiate(scene, {0.0f, -4.2f, 0.0f});
    }

    refs.menuPanel = scene.CreateObject("MenuPanel");
    {
        // The title belongs to the menu panel: the background shows it with the
        // title picture, and it hides whenever the panel does.
        ObjectRef title = scene.CreateObject("TitleOverlay");
        AddSprite(*scene.Get(title), assets->titleOverlay, "Default", -900);
        scene.Get(title)->SetPosition({0.0f, 3.5f, 0.0f});
        scene.Get(title)->SetParent(refs.menuPanel, true);
        // Starts hidden; the background gets the reference on the next line so that it can show
        // the title.
        scene.Get(title)->SetActive(false);
        scene.Get<BackImageBeh>(refs.background)->cnvCredits = title;
        auto* panel = scene.Get(refs.menuPanel)->AddComponent<MenuPanelBeh>();
        panel->textBase = textBase;
        panel->plateSprite = assets->levelBox;
        panel->widePlateSprite = assets->menuPlate;
        using Picture = packnames::Button;
        // The icons are indexed by MenuControl but the pictures by packnames::Button. The two
        // enums are matched by name, line by line, so a new control needs its own line here.
        panel->icons[static_cast<int>(MenuControl::Play)] = assets->Button(Picture::Play);
        panel->icons[static_cast<int>(MenuControl::Endless)] = assets->Button(Picture::Endless);
        panel->icons[static_cast<int>(MenuControl::Settings)] = assets->Button(Picture::Settings);
        panel->icons[static_cast<int>(MenuControl::Help)] = assets->Button(Picture::Help);
        panel->icons[static_cast<int>(MenuControl::Exit)] = assets->Button(Picture::Exit);
        panel->icons[static_cast<int>(MenuControl::Daily)] = assets->Button(Picture::Daily);
        panel->icons[static_cast<int>(MenuControl::Statistics)] = assets->Button(Picture::Statistics);
    }

    refs.game = scene.CreateObject("Game");
    auto* game = scene.Get(refs.game)->AddComponent<GameBeh>();
    // The cast gives null when the engine's adverts are of another kind or absent, and the step is
    // then skipped. It waits until here because the adverts need the game object's reference.
    if (auto* house = dynamic_cast<HouseAds*>(engine.Ads()))
        house->SetChoice(HouseAdverts(assets, textBase, refs.game));
    game->soundMng = refs.sound;
    game->backImage = refs.background;
    game->table = refs.table;
    game->adsMng = refs.ads;
    // The field has the same name as the background's, but here it holds the whole menu panel and
    // there only the title.
    game->cnvCredits = refs.menuPanel;
    // The cover colour is copied into the lambda, because the options are only a reference and may
    // be gone when a fade is made. Order 30000 lies above the other orders of this layer, apart
    // from the meter's two parts.
    game->fadeScreenBase = MakePrefab("FadeScreen", [assets, cover = options.startCover](GameObject& go) {
        AddSprite(go, assets->fade, "InterLevel", 30000);
        // The renderer gets the colour as well as the behaviour, so that both agree from the
        // start.
        go.renderer->color = cover;
        go.AddComponent<FadeScreenBeh>()->color = cover;
    });
    game->genMeterBase = MakePrefab("GenerateMeter", [assets](GameObject& go) {
        auto* meter = go.AddComponent<GenerateMeterBeh>();
        // The bar at 30001 and its mask at 30002 have to stay above the fade's 30000, or the meter
        // would be covered by it.
        meter->fullBarBase = MakePrefab(
            "MeterBar", [assets](GameObject& bar) { AddSprite(bar, assets->meterBar, "InterLevel", 30001); });
        meter->maskBase = MakePrefab("MeterMask", [assets](GameObject& mask) {
            AddSprite(mask, assets->meterMask, "InterLevel", 30002);
        });
    });
    PrefabRef levelBox = MakePrefab("LevelBox", [assets, textBase](GameObject& go) {
        AddSprite(go, assets->levelBox, "InterLevel", 0);
        go.collider.emplace();
        go.collider->size = assets->levelBox->WorldSize();
        go.tag = "Button";
        auto* box = go.AddComponent<LevelBoxBeh>();
        box->textBase = textBase;
        box->tickSprite = assets->levelTick;
        box->lockSprite = assets->levelLock;
        box->glowSprite = assets->levelGlow;
    });
    // Needs no assets itself, since its pictures come with the box and button prefabs, which must
    // therefore be made before it.
    game->levelsScrBase = MakePrefab("LevelsScreen", [textBase, levelBox, buttonBase](GameObject& go) {
        auto* s = go.AddComponent<LevelsScrBeh>();
        s->buttonBase = buttonBase;
        s->textBase = textBase;
        s->levelBoxBase = levelBox;
    });
    game->helpPagesBase = MakePrefab("HelpPages", [assets, textBase, buttonBase](GameObject& go) {
        auto* pages = go.AddComponent<HelpPagesBeh>();
        pages->textBase = textBase;
        pages->buttonBase = buttonBase;
        // The help pages borrow pictures loaded for other uses: the slider's knob as a dot, the
        // gold star, and the white square as a bar.
        pages->dotSprite = assets->sliderKnob;
        pages->starSprite = assets->starGold;
        pages->barSprite = assets->white;
    });
    game->textBase = textBase;
    game->buttonBase = buttonBase;
    game->switchBase = MakePrefab("Switch", [assets, textBase](GameObject& go) {
        AddSprite(go, assets->switchOn, "InterLevel", 2);
        go.tag = "Button";
        go.collider.emplace();
        const Vec2 size = assets->switchOn->WorldSize();
        go.collider->size = {size.x, std::max(size.y, 0.8f)};  // as tall as a slider's
        auto* s = go.AddComponent<SwitchBeh>();
        s->onSprite = assets->switchOn;
        s->offSprite = assets->switchOff;
        s->textBase = textBase;
    });
    // The track, its filled groove over it and the knob over both.
    game->sliderBase = MakePrefab("Slider", [assets, textBase](GameObject& go) {
        AddSprite(go, assets->sliderTrack, "InterLevel", 1);
        Vec2 size = assets->sliderTrack->WorldSize();
        go.collider.emplace();
        go.collider->size = {size.x, std::max(size.y, 0.8f)};  // easy to grab with a finger
        go.tag = "Button";
        auto* slider = go.AddComponent<SliderBeh>();
        slider->sliderButtonBase = MakePrefab("SliderKnob", [assets](GameObject& knob) {
            AddSprite(knob, assets->sliderKnob, "InterLevel", 3);
        });
        slider->fillBase = MakePrefab("SliderFill", [assets](GameObject& fill) {
            // Order 2 lies between the track at 1 and the knob at 3; changing one of the three
            // means checking the other two.
            AddSprite(fill, assets->sliderFill, "InterLevel", 2);
        });
        slider->textBase = textBase;
        slider->inertKnobSprite = assets->sliderKnobOff;
    });
    // Border pieces and glows start without a picture and share a layer, where the glow's order of
    // 1 puts it above the piece's 0.
    PrefabRef borderTile =
        MakePrefab("BorderPiece", [](GameObject& go) { AddSprite(go, nullptr, "TileBorder"); });
    // Over its piece, under the area's curtains and the flying gems.
    PrefabRef glowTile =
        MakePrefab("BorderGlow", [](GameObject& go) { AddSprite(go, nullptr, "TileBorder", 1); });
    game->borderBase = MakePrefab("BorderStyle", [assets, borderTile, glowTile](GameObject& go) {
        auto* b = go.AddComponent<BorderBeh>();
        // The list holds the pieces of all styles, so those of style s start at index s *
        // kBorderPieces.
        b->borderBases = assets->borders;
        b->borderTile = borderTile;
        b->borderGlows = assets->borderGlows;
        b->glowTile = glowTile;
    });
    // The game takes lists for these four tile pictures, and each list here has a single entry.
    game->tileBackBases = {assets->tileBase};
    game->tileBackGrayBases = {assets->tileGrayBase};
    game->tileEmptyBases = {assets->tileEmpty};
    game->tileBorderBases = {assets->tileBorder};
    game->gemsBaseSprites = assets->gemBases;
    game->gemsDecorSprites = assets->gemDecors;
    // The three gem lists share one index, and an entry here is null for a gem without a hole
    // picture.
    game->gemsHolesSprites = assets->gemHoles;
    return refs;
}

}  // namespace inlay::content
