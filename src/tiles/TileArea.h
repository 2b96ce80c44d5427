// One area (one shape) of a tile to be built.
#pragma once

#include "platform/Math.h"
#include "tiles/RulesEnums.h"

namespace inlay {

struct TileArea {
    int area = 0;    // area index in the rules
    int sprite = 0;  // sprite index in the part sprite registry
    Vec2 coords;     // drawing offset from the tile centre
    PartType partType = PartType::Normal;

    TileArea() = default;
    TileArea(PartType _partType, int _area, int _sprite, Vec2 _coords)
        : area(_area), sprite(_sprite), coords(_coords), partType(_partType) {}
    // Copies the area, sprite and offset; the part type is the only kind there is.
    TileArea(const TileArea& other) : area(other.area), sprite(other.sprite), coords(other.coords) {}
    TileArea& operator=(const TileArea& other) = default;

    bool operator==(const TileArea& o) const = default;
};

}  // namespace inlay
