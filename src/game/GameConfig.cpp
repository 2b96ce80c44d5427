#include "game/GameConfig.h"

#include <limits>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "tiles/TileBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/SoundMngrBeh.h"

namespace inlay {

void GameConfig::ResetToDefaults() {
    inDebug = false;
    tileSizeScale = 1.0f;
    spriteScale = 0.78125f;
    epsilon = 0.001f;
    level.reset();
    iLevel = 1;
    maxLevel = 40;
    openLevel = 1;
    lastTutorialLevel = 3;
    gameTile.reset();
    sprites.reset();
    materials.clear();
    borders.clear();
    helpColor = Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
    helpScale = 0.8f;
    soundMng.Reset();
    textMng.reset();
    enableMusic = true;
    enableSound = true;
    mainColorDark = Color32(35, 73, 109, 255);
    bestScore = 0;
    gamesPlayed = 0;
    gamesToShowAds = 5;
    enableMeter = false;
    scorePos = Vec2(0.0f, 0.0f);
    meterStart = 0.0f;
    enableVibration = true;
    reduceMotion = false;
}

void GameConfig::LoadOpenLevel() {
    int stored = Engine::Get().Prefs().GetInt(PrefKeys::kOpenLevel, 1);
    // A stored value outside the catalogue is a damaged file, not progress.
    if (stored < 1 || stored > maxLevel) {
        int fixed = stored < 1 ? 1 : maxLevel;
        Log::Info("Stored open level " + std::to_string(stored) + " is out of range; using " +
                  std::to_string(fixed) + ".");
        stored = fixed;
    }
    openLevel = stored;
}

void GameConfig::SaveOpenLevel() { Engine::Get().Prefs().SetInt(PrefKeys::kOpenLevel, openLevel); }

void GameConfig::LoadBestScore() {
    int stored = Engine::Get().Prefs().GetInt(PrefKeys::kBestScore, 0);
    if (stored < 0) {
        Log::Info("Stored best score " + std::to_string(stored) + " is out of range; using 0.");
        stored = 0;
    }
    bestScore = stored;
}

void GameConfig::SaveBestScore() { Engine::Get().Prefs().SetInt(PrefKeys::kBestScore, bestScore); }

void GameConfig::LoadGamesPlayed() {
    int stored = Engine::Get().Prefs().GetInt(PrefKeys::kGames, 0);
    if (stored < 0) {
        Log::Info("Stored games counter " + std::to_string(stored) + " is out of range; using 0.");
        stored = 0;
    }
    gamesPlayed = stored;
}

void GameConfig::CountGamePlayed() {
    if (gamesPlayed < std::numeric_limits<int>::max()) ++gamesPlayed;
}

void GameConfig::LoadVibration() { enableVibration = Engine::Get().Prefs().GetInt(PrefKeys::kVibration, 1) == 1; }

void GameConfig::SwitchVibration() {
    enableVibration = !enableVibration;
    Engine::Get().Prefs().SetInt(PrefKeys::kVibration, enableVibration ? 1 : 0);
    Vibrate(switchVibrationMs);
}

void GameConfig::Vibrate(int milliseconds) {
    if (enableVibration) Engine::Get().Manners().Vibrate(milliseconds);
}

void GameConfig::SaveGamesPlayed() { Engine::Get().Prefs().SetInt(PrefKeys::kGames, gamesPlayed); }

Vec3 GameConfig::LeftUpCorner() {
    const Camera& cam = Engine::Get().camera;
    float s = cam.orthographicSize;
    return {-(s * cam.Aspect()), s, 0.0f};
}

Vec3 GameConfig::RighttUpCorner() {
    const Camera& cam = Engine::Get().camera;
    float s = cam.orthographicSize;
    return {s * cam.Aspect(), s, 0.0f};
}

ObjectRef GameConfig::ClickRay(Vec2 screenPos) {
    Engine& e = Engine::Get();
    Vec3 world = e.camera.ScreenToWorldPoint(screenPos);
    ObjectRef hit = e.scene.OverlapPoint(world.XY());
    GameObject* go = e.scene.Get(hit);
    if (!go) return {};
    if (go->tag == "Button" || go->tag == "BaseTile") return hit;
    return {};
}

ObjectRef GameConfig::TouchUpdate() {
    Engine& e = Engine::Get();
    ObjectRef tile;
    // Copy: a click may change the scene, not the touches of this frame.
    const std::vector<Touch> touches = e.input.Touches();
    for (const Touch& touch : touches) {
        if (touch.phase != TouchPhase::Began) continue;
        ObjectRef hit = ClickRay(touch.position);
        GameObject* go = e.scene.Get(hit);
        if (!go) continue;
        if (go->tag == "Button") {
            if (auto* button = go->GetComponent<ButtonBeh>()) button->Click();
        } else if (tile.IsNull()) {
            tile = hit;
        }
    }
    // A button may have removed the tile in the meantime.
    auto* t = e.scene.Get<TileBeh>(tile);
    if (!t) return {};
    t->Click();
    return tile;
}

SoundMngrBeh* GameConfig::Sound() {
    if (!Engine::Exists()) return nullptr;
    return Engine::Get().scene.Get<SoundMngrBeh>(soundMng);
}

}  // namespace inlay
