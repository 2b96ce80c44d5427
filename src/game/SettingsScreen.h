// The settings screen, built by the controller into its list of screen
// objects: the title; the effects and the music, each a switch with its
// volume slider; vibration, a switch with an on/off switch beside it; the
// language row; the back button. A channel switched off greys its slider and
// leaves it inert until it is switched on again. The language row opens the
// list of languages, which takes the screen's place until one is chosen or
// its back button is pressed.
#pragma once

#include <functional>
#include <vector>

#include "platform/Scene.h"
#include "ui/ButtonType.h"
#include "ui/TextManager.h"

namespace inlay {

class SettingsScreen {
  public:
    static constexpr float titleY = 4.6f;
    static constexpr float titleScale = 1.0f;
    // A short landscape window draws the view smaller: the title grows, a little lower.
    static constexpr float landscapeTitleY = 4.45f;
    static constexpr float landscapeTitleScale = 1.35f;
    static constexpr float soundRowY = 3.3f;
    static constexpr float musicRowY = 1.6f;
    static constexpr float vibrationRowY = -0.1f;
    static constexpr float languageRowY = -1.8f;
    static constexpr float backY = -3.6f;
    static constexpr float switchX = -1.7f;  // the column of the switches' badges
    static constexpr float controlX = 1.0f;  // the column of the sliders and the on/off switch

    struct Templates {
        PrefabRef textBase, buttonBase, sliderBase, switchBase;
    };

    // What the language row and its list ask of their owner.
    struct LanguageChoice {
        std::function<void()> openList;
        std::function<void(GameLanguage)> choose;
    };

    // Adds the screen's objects to `out`; its buttons report to `onPress`.
    void Build(Scene& scene, const Templates& templates, ObjectRef soundMng, const PressButton& onPress,
               const LanguageChoice& language, std::vector<ObjectRef>& out);
    // Adds the list of languages to `out` instead; its back button reports BackFromLanguages.
    void BuildLanguageList(Scene& scene, const Templates& templates, const PressButton& onPress,
                           const LanguageChoice& language, std::vector<ObjectRef>& out);
    // Every control shows the switches as they stand now.
    void ShowSwitches(Scene& scene) const;

    ObjectRef SoundSlider() const { return soundSlider_; }
    ObjectRef MusicSlider() const { return musicSlider_; }
    ObjectRef VibrationSwitch() const { return vibrationSwitch_; }

  private:
    void Forget();

    ObjectRef soundSlider_, musicSlider_, vibrationSwitch_;
    ObjectRef soundButton_, musicButton_, vibrationButton_;
};

}  // namespace inlay
