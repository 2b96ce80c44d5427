#include "ui/SoundMngrBeh.h"

#include <algorithm>
#include <cmath>

#include "config/SharedConfig.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"

namespace inlay {
namespace {

// Volumes are stored as whole percents. A missing key reads as full volume, and a stored 150 is
// clamped from 1.5 to 1.
float ReadVolume(const char* key) {
    return std::clamp(static_cast<float>(Engine::Get().Prefs().GetInt(key, 100)) / 100.0f, 0.0f, 1.0f);
}

// Hundredths, truncated. The slack keeps a volume read back from the store
// (53 -> 0.53f -> 52.99999) from losing a hundredth on every save.
int ToHundredths(float volume) {
    return static_cast<int>(std::floor(static_cast<double>(volume) * 100.0 + SharedConfig::epsilon));
}

// NaN fails both comparisons, so it counts as out of range.
bool InUnitRange(float v) {
    return v >= 0.0f && v <= 1.0f;
}

// Relies on Random::Range leaving out its upper bound. The pointer leads into the vector and holds
// only while that is unchanged; an empty list gives null.
const AudioClipPtr* Pick(const std::vector<AudioClipPtr>& clips) {
    if (clips.empty()) return nullptr;
    return &clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace

SoundMngrBeh* SoundMngrBeh::Published() {
    if (!Engine::Exists()) return nullptr;
    return Engine::Get().scene.Get<SoundMngrBeh>(SharedConfig::soundMng);
}

void SoundMngrBeh::InitFromSettings() {
    PreferenceStore& prefs = Engine::Get().Prefs();
    // Only a stored 1 means on; a missing key counts as 1.
    SharedConfig::enableMusic = prefs.GetInt(PrefKeys::kMusic, 1) == 1;
    SharedConfig::enableSound = prefs.GetInt(PrefKeys::kSounds, 1) == 1;
    volumeSound = ReadVolume(PrefKeys::kSoundVolume);
    volumeMusic = ReadVolume(PrefKeys::kMusicVolume);
    ApplyVolumes();
}

void SoundMngrBeh::ApplyVolumes() {
    if (srcMusic) srcMusic->volume = volumeMusic;
    if (srcEffects) srcEffects->volume = volumeSound;
    if (srcCombos) srcCombos->volume = volumeSound;
}

// Switched on, the music that belongs where the player is (the menu's, or a
// level's from its pause screen) starts at once.
void SoundMngrBeh::SwitchMusic() {
    SharedConfig::enableMusic = !SharedConfig::enableMusic;
    if (SharedConfig::enableMusic) {
        PlayMusic(wantedMusic ? wantedMusic : musMenu, 0.0f);
    } else if (srcMusic) {
        srcMusic->Stop();
    }
    Engine::Get().Prefs().SetInt(PrefKeys::kMusic, SharedConfig::enableMusic ? 1 : 0);
}

// As in SwitchMusic, the flag flips first, or PlayEffect would drop the start sound.
void SoundMngrBeh::SwitchSounds() {
    SharedConfig::enableSound = !SharedConfig::enableSound;
    if (SharedConfig::enableSound) {
        PlayGameStart();
    } else {
        if (srcEffects) srcEffects->Stop();
        if (srcCombos) srcCombos->Stop();
    }
    Engine::Get().Prefs().SetInt(PrefKeys::kSounds, SharedConfig::enableSound ? 1 : 0);
}

void SoundMngrBeh::OnSoundVolumeChange(float newVolume) {
    if (!InUnitRange(newVolume)) {
        Log::Info("Sound volume is out of range 0-1.");
        return;
    }
    volumeSound = newVolume;
    if (srcEffects) srcEffects->volume = volumeSound;
    if (srcCombos) srcCombos->volume = volumeSound;
    Engine::Get().Prefs().SetInt(PrefKeys::kSoundVolume, ToHundredths(volumeSound));
}

void SoundMngrBeh::OnMusicVolumeChange(float newVolume) {
    if (!InUnitRange(newVolume)) {
        Log::Info("Sound volume is out of range 0-1.");
        return;
    }
    volumeMusic = newVolume;
    if (srcMusic) srcMusic->volume = volumeMusic;
    Engine::Get().Prefs().SetInt(PrefKeys::kMusicVolume, ToHundredths(volumeMusic));
}

void SoundMngrBeh::PlayMusic(const AudioClipPtr& clip, float delay) {
    wantedMusic = clip;
    if (!SharedConfig::enableMusic || !srcMusic) return;
    srcMusic->volume = volumeMusic;
    srcMusic->clip = clip;
    srcMusic->Play(delay);
}

void SoundMngrBeh::PlayMenuMusic(float delay) {
    PlayMusic(musMenu, delay);
}

// Every level plays the same music.
void SoundMngrBeh::PlayLevelMusic(LevelMusic, float delay) {
    PlayMusic(musPlayWork, delay);
}

void SoundMngrBeh::StopMusic() {
    if (srcMusic) srcMusic->Stop();
}

void SoundMngrBeh::PauseMusic() {
    if (srcMusic) srcMusic->Pause();
}

void SoundMngrBeh::UnPauseMusic() {
    if (srcMusic) srcMusic->UnPause();
}

void SoundMngrBeh::PlayEffect(AudioSource* source, const AudioClipPtr& clip, float gain) {
    if (!SharedConfig::enableSound || !source || !clip) return;
    source->volume = volumeSound;
    source->PlayOneShot(clip, gain);
}

void SoundMngrBeh::PlayButtonClick() {
    PlayEffect(srcEffects, sndButtonClick);
}
// A tap on a locked level: softer and lower than a button's click.
void SoundMngrBeh::PlayLockedClick() {
    PlayEffect(srcEffects, sndLockedClick);
}
// A spring about to overflow: a soft low tick of its own, made quiet enough
// to repeat under the game without drowning it.
void SoundMngrBeh::PlayWarningTick() {
    PlayEffect(srcEffects, sndWarningTick);
}
void SoundMngrBeh::PlayGameStart() {
    PlayEffect(srcEffects, sndPlayStart);
}

void SoundMngrBeh::PlayTileShift() {
    if (!SharedConfig::enableSound) return;
    const AudioClipPtr& clip = Random::Range(0, 2) == 0 ? sndTileShift1 : sndTileShift2;
    PlayEffect(srcEffects, clip, volumeTileShift);
}

void SoundMngrBeh::PlayTileMismatch() {
    PlayEffect(srcEffects, sndTileMismatch, volumeTileMismatch);
}

void SoundMngrBeh::PlayTilesBump() {
    PlayEffect(srcEffects, sndTilesBump);
}

void SoundMngrBeh::PlayTileComplete() {
    if (!SharedConfig::enableSound) return;
    if (const AudioClipPtr* clip = Pick(sndTileComplete)) PlayEffect(srcEffects, *clip);
}

void SoundMngrBeh::PlayBonusComplete() {
    if (!SharedConfig::enableSound) return;
    if (const AudioClipPtr* clip = Pick(sndBonusComplete)) PlayEffect(srcCombos, *clip);
}

void SoundMngrBeh::PlayGameWin() {
    PlayEffect(srcEffects, sndGameWin);
}
void SoundMngrBeh::PlayGameLose() {
    PlayEffect(srcEffects, sndGameLose);
}

// The two shutting sounds are crossed on purpose: an area's failure takes
// the second clip, the whole level's failure the first.
void SoundMngrBeh::PlayFailShut1() {
    PlayEffect(srcEffects, sndFailShut2);
}
void SoundMngrBeh::PlayFailShut2() {
    PlayEffect(srcEffects, sndFailShut1);
}

}  // namespace inlay
