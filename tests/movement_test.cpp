// Board area movement: Static areas closing gaps, Spring areas sinking,
// springing back, pausing, overflowing and recycling their tiles, the
// endless supply, and whole catalogue levels played by a scripted player.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BoardTestKit.h"
#include "board/BorderBeh.h"
#include "levels/LevelCatalogue.h"
#include "sprites/PaletteCatalogue.h"
#include "tiles/DestroyManager.h"
#include "tiles/RulesCatalogue.h"

namespace inlay {
namespace {

using testing::BoardTest;

// Each test builds its areas with MakeArea, starts them with OpenAreas and then steps the headless
// host frame by frame. Frames are a sixtieth of a second, so the frame counts below are times: 30
// frames are half a second.
class MovementTest : public BoardTest {
  protected:
    // Searches by the tile's current cell, which changes as it slides. A test that follows a tile
    // must therefore keep its reference before the move. An empty reference means no tile of the
    // area lies in that cell.
    ObjectRef TileAt(BoardAreaBeh* a, int x, int y) {
        for (ObjectRef t : a->GetTiles())
            if (Tile(t)->GetBoardCoords() == BoardCoords(x, y)) return t;
        return {};
    }

    // Every cell holds exactly one tile, resting on its cell.
    void ExpectFullAndSettled(BoardAreaBeh* a) {
        BoardCoords size = a->GetScheme()->GetSize();
        std::map<std::pair<int, int>, int> cells;
        for (ObjectRef t : a->GetTiles()) {
            TileBeh* tile = Tile(t);
            BoardCoords c = tile->GetBoardCoords();
            cells[{c.x, c.y}] += 1;
            EXPECT_LT(Vec3::Distance(tile->GetPosition(), a->CalcTilePosition(c)), 1e-3f)
                << c.x << "," << c.y;
            EXPECT_EQ(tile->GetState(), TileState::Active);
        }
        // The number of distinct cells reveals a gap, and the count of one per cell below reveals
        // two tiles sharing a cell. Neither check is enough alone.
        EXPECT_EQ(static_cast<int>(cells.size()), size.x * size.y);
        for (auto& [cell, n] : cells) EXPECT_EQ(n, 1) << cell.first << "," << cell.second;
    }

    // Tiles pushed over the edge of a spring move from the board into the refill stacks of its
    // chains, so only the sum stays constant while it sinks. Tiles still waiting for a chain are
    // not included.
    int AllTiles(BoardAreaBeh* a) {
        int n = a->GetTilesCount();
        for (const auto& c : a->GetChains()) n += static_cast<int>(c->GetRefillTiles().size());
        return n;
    }

