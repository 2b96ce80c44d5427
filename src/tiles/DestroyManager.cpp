/*
 * Passes completed tiles through three lists until they are destroyed. A tile enters doneTiles,
 * MoveDoneTiles hands it to destTiles, and DisposeDoneTiles destroys it once its state is Done;
 * PostponeTile diverts it for one round. The lists hold references, so a tile may vanish in the
 * meantime.
 */
#include "tiles/DestroyManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "tiles/TileBeh.h"

namespace inlay {
namespace {

void AddOnce(std::vector<ObjectRef>& list, ObjectRef tile) {
    if (tile && std::find(list.begin(), list.end(), tile) == list.end()) list.push_back(tile);
}

}  // namespace

void DestroyManager::AddTile(ObjectRef tile) {
    AddOnce(doneTiles, tile);
}

void DestroyManager::AddTileToDestroy(ObjectRef tile) {
    AddOnce(destTiles, tile);
}

// Only a tile now in doneTiles can be postponed; for others the call does nothing.
void DestroyManager::PostponeTile(ObjectRef tile) {
    auto it = std::find(doneTiles.begin(), doneTiles.end(), tile);
    if (it == doneTiles.end()) return;
    doneTiles.erase(it);
    AddOnce(postponedTiles, tile);
}

void DestroyManager::DisposeDoneTiles() {
    Scene& scene = Engine::Get().scene;
    std::vector<ObjectRef> keep;
    // Copy first: destroying a tile may reach back into the area.
    const std::vector<ObjectRef> list = destTiles;
    // Emptied before the loop so that tiles added during it can be told apart. If A is Done, B is
    // not, and destroying A adds C, the list ends as B, C.
    destTiles.clear();
    for (ObjectRef ref : list) {
        auto* tile = scene.Get<TileBeh>(ref);
        if (!tile) continue;  // already gone
        if (tile->GetState() == TileState::Done) {
            scene.Destroy(ref);
        } else {
            keep.push_back(ref);
        }
    }
    // Tiles added while destroying stay listed.
    keep.insert(keep.end(), destTiles.begin(), destTiles.end());
    destTiles = std::move(keep);
}

void DestroyManager::MoveDoneTiles() {
    // This must come before the postponed tiles return, or they would go straight on to the
    // animation list.
    for (ObjectRef ref : doneTiles) AddOnce(destTiles, ref);
    doneTiles.clear();
    for (ObjectRef ref : postponedTiles) AddOnce(doneTiles, ref);
    postponedTiles.clear();
}

void DestroyManager::Clear() {
    // A postponed tile has already left the area's tile list, so nothing else
    // would destroy it.
    std::vector<ObjectRef> all;
    all.insert(all.end(), doneTiles.begin(), doneTiles.end());
    all.insert(all.end(), destTiles.begin(), destTiles.end());
    all.insert(all.end(), postponedTiles.begin(), postponedTiles.end());
    doneTiles.clear();
    destTiles.clear();
    postponedTiles.clear();
    // With the engine gone there is no scene to destroy in, so emptying the lists is enough.
    if (!Engine::Exists()) return;
    for (ObjectRef ref : all) Engine::Get().scene.Destroy(ref);
}

}  // namespace inlay
