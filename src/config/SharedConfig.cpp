/*
 * Holds the code behind the game's shared static settings: putting them back to their starting
 * values, moving the best score to and from the preferences, buzzing the phone and finding the
 * view's upper corners. The fields are static and outlive any one game, so a new field also needs
 * a line in the reset.
 */
#include "config/SharedConfig.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PhoneManners.h"
#include "platform/Preferences.h"

namespace inlay {

void SharedConfig::ResetSharedToDefaults() {
    // These values repeat the initialisers in the header, and the two must be changed together.
    inDebug = false;
    tileSizeScale = 1.0f;
    spriteScale = 0.78125f;
    epsilon = 0.001f;
    helpColor = Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
    helpScale = 1.0f;
    mainColorDark = Color32(35, 73, 109, 255);
    gameTile.reset();
    // Gives up this class's share only; the object lives on while another shared_ptr holds it.
    sprites.reset();
    materials.clear();
    borders.clear();
    soundMng.Reset();
    textMng.reset();
    enableMusic = true;
    enableSound = true;
    level.reset();
    iLevel = 1;
    maxLevel = 40;
    lastTutorialLevel = 3;
    enableMeter = false;
    scorePos = Vec2(0.0f, 0.0f);
    bestScore = 0;
    daily = false;
    dailyDay = 0;
    dailyBest = 0;
    meterStart = 0.0f;
    startupWaits = false;
    enableVibration = true;
    reduceMotion = false;
}

void SharedConfig::Vibrate(int milliseconds) {
    if (enableVibration) Engine::Get().Manners().Vibrate(milliseconds);
}

void SharedConfig::LoadBestScore() {
    int stored = Engine::Get().Prefs().GetInt(PrefKeys::kBestScore, 0);
    if (stored < 0) {
        Log::Info("Stored best score " + std::to_string(stored) + " is out of range; using 0.");
        // Corrects the value in memory; the store keeps the bad one until SaveBestScore runs.
        stored = 0;
    }
    bestScore = stored;
}

void SharedConfig::SaveBestScore() {
    // Writes the endless best as it stands, with no comparison; dailyBest is not saved here.
    Engine::Get().Prefs().SetInt(PrefKeys::kBestScore, bestScore);
}

Vec3 SharedConfig::LeftUpCorner() {
    const Camera& cam = Engine::Get().camera;
    float s = cam.orthographicSize;
    // The size is half the view's height: 5 with an aspect of 0.5 gives (-2.5, 5). The camera's
    // position is not added, so the corner is measured from the view's centre.
    return {-(s * cam.Aspect()), s, 0.0f};
}

Vec3 SharedConfig::RighttUpCorner() {
    const Camera& cam = Engine::Get().camera;
    float s = cam.orthographicSize;
    return {s * cam.Aspect(), s, 0.0f};
}

}  // namespace inlay