    // Starts the removal directly on the tile, without a tap or a matching partner. The area
    // reacts when frames run, so callers step the host before looking at chains.
    void Complete(ObjectRef t) { Tile(t)->RemoveTile({.withSound = false}); }
};

TEST_F(MovementTest, StaticAreaClosesTheGapFromAboveOrBelow) {
    std::set<CardinalDir> seen;
    // The area may close the gap from either side, so the trial is repeated on a fresh area until
    // both directions have been seen, at most 12 times.
    for (int trial = 0; trial < 12 && seen.size() < 2; ++trial) {
        auto* area = MakeArea(StaticScheme(5, 5, CardinalDirMask(true, false, true, false)));
        OpenAreas();
        std::map<int, ObjectRef> column;
        // The column is recorded before the removal, because afterwards the same cells hold other
        // tiles.
        for (int y = 0; y < 5; ++y) column[y] = TileAt(area, 2, y);
        Complete(column[3]);
        host.RunFrame();
        ASSERT_EQ(area->GetChains().size(), 1u);
        CardinalDir d = area->GetChains()[0]->GetDirection().GetDir();
        seen.insert(d);
        ASSERT_TRUE(d == CardinalDir::South || d == CardinalDir::North);
        // The new tile started outside the area and has slid for one frame.
        ObjectRef entering = area->GetChains()[0]->GetLastTile();
        Vec3 enteredAt = Tile(entering)->GetPosition();
        // Slides run at 4 cells a second, about 0.067 of a cell in one frame. A one-cell slide
        // takes 15 frames, so the 30 run next are ample.
        const float slid = 4.0f * host.FrameTime();
        host.RunFrames(30);
        EXPECT_TRUE(area->GetChains().empty());
        ExpectFullAndSettled(area);
        ExpectStatsMatchBoard({area});
        if (d == CardinalDir::South) {
            // Sliding South, the new tile starts one cell above the top row and has come down by
            // one frame's travel. With row 3 emptied, the tile of row 4 drops to 3, the new one
            // takes row 4, and row 2 is not touched.
            EXPECT_NEAR(enteredAt.y, area->GetScheme()->GetEnd().y + 1.0f - slid, 1e-4f);
            EXPECT_EQ(Tile(column[4])->GetBoardCoords(), BoardCoords(2, 3));
            EXPECT_EQ(Tile(entering)->GetBoardCoords(), BoardCoords(2, 4));
            EXPECT_EQ(Tile(column[2])->GetBoardCoords(), BoardCoords(2, 2));
        } else {
            // The mirror case: the new tile starts one cell below the bottom row and rises. Rows
            // 2, 1 and 0 each move up by one, the new tile takes row 0, and row 4 stays.
            EXPECT_NEAR(enteredAt.y, area->GetScheme()->GetStart().y - 1.0f + slid, 1e-4f);
            EXPECT_EQ(Tile(column[2])->GetBoardCoords(), BoardCoords(2, 3));
            EXPECT_EQ(Tile(column[0])->GetBoardCoords(), BoardCoords(2, 1));
            EXPECT_EQ(Tile(entering)->GetBoardCoords(), BoardCoords(2, 0));
            EXPECT_EQ(Tile(column[4])->GetBoardCoords(), BoardCoords(2, 4));
        }
        // The next trial needs a clean start: the driver must not keep a destroyed area, and the
        // rules' statistics must not carry over counts from this board.
        area->Clear();
        scene().Destroy(area->ref());
        driver->areas.clear();
        GameConfig::level->GetRules()->Reset();
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MovementTest, ACellOnTheLineOfARunningSlideExtendsThatSlide) {
    // One column sliding down: completions behind and ahead of the running
    // chain's target go to that chain, which takes one more tile each.
    auto* area = MakeArea(StaticScheme(1, 6, CardinalDirMask(false, false, true, false)));
    OpenAreas();
    // Both references are taken before the slide begins. For a slide going South with its target
    // at row 3, row 4 lies behind the target and row 1 ahead of it.
    ObjectRef behind = TileAt(area, 0, 4), ahead = TileAt(area, 0, 1);
    Complete(TileAt(area, 0, 3));
    host.RunFrame();
    ASSERT_EQ(area->GetChains().size(), 1u);
    TilesMoveChain* chain = area->GetChains()[0].get();
    Complete(behind);
    Complete(ahead);
    host.RunFrame();
    ASSERT_EQ(area->GetChains().size(), 1u);
    // The pointer is compared to show that the running chain itself was extended, not replaced by
    // a new one.
    EXPECT_EQ(area->GetChains()[0].get(), chain);
    // The target moves to the farthest emptied cell, row 1. The tile in row 0 lies beyond it and
    // takes no part in the slide.
    EXPECT_EQ(chain->GetTargetCoords(), BoardCoords(0, 1));
    EXPECT_EQ(chain->GetTiles().size(), 5u);  // rows 2 and 5 plus three new tiles
    host.RunFrames(40);
    ExpectFullAndSettled(area);
    ExpectStatsMatchBoard({area});
}

TEST_F(MovementTest, StaticAreaStaysFullUnderManyOverlappingSlides) {
    auto* area = MakeArea(StaticScheme(5, 5, CardinalDirMask(true, true, true, true)));
    OpenAreas();
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 2 == 0) {
            for (int k = 0; k < 4; ++k) {
                const auto& list = area->GetTiles();
                ObjectRef t = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
                // A random pick can hit a tile whose removal has already started, even one picked
                // earlier in this same loop. Those are skipped so that no tile is completed twice.
                if (Tile(t)->GetState() == TileState::Active) Complete(t);
            }
        }
        host.RunFrame();
        // The count may drop below 25 while cells are being cleared, but a 26th tile would mean
        // one was supplied for a cell that was not free.
        EXPECT_LE(area->GetTilesCount(), 25);
    }
    host.RunFrames(120);
    EXPECT_TRUE(area->GetChains().empty());
    // No completed tile may be left over without a slide that closes its cell, even where slides
    // blocked each other on the way.
    EXPECT_TRUE(area->GetDestroyer().GetDoneTiles().empty());
    ExpectFullAndSettled(area);
    ExpectStatsMatchBoard({area});
    EXPECT_FALSE(log.Has("Not all tiles are in chains in moving area."));
}

TEST_F(MovementTest, ABlockedDirectionMakesTheRemovedTileSlideTheOtherWay) {
    // Shifts South and West. A slide down column 2 from (2, 1) blocks a slide
    // along row 2 from (1, 2); a slide along row 1 from (2, 1) blocks a slide
    // up column 3 from (3, 0).
    std::set<CardinalDir> firstSeen;
    for (int trial = 0; trial < 16 && firstSeen.size() < 2; ++trial) {
        auto* area = MakeArea(StaticScheme(5, 5, CardinalDirMask(false, false, true, true)));
        OpenAreas();
        Complete(TileAt(area, 2, 1));
        host.RunFrame();
        ASSERT_EQ(area->GetChains().size(), 1u);
        CardinalDir first = area->GetChains()[0]->GetDirection().GetDir();
        firstSeen.insert(first);
        // The second tile is chosen so that one of its two possible slides crosses the first.
        // After a slide down column 2, row 2 is blocked at (2, 2), so (1, 2) must close from
        // above. After a slide along row 1, column 3 is blocked at (3, 1), so (3, 0) must close
        // along row 0.
        Complete(first == CardinalDir::South ? TileAt(area, 1, 2) : TileAt(area, 3, 0));
        host.RunFrame();
        ASSERT_EQ(area->GetChains().size(), 2u);
        // With the crossing direction ruled out, the second slide runs the same way as the first,
        // and it starts at once instead of waiting for the first to end.
        EXPECT_EQ(area->GetChains()[1]->GetDirection().GetDir(), first);
        EXPECT_TRUE(area->GetDestroyer().GetDoneTiles().empty());
        host.RunFrames(30);
        ExpectFullAndSettled(area);
        area->Clear();
        scene().Destroy(area->ref());
        driver->areas.clear();
        GameConfig::level->GetRules()->Reset();
    }
    EXPECT_EQ(firstSeen.size(), 2u);
}

TEST_F(MovementTest, LeftAloneASpringSinksOneRowEveryTenSecondsAndFailsAfterEighty) {
    auto* area = MakeArea(SpringScheme(5, 8, CardinalDir::South, 0.1f, 0, BoardAreaFill::Normal));
    OpenAreas();
    EXPECT_TRUE(area->IsMoving());
    int frames = 0;
    // Targets are frame numbers counted from the opening, not lengths, so the margins of two
    // frames around each row do not add up over the run.
    auto runTo = [&](int target) {
        host.RunFrames(target - frames);
        frames = target;
    };
    for (int row = 1; row <= 7; ++row) {
        // At 0.1 cells a second a row takes 600 frames. The shift is checked two frames before and
        // after each step, which leaves room for rounding in the summed frame times.
        runTo(600 * row - 2);
        EXPECT_EQ(area->GetTilesShift(), row - 1) << row;
        runTo(600 * row + 2);
        EXPECT_EQ(area->GetTilesShift(), row) << row;
        // The bottom rows went over the edge into the refill stacks.
        EXPECT_EQ(area->GetTilesCount(), 5 * (8 - row));
        for (ObjectRef t : area->GetTiles()) {
            TileBeh* tile = Tile(t);
            // A tile's own position leaves out the sinking; the area's shift is added only to the
            // position of its object.
            EXPECT_EQ(tile->gameObject()->Position(), tile->GetPosition() + area->GetShiftVector3());
        }
        ExpectStatsMatchBoard({area});
        EXPECT_FALSE(area->IsFailed());
    }
    runTo(4800 - 2);
    EXPECT_FALSE(area->IsFailed());
    runTo(4800 + 2);
    EXPECT_TRUE(area->IsFailed());
    // The area fails when the shift reaches its height of 8 rows. All 5 x 8 = 40 tiles still exist
    // then, since sinking only moves them to the refill stacks.
    EXPECT_EQ(area->GetTilesShift(), 8);
    EXPECT_EQ(AllTiles(area), 40);
    EXPECT_FALSE(log.Has("Not all tiles are in chains in moving area."));
}

TEST_F(MovementTest, SinkingSpeedGrowsWithProgress) {
    struct Case {
        float speed, acc;
        bool smooth;
        int units;
        float perSecond;
    };
    // The speed is the base plus acceleration times units. With smoothing, each further block of
    // 40 units counts a tenth less, down to a fifth. For 100 units at 0.01 that is 0.4 + 0.36 +
    // 0.8 x 0.2 = 0.92 on top of the base; 400 units make ten blocks, the last two both at 0.2.
    const std::vector<Case> cases = {
        {0.1f, 0.008f, false, 25, 0.3f},
        {0.1f, 0.008f, true, 25, 0.3f},  // within the first block smoothing changes nothing
        {0.2f, 0.01f, true, 100, 0.2f + 0.92f},
        {0.0f, 0.01f, true, 400,
         0.01f * 40.0f * (1.0f + 0.9f + 0.8f + 0.7f + 0.6f + 0.5f + 0.4f + 0.3f + 0.2f + 0.2f)},
        {0.3f, 0.0f, true, 100, 0.3f},
    };
    for (const Case& k : cases) {
        auto scheme = SpringScheme(2, 8, CardinalDir::South, k.speed, 0, BoardAreaFill::Normal);
        scheme->AddSpringAcceleratePerUnit(k.acc, k.smooth);
        auto* area = MakeArea(scheme);
        area->IncUnits(k.units);
        // The areas in this loop are never opened; the travel is asked for directly. Half a second
        // gives half the speed per second.
        EXPECT_NEAR(area->CalcMovePerTime(0.5f), 0.5f * k.perSecond, 2e-3f) << k.units;
        area->Clear();
        scene().Destroy(area->ref());
        driver->areas.clear();
    }
    // A spring moving as a whole ignores the smoothing: 0.1 + 0.008 x 25.
    auto scheme = SpringScheme(2, 8, CardinalDir::South, 0.1f, 0, BoardAreaFill::Normal);
    scheme->AddSpringAcceleratePerUnit(0.008f, true);
    auto* area = MakeArea(scheme);
    area->IncUnits(25);
    OpenAreas();
    float before = area->GetMoveShift();
    // Sixty frames are one second, so the growth of the shift equals the speed.
    host.RunFrames(60);
    EXPECT_NEAR(area->GetMoveShift() - before, 0.3f, 0.01f);
}

TEST_F(MovementTest, CompletingATileSpringsBackTenTimesFasterThenPausesAtTheTop) {
    auto* area = MakeArea(SpringScheme(4, 6, CardinalDir::South, 0.5f, 0, BoardAreaFill::Normal));
    OpenAreas();
    host.RunUntil([&] { return area->GetTilesShift() == 2; }, 1000);
    host.RunFrames(30);  // a quarter cell more
    const int onBoard = area->GetTilesCount();
    // Two of the six rows are over the edge, which leaves 4 x 4 tiles. The extra quarter cell does
    // not count as a row.
    EXPECT_EQ(onBoard, 4 * 4);
    Complete(area->GetTiles().back());
    host.RunFrame();
    EXPECT_TRUE(area->IsSpringBack());
    // 2.25 cells at 5 units per second: 0.45 s.
    int frames = 0;
    while (area->IsSpringBack() && !area->IsSpringAtTop() && frames < 200) {
        host.RunFrame();
        ++frames;
        // The way back must stop at the top and never push the tiles past their resting place.
        EXPECT_GE(area->GetTilesShift(), 0);
    }
    EXPECT_NEAR(frames, 27, 2);
    EXPECT_TRUE(area->IsSpringAtTop());
    EXPECT_EQ(area->GetTilesShift(), 0);
    // Compared exactly: the shift has to end at zero itself, not merely near it.
    EXPECT_EQ(area->GetMoveShift(), 0.0f);
    // The tiles pushed over the edge are back, less the completed one.
    EXPECT_EQ(AllTiles(area), 23);
    EXPECT_EQ(area->GetTilesCount(), 23);
    // Pause for 0.2 s, then sinking resumes.
    host.RunFrames(11);
    // The pause of 0.2 s is 12 frames, so after 11 the spring still rests and after 13 it has let
    // go.
    EXPECT_TRUE(area->IsSpringAtTop());
    EXPECT_EQ(area->GetMoveShift(), 0.0f);
    host.RunFrames(2);
    EXPECT_FALSE(area->IsSpringBack());
    host.RunFrames(10);
    EXPECT_GT(area->GetMoveShift(), 0.0f);
    host.RunFrames(120);
    ExpectStatsMatchBoard({area});
    EXPECT_FALSE(log.Has("Not all tiles are in chains in moving area."));
}

TEST_F(MovementTest, ACompletionDuringThePauseRestartsIt) {
    auto* area = MakeArea(SpringScheme(3, 5, CardinalDir::East, 0.5f, 0, BoardAreaFill::Normal));
    OpenAreas();
    host.RunFrames(30);
    Complete(area->GetTiles()[0]);
    host.RunUntil([&] { return area->IsSpringAtTop(); }, 200);
    // Uses up 8 of the 12 frames of the pause before the next completion.
    host.RunFrames(8);
    Complete(area->GetTiles()[0]);
    host.RunFrame();
    EXPECT_TRUE(area->IsSpringBack());
    host.RunFrame();
    // There is no distance left to cover, so the spring is back at the top one frame later and its
    // pause begins anew.
    EXPECT_TRUE(area->IsSpringAtTop());
    host.RunFrames(10);
    // Without the restart the first pause would have run out by now: 8 + 1 + 1 + 10 frames are
    // well over 12.
    EXPECT_TRUE(area->IsSpringAtTop());  // a full 0.2 s again
    host.RunFrames(3);
    EXPECT_FALSE(area->IsSpringBack());
}

TEST_F(MovementTest, InANumberedLevelASpringOnlyRecyclesItsOwnTilesAndThenIsComplete) {
    auto* area = MakeArea(SpringScheme(3, 4, CardinalDir::North, 0.2f, 2, BoardAreaFill::Puzzle));
    OpenAreas();
    // The board holds 12 tiles and each of the 3 chains has 2 more in its stack, 18 in all. No
    // further tile may ever be made.
    const int total = 3 * 4 + 3 * 2;
    EXPECT_EQ(AllTiles(area), total);
    int completed = 0;
    for (int frame = 0; frame < 3000 && !area->IsComplete(); ++frame) {
        // Completes at most one active tile every 10 frames, so the board keeps moving between
        // completions.
        if (frame % 10 == 0) {
            for (ObjectRef t : area->GetTiles()) {
                if (Tile(t)->GetState() == TileState::Active) {
                    Complete(t);
                    ++completed;
                    break;
                }
            }
        }
        host.RunFrame();
        // Completed tiles leave the board in the frame after their removal starts.
        EXPECT_EQ(AllTiles(area), total - area->GetCompletedTiles());
        ExpectStatsMatchBoard({area});
        // Expectations do not stop a test by themselves; leaving at the first failure avoids
        // repeating it for thousands of frames.
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(area->IsComplete());
    EXPECT_FALSE(area->IsFailed());
    // Equal to the starting stock: every tile was completed once, and none was lost or added.
    EXPECT_EQ(completed, total);
    EXPECT_FLOAT_EQ(area->GetProgress(), 1.0f);
    EXPECT_TRUE(area->GetWaitingTiles().empty());
}

TEST_F(MovementTest, TheEndlessSupplyMakesNewTilesInBatchesOfSix) {
    UseLevel(false, false);
    auto* area = MakeArea(SpringScheme(4, 4, CardinalDir::South, 0.1f, 1, BoardAreaFill::Puzzle));
    OpenAreas();
    // Opening took one refill tile into each of the 4 chains, and each chain
    // made a new one from a batch of 6.
    EXPECT_EQ(area->GetWaitingTiles().size(), 2u);
    for (const auto& c : area->GetChains()) EXPECT_EQ(c->GetRefillTiles().size(), 1u);
    const int start = AllTiles(area);
    for (int i = 0; i < 8; ++i) {
        Complete(area->GetTiles()[static_cast<size_t>(i)]);
        host.RunFrame();
        // Each completed tile is replaced from the supply, so the total never changes.
        EXPECT_EQ(AllTiles(area), start);
        // Opening used 4 tiles and each completion uses one more. For i = 0 five are used and 1
        // waits; for i = 1 six are used and none waits; for i = 2 a new batch is begun and 5 wait.
        // The outer remainder gives 0 instead of 6, as a batch is made only when a tile is needed.
        EXPECT_EQ(area->GetWaitingTiles().size(), static_cast<size_t>((6 - (4 + i + 1) % 6) % 6)) << i;
        for (const auto& c : area->GetChains())
            for (ObjectRef r : c->GetRefillTiles()) {
                // Tiles in a refill stack must stay inactive and hidden until they enter the
                // board.
                EXPECT_EQ(Tile(r)->GetState(), TileState::NotActive);
                EXPECT_FALSE(Tile(r)->gameObject()->ActiveInHierarchy());
            }
        host.RunFrames(20);
    }
    EXPECT_FALSE(area->IsComplete());
    ExpectStatsMatchBoard({area});
}

TEST_F(MovementTest, ChainsOfASeparatedSpringSinkAndSpringBackEachOnTheirOwn) {
    auto* area = MakeArea(SpringScheme(3, 5, CardinalDir::South, 0.5f, 0, BoardAreaFill::Normal, true));
    ASSERT_TRUE(area->IsSeparatedSpring());
    OpenAreas();
    host.RunFrames(150);  // 1.25 cells
    for (const auto& c : area->GetChains()) {
        EXPECT_EQ(c->tilesShift, 1);
        // A chain's limit is the height of its column, 5 rows.
        EXPECT_EQ(c->tilesShiftMax, 5);
    }
    ObjectRef t = area->GetChains()[1]->GetTiles()[0];
    Complete(t);
    host.RunFrame();
    EXPECT_TRUE(area->GetChains()[1]->springBack);
    EXPECT_FALSE(area->GetChains()[0]->springBack);
    // Going back 1.25 cells at 5 cells a second takes 15 frames. Meanwhile chain 0 sinks on to
    // about 1.4 cells, still a shift of 1.
    host.RunFrames(20);
    EXPECT_EQ(area->GetChains()[1]->tilesShift, 0);
    EXPECT_EQ(area->GetChains()[0]->tilesShift, 1);
    for (ObjectRef ref : area->GetTiles()) {
        TileBeh* tile = Tile(ref);
        ASSERT_NE(tile->GetChain(), nullptr);
        EXPECT_EQ(tile->gameObject()->Position(), tile->GetPosition() + tile->GetChain()->GetShiftVector3());
    }
    // In a separated spring the shift belongs to the chains, so the area's own shift stays zero.
    EXPECT_EQ(area->GetShiftVector3(), Vec3());
    host.RunUntil([&] { return area->IsFailed(); }, 60 * 20);
    EXPECT_TRUE(area->IsFailed());
    // One chain over the edge is enough to fail the area. Chain 0 was never sent back, so it gets
    // there ahead of chain 1.
    EXPECT_EQ(area->GetChains()[0]->tilesShift, 5);
    EXPECT_FALSE(log.Has("Not all tiles are in chains in moving area."));
}

// Whole catalogue levels played by a scripted player that taps a matching
// figure and place four times a second through the touch dispatch.
class ScriptedPlayTest : public MovementTest {
  protected:
    ScriptedPlayTest() {
        AddAllRules(catalogueRules, 30, 30);
        BaseColorsSetup(palettes);
        GameConfig::sprites = std::make_shared<PartSpritesManager>(GameConfig::materials);
        for (int i = 0; i < 30; ++i)
            GameConfig::sprites->AddPart(TilePartType::GraySprite, Sprite128("gem"), nullptr,
                                         Sprite128("decor"), Sprite128("hole"), nullptr);
        GameConfig::borders.clear();
        for (int s = 0; s < 8; ++s) {
            ObjectRef obj = scene().CreateObject("BorderStyle");
            auto* b = scene().Get(obj)->AddComponent<BorderBeh>();
            for (int i = 0; i < 64; ++i) b->borderBases.push_back(Sprite128("border"));
            b->borderTile = borderPiecePrefab;
            // The sprites and the piece prefab are set before Create runs. The styles are pushed
            // in order, so a style's number is its index in the list.
            b->Create(s);
            GameConfig::borders.push_back(obj);
        }
    }

    // Plays one level to the end and checks the board after each pass of the loop. The limit of 60
    // x 300 frames is five minutes of play, so a level that cannot be finished ends in a failure
    // and not in an endless loop.
    void Play(int iLevel) {
        GameConfig::level = BuildLevel(iLevel, catalogueRules, palettes, 4.0f);
        // The statistics are reset before any area puts tiles on the board, so that the counts
        // compared later start from zero.
        GameConfig::level->GetRules()->Reset();
        std::vector<BoardAreaBeh*> areas;
        for (const auto& scheme : GameConfig::level->GetBoardAreas()) areas.push_back(MakeArea(scheme));
        OpenAreas();
        auto won = [&] {
            for (auto* a : areas)
                if (!a->IsComplete()) return false;
            return true;
        };
        int frame = 0, matches = 0;
        for (; frame < 60 * 300 && !won(); ++frame) {
            if (frame % 15 == 0) {
                ObjectRef figure, place;
                if (FindPair(areas, figure, place)) {
                    Tap(Tile(figure)->gameObject()->Position());
                    // The figure's tap gets a frame of its own before the place is tapped. The
                    // place's position is read only after that frame, because a moving board may
                    // have carried it along. The extra frame is counted, so taps stay 15 frames
                    // apart.
                    host.RunFrame();
                    ++frame;
                    Tap(Tile(place)->gameObject()->Position());
                    ++matches;
                }
            }
            host.RunFrame();
            ExpectStatsMatchBoard(areas);
            for (auto* a : areas) ASSERT_FALSE(a->IsFailed()) << "level " << iLevel << " frame " << frame;
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_TRUE(won()) << "level " << iLevel;
        EXPECT_GT(matches, 0);
        for (auto* a : areas) {
            // Static areas are left out here; the progress is expected to reach 1 only for the
            // moving ones.
            if (a->GetScheme()->GetAreaType() != BoardAreaType::Static) {
                EXPECT_FLOAT_EQ(a->GetProgress(), 1.0f);
            }
        }
        // Each match completes exactly two tiles, the figure and the place. A tap pair that missed
        // or did not match would leave this count short.
        EXPECT_EQ(static_cast<int>(completions.size()), 2 * matches);
        EXPECT_FALSE(log.Has("Not all tiles are in chains in moving area."));
        for (auto* a : areas) a->FinishArea();
        // Finishing takes time: the areas get two and a half seconds to reach their final state.
        host.RunFrames(150);
        for (auto* a : areas) EXPECT_EQ(a->GetState(), BoardAreaState::Done);
    }

    std::vector<std::shared_ptr<GameRules>> catalogueRules;
    std::vector<std::shared_ptr<Palette>> palettes;
};

TEST_F(ScriptedPlayTest, PuzzleLevelOneIsClearedTapByTap) {
    Play(1);
}

TEST_F(ScriptedPlayTest, SpringLevelFourIsClearedTapByTap) {
    Play(4);
}

}  // namespace
}  // namespace inlay
