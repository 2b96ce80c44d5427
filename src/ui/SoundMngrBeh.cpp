#include "ui/SoundMngrBeh.h"

// Filled in with the sound manager.

namespace inlay {

void SoundMngrBeh::InitFromSettings() {}
void SoundMngrBeh::SwitchMusic() {}
void SoundMngrBeh::SwitchSounds() {}
void SoundMngrBeh::OnSoundVolumeChange(float) {}
void SoundMngrBeh::OnMusicVolumeChange(float) {}
void SoundMngrBeh::SaveVolumeSettings() {}
void SoundMngrBeh::PlayMenuMusic(float) {}
void SoundMngrBeh::PlayLevelMusic(LevelMusic, float) {}
void SoundMngrBeh::StopMusic() {}
void SoundMngrBeh::PauseMusic() {}
void SoundMngrBeh::UnPauseMusic() {}
void SoundMngrBeh::PlayButtonClick() {}
void SoundMngrBeh::PlayGameStart() {}
void SoundMngrBeh::PlayTileShift() {}
void SoundMngrBeh::PlayTilesBump() {}
void SoundMngrBeh::PlayTileComplete() {}
void SoundMngrBeh::PlayBonusComplete() {}
void SoundMngrBeh::PlayGameWin() {}
void SoundMngrBeh::PlayGameLose() {}
void SoundMngrBeh::PlayFailShut1() {}
void SoundMngrBeh::PlayFailShut2() {}

}  // namespace inlay
