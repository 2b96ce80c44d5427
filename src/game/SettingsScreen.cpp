/*
 * Lays out the settings controls and keeps refs to them, so that ShowSwitches can later bring them
 * in line with SharedConfig. Build spawns the rows from top to bottom, adds them to the caller's
 * list and ends with ShowSwitches. Slider moves go straight to the sound manager, while the
 * buttons and the vibration switch report through onPress.
 */
#include "game/SettingsScreen.h"

#include "config/SharedConfig.h"
#include "game/LanguageRow.h"
#include "platform/Engine.h"
#include "platform/PortraitViewport.h"
#include "ui/ButtonBeh.h"
#include "ui/SliderBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/SwitchBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay {

void SettingsScreen::Build(Scene& scene, const Templates& t, ObjectRef soundMng, const PressButton& onPress,
                           const LanguageChoice& language, std::vector<ObjectRef>& out) {
    const SoundMngrBeh* sound = scene.Get<SoundMngrBeh>(soundMng);
    Scene* sc = &scene;
    // One lambda serves both channels: `change` is the manager's method that a move calls. The
    // slider's callback can run after Build has returned, so it copies the scene pointer and the
    // manager's ref and looks the manager up at each move. The scene must therefore outlive the
    // slider.
    auto slider = [&](float y, float value, void (SoundMngrBeh::*change)(float)) {
        if (!t.sliderBase) return ObjectRef{};
        ObjectRef ref = t.sliderBase->Instantiate(scene);
        if (auto* s = scene.Get<SliderBeh>(ref)) {
            s->inertLabel = Text2DBeh::GetText(TextID::Off);
            s->Create(Vec3(controlX, y, 0.0f), value, [sc, soundMng, change](float v) {
                if (auto* m = sc->Get<SoundMngrBeh>(soundMng)) (m->*change)(v);
            });
        }
        out.push_back(ref);
        return ref;
    };
    auto button = [&](ButtonType type, Vec3 pos) {
        ObjectRef ref = ButtonBeh::Spawn(t.buttonBase, scene, type, pos, onPress);
        if (ref) out.push_back(ref);
        return ref;
    };

    if (t.textBase) {
        const bool landscape = IsLandscape(Engine::Get().screen);
        out.push_back(
            Text2DBeh::Spawn(t.textBase, scene, Vec3(0.0f, landscape ? landscapeTitleY : titleY, 0.0f),
                             Text2DBeh::GetText(TextID::Settings), TextAlign::Center,
                             landscape ? landscapeTitleScale : titleScale, Color::White(), "InterLevel", 1));
    }
    soundButton_ = button(ButtonType::Sounds, Vec3(switchX, soundRowY, 0.0f));
    // With no sound manager the slider starts at full volume, 1, and moving it does nothing.
    soundSlider_ =
        slider(soundRowY, sound ? sound->GetSoundVolume() : 1.0f, &SoundMngrBeh::OnSoundVolumeChange);
    musicButton_ = button(ButtonType::Music, Vec3(switchX, musicRowY, 0.0f));
    musicSlider_ =
        slider(musicRowY, sound ? sound->GetMusicVolume() : 1.0f, &SoundMngrBeh::OnMusicVolumeChange);
    vibrationButton_ = button(ButtonType::Vibration, Vec3(switchX, vibrationRowY, 0.0f));
    vibrationSwitch_ = t.switchBase ? t.switchBase->Instantiate(scene) : ObjectRef{};
    if (auto* s = scene.Get<SwitchBeh>(vibrationSwitch_)) {
        // The switch reports the same button type as the badge beside it, so the owner handles
        // both in one place. onPress is copied into the callback, as the reference may be gone by
        // the time it runs.
        s->Create(Vec3(controlX, vibrationRowY, 0.0f), SharedConfig::enableVibration,
                  [onPress] { onPress(ButtonType::Vibration); });
        out.push_back(vibrationSwitch_);
    }
    LanguageRow::Add(scene, t.textBase, languageRowY, language.openList, out);
    button(ButtonType::BackFromSettings, Vec3(0.0f, backY, 0.0f));
    // The sliders were created with their volume only; this greys the ones whose channel is off.
    ShowSwitches(scene);
}

void SettingsScreen::BuildLanguageList(Scene& scene, const Templates& t, const PressButton& onPress,
                                       const LanguageChoice& language, std::vector<ObjectRef>& out) {
    // Refs from an earlier Build may still be held. Once they are cleared, a ShowSwitches call
    // while the list is up finds nothing to change.
    Forget();
    LanguageRow::AddList(scene, t.buttonBase, t.textBase, titleY, backY, onPress, language.choose, out);
}

// The list has none of the screen's controls.
void SettingsScreen::Forget() {
    soundSlider_ = musicSlider_ = vibrationSwitch_ = ObjectRef{};
    soundButton_ = musicButton_ = vibrationButton_ = ObjectRef{};
}

// Reads the flags afresh, so call it after changing one. Each lookup is checked, which lets it run
// with controls missing, as after Forget or without a template.
void SettingsScreen::ShowSwitches(Scene& scene) const {
    for (ObjectRef ref : {soundButton_, musicButton_, vibrationButton_})
        if (auto* b = scene.Get<ButtonBeh>(ref)) b->ShowState();
    if (auto* s = scene.Get<SliderBeh>(soundSlider_)) s->SetInert(!SharedConfig::enableSound);
    if (auto* s = scene.Get<SliderBeh>(musicSlider_)) s->SetInert(!SharedConfig::enableMusic);
    if (auto* s = scene.Get<SwitchBeh>(vibrationSwitch_)) s->Show(SharedConfig::enableVibration);
}

}  // namespace inlay
