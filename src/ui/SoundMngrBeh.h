// The one component through which the game plays music and effects.
#pragma once

#include <vector>

#include "platform/AudioFwd.h"
#include "platform/Scene.h"
#include "ui/LevelMusic.h"

namespace inlay {

class SoundMngrBeh : public Behaviour {
  public:
    // Sounds with a gain of their own, times the sound volume: the tile
    // shift, and a wrong pair's, heard but softer than the music. Every other
    // sound plays at 1.
    static constexpr float volumeTileShift = 0.2f;
    static constexpr float volumeTileMismatch = 0.5f;

    // The sound manager published in SharedConfig::soundMng, or null when
    // there is none.
    static SoundMngrBeh* Published();

    // Set in the scene.
    AudioSource* srcMusic = nullptr;
    AudioSource* srcEffects = nullptr;
    AudioSource* srcCombos = nullptr;
    AudioClipPtr sndButtonClick, sndWarningTick, sndFailShut1, sndFailShut2, sndTilesBump, sndTileShift1,
        sndTileShift2, sndTileMismatch;
    AudioClipPtr sndLockedClick;  // a tap on a locked level
    std::vector<AudioClipPtr> sndTileComplete, sndBonusComplete;
    AudioClipPtr sndPlayStart, sndGameWin, sndGameLose, musMenu, musPlayWork;

    void InitFromSettings();
    void SwitchMusic();
    void SwitchSounds();
    // A slider's change: the sources take the volume at once and it is stored
    // at once (the store's writer takes only the latest of a drag).
    void OnSoundVolumeChange(float newVolume);
    void OnMusicVolumeChange(float newVolume);
    float GetSoundVolume() const { return volumeSound; }
    float GetMusicVolume() const { return volumeMusic; }

    void PlayMenuMusic(float delay);
    void PlayLevelMusic(LevelMusic lvlMus, float delay);
    void StopMusic();
    void PauseMusic();
    void UnPauseMusic();

    void PlayButtonClick();
    void PlayLockedClick();
    void PlayWarningTick();
    void PlayGameStart();
    void PlayTileShift();
    void PlayTileMismatch();
    void PlayTilesBump();
    void PlayTileComplete();
    void PlayBonusComplete();
    void PlayGameWin();
    void PlayGameLose();
    void PlayFailShut1();
    void PlayFailShut2();

    float volumeSound = 1.0f;
    float volumeMusic = 1.0f;

  private:
    // Plays the clip once on the source at its own gain, while sound is on;
    // the source's volume is the player's and leaves what else plays on it alone.
    void PlayEffect(AudioSource* source, const AudioClipPtr& clip, float gain = 1.0f);
    void PlayMusic(const AudioClipPtr& clip, float delay);
    void ApplyVolumes();

    // The music last asked for, played or not (music may be switched off).
    AudioClipPtr wantedMusic;
};

}  // namespace inlay
