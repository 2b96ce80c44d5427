// What a tile asks of the board area it lies on, of the chain it slides in
// and of the hinter that points at it. Board areas, chains and hinters
// implement these; a tile knows them only by these names.
#pragma once

#include <memory>

#include "platform/Math.h"
#include "platform/Object.h"

namespace inlay {

class Palette;

class TileOwner {
  public:
    virtual ~TileOwner() = default;
    // Taps on the area's tiles count only while it is playing.
    virtual bool IsPlaying() const = 0;
    // The area's place among the level's areas, as the trace names it.
    virtual int GetAreaIndex() const = 0;
    // The palette of the area's tiles: their progress colour and the glow; may be null.
    virtual std::shared_ptr<Palette> GetTilePalette() const = 0;
    // A completed tile of the area; returns whether it earned a bonus.
    virtual bool CompletedTile(int cost, Vec3 coords, bool isHole) = 0;
    // In a separated spring each chain sinks on its own; otherwise the whole area does.
    virtual bool IsSeparatedSpring() const = 0;
    virtual Vec3 GetShiftVector3() const = 0;
};

class TileChain {
  public:
    virtual ~TileChain() = default;
    // Takes the tile out of the chain; false when it was not in it.
    virtual bool FindAndRemoveTile(ObjectRef tile) = 0;
    // How far the chain has sunk, in a separated spring.
    virtual Vec3 GetShiftVector3() const = 0;
};

class TileHint {
  public:
    virtual ~TileHint() = default;
    virtual void AddTile(ObjectRef tile) = 0;
    virtual void StopShow() = 0;
};

}  // namespace inlay
