// One border style: draws the frames of the board areas that use it.
#pragma once

#include <memory>
#include <vector>

#include "platform/Scene.h"

namespace inlay {

class CardinalDirMask;

class BorderBeh : public Behaviour {
public:
    // Set in the scene.
    std::vector<SpritePtr> borderBases;
    PrefabRef borderTile;

    void Create(int _index);
    void MakeBorder(Vec2 start, int xSize, int ySize, const std::shared_ptr<CardinalDirMask>& borderMask);
    void Clear();

    int index = -1;
};

}  // namespace inlay
