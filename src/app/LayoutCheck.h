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

#include "platform/Math.h"
#include "platform/Object.h"

namespace inlay {

class Scene;
class Camera;

struct DrawItem;
struct DrawList;
struct Sprite;

struct LayoutFindings {
    int tileItems = 0;  // drawn tile items checked
    int keptItems = 0;  // drawn borders, texts and controls checked
    int probes = 0;     // points around the areas tried
    std::vector<std::string> faults;
};

// A rectangle in world units.
struct WorldBox {
    Vec2 min, max;
    bool Empty() const { return min.x >= max.x || min.y >= max.y; }
    // The smallest box holding both; an empty box adds nothing.
    WorldBox Union(const WorldBox& other) const;
};

// Where the part of a drawn quad that shows lies (its texels with alpha
// above a tenth, or all of an untextured quad); empty when nothing shows.
WorldBox ShownBox(const DrawList& list, const DrawItem& item);
// The same within the item's clip rectangle, as it is drawn.
WorldBox ShownClippedBox(const DrawList& list, const DrawItem& item);
// How tall the part of a sprite that shows stands at scale 1, in world units.
float ShownHeight(const Sprite& sprite);

// `areas` are the board areas in play (none on a menu-side screen); `banner`
// the banner picture, its strip its child (null when there is none).
LayoutFindings CheckLayout(const Scene& scene, const Camera& camera, const std::vector<ObjectRef>& areas,
                           ObjectRef banner);

}  // namespace inlay
