// Tile chains: ordering and packing toward the target, movement, extension,
// the refill stack, the geometry of chain paths and the debug markers.
#include <gtest/gtest.h>

#include "BoardTestKit.h"

namespace inlay {
namespace {

using testing::BoardTest;

// These tests drive tile chains on a board of 5 columns and 8 rows with cells one unit apart. A
// chain gets tiles while idle, StartMoving gives them their destination cells at once, and
// repeated UpdateMoving calls then slide their positions there. Cell and position therefore differ
// during a move, and the tests check them separately. Tests that need no motion use a chain
// without tiles to ask about its path, or call the tile's own movement directly.
class ChainsTest : public BoardTest {
  protected:
    ChainsTest() { area = MakeArea(PuzzleScheme(5, 8, {-2.0f, -4.0f})); }

    // Searches by board cell, not by where the tile is drawn. StartMoving changes the cells at
    // once, so a test must fetch its tiles before starting the chain. A cell without a tile gives
    // an empty reference.
    ObjectRef TileAt(int x, int y) {
        for (ObjectRef t : area->GetTiles())
            if (Tile(t) && Tile(t)->GetBoardCoords() == BoardCoords(x, y)) return t;
        return {};
    }

    // The target is passed both as a cell and as its world position, and computing one from the
    // other here keeps them in agreement. A stable chain goes on moving after its tiles arrive,
    // while an ordinary one becomes Done.
    std::unique_ptr<TilesMoveChain> Chain(CardinalDir d, BoardCoords target, bool stable = false,
                                          float speed = 2.0f) {
        return std::make_unique<TilesMoveChain>(d, target, area->CalcTilePosition(target), area, stable,
                                                speed);
    }

