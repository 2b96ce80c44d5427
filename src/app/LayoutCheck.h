// Checks that the current frame fits its screen, from the scene (not from
// pixels), for the screen-shape tests and the browser page's query hook:
// - every drawn tile, gem, hole, hint marker and the selection glow shows
//   only inside its area's clip rectangle (a gem on its flight may leave it);
// - every border piece, text, button, slider, level box and menu control
//   shows inside the view (the portrait screen) with 0.1 to spare;
// - no board area reaches under the banner strip;
// - a point in a band one cell wide around an area reaches no tile, unless
//   it lies in another area.
#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"

namespace inlay {

class Scene;
class Camera;

struct LayoutReport {
    int tileItems = 0;  // drawn tile items checked
    int keptItems = 0;  // drawn borders, texts and controls checked
    int probes = 0;     // points around the areas tried
    std::vector<std::string> faults;

    std::string Json() const;
};

// `areas` are the board areas in play (none on a menu-side screen); `banner`
// the banner picture, its strip its child (null when there is none).
LayoutReport CheckLayout(const Scene& scene, const Camera& camera, const std::vector<ObjectRef>& areas,
                         ObjectRef banner);

}  // namespace inlay
