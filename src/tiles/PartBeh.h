// One drawn part of a tile: a gem of a figure tile, a hole of a place tile,
// or a gem flying into a place tile after a match.
#pragma once

#include <vector>

#include "platform/Scene.h"
#include "tiles/RulesEnums.h"

namespace inlay {

class PartBeh : public Behaviour {
  public:
    static constexpr int defaultPartOrder = 1;
    static constexpr int flyPartOrder = 10;

    // Set in the scene: the flare (decor) object drawn over the part.
    PrefabRef flareBase;

    void Create(PartType _partType, bool _isHole, SpritePtr partSprite, SpritePtr _flareSprite, int _type,
                float _x, float _y, bool _countAsOpposite, Color _colorPart, Color _colorFlare);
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
