// Board area lifecycle: the opening and closing curtains, removal
// bookkeeping, completion and progress, hints and clearing.
#include <gtest/gtest.h>

#include <set>

#include "BoardTestKit.h"
#include "tiles/DestroyManager.h"

namespace inlay {
namespace {

using testing::BoardTest;

// Each test builds areas through the shared fixture, runs the simulated host frame by frame, and
// reads states, curtains, tiles and log counts back from the scene. Most tests call OpenAreas
// first, because winning and losing are accepted only once an area is playing. Timed checks count
// frames until a condition holds and compare the sum with the expected seconds, allowing a few
// frames of rounding. The derived hint fixture adds a hinter to the same areas. Other tests stop
// the driver or use a bare destroyer, so that removal can be followed one update at a time.
class LifecycleTest : public BoardTest {
  protected:
    // The left curtain stands for both. Once it is gone the result is Color::Clear(), so a caller
    // can poll across its destruction without touching a null object.
    Color CurtainColour(BoardAreaBeh* a) {
        GameObject* c = scene().Get(a->GetCurtainLeft());
        return c ? c->renderer->color : Color::Clear();
    }
    // Frames of `dt` until `done` holds; the game time they took.
    float TimeUntil(float dt, const std::function<bool()>& done) {
        // The frame time stays set after the return, so later RunFrames calls in the same test run
        // at this step too.
        host.SetFrameTime(dt);
        int frames = 0;
        // The cap keeps a condition that never holds from hanging the run: at 1/60 s it returns
        // about 167 s, which fails the caller's time check. A condition that already holds returns
        // 0 without running a frame.
        while (!done() && frames < 10000) {
            host.RunFrame();
            ++frames;
        }
        return static_cast<float>(frames) * dt;
    }
};

TEST_F(LifecycleTest, CurtainsBrightenFadeAndOpenBeforeTheAreaPlays) {
    auto* area = MakeArea(PuzzleScheme(4, 4, {-2.0f, -2.0f}));
    area->StartArea();
    ASSERT_EQ(area->GetState(), BoardAreaState::Starting);
    GameObject* left = scene().Get(area->GetCurtainLeft());
    GameObject* right = scene().Get(area->GetCurtainRight());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Half of a four-cell side: 0.78125 x 4 x 0.5 = 1.5625 in scale. Times 0.5 x 1.28 this gives
    // 1.0, so each closed curtain is centred one unit from the area's centre.
    const float half = 0.78125f * 4 * 0.5f;
    const float grey = BoardAreaBeh::curtainStartColor;
    EXPECT_EQ(CurtainColour(area), Color(grey, grey, grey, 1.0f));
    // Closed: each covers half the area, anchored to its edge.
    EXPECT_EQ(left->LocalScale(), Vec3(half, 0.78125f * 4, 1.0f));
    EXPECT_NEAR(left->Position().x, area->gameObject()->Position().x - half * 0.5f * 1.28f, 1e-5f);
    EXPECT_NEAR(right->Position().x, area->gameObject()->Position().x + half * 0.5f * 1.28f, 1e-5f);

    const float dt = 1.0f / 60.0f;
    // Grey to white; the fade starts in the frame that reaches white.
    host.RunFrames(18);
    // 18 frames are 0.3 s, half of the 0.6 s light phase, so the colour is midway between the
    // starting grey and white.
    EXPECT_NEAR(CurtainColour(area).r, grey + (1.0f - grey) * 0.5f, 0.01f);
    // TimeUntil counts only its own frames, so the time already run is added by hand here and in
    // the sums below.
    float white = 18 * dt + TimeUntil(dt, [&] { return CurtainColour(area).r == 1.0f; });
    EXPECT_NEAR(white, 0.6f, 1.5f * dt);
    float faded = white + TimeUntil(dt, [&] { return CurtainColour(area).a <= 0.2f + 1e-6f; });
    // The fade takes one second after white, 0.6 + 1.0. The tolerance widens by a frame per phase
    // because each phase can end up to a frame late.
    EXPECT_NEAR(faded, 1.6f, 2.5f * dt);
    // Opening: the curtains slide toward the edges as they narrow.
    host.RunFrames(30);
    // Half a second into the one-second opening, the width must have dropped below 0.6 of its
    // closed value.
    EXPECT_LT(left->LocalScale().x, half * 0.6f);
    EXPECT_LT(left->Position().x, area->gameObject()->Position().x - half * 0.5f * 1.28f);
    float playing =
        faded + 30 * dt + TimeUntil(dt, [&] { return area->GetState() == BoardAreaState::Playing; });
    EXPECT_NEAR(playing, 2.6f, 3.5f * dt);
    // Asked through the refs: the raw left and right pointers must not be used once the curtains
    // are destroyed.
    EXPECT_FALSE(scene().IsAlive(area->GetCurtainLeft()));
    EXPECT_FALSE(scene().IsAlive(area->GetCurtainRight()));
}

// The 0.7 s frame overshoots the 0.6 s light phase by 0.1 s. That remainder starts the fade clock,
// and the same frame then adds its full 0.7 s, giving alpha 0.36; the remainder alone would have
// left 0.92.
TEST_F(LifecycleTest, ALongFirstFrameEndsTheLightPhaseAndRunsTheFadeInTheSameFrame) {
    auto* area = MakeArea(PuzzleScheme(4, 4, {-2.0f, -2.0f}));
    area->StartArea();
    host.SetFrameTime(0.7f);
    host.RunFrame();
    // Fade clock 0.1 + 0.7 = 0.8 s: alpha 1 - 0.8 x 0.8.
    Color c = CurtainColour(area);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.a, 1.0f - 0.8f * 0.8f, 1e-5f);
    EXPECT_EQ(area->GetState(), BoardAreaState::Starting);
}

TEST_F(LifecycleTest, StartFinishAndFailOnlyFromTheirStates) {
    auto* area = MakeArea(PuzzleScheme(4, 4, {-2.0f, -2.0f}));
    // Out-of-turn finish and fail calls leave the state as it was, both before the start and while
    // the curtains are still opening.
    area->FinishArea();
    area->FailArea();
    EXPECT_EQ(area->GetState(), BoardAreaState::Created);
    area->StartArea();
    area->FinishArea();
    area->FailArea();
    EXPECT_EQ(area->GetState(), BoardAreaState::Starting);
    area->StartArea();
    // The single error belongs to the second StartArea; the first was legal.
    EXPECT_EQ(log.ErrorCount("Board area started from wrong state."), 1);
    EXPECT_EQ(area->GetState(), BoardAreaState::Starting);
}

TEST_F(LifecycleTest, WinningClosesLightCurtainsRemovesTheTilesAndIsDoneAfterTwoPointTwoSeconds) {
    auto* area = MakeArea(PuzzleScheme(4, 4, {-2.0f, -2.0f}));
    OpenAreas();
    area->FinishArea();
    ASSERT_EQ(area->GetState(), BoardAreaState::Finishing);
    EXPECT_EQ(CurtainColour(area), Color(1, 1, 1, 0.2f));
    // The closing curtains start as slivers, one hundredth of a cell in scale, and grow from
    // there.
    EXPECT_NEAR(scene().Get(area->GetCurtainLeft())->LocalScale().x, 0.78125f * 0.01f, 1e-6f);
    ObjectRef tile = area->GetTiles()[0];
    const float dt = 1.0f / 60.0f;
    // Tiles are told to go only when the curtains have met, so the first tile leaving Active marks
    // the end of the closing.
    float closed = TimeUntil(dt, [&] { return Tile(tile)->GetState() != TileState::Active; });
    EXPECT_NEAR(closed, 1.0f, 1.5f * dt);
    for (ObjectRef t : area->GetTiles()) {
        EXPECT_EQ(Tile(t)->GetState(), TileState::Removing);
        EXPECT_EQ(Tile(t)->GetParts().size(), 1u);  // the gems fade with their tile
    }
    // Tiles swept away by the finish do not count as completed; compare the progress test, where
    // every RemoveTile call is reported.
    EXPECT_TRUE(completions.empty());
    // Tiles are refused from now on.
    EXPECT_FALSE(area->AddTile({0, 0}, {}, 0));
    EXPECT_EQ(log.ErrorCount("Trying to add a tile to an area in a wrong state."), 1);
    float done = closed + TimeUntil(dt, [&] { return area->GetState() == BoardAreaState::Done; });
    // One second of closing and 1.2 s more until Done.
    EXPECT_NEAR(done, 2.2f, 3.5f * dt);
    host.RunFrame();
    EXPECT_FALSE(scene().IsAlive(area->GetCurtainLeft()));
}

TEST_F(LifecycleTest, LosingClosesDarkCurtainsInHalfASecondAndIsDoneAfterPointSeven) {
    auto* area = MakeArea(PuzzleScheme(4, 4, {-2.0f, -2.0f}));
    OpenAreas();
    area->FailArea();
    ASSERT_EQ(area->GetState(), BoardAreaState::Failing);
    EXPECT_EQ(CurtainColour(area), Color(0, 0, 0, 0.2f));
    // A tile may still be made while failing.
    EXPECT_TRUE(area->AddTile({0, 0}, {}, 0));
    const float dt = 1.0f / 60.0f;
    ObjectRef tile = area->GetTiles()[0];
    float closed = TimeUntil(dt, [&] { return Tile(tile)->GetState() != TileState::Active; });
    EXPECT_NEAR(closed, 0.5f, 1.5f * dt);
    const float half = 0.78125f * 4 * 0.5f;
    // Exact equality, since the width must stop at half the area, 1.5625, and not overshoot in the
    // closing frame.
    EXPECT_FLOAT_EQ(scene().Get(area->GetCurtainLeft())->LocalScale().x, half);
    float done = closed + TimeUntil(dt, [&] { return area->GetState() == BoardAreaState::Done; });
    EXPECT_NEAR(done, 0.7f, 2.5f * dt);
    host.RunFrames(10);
    EXPECT_TRUE(scene().IsAlive(area->GetCurtainLeft()));  // they stay closed until cleared
}

TEST_F(LifecycleTest, CompletenessAndProgressPerAreaType) {
    auto* puzzle = MakeArea(PuzzleScheme(4, 7, {-2.0f, -4.0f}));
    auto* fixed = MakeArea(StaticScheme(2, 2, CardinalDirMask(true, false, false, false), {1.5f, 3.0f}));
    auto* spring = MakeArea(
        SpringScheme(2, 3, CardinalDir::South, 0.0f, 0, BoardAreaFill::Normal, false, {1.5f, -4.0f}));
    OpenAreas();
    EXPECT_FALSE(puzzle->IsComplete());
    EXPECT_FLOAT_EQ(puzzle->GetProgress(), 0.0f);
    EXPECT_TRUE(fixed->IsComplete());
    // A Static area has no goal to measure, and -1 tells that apart from a real progress of 0.
    EXPECT_EQ(fixed->GetProgress(), -1.0f);
    EXPECT_FALSE(spring->IsComplete());
    EXPECT_EQ(spring->GetProgress(), 0.0f);  // not filled as a puzzle: completed over all it held

    // 21 of 28 puzzle cells emptied.
    std::vector<ObjectRef> all = puzzle->GetTiles();
    for (size_t i = 0; i < 21; ++i) Tile(all[i])->RemoveTile({.withSound = false});
    host.RunFrame();
    // 28 - 21 = 7 tiles are left, and 21 / 28 gives the 0.75 below.
    EXPECT_EQ(puzzle->GetTilesCount(), 7);
    EXPECT_FLOAT_EQ(puzzle->GetProgress(), 0.75f);
    // Indexes run over the copy taken before the first removal, because the area's own list
    // shrinks once a frame has run.
    for (size_t i = 21; i < all.size(); ++i) Tile(all[i])->RemoveTile({.withSound = false});
    host.RunFrame();
    EXPECT_TRUE(puzzle->IsComplete());
    EXPECT_FLOAT_EQ(puzzle->GetProgress(), 1.0f);

    // A Static area is incomplete only while a slide runs.
    Tile(fixed->GetTiles()[0])->RemoveTile({.withSound = false});
    host.RunFrame();
    EXPECT_FALSE(fixed->IsComplete());
    host.RunFrames(30);
    EXPECT_TRUE(fixed->IsComplete());
    // The emptied cell was refilled, so the count is back to 2 x 2.
    EXPECT_EQ(fixed->GetTilesCount(), 4);

    // A numbered level's spring is complete once all its tiles are used.
    for (ObjectRef t : std::vector<ObjectRef>(spring->GetTiles())) Tile(t)->RemoveTile({.withSound = false});
    host.RunFrame();
    EXPECT_TRUE(spring->IsComplete());
    EXPECT_FLOAT_EQ(spring->GetProgress(), 1.0f);
    // 28 puzzle tiles, the one Static tile and the spring's 2 x 3 tiles: one completion for each
    // removal.
    EXPECT_EQ(completions.size(), 28u + 1u + 6u);
}

TEST_F(LifecycleTest, RemovedTilesLeaveTheBoardNextUpdateAndAreDestroyedWhenDone) {
    auto* area = MakeArea(PuzzleScheme(4, 4, {-2.0f, -2.0f}));
    OpenAreas();
    ObjectRef ref = area->GetTiles()[5];
    // With the driver stopped, the area advances only through the explicit UpdateArea calls, so
    // the state between removal and update can be seen.
    driver->updateAreas = false;
    Tile(ref)->RemoveTile({.withSound = false});
    DestroyManager& d = area->GetDestroyer();
    EXPECT_EQ(d.GetDoneTiles(), std::vector<ObjectRef>{ref});
    // The removed tile is queued at once but still counted until the next update takes it off the
    // board.
    EXPECT_EQ(area->GetTilesCount(), 16);
    area->UpdateArea(0.01f);
    EXPECT_EQ(area->GetTilesCount(), 15);
    EXPECT_TRUE(d.GetDoneTiles().empty());
    EXPECT_EQ(d.GetDestTiles(), std::vector<ObjectRef>{ref});
    ExpectStatsMatchBoard({area});
    // The tile's removal runs on host frames, not on the time given to UpdateArea, which totals
    // only 0.03 s here. After 119 frames it is still fading; two more carry it past 120, and the
    // next update destroys it.
    host.RunFrames(119);
    area->UpdateArea(0.01f);
    EXPECT_TRUE(scene().IsAlive(ref));
    host.RunFrames(2);
    area->UpdateArea(0.01f);
    EXPECT_FALSE(scene().IsAlive(ref));
    EXPECT_TRUE(d.GetDestTiles().empty());

    // A tile of another area handed to this destroyer is reported and left alone.
    auto* other = MakeArea(PuzzleScheme(2, 2, {2.0f, 3.0f}));
    ObjectRef stranger = other->GetTiles()[0];
    d.AddTile(stranger);
    area->UpdateArea(0.01f);
    EXPECT_EQ(log.ErrorCount("Tile in destroyer is not in the board area."), 1);
    EXPECT_EQ(other->GetTilesCount(), 4);
}

TEST_F(LifecycleTest, APostponedTileComesBackNextFrameAndIsNeverLost) {
    DestroyManager d;
    ObjectRef a = scene().CreateObject("a"), b = scene().CreateObject("b");
    d.AddTile(a);
    d.AddTile(b);
    // Adding a tile twice must not list it twice: below, b appears once.
    d.AddTile(b);
    d.PostponeTile(b);
    d.PostponeTile(scene().CreateObject("not listed"));
    // Listed tiles move on to destruction, then postponed ones return to the done list. In the
    // other order b would be moved on in this same call.
    d.MoveDoneTiles();
    EXPECT_EQ(d.GetDestTiles(), std::vector<ObjectRef>{a});
    EXPECT_EQ(d.GetDoneTiles(), std::vector<ObjectRef>{b});
    EXPECT_TRUE(d.GetPostponedTiles().empty());
    // A postponed tile has already left its area's list; clearing destroys it.
    d.PostponeTile(b);
    d.Clear();
    EXPECT_FALSE(scene().IsAlive(a));
    EXPECT_FALSE(scene().IsAlive(b));
    EXPECT_TRUE(d.GetDoneTiles().empty() && d.GetDestTiles().empty() && d.GetPostponedTiles().empty());
}

TEST_F(LifecycleTest, CompletedTilesAreCountedAndTheBonusAnswerIsPassedBack) {
    auto* area = MakeArea(PuzzleScheme(4, 4, {-2.0f, -2.0f}));
    area->SetAreaIndex(2);
    bonusAnswer = true;
    EXPECT_TRUE(area->CompletedTile(1, {1, 2, 0}, true));
    area->IncUnits(3);
    // One unit from the completed tile plus the three added directly; IncUnits leaves the
    // completed-tile count at 1.
    EXPECT_EQ(area->GetUnits(), 4);
    EXPECT_EQ(area->GetCompletedTiles(), 1);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].value, 1);
    EXPECT_EQ(completions[0].coords, Vec3(1, 2, 0));
    EXPECT_TRUE(completions[0].isHole);
}

