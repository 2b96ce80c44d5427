// The main menu panel: big Play, Endless and Daily plates with their icon and
// label on the plate (Daily's with the day's best), and a row of Statistics,
// Settings, Help and Exit, each with a caption under it, all in the current
// language. A program that cannot quit (a page) shows no Exit.
//
// Like a screen-space canvas its controls are not scene objects: while it is
// shown it takes the frame's taps through the touch dispatcher as its
// TapPanel, before anything in the scene. A touch that begins over a control
// calls the bound controller operation at once, and the panel takes that
// frame's input so the screen it opens does not see the same tap. The plate
// under the mouse lights up.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/Scene.h"
#include "ui/HoverLight.h"
#include "ui/TouchDispatch.h"

namespace inlay {

class GameBeh;

enum class MenuControl { Play, Endless, Settings, Help, Exit, Daily, Statistics };

class MenuPanelBeh : public Behaviour, public TapPanel {
  public:
    static constexpr int controlCount = 7;
    static constexpr int plateOrder = 50;  // layer "InterLevel"; the icon and caption draw above
    static inline float captionScale = 0.8f;
    static inline float captionGap = 0.3f;       // from a control's lower edge to its caption
    static inline float plateLabelScale = 1.4f;  // a wide plate's label (it wraps rather than shrinks)

    // Set in the scene.
    PrefabRef textBase;                           // caption template (Text2DBeh)
    SpritePtr plateSprite;                        // every control's plate, tinted and stretched
    SpritePtr widePlateSprite;                    // the wide plates' picture instead, in its own colours
    std::array<SpritePtr, controlCount> icons{};  // optional picture on a control, by MenuControl

    void Bind(GameBeh* controller) { controller_ = controller; }
    void Show();
    void Hide();
    bool IsShown() const { return shown_; }

    // Whether the panel shows a control: Exit only where the program can quit.
    static bool Offers(MenuControl control);
    // World centre and size of a control (for taps of the built-in player).
    Vec3 GetControlPosition(MenuControl control) const;
    Vec2 GetControlSize(MenuControl control) const;
    std::string GetCaption(MenuControl control) const;
    // The control under a world point.
    std::optional<MenuControl> ControlAt(Vec3 world) const;

    void Update(float deltaTime) override;
    bool TakeTap(Vec2 screenPos) override;
    std::vector<ControlBox> ControlBoxes() const override;

  private:
    void Build();
    void BuildControl(MenuControl control);
    void Clear();
    void BuildPlateFace(MenuControl control, ObjectRef holder);
    void Press(MenuControl control);
    // The plate of the control under the mouse, or a null ref.
    ObjectRef PlateUnderMouse() const;

    GameBeh* controller_ = nullptr;
    bool shown_ = false;
    bool built_ = false;
    int builtLanguage_ = -1;         // the captions' language
    std::string builtDailyCaption_;  // the day's best changes it
    std::array<ObjectRef, controlCount> controls_{};
    std::array<ObjectRef, controlCount> plates_{};
    HoverLight hover_;
};

}  // namespace inlay
