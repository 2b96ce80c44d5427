// The full-screen background picture, and the title screen's overlay.
#pragma once

#include <vector>

#include "platform/Scene.h"
#include "ui/BackImageType.h"

namespace inlay {

class BackImageBeh : public Behaviour {
  public:
    static constexpr Color defaultColor = Color::White();
    static constexpr Color emoColor = Color::White();  // Teal
    static constexpr Color titleColor{0.8f, 0.8f, 0.8f, 1.0f};
    static constexpr int backOrder = -1000;  // behind everything on the default layer

    std::vector<SpritePtr> images;  // set in the scene, by BackImageType
    ObjectRef cnvCredits;           // the title overlay

    void SetImage(BackImageType newType);
    // Puts the background back to its plain tint.
    void StopPulsation();
    Color GetColor() const { return color; }

    // Keeps the picture covering the whole view, whatever the camera does.
    void Update(float deltaTime) override;

    Color color = defaultColor;

  private:
    void CoverView();
};

}  // namespace inlay