class HintsTest : public LifecycleTest {
  protected:
    // Runs before any test body, so the level is in place by the time MakeArea builds an area and
    // its hinter.
    HintsTest() { UseLevel(true, true); }
    HinterBeh* Hinter(BoardAreaBeh* a) { return scene().Get<HinterBeh>(a->GetHinter()); }
    // Asks the tiles rather than the hinter, so the checks also catch a tile left marked after the
    // hinter has let it go.
    std::vector<ObjectRef> Hinted(BoardAreaBeh* a) {
        std::vector<ObjectRef> out;
        for (ObjectRef t : a->GetTiles())
            if (Tile(t)->GetHinter()) out.push_back(t);
        return out;
    }
};

TEST_F(HintsTest, AfterFiveIdleSecondsAMatchingPairAboveRowFourIsMarked) {
    auto* area = MakeArea(PuzzleScheme(5, 8, {-2.0f, -4.0f}));
    ASSERT_NE(Hinter(area), nullptr);
    OpenAreas();
    HinterBeh* h = Hinter(area);
    EXPECT_EQ(h->GetState(), HintState::NoShow);
    host.RunFrames(60 * 4);
    EXPECT_TRUE(Hinted(area).empty());
    // 240 + 70 frames are about 5.2 s, just past the five-second countdown.
    host.RunFrames(70);
    ASSERT_EQ(h->GetState(), HintState::Show);
    std::vector<ObjectRef> pair = Hinted(area);
    ASSERT_EQ(pair.size(), 2u);
    // A matching pair is one hole and one piece with equal shapes, hence the inequality here and
    // the equality below.
    EXPECT_NE(Tile(pair[0])->IsHole(), Tile(pair[1])->IsHole());
    EXPECT_EQ(Shapes(pair[0]), Shapes(pair[1]));
    for (ObjectRef t : pair) EXPECT_GE(Tile(t)->GetBoardCoords().y, 4);
    EXPECT_EQ(h->GetHints().size(), 2u);
    // Markers sit on their tiles and turn clockwise.
    GameObject* marker = scene().Get(h->GetHints()[0]);
    EXPECT_TRUE(marker->Parent() == pair[0] || marker->Parent() == pair[1]);
    float before = marker->Rotation();
    host.RunFrame();
    // 90 degrees a second, so 1.5 degrees in one frame.
    EXPECT_NEAR(marker->Rotation() - before, -90.0f / 60.0f, 1e-3f);
    EXPECT_EQ(h->GetHintsToShow(), 3);

    // Playing the hinted pair takes the markers away and restarts the countdown.
    Tile(pair[0])->Click();
    Tile(pair[1])->Click();
    host.RunFrame();
    EXPECT_EQ(h->GetState(), HintState::NoShow);
    EXPECT_TRUE(h->GetHints().empty());
    EXPECT_NEAR(h->GetTimeToShowHint(), 5.0f, 0.05f);
}