    BoardAreaBeh* area = nullptr;
};

TEST_F(ChainsTest, StartedChainPacksTilesFromTheTargetAndTheyArriveTogether) {
    // Whatever order the tiles are given in, the closest goes first.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}};
    // All three orders run on the same board, so each round has to leave column 2 as it found it.
    for (const auto& order : orders) {
        auto chain = Chain(CardinalDir::North, {2, 7});
        std::vector<ObjectRef> byRow = {TileAt(2, 0), TileAt(2, 1), TileAt(2, 2)};
        for (int row : order) chain->AddTile(byRow[static_cast<size_t>(row)]);
        chain->StartMoving();
        ASSERT_EQ(chain->GetState(), TilesMoveChainState::Moving);
        // The chain's list is sorted by closeness to the target. Going north to row 7, the tile
        // from row 2 leads and takes row 7, then row 1 takes 6 and row 0 takes 5.
        EXPECT_EQ(chain->GetTiles(), (std::vector<ObjectRef>{byRow[2], byRow[1], byRow[0]}));
        EXPECT_EQ(Tile(byRow[2])->GetBoardCoords(), BoardCoords(2, 7));
        EXPECT_EQ(Tile(byRow[1])->GetBoardCoords(), BoardCoords(2, 6));
        EXPECT_EQ(Tile(byRow[0])->GetBoardCoords(), BoardCoords(2, 5));
        for (ObjectRef t : byRow) {
            EXPECT_TRUE(Tile(t)->IsInChain());
            // Each tile has five rows to cover (0 to 5, 1 to 6, 2 to 7), and distance times the
            // factor 2 gives 10 units a second.
            EXPECT_FLOAT_EQ(Tile(t)->GetSpeedInChain(), 5.0f * 2.0f);
        }

        // Five cells at a speed factor of 2: half a second, all together.
        int steps = 0;
        // The cap of 1000 ends the loop if the chain never reports completion, so the test fails
        // on the step count instead of hanging.
        while (!chain->UpdateMoving(0.01f) && steps < 1000) {
            ++steps;
            float y0 = Tile(byRow[0])->GetPosition().y, y2 = Tile(byRow[2])->GetPosition().y;
            // Equal speeds keep the first and last tile two rows apart at every step, not only at
            // the end.
            EXPECT_NEAR(y2 - y0, 2.0f, 1e-4f);
        }
        // A step covers 10 * 0.01 = 0.1 units, so five units take 50 updates. The call that
        // returns true is not counted, and rounding can shift the end by one, hence the tolerance.
        EXPECT_NEAR(steps, 50, 1);
        EXPECT_EQ(chain->GetState(), TilesMoveChainState::Done);
        for (int i = 0; i < 3; ++i) {
            TileBeh* t = Tile(byRow[static_cast<size_t>(i)]);
            EXPECT_NEAR(t->GetPosition().y, area->CalcTilePosition({2, 5 + i}).y, 1e-3f);
            EXPECT_FALSE(t->IsInChain());
        }
        // Updating a finished chain again is harmless and still reports completion.
        EXPECT_TRUE(chain->UpdateMoving(0.01f));
        // Put the tiles back for the next order.
        for (int i = 0; i < 3; ++i) {
            // Both values must be restored: TileAt finds tiles by cell in the next round, and the
            // travel is measured from where they stand.
            Tile(byRow[static_cast<size_t>(i)])->SetBoardCoords({2, i});
            Tile(byRow[static_cast<size_t>(i)])->SetPosition(area->CalcTilePosition({2, i}));
        }
    }
}

TEST_F(ChainsTest, TileNeverRunsIntoTheOneAheadAndAStableChainKeepsHolding) {
    auto chain = Chain(CardinalDir::North, {1, 7}, true, 1.0f);
    ObjectRef a = TileAt(1, 6), b = TileAt(1, 5);
    chain->AddTile(a);
    chain->AddTile(b);
    chain->StartMoving();
    // The first tile is one cell from its target, the second stands on its cell.
    EXPECT_FLOAT_EQ(Tile(a)->GetSpeedInChain(), 1.0f);
    // This tile also has one row to go, from 5 to 6, so at factor 1 both move at one unit a
    // second.
    EXPECT_FLOAT_EQ(Tile(b)->GetSpeedInChain(), 1.0f);
    // Two seconds of updates for a one-second trip: the second half checks that the chain holds
    // its arrived tiles and keeps returning false.
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(chain->UpdateMoving(0.01f));
        EXPECT_GE(Tile(a)->GetPosition().y - Tile(b)->GetPosition().y, 1.0f - 1e-4f);
    }
    EXPECT_EQ(chain->GetState(), TilesMoveChainState::Moving);
    EXPECT_NEAR(Tile(a)->GetPosition().y, area->CalcTilePosition({1, 7}).y, 1e-3f);
    EXPECT_NEAR(Tile(b)->GetPosition().y, area->CalcTilePosition({1, 6}).y, 1e-3f);
    EXPECT_TRUE(Tile(b)->IsInChain());
}

TEST_F(ChainsTest, StateGuardsAndWrongObjectsAreRefusedWithTheirMessages) {
    // A chain needs a direction to line its tiles up behind the target, so None is reported and
    // replaced by west.
    auto chain = Chain(CardinalDir::None, {0, 0});
    EXPECT_EQ(log.ErrorCount("Empty direction of tiles chain. Changed to west."), 1);
    EXPECT_EQ(chain->GetDirection().GetDir(), CardinalDir::West);

    ObjectRef plain = scene().CreateObject("not a tile");
    chain->AddTile(plain);
    EXPECT_EQ(log.ErrorCount("Wrong tile object for a tiles chain."), 1);
    ObjectRef first = TileAt(1, 0), second = TileAt(2, 0);
    chain->AddTile(first);
    chain->AddTile(first);
    // Adding the same tile twice leaves one entry, otherwise it would be given two cells.
    EXPECT_EQ(chain->GetTiles().size(), 1u);

    // AddTile belongs to the idle state and PushTile to the moving one. Each is refused in the
    // other state with its own message, and the tile is not taken.
    chain->PushTile(second);
    EXPECT_EQ(log.ErrorCount("Trying to push a new tile to a tiles chain not in Moving state."), 1);
    chain->StartMoving();
    chain->AddTile(TileAt(3, 0));
    EXPECT_EQ(log.ErrorCount("Trying to add a new tile to a tiles chain not in NotActive state."), 1);
    chain->PushTile(second);
    EXPECT_EQ(chain->GetTiles().size(), 2u);
    EXPECT_EQ(Tile(first)->GetBoardCoords(), BoardCoords(0, 0));
    // Tiles queue on the side opposite to the direction: going west to column 0, the pushed tile
    // takes column 1.
    EXPECT_EQ(Tile(second)->GetBoardCoords(), BoardCoords(1, 0));
    EXPECT_TRUE(Tile(second)->IsInChain());
    chain->StopMoving();
    EXPECT_EQ(chain->GetState(), TilesMoveChainState::NotActive);
    // False means only that the chain has not completed; a stopped chain returns it too.
    EXPECT_FALSE(chain->UpdateMoving(0.1f));
}

TEST_F(ChainsTest, RemovingAndRetargetingReassignCells) {
    auto chain = Chain(CardinalDir::South, {3, 0}, true);
    // Going south to row 0, the tiles from rows 1, 2 and 3 are given rows 0, 1 and 2.
    for (int y = 1; y <= 3; ++y) chain->AddTile(TileAt(3, y));
    chain->StartMoving();
    ObjectRef middle = chain->GetTiles()[1];
    EXPECT_TRUE(chain->FindAndRemoveTile(middle));
    EXPECT_FALSE(chain->FindAndRemoveTile(middle));
    EXPECT_FALSE(Tile(middle)->IsInChain());
    // Removal closes the gap: the last tile had row 2 and now takes row 1, the cell of the removed
    // one.
    EXPECT_EQ(Tile(chain->GetTiles()[1])->GetBoardCoords(), BoardCoords(3, 1));
    // A new target shifts the whole queue: the first tile gets row 2 and the next one row 3,
    // behind it.
    chain->MoveTarget({3, 2}, area->CalcTilePosition({3, 2}));
    EXPECT_EQ(Tile(chain->GetTiles()[0])->GetBoardCoords(), BoardCoords(3, 2));
    EXPECT_EQ(Tile(chain->GetTiles()[1])->GetBoardCoords(), BoardCoords(3, 3));
    EXPECT_EQ(chain->GetLastTile(), chain->GetTiles()[1]);
}

TEST_F(ChainsTest, ExtendChainOnlyForwardAlongItsDirection) {
    auto chain = Chain(CardinalDir::South, {3, 4});
    // South means decreasing rows, so row 6 lies behind the target at row 4, and column 2 lies
    // beside the line. Both are refused, and the target stays as it was.
    chain->ExtendChain({3, 6}, area->CalcTilePosition({3, 6}));
    EXPECT_EQ(log.ErrorCount("Wrong extension of chain."), 1);
    chain->ExtendChain({2, 4}, area->CalcTilePosition({2, 4}));
    EXPECT_EQ(log.ErrorCount("Wrong extension of chain."), 2);
    chain->ExtendChain({3, 4}, area->CalcTilePosition({3, 4}));
    EXPECT_EQ(log.ErrorCount("Try to extend chain with the same target."), 1);
    EXPECT_EQ(chain->GetTargetCoords(), BoardCoords(3, 4));
    // Row 2 is ahead on the same column, so the target cell and its world position move there
    // together.
    chain->ExtendChain({3, 2}, area->CalcTilePosition({3, 2}));
    EXPECT_EQ(chain->GetTargetCoords(), BoardCoords(3, 2));
    EXPECT_EQ(chain->GetTargetPos(), area->CalcTilePosition({3, 2}));
}

TEST_F(ChainsTest, CollisionsOfChainPaths) {
    struct Case {
        CardinalDir dir;
        BoardCoords target;
        BoardCoords other;
        CardinalDir otherDir;
        ChainCollisionResult result;
    };
    using R = ChainCollisionResult;
    constexpr CardinalDir N = CardinalDir::North, E = CardinalDir::East, S = CardinalDir::South,
                          W = CardinalDir::West;
    // A path starts at its target and runs back against the direction, so a chain going south
    // covers its target and the rows above. Inside means the other target lies on this path;
    // Overlap means the other path, on the same line, runs over this one from a target ahead.
    // Intersection is a crossing at right angles: {1,4} going west covers row 4 from column 1
    // rightward and meets column 2 at row 4. From {4,4} it starts too far right, so it is Clear.
    const std::vector<Case> cases = {
        // Path of column 2 from row 3 up.
        {S, {2, 3}, {2, 5}, S, R::Inside},
        {S, {2, 3}, {2, 3}, N, R::Inside},
        {S, {2, 3}, {2, 1}, S, R::Overlap},
        {S, {2, 3}, {2, 1}, N, R::Clear},
        {S, {2, 3}, {1, 4}, W, R::Intersection},
        {S, {2, 3}, {3, 4}, E, R::Intersection},
        {S, {2, 3}, {4, 4}, W, R::Clear},
        {S, {2, 3}, {1, 1}, W, R::Clear},
        {S, {2, 3}, {1, 5}, S, R::Clear},
        // Path of row 3 from column 2 leftward.
        {E, {2, 3}, {0, 3}, E, R::Inside},
        {E, {2, 3}, {4, 3}, E, R::Overlap},
        {E, {2, 3}, {1, 1}, S, R::Intersection},
        {E, {2, 3}, {1, 5}, N, R::Intersection},
        {E, {2, 3}, {1, 5}, S, R::Clear},
        {E, {2, 3}, {3, 1}, S, R::Clear},
        // Path of column 1 from row 4 down.
        {N, {1, 4}, {1, 0}, N, R::Inside},
        {N, {1, 4}, {1, 6}, N, R::Overlap},
        {N, {1, 4}, {0, 2}, W, R::Intersection},
        {N, {1, 4}, {3, 2}, E, R::Intersection},
        {N, {1, 4}, {0, 2}, E, R::Clear},
        {N, {1, 4}, {0, 6}, W, R::Clear},
        // Path of row 0 from column 1 rightward.
        {W, {1, 0}, {4, 0}, W, R::Inside},
        {W, {1, 0}, {0, 0}, W, R::Overlap},
        {W, {1, 0}, {3, 2}, N, R::Intersection},
        {W, {1, 0}, {3, 2}, S, R::Clear},
        {W, {1, 0}, {0, 2}, S, R::Clear},
    };
    // The chains hold no tiles, so the answer depends on target and direction alone.
    for (const Case& k : cases) {
        auto chain = Chain(k.dir, k.target);
        EXPECT_EQ(chain->HasCollisionsWith(k.other, k.otherDir), k.result)
            << "chain " << static_cast<int>(k.dir) << " at " << k.target.x << "," << k.target.y << " vs "
            << k.other.x << "," << k.other.y << " dir " << static_cast<int>(k.otherDir);
    }
}

TEST_F(ChainsTest, RefillStackIsLastInFirstOutAndClearDestroysIt) {
    auto chain = Chain(CardinalDir::North, {0, 7}, true);
    ObjectRef a = TileAt(4, 0), b = TileAt(4, 1), c = TileAt(4, 2);
    chain->PushRefillTile(a);
    chain->PushRefillTile(b);
    // A front push goes to the far end of the stack: from first out to last, the order is now b,
    // a, c.
    chain->PushFrontRefillTile(c);
    chain->PushRefillTile(a);
    EXPECT_EQ(log.ErrorCount("Refill tiles list already contains the tile."), 1);
    EXPECT_EQ(chain->GetLeftTiles(), 3);
    // Tiles waiting for refill count too, although no tile is in the chain itself yet.
    EXPECT_FALSE(chain->IsAllEmpty());
    EXPECT_EQ(chain->PopRefillTile(), b);
    EXPECT_EQ(chain->PopRefillTile(), a);
    // A popped tile is no longer in the list, so it can be pushed again without the duplicate
    // error.
    chain->PushRefillTile(a);
    ObjectRef moving = TileAt(0, 0);
    chain->AddTile(moving);
    chain->StartMoving();
    // Waiting refill tiles are destroyed with the stack, but a tile already in the chain is only
    // released and stays on the board.
    chain->Clear();
    EXPECT_FALSE(scene().IsAlive(a));
    EXPECT_FALSE(scene().IsAlive(c));
    ASSERT_TRUE(scene().IsAlive(moving));
    EXPECT_FALSE(Tile(moving)->IsInChain());
    EXPECT_TRUE(chain->IsAllEmpty());
    EXPECT_FALSE(chain->PopRefillTile());
}

TEST_F(ChainsTest, TileMovementInAChain) {
    TileBeh* t = Tile(TileAt(0, 0));
    Direction north(CardinalDir::North);
    Vec3 start = t->GetPosition();
    // True tells the caller there is nothing left to move. Without a chain the tile reports that
    // too, with an error, and keeps its position.
    EXPECT_TRUE(t->MoveInChain(start + Vec3(0, 1, 0), north, 0.1f));
    EXPECT_EQ(log.ErrorCount("Tile is not in any chain to move."), 1);
    EXPECT_EQ(t->GetPosition(), start);
    t->StartMoveInChain(nullptr, 3.0f);
    EXPECT_EQ(log.ErrorCount("Empty chain."), 1);
    EXPECT_FALSE(t->IsInChain());

    auto chain = Chain(CardinalDir::North, {0, 7});
    t->StartMoveInChain(chain.get(), 3.0f);
    Vec3 limit = start + Vec3(0, 1, 0);
    // Speed 3 for 0.1 seconds gives 0.3 units, short of the limit one unit away, so the move is
    // unfinished.
    EXPECT_FALSE(t->MoveInChain(limit, north, 0.1f));
    EXPECT_NEAR(t->GetPosition().y, start.y + 0.3f, 1e-5f);
    // A step past the limit ends exactly on it.
    EXPECT_TRUE(t->MoveInChain(limit, north, 1.0f));
    EXPECT_EQ(t->GetPosition(), limit);
    t->StopMoveInChain();
    EXPECT_FALSE(t->IsInChain());
    EXPECT_EQ(t->GetSpeedInChain(), 0.0f);
}

TEST_F(ChainsTest, DebugMarkersShowThePathWhileTheChainMoves) {
    GameConfig::inDebug = true;
    area->debugChainHeadBase = MakePrefab("Head", [](GameObject& go) { go.renderer.emplace(); });
    area->debugChainBodyBase = MakePrefab("Body", [](GameObject& go) { go.renderer.emplace(); });
    auto chain = Chain(CardinalDir::South, {2, 5});
    chain->AddTile(TileAt(2, 6));
    chain->StartMoving();
    // Counted after StartMoving, because the markers appear only with the first update.
    size_t before = scene().LiveObjectCount();
    chain->UpdateMoving(0.01f);
    // A head at the target and the two cells above it.
    EXPECT_EQ(scene().LiveObjectCount(), before + 3);
    int heads = 0;
    for (ObjectRef r : scene().LiveObjects()) {
        GameObject* go = scene().Get(r);
        if (go->name == "Head" || go->name == "Body") {
            // Head and body markers are both turned to the chain's direction, which for south is
            // -180 degrees.
            EXPECT_FLOAT_EQ(go->Rotation(), -180.0f);
        }
        if (go->name == "Head") {
            ++heads;
            EXPECT_EQ(go->Position(), area->CalcTilePosition({2, 5}));
        }
    }
    EXPECT_EQ(heads, 1);
    chain->UpdateMoving(0.01f);
    // A further update must not pile up markers: the count stays at three.
    EXPECT_EQ(scene().LiveObjectCount(), before + 3);
    while (!chain->UpdateMoving(0.05f)) {
    }
    // Completing the move removes the markers, while the tile itself remains.
    EXPECT_EQ(scene().LiveObjectCount(), before);
}

}  // namespace
}  // namespace inlay
