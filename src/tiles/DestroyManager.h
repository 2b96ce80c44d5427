// Bookkeeping of a board area's completed tiles: tiles whose removal has just
// started, tiles whose animation runs until they can be destroyed, and tiles
// the area could not handle this frame.
#pragma once

#include <vector>

#include "platform/Object.h"

namespace inlay {

class DestroyManager {
  public:
    // A tile whose removal has started; the area takes it off the board in
    // its next update.
    void AddTile(ObjectRef tile);
    // A tile whose removal animation runs; destroyed once it is done.
    void AddTileToDestroy(ObjectRef tile);
    // Keeps a tile of this frame's completed tiles for the next frame.
    void PostponeTile(ObjectRef tile);

    // Destroys every tile of the animation list whose removal is over.
    void DisposeDoneTiles();
    // Completed tiles go on to the animation list; postponed tiles come back
    // as next frame's completed tiles.
    void MoveDoneTiles();
    // Destroys every tile still held (each is dead or removing, never a tile
    // on the board) and empties all lists.
    void Clear();

    const std::vector<ObjectRef>& GetDoneTiles() const { return doneTiles; }
    const std::vector<ObjectRef>& GetDestTiles() const { return destTiles; }
    const std::vector<ObjectRef>& GetPostponedTiles() const { return postponedTiles; }

  private:
    std::vector<ObjectRef> doneTiles;
    std::vector<ObjectRef> destTiles;
    std::vector<ObjectRef> postponedTiles;
};

}  // namespace inlay