TEST_F(HintsTest, HintsNeverMarkLowRowsOrTwoOfAKindAndStopAfterFour) {
    auto* area = MakeArea(PuzzleScheme(5, 8, {-2.0f, -4.0f}));
    OpenAreas();
    HinterBeh* h = Hinter(area);
    int shows = 0;
    // Two rounds more than the four shows allowed: the fifth finds the hinter no longer active and
    // breaks, and a hinter that kept going would be counted.
    for (int round = 0; round < 6; ++round) {
        // 400 frames are about 6.7 s, enough to outlast one full countdown.
        host.RunUntil([&] { return h->GetState() != HintState::NoShow; }, 400);
        if (h->GetState() != HintState::Show) break;
        ++shows;
        std::vector<ObjectRef> pair = Hinted(area);
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_NE(Tile(pair[0])->IsHole(), Tile(pair[1])->IsHole());
        for (ObjectRef t : pair) EXPECT_GE(Tile(t)->GetBoardCoords().y, 4);
        // Dropping a hinted tile from the board ends the show.
        for (ObjectRef t : pair) Tile(t)->HideHint();
    }
    EXPECT_EQ(shows, 4);
    EXPECT_EQ(h->GetState(), HintState::NotActive);
    host.RunFrames(400);
    EXPECT_TRUE(Hinted(area).empty());
}

