// One drawn part of a tile: a gem of a figure tile, a hole of a place tile,
// or a gem flying into a place tile after a match.
#pragma once

#include <vector>

#include "platform/Scene.h"
#include "tiles/RulesEnums.h"

namespace inlay {

// One part as it is made: its shape and pictures, where it sits on its
// tile, and whether it came from the opposite kind of tile (a figure's gem
// that flew into a place).
struct PartSpec {
    PartType partType = PartType::Normal;
    SpritePtr sprite{};
    SpritePtr flare{};
    int type = 0;   // the shape area it stands for
    Vec2 offset{};  // from the tile's centre
    bool countAsOpposite = false;
    Color colorPart{};
    Color colorFlare{};
};

class PartBeh : public Behaviour {
  public:
    static constexpr int defaultPartOrder = 1;
    static constexpr int flyPartOrder = 10;

    // Set in the scene: the flare (decor) object drawn over the part.
    PrefabRef flareBase;

    void Create(const PartSpec& spec, bool _isHole);
    // Starts the flight: drawn above the tiles, unclipped, with a trail.
    void MoveToPosition(float _moveSpeed);
    // Lands at `dest` and is clipped to its tile again.
    void StopMoving(Vec3 dest);
    // Darkens and fades the part and its flare: colour × delta, alpha delta.
    void ColorDelta(float delta);

    PartType GetPartType() const { return partType; }
    Color GetColorPart() const { return colorPart; }
    Color GetColorFlare() const { return colorFlare; }
    SpritePtr GetFlareSprite() const { return flareSprite; }
    SpritePtr GetSprite() const;
    ObjectRef GetFlare() const { return flare; }

    void OnDestroy() override;

    int type = 0;
    float x = 0.0f;
    float y = 0.0f;
    bool moveToPos = false;
    float moveSpeed = 0.0f;
    bool countAsOpposite = false;
    bool isHole = false;

  private:
    void ApplyLayer(const char* layer, int order, MaskInteraction mask);

    PartType partType = PartType::Normal;
    SpritePtr flareSprite;
    Color colorPart;
    Color colorFlare;
    ObjectRef flare;
    std::vector<ObjectRef> objects;
};

}  // namespace inlay
