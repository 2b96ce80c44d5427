// A sprite button: a picture, an optional caption and a press callback. A
// switch's picture shows the switch's state; a button chosen among others (the
// language in use) wears a gold ring; under the mouse it lights up.
#pragma once

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "ui/ButtonType.h"
#include "ui/HoverLight.h"
#include "ui/TextID.h"
#include "ui/TouchDispatch.h"

namespace inlay {

class ButtonBeh : public Behaviour, public TapTarget {
  public:
    static constexpr float textVerShift = -0.75f;  // caption offset below the centre
    static constexpr Color defaultColor = Color::White();
    static constexpr float defaultScale = 1.0f;  // caption scale: capitals 10 px tall on a small phone
    static constexpr float buttonScale = 0.6f;   // smallest beat scale
    static constexpr float maxBeatScale = buttonScale * 1.1f;
    static constexpr float beatScaleDelta = (maxBeatScale - buttonScale) * 3.0f;  // per second

    // Set in the scene.
    std::vector<SpritePtr> btnSprites;
    PrefabRef text2Dbase;
    SpritePtr chosenRingSprite;

    // Places the button at pos (slightly in front) and shows its picture and caption.
    void Create(ButtonType bType, Vec3 pos, PressButton func);
    // A clone of `base` made into a button by Create, then drawn on `layer` at
    // `order`, its caption just above (the template's own layer when empty).
    // Null without a template.
    static ObjectRef Spawn(const PrefabRef& base, Scene& scene, ButtonType type, Vec3 pos, PressButton func,
                           const std::string& layer = "", int order = 0);
    // Plays the click and reports the press; without a callback nothing happens.
    void Click() override;
    ButtonType GetButtonType() const { return btnType; }
    // The picture again, for a switch changed from elsewhere.
    void ShowState() { ShowPicture(); }
    // Marks the button as the chosen one of its row, or takes the mark away.
    void SetChosen(bool chosen);
    bool IsChosen() const { return scene().IsAlive(ringObj); }

    // Index into btnSprites for a type and the current sound and music switches.
    static int PictureIndex(ButtonType type);
    // The caption of a type in the current language; empty when it has none.
    static std::string Caption(ButtonType type);

    void Update(float deltaTime) override;
    void OnDestroy() override;

    ButtonType btnType = ButtonType::BackFromMenu;
    PressButton OnPressButton;
    ObjectRef textObj;
    ObjectRef ringObj;
    bool beat = false;
    float beatScale = buttonScale;
    float beatDir = 1.0f;

  private:
    HoverLight hover_;  // under the mouse, a button that does something lights up

    // False (with the error logged) when the picture index is out of range.
    bool ShowPicture();
    void CreateCaption();
};

}  // namespace inlay