TEST_F(HintsTest, NoNewHintOncePastFourUnitsAndTheHinterGoesWithTheFinish) {
    auto* area = MakeArea(PuzzleScheme(5, 8, {-2.0f, -4.0f}));
    OpenAreas();
    area->IncUnits(5);
    // Seven seconds, well past the countdown that would otherwise have brought a hint.
    host.RunFrames(60 * 7);
    EXPECT_TRUE(Hinted(area).empty());
    area->FinishArea();
    EXPECT_EQ(Hinter(area)->GetState(), HintState::NotActive);
}

TEST_F(HintsTest, HinterMessages) {
    auto* area = MakeArea(PuzzleScheme(2, 2, {-2.0f, -2.0f}));
    HinterBeh* h = Hinter(area);
    h->Create();
    h->AddTile({});
    EXPECT_EQ(log.InfoCount("Null tile for a hint."), 1);
    // A refused show uses up none of the four: the loop below still gets all its shows, and the
    // "no hints left" message appears only once, after it.
    h->StartShow();
    EXPECT_EQ(log.InfoCount("Can't start hint show with tiles less than 2."), 1);
    Tile(area->GetTiles()[0])->ShowHint({});
    EXPECT_EQ(log.InfoCount("Null hinter has sent to tile."), 1);
    // The pair is added anew for each show; the fourth StopShow switches the hinter off.
    for (int i = 0; i < 4; ++i) {
        h->AddTile(area->GetTiles()[0]);
        h->AddTile(area->GetTiles()[1]);
        h->StartShow();
        h->StopShow();
    }
    EXPECT_EQ(h->GetState(), HintState::NotActive);
    h->AddTile(area->GetTiles()[0]);
    h->AddTile(area->GetTiles()[1]);
    h->StartShow();
    EXPECT_EQ(log.InfoCount("No hints left to show."), 1);
    EXPECT_TRUE(h->GetHints().empty());
    h->hintBase = nullptr;
    h->AddTile(area->GetTiles()[0]);
    EXPECT_EQ(log.InfoCount("Null hint base."), 1);
}

