// Debug overlay of a tile: two digits showing its column and row.
#pragma once

#include <vector>

#include "platform/Scene.h"

namespace inlay {

class DebugCoordsBeh : public Behaviour {
  public:
    // Distance of each digit from the tile's centre, world units.
    static constexpr float digitOffset = 0.1f;

    // Set in the scene: the pictures of the digits 0 to 9.
    std::vector<SpritePtr> digitSprites;

    // Follows `tile` (an object with a TileBeh) from now on.
    void Create(ObjectRef tile);
    void Update(float deltaTime) override;
    void OnDestroy() override;

    ObjectRef GetColumnDigit() const { return columnDigit; }
    ObjectRef GetRowDigit() const { return rowDigit; }

  private:
    ObjectRef MakeDigit(const char* name);
    void ShowDigit(ObjectRef digit, int value, Vec3 position);

    ObjectRef tile;
    ObjectRef columnDigit;
    ObjectRef rowDigit;
};

}  // namespace inlay
