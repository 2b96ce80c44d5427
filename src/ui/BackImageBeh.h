// The full-screen background picture, and the title screen's overlay.
#pragma once

#include <vector>

#include "platform/Scene.h"
#include "ui/BackImageType.h"

namespace inlay {

class BackImageBeh : public Behaviour {
public:
    std::vector<SpritePtr> images;  // set in the scene, by BackImageType
    ObjectRef cnvCredits;           // the title overlay

    void SetImage(BackImageType newType);
    void StopPulsation();
};

}  // namespace inlay
