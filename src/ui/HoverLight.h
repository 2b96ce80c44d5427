// The light highlight on a button under the mouse: a white copy of the
// button's own picture drawn faintly over it, so that it takes the button's
// shape and goes with it (a child of it, beating and moving along). Only a
// mouse hovers (Input::Hover): on a touch screen no button ever lights.
#pragma once

#include "platform/Scene.h"

namespace inlay {

class HoverLight {
  public:
    static constexpr float alpha = 0.22f;  // of the white over the picture

    // The "Button" object under the mouse in this frame's input, or a null ref.
    static ObjectRef ButtonUnderMouse();
    // A white picture with the alpha of `sprite`'s pixels, made once per picture.
    static SpritePtr LightOf(const SpritePtr& sprite);

    // Lights the object `over` (one with a picture), or nothing with a null
    // ref; the light leaves whatever it lit before.
    void Follow(Scene& scene, ObjectRef over);
    // The object lit now, or a null ref.
    ObjectRef Lit(const Scene& scene) const;

  private:
    ObjectRef over_;
    ObjectRef light_;
};

}  // namespace inlay
