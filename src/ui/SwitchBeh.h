// A two-state switch: a pill with its knob at the right end when on and at
// the left end when off, with the word for its state ("ON", "OFF") under it.
// A tap (it is tagged "Button") plays the click and reports to its owner,
// who switches and shows the new state.
#pragma once

#include <functional>

#include "platform/Scene.h"
#include "ui/TouchDispatch.h"

namespace inlay {

class SwitchBeh : public Behaviour, public TapTarget {
  public:
    static constexpr float wordShift = -0.75f;  // on the line of a button's caption
    static constexpr float wordScale = 1.0f;
    static constexpr Color onWordColor = Color::White();
    static constexpr Color offWordColor = Color32(160, 166, 178, 255).ToColor();

    // Set in the scene.
    SpritePtr onSprite, offSprite;
    PrefabRef textBase;  // the state's word; optional

    void Create(Vec3 pos, bool on, std::function<void()> onPress);
    void Show(bool on);
    bool IsOn() const { return on_; }
    ObjectRef GetWord() const { return word_; }

    // Without a callback nothing happens, not even the click.
    void Click() override;
    void OnDestroy() override;

  private:
    bool on_ = false;
    std::function<void()> onPress_;
    ObjectRef word_;
};

}  // namespace inlay