TEST_F(HintsTest, ClearRemovesEverythingTheAreasMade) {
    // Taken before any area exists, so the final count also covers the area objects themselves.
    const size_t baseline = scene().LiveObjectCount();
    auto* puzzle = MakeArea(PuzzleScheme(4, 4, {-2.0f, 0.0f}));
    auto* fixed = MakeArea(StaticScheme(3, 2, CardinalDirMask(true, false, true, false), {-2.0f, 3.0f}));
    auto* spring = MakeArea(
        SpringScheme(4, 3, CardinalDir::South, 0.3f, 2, BoardAreaFill::Puzzle, false, {-2.0f, -4.5f}));
    OpenAreas();
    host.RunFrames(400);  // hints, sinking, refills
    // A few removals in flight, one of them mid-slide.
    Tile(fixed->GetTiles()[0])->RemoveTile();
    Tile(puzzle->GetTiles()[0])->RemoveTile();
    Tile(spring->GetTiles()[2])->RemoveTile();
    host.RunFrames(3);
    // Removed three frames after its neighbour, while the slide that fills the first gap is still
    // under way.
    Tile(fixed->GetTiles()[1])->RemoveTile();
    host.RunFrame();
    for (BoardAreaBeh* a : {puzzle, fixed, spring}) {
        ObjectRef obj = a->ref();
        a->Clear();
        // A second Clear must be harmless, with nothing destroyed twice.
        a->Clear();
        scene().Destroy(obj);
    }
    // The driver's list must be emptied before the next frame, or it would still hold the
    // destroyed areas.
    driver->areas.clear();
    host.RunFrame();
    // Only the class-wide selection glow stays.
    EXPECT_EQ(scene().LiveObjectCount(), baseline + 1);
    EXPECT_TRUE(TileBeh::GetSelectedGlow());
}

}  // namespace
}  // namespace inlay
