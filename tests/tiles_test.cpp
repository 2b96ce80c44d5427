// Tiles: selection and the matching rule, flying gems, the removal
// animation, showing and hiding, the class-wide selection and the debug overlay.
#include <gtest/gtest.h>

#include <string>

#include "BoardTestKit.h"
#include "platform/Audio.h"
#include "tiles/DebugCoordsBeh.h"
#include "tiles/DestroyManager.h"
#include "ui/SoundMngrBeh.h"

namespace inlay {
namespace {

using testing::BoardTest;

// Fixture for tests on real boards with one or more areas. The selection and its glow belong to
// TileBeh as a class and not to a tile, and the trace writer is global too, so both outlast a
// single tile or area and need care between rounds.
class TilesTest : public BoardTest {
  protected:
    // One opened Puzzle area; the touch dispatch is left to the tests.
    BoardAreaBeh* OpenPuzzle(int cols = 4, int rows = 4, Vec2 start = {-2.0f, -2.0f}) {
        // The default of 4 by 4 gives 16 tiles, which the counts in the tests build on. OpenAreas
        // has to follow, since tiles ignore clicks until their area plays.
        auto* a = MakeArea(PuzzleScheme(cols, rows, start));
        OpenAreas();
        return a;
    }

    // A tile of the area of the given kind, whose shape is (or is not) `shape`.
    ObjectRef Find(BoardAreaBeh* area, bool hole, int shape, bool sameShape, ObjectRef except = {}) {
        // Looks at active tiles and compares just their first shape. Passing -1 with sameShape
        // false asks for any tile of the kind, as long as no shape has the number -1. Without a
        // match it returns an empty ref, which tests as false.
        for (ObjectRef t : area->GetTiles()) {
            TileBeh* tile = Tile(t);
            if (t == except || tile->IsHole() != hole || tile->GetState() != TileState::Active) continue;
            if ((Shapes(t)[0] == shape) == sameShape) return t;
        }
        return {};
    }

    ObjectRef Selected() { return TileBeh::GetSelected(); }
    // Null when there is no glow object, so a test that is not sure of it must check before using
    // the pointer.
    GameObject* Glow() { return scene().Get(TileBeh::GetSelectedGlow()); }

    // A published sound manager whose effects source records what it plays.
    AudioSource* PublishSound() {
        ObjectRef ref = scene().CreateObject("Sound");
        auto* sound = scene().Get(ref)->AddComponent<SoundMngrBeh>();
        sound->srcEffects = engine().audio.CreateSource("effects");
        auto clip = [](const char* name) {
            auto c = std::make_shared<AudioClip>();
            c->name = name;
            c->samples.assign(4410, 0.1f);
            return c;
        };
        sound->sndTileMismatch = clip("mismatch");
        // The shift clips share one name that differs from "mismatch", so the name of the last
        // sound played tells the two kinds apart.
        sound->sndTileShift1 = sound->sndTileShift2 = clip("shift");
        GameConfig::soundMng = ref;
        return sound->srcEffects;
    }

    // The trace lines of one event while the test runs.
    std::vector<std::string>& Events(const std::string& name) {
        // The space after the name keeps an event whose name merely begins the same way from
        // matching. The writer replaces the one before it, so a test can follow one event at a
        // time; the returned reference keeps growing as the test runs.
        Trace::SetWriter([this, name](const std::string& line) {
            if (line.find("event=" + name + " ") != std::string::npos) traced.push_back(line);
        });
        Trace::Enable(true);
        return traced;
    }
    // The writer holds a pointer to this fixture and would outlive it, so it is removed here.
    // Being in the destructor, this also happens when an ASSERT ends a test early.
    ~TilesTest() override {
        Trace::Enable(false);
        Trace::SetWriter(nullptr);
    }
    std::vector<std::string> traced;
};

TEST_F(TilesTest, FigureAndPlaceOfOneShapeMatchInEitherOrder) {
    // Both orders run the same checks. Whichever tile is tapped first, the gem goes from the
    // figure to the place, and the figure is the one completed at once.
    for (bool placeFirst : {false, true}) {
        completions.clear();
        auto* area = OpenPuzzle();
        ObjectRef figure, place;
        ASSERT_TRUE(FindPair({area}, figure, place));
        TileBeh* f = Tile(figure);
        TileBeh* p = Tile(place);
        const int shape = Shapes(figure)[0];
        // Read before the clicks, because the figure hands its gem over during the match and has
        // no parts afterwards.
        const Vec3 gemStart = scene().Get(f->GetParts()[0])->Position();

        (placeFirst ? p : f)->Click();
        EXPECT_EQ(Selected(), placeFirst ? place : figure);
        (placeFirst ? f : p)->Click();

        EXPECT_FALSE(Selected());
        EXPECT_FALSE(Glow()->ActiveSelf());
        EXPECT_EQ(f->GetState(), TileState::Removing);
        EXPECT_TRUE(f->GetParts().empty());
        // The figure counts as soon as the pair is matched; the place follows when its gem lands.
        // That is why one completion is expected here and a second further down.
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_FALSE(completions[0].isHole);
        EXPECT_EQ(completions[0].value, 1);
        EXPECT_EQ(completions[0].coords, f->gameObject()->Position());

        // The gem starts where it was on the figure and flies unclipped above the tiles.
        EXPECT_EQ(p->GetState(), TileState::PartsFlyBeforeRemove);
        // Index 0 is the place's own part and index 1 the gem that has just joined it, marked as
        // being of the opposite kind.
        ASSERT_EQ(p->GetParts().size(), 2u);
        auto* gem = scene().Get<PartBeh>(p->GetParts()[1]);
        EXPECT_EQ(gem->type, shape);
        EXPECT_TRUE(gem->countAsOpposite);
        EXPECT_TRUE(gem->moveToPos);
        EXPECT_EQ(gem->gameObject()->Position(), gemStart);
        EXPECT_EQ(gem->gameObject()->renderer->layer, SortingLayer::TileBorder);
        EXPECT_EQ(gem->gameObject()->renderer->order, PartBeh::flyPartOrder);
        EXPECT_EQ(gem->gameObject()->renderer->maskInteraction, MaskInteraction::None);
        EXPECT_TRUE(gem->gameObject()->trail->emitting);
        float distance = Vec3::Distance(gemStart, p->gameObject()->Position());
        // The speed is at least 16 and rises for distances above 3.2, so that a flight takes no
        // more than 0.2 s. Over 2 units the gem flies at 16 and needs 0.125 s; over 4 units it
        // flies at 20 and needs 0.2 s.
        EXPECT_FLOAT_EQ(gem->moveSpeed, std::max(16.0f, distance / 0.2f));

        // The place removes itself in the frame its gem lands, gem and all.
        const ObjectRef gemRef = gem->ref();
        // Looks the gem up by its ref on each call. The gem is destroyed in the frame it lands, so
        // the pointer held above may not be used once frames are running.
        auto flying = [&] {
            auto* g = scene().Get<PartBeh>(gemRef);
            return g && g->moveToPos;
        };
        int frames = 0;
        // The cap ends the loop if the gem should fail to land; the frame count checked after it
        // then reports the failure.
        while (flying() && frames < 60) {
            host.RunFrame();
            ++frames;
            // Asked again after the frame, because landing and removal happen in the same one. The
            // flying state is expected just as long as the gem is still on its way.
            if (flying()) {
                EXPECT_EQ(p->GetState(), TileState::PartsFlyBeforeRemove);
            }
        }
        // 0.2 s is 12 frames of 1/60 s, with one more for rounding.
        EXPECT_LE(frames, 13);  // at most 0.2 s
        EXPECT_FALSE(scene().IsAlive(gemRef));
        EXPECT_EQ(p->GetState(), TileState::Removing);
        ASSERT_EQ(completions.size(), 2u);
        EXPECT_TRUE(completions[1].isHole);
        EXPECT_EQ(completions[1].coords, p->gameObject()->Position());
        // The place reports its own part and the gem that filled it in separate lists. Both hold
        // the same shape, as the pair matched.
        EXPECT_EQ(p->GetLostParts(), std::vector<int>{shape});
        EXPECT_EQ(p->GetLostOpParts(), std::vector<int>{shape});
        EXPECT_EQ(area->GetCompletedTiles(), 2);
        EXPECT_EQ(area->GetUnits(), 2);

        host.RunFrame();
        // 16 tiles less the pair. The count drops after one frame, long before the two seconds of
        // the removal animation are over.
        EXPECT_EQ(area->GetTilesCount(), 14);
        ExpectStatsMatchBoard({area});
        area->Clear();
        scene().Destroy(area->ref());
        // The driver's list would otherwise still hold the area just destroyed when the second
        // round opens its own. The rules are reset for the same reason: the counts have to start
        // from nothing.
        driver->areas.clear();
        GameConfig::level->GetRules()->Reset();
    }
}

TEST_F(TilesTest, ALandedGemIsClippedToItsTileAgain) {
    auto* area = OpenPuzzle();
    auto* part = scene().Get<PartBeh>(Tile(area->GetTiles()[0])->GetParts()[0]);
    part->MoveToPosition(20.0f);
    // The z of 5 is given to show that it is dropped: the gem takes x and y from the call and ends
    // at z 0.
    part->StopMoving({1.0f, 2.0f, 5.0f});
    GameObject* go = part->gameObject();
    EXPECT_EQ(go->Position(), Vec3(1.0f, 2.0f, 0.0f));
    EXPECT_FALSE(part->moveToPos);
    EXPECT_FALSE(go->trail->emitting);
    EXPECT_EQ(go->renderer->layer, SortingLayer::TilePart);
    EXPECT_EQ(go->renderer->order, PartBeh::defaultPartOrder);
    EXPECT_EQ(go->renderer->maskInteraction, MaskInteraction::VisibleInsideMask);
    // The flare travels with its gem.
    GameObject* flare = scene().Get(part->GetFlare());
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(flare->renderer->layer, SortingLayer::TilePart);
    // Trails start as wide as the gem picture, 128 px -> 0.8 units, and taper to a point.
    EXPECT_FLOAT_EQ(go->trail->startWidth, 0.8f);
    EXPECT_FLOAT_EQ(go->trail->endWidth, 0.0f);
}

// Only a figure and a place that do not fit are a wrong pair: both shake and
// its sound plays. Another tile of the same kind is a change of mind.
TEST_F(TilesTest, TapsThatDoNotMatchMoveTheSelection) {
    AudioSource* effects = PublishSound();
    const std::vector<std::string>& mismatches = Events("tile_mismatch");
    auto* area = OpenPuzzle();
    // Shape -1 matches nothing, so this takes the first active figure. The cases below are then
    // built around its shape.
    ObjectRef figureA = Find(area, false, -1, false);
    const int a = Shapes(figureA)[0];
    struct Case {
        const char* name;
        ObjectRef first, second;
        bool wrongPair;
    };
    // The last case uses two different figures of one shape, with figureA left out of the second
    // search. Sharing a shape does not make a pair when both are of the same kind.
    const std::vector<Case> cases = {
        {"figure A, place B", figureA, Find(area, true, a, false), true},
        {"place B, figure A", Find(area, true, a, false), figureA, true},
        {"figure A, figure B", figureA, Find(area, false, a, false), false},
        {"place A, place B", Find(area, true, a, true), Find(area, true, a, false), false},
        {"figure A, figure A", figureA, Find(area, false, a, true, figureA), false},
    };
    for (const Case& k : cases) {
        if (!k.first || !k.second) continue;  // this board has no such tiles
        const size_t eventsBefore = mismatches.size();
        const int soundsBefore = effects->oneShotCount;
        Tile(k.first)->Click();
        Tile(k.second)->Click();
        EXPECT_EQ(Selected(), k.second) << k.name;
        // The counters run on through the cases, so each case is measured against the values taken
        // just before its clicks.
        EXPECT_EQ(mismatches.size(), eventsBefore + (k.wrongPair ? 1 : 0)) << k.name;
        EXPECT_EQ(effects->oneShotCount, soundsBefore + (k.wrongPair ? 1 : 0)) << k.name;
        for (ObjectRef t : {k.first, k.second})
            EXPECT_EQ(Tile(t)->GetShakeTime() > 0.0f, k.wrongPair) << k.name;
        // A tile must be at rest before its place is compared with the glow's, and the cases share
        // tiles, so a shake may not run on into the next one.
        host.RunFrames(30);  // the shake is over
        EXPECT_EQ(Tile(k.first)->GetState(), TileState::Active) << k.name;
        EXPECT_EQ(Tile(k.second)->GetState(), TileState::Active) << k.name;
        ASSERT_NE(Glow(), nullptr);
        EXPECT_TRUE(Glow()->ActiveSelf());
        EXPECT_EQ(Glow()->Position(), Tile(k.second)->gameObject()->Position()) << k.name;
        EXPECT_EQ(Glow()->renderer->color, palette->GetGlow());
        // Tapping the selected tile again clears the selection.
        Tile(k.second)->Click();
        // Leaves nothing selected for the next case. A selection left over would turn its first
        // click into the second half of a pair.
        EXPECT_FALSE(Selected()) << k.name;
        EXPECT_FALSE(Glow()->ActiveSelf());
    }
    EXPECT_TRUE(completions.empty());
    // Cases can be skipped when the board lacks a tile, so this makes sure that at least one wrong
    // pair was really played.
    ASSERT_FALSE(mismatches.empty());
    EXPECT_EQ(effects->lastOneShot->name, "mismatch");
}

// The trace names both tiles' areas and shapes and which was tapped second;
// the two tiles shake sideways and come to rest where they were, the glow
// with the selected one. With less motion asked for, they dim instead.
TEST_F(TilesTest, AWrongPairIsTracedAndBothTilesShakeOrDim) {
    const std::vector<std::string>& mismatches = Events("tile_mismatch");
    auto* area = OpenPuzzle();
    const ObjectRef figure = Find(area, false, -1, false);
    const int shape = Shapes(figure)[0];
    const ObjectRef place = Find(area, true, shape, false);
    ASSERT_TRUE(place);
    for (bool lessMotion : {false, true}) {
        SCOPED_TRACE(lessMotion ? "less motion" : "shake");
        GameConfig::reduceMotion = lessMotion;
        // The place stays selected after a wrong pair. Without this, the second round's click on
        // the figure would itself make a wrong pair, and the click on the place another.
        TileBeh::ResetSelected();
        const Vec3 figureAt = Tile(figure)->gameObject()->Position();
        const Vec3 placeAt = Tile(place)->gameObject()->Position();
        Tile(figure)->Click();
        Tile(place)->Click();
        ASSERT_FALSE(mismatches.empty());
        // Searches for the whole run of fields, so their order and spacing are checked too. The
        // figure comes first whichever was tapped first, and the last field names the second tap.
        EXPECT_NE(mismatches.back().find(
                      "event=tile_mismatch figure_area=0 figure_shape=" + std::to_string(shape) +
                      " place_area=0 place_shape=" + std::to_string(Shapes(place)[0]) + " tapped=place"),
                  std::string::npos)
            << mismatches.back();

        // Extremes over the whole shake, starting from the values of a tile at rest: no shift and
        // full white. A single frame could fall where the sideways movement passes through zero.
        float widest = 0.0f, darkest = 1.0f;
        for (float t = 0.0f; t < TileBeh::shakeTime; t += 1.0f / 60.0f) {
            host.RunFrame();
            for (auto [tile, rest] : {std::pair{figure, figureAt}, std::pair{place, placeAt}}) {
                const Vec3 at = Tile(tile)->gameObject()->Position();
                widest = std::max(widest, std::fabs(at.x - rest.x));
                EXPECT_EQ(at.y, rest.y);
                darkest = std::min(darkest, Tile(tile)->gameObject()->renderer->color.r);
            }
            // Checked in the middle of the shake: the glow must follow the selected tile and not
            // stay at the place where it was tapped.
            EXPECT_EQ(Glow()->Position(), Tile(place)->gameObject()->Position());
        }
        if (lessMotion) {
            EXPECT_EQ(widest, 0.0f);
            EXPECT_LT(darkest, 0.8f);
        } else {
            // The lower bound asks for a movement that can be seen, the upper one for a tile that
            // stays within its amplitude. The colour must not change in this mode, just as the
            // position must not in the other.
            EXPECT_GT(widest, 0.03f);
            EXPECT_LE(widest, TileBeh::shakeAmplitude);
            EXPECT_EQ(darkest, 1.0f);
        }
        // The loop ends close to the end of the shake; two further frames let it finish, so that
        // the exact comparisons with the resting position and colour hold.
        host.RunFrames(2);
        EXPECT_EQ(Tile(figure)->gameObject()->Position(), figureAt);
        EXPECT_EQ(Tile(place)->gameObject()->Position(), placeAt);
        EXPECT_EQ(Tile(place)->gameObject()->renderer->color, Color::White());
        EXPECT_EQ(Selected(), place);
    }
    EXPECT_TRUE(completions.empty());
}

TEST_F(TilesTest, TapsAreIgnoredUnlessTheTileIsActiveAndItsAreaPlays) {
    // The area is made but not opened, so the clicks that follow meet it in its earlier states,
    // one after another.
    auto* area = MakeArea(PuzzleScheme(4, 4));
    ObjectRef figure, place;
    ASSERT_TRUE(FindPair({area}, figure, place));
    Tile(figure)->Click();  // area only created
    EXPECT_FALSE(Selected());
    area->StartArea();
    host.RunFrame();
    Tile(figure)->Click();  // area starting
    EXPECT_FALSE(Selected());
    OpenAreas();

    // A place whose gem is flying in, and the figure being removed.
    Tile(figure)->Click();
    Tile(place)->Click();
    ASSERT_EQ(Tile(place)->GetState(), TileState::PartsFlyBeforeRemove);
    // No frame has run since the match, so the place is still waiting for its gem and the figure
    // is being removed. Clicks on either must leave the selection empty.
    Tile(place)->Click();
    Tile(figure)->Click();
    EXPECT_FALSE(Selected());

    // A hidden tile.
    ObjectRef other = Find(area, false, -1, false, figure);
    Tile(other)->Deactivate();
    Tile(other)->Click();
    EXPECT_FALSE(Selected());

    // A finishing area.
    Tile(other)->Activate();
    area->FinishArea();
    Tile(other)->Click();
    EXPECT_FALSE(Selected());
    // Just the figure of the one matched pair. The place is not counted, as its gem has had no
    // frame in which to land.
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(TilesTest, FigureOnOneAreaMatchesAPlaceOnAnother) {
    auto* left = MakeArea(PuzzleScheme(2, 4, {-2.5f, -2.0f}));
    auto* right = MakeArea(PuzzleScheme(2, 4, {0.5f, -2.0f}));
    OpenAreas();
    ObjectRef figure, place;
    bool found = false;
    // Boards may differ, so this looks for a figure on the left whose shape has a place on the
    // right. The assignment inside the condition keeps the place that ended the search.
    for (ObjectRef f : left->GetTiles()) {
        if (Tile(f)->IsHole()) continue;
        if ((place = Find(right, true, Shapes(f)[0], true))) {
            figure = f;
            found = true;
            break;
        }
    }
    ASSERT_TRUE(found);
    Tile(figure)->Click();
    Tile(place)->Click();
    EXPECT_EQ(Tile(figure)->GetState(), TileState::Removing);
    EXPECT_EQ(Tile(place)->GetState(), TileState::PartsFlyBeforeRemove);
    // Longer than the 13 frames a flight may take, so the place has been completed as well. Each
    // area then has 8 - 1 = 7 tiles and one completion: the two halves of the pair count for the
    // areas they lie on.
    host.RunFrames(20);
    EXPECT_EQ(left->GetTilesCount(), 7);
    EXPECT_EQ(right->GetTilesCount(), 7);
    EXPECT_EQ(left->GetCompletedTiles(), 1);
    EXPECT_EQ(right->GetCompletedTiles(), 1);
    ExpectStatsMatchBoard({left, right});
}

TEST_F(TilesTest, RealTapsSelectAndMatchThroughTheTouchDispatch) {
    // Keeps the full trace and not one event, so it sets its own writer in place of the fixture's.
    // That writer refers to this local list, hence its removal before the list is read.
    std::vector<std::string> trace;
    Trace::SetWriter([&](const std::string& line) { trace.push_back(line); });
    Trace::Enable(true);
    auto* area = OpenPuzzle();
    ObjectRef figure, place;
    ASSERT_TRUE(FindPair({area}, figure, place));
    Tap(Tile(figure)->gameObject()->Position());
    host.RunFrame();
    EXPECT_EQ(Selected(), figure);
    host.RunFrame();
    // Off the centre on purpose: a tap anywhere on the tile has to reach it.
    Tap(Tile(place)->gameObject()->Position() + Vec3(0.3f, -0.3f, 0.0f));
    host.RunFrame();
    EXPECT_EQ(Tile(figure)->GetState(), TileState::Removing);
    // The removed figure no longer takes taps.
    EXPECT_FALSE(Tile(figure)->gameObject()->collider->enabled);
    host.RunFrames(15);
    Trace::Enable(false);
    Trace::SetWriter(nullptr);
    int completed = 0;
    for (const std::string& line : trace) {
        if (line.find("event=tile_completed") == std::string::npos) continue;
        EXPECT_NE(line.find("area=0"), std::string::npos) << line;
        EXPECT_NE(line.find("bonus=0"), std::string::npos) << line;
        // The figure is completed when the pair is matched and the place when the gem lands, so
        // the first line has hole=0 and the second hole=1.
        EXPECT_NE(line.find(completed == 0 ? "hole=0" : "hole=1"), std::string::npos) << line;
        ++completed;
    }
    EXPECT_EQ(completed, 2);
}

TEST_F(TilesTest, RemovedTileSpinsShrinksAndFadesForTwoSecondsThenIsDestroyed) {
    auto* area = OpenPuzzle();
    ObjectRef figure, place;
    ASSERT_TRUE(FindPair({area}, figure, place));
    TileBeh* f = Tile(figure);
    GameObject* go = f->gameObject();
    f->RemoveTile();
    EXPECT_EQ(go->renderer->layer, SortingLayer::Default);
    EXPECT_TRUE(f->GetParts().empty());
    // The figure was removed without a match, and its lost parts can be compared with the shapes
    // of the place because FindPair returned two tiles of the same shape.
    EXPECT_EQ(f->GetLostParts(), Shapes(place));
    // Translating a tile in its removal changes nothing.
    Vec3 at = f->GetPosition();
    f->Translate({1, 1, 0});
    EXPECT_EQ(f->GetPosition(), at);

    const float dt = host.FrameTime();
    float rotation = go->Rotation();
    float scale = go->LocalScale().x;
    float spin = 0.0f;
    int frames = 0;
    while (f->GetState() == TileState::Removing) {
        // Read before the frame, because the colour shown in a frame comes from the time left
        // before it. The first frame therefore still shows 2.0 / 2 = 1.
        float removeTime = f->GetRemoveTime();
        host.RunFrame();
        ++frames;
        if (!scene().IsAlive(figure)) break;
        float turned = go->Rotation() - rotation;
        if (frames == 1) spin = turned;
        EXPECT_NEAR(turned, spin, 1e-3f);
        // The scale is multiplied each frame and not lowered by a fixed step. At 1/60 s the factor
        // is about 0.987, which leaves roughly a fifth of the size after two seconds.
        EXPECT_NEAR(go->LocalScale().x, scale * (1.0f - 0.8f * dt), 1e-5f);
        float d = removeTime / 2.0f;
        EXPECT_EQ(go->renderer->color, Color(d, d, d, d));
        rotation = go->Rotation();
        scale = go->LocalScale().x;
    }
    // A removal may also come without a spin, so zero is accepted; otherwise the tile turns at 80
    // degrees a second.
    EXPECT_NEAR(std::fabs(spin), frames > 0 && spin != 0.0f ? 80.0f * dt : 0.0f, 1e-3f);
    EXPECT_NEAR(frames * dt, 2.0f, 1.5f * dt);
    // Done: the area destroys it in its next update.
    EXPECT_EQ(f->GetState(), TileState::Done);
    // Done does not mean destroyed: the tile stays alive until its area's next update, so the
    // state can still be read here.
    EXPECT_TRUE(scene().IsAlive(figure));
    host.RunFrame();
    EXPECT_FALSE(scene().IsAlive(figure));
    EXPECT_TRUE(area->GetDestroyer().GetDestTiles().empty());
}

TEST_F(TilesTest, EveryRemovalSpinsOneWayTheOtherOrNotAtAll) {
    auto* area = OpenPuzzle(4, 6, {-2.0f, -3.0f});
    std::set<int> senses;
    // Walks a copy of the list, so that a removal may change the area's own list without upsetting
    // the loop.
    for (ObjectRef ref : std::vector<ObjectRef>(area->GetTiles())) {
        GameObject* go = Tile(ref)->gameObject();
        float before = go->Rotation();
        Tile(ref)->RemoveTile({.countAsProgress = false, .withSound = false});
        // Updates the tile directly by 0.1 s, so a turn is 80 * 0.1 = 8 degrees one way or the
        // other, or nothing.
        Tile(ref)->Update(0.1f);
        float turned = go->Rotation() - before;
        EXPECT_TRUE(std::fabs(std::fabs(turned) - 8.0f) < 1e-4f || turned == 0.0f) << turned;
        senses.insert(turned > 0 ? 1 : turned < 0 ? -1 : 0);
    }
    // All three senses have to turn up among the 24 tiles of this board, which is why it is larger
    // than the default.
    EXPECT_EQ(senses, (std::set<int>{-1, 0, 1}));
}

TEST_F(TilesTest, KeptPartsDarkenWithTheirTile) {
    auto* area = OpenPuzzle();
    ObjectRef t = area->GetTiles()[0];
    ObjectRef partRef = Tile(t)->GetParts()[0];
    auto* part = scene().Get<PartBeh>(partRef);
    const Color c = part->GetColorPart();
    Tile(t)->RemoveTile({.countAsProgress = false, .keepParts = true, .withSound = false});
    ASSERT_EQ(Tile(t)->GetParts().size(), 1u);
    // Each frame shows the time left before it: full colour, then darker.
    host.RunFrame();
    EXPECT_EQ(part->gameObject()->renderer->color, c);
    host.RunFrame();
    // The time left after one frame as a share of the two seconds; at 1/60 s that is about 0.992.
    // The part's colour channels are multiplied by it, so a coloured gem darkens in its own hue.
    float d = (2.0f - host.FrameTime()) / 2.0f;
    Color shown = part->gameObject()->renderer->color;
    EXPECT_NEAR(shown.r, c.r * d, 1e-4f);
    EXPECT_NEAR(shown.g, c.g * d, 1e-4f);
    EXPECT_NEAR(shown.a, d, 1e-4f);
    GameObject* flare = scene().Get(part->GetFlare());
    ASSERT_NE(flare, nullptr);
    EXPECT_NEAR(flare->renderer->color.a, d, 1e-4f);
    EXPECT_TRUE(completions.empty());  // not counted as progress
}

TEST_F(TilesTest, HiddenTilesAreNeitherShownNorSelectedAndComeBackWhenActivated) {
    auto* area = OpenPuzzle();
    ObjectRef ref = area->GetTiles()[3];
    TileBeh* t = Tile(ref);
    t->Click();
    ASSERT_EQ(Selected(), ref);
    t->Deactivate();
    EXPECT_EQ(t->GetState(), TileState::NotActive);
    EXPECT_FALSE(Selected());
    EXPECT_FALSE(Glow()->ActiveSelf());
    EXPECT_FALSE(t->gameObject()->ActiveInHierarchy());
    Vec3 p = t->gameObject()->Position();
    // A hidden tile must not be found by the point query either, or it would catch taps meant for
    // what is shown there.
    EXPECT_NE(scene().OverlapPoint(p.XY()), ref);
    // Moved while hidden: the new position has to be kept and used when the tile comes back, not
    // the one it had when it was hidden.
    t->SetPosition(p + Vec3(0.0f, 10.0f, 0.0f));
    t->Activate();
    EXPECT_EQ(t->GetState(), TileState::Active);
    EXPECT_TRUE(t->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(t->gameObject()->Position(), p + Vec3(0.0f, 10.0f, 0.0f));
}

TEST_F(TilesTest, SelectionNeverOutlivesItsTileOrItsScene) {
    auto* area = OpenPuzzle();
    ObjectRef glow = TileBeh::GetSelectedGlow();
    ASSERT_TRUE(glow);
    ObjectRef ref = area->GetTiles()[0];
    Tile(ref)->Click();
    scene().Destroy(ref);
    EXPECT_FALSE(Selected());
    // The glow is hidden, not destroyed, when the selected tile goes, since the next selection
    // uses the same object.
    EXPECT_FALSE(scene().Get(glow)->ActiveSelf());
    // One glow serves every tile and every area.
    MakeArea(PuzzleScheme(2, 2, {1.0f, 3.0f}));
    EXPECT_EQ(TileBeh::GetSelectedGlow(), glow);
    // Clearing the scene takes the glow with it. The class-wide refs must then read as empty, or
    // the next scene would begin with refs to objects that are gone.
    scene().DestroyAll();
    EXPECT_FALSE(TileBeh::GetSelectedGlow());
    EXPECT_FALSE(Selected());
}

TEST_F(TilesTest, DebugOverlayShowsTheCellBesideTheTile) {
    // Set before the area is made, together with the tile prefab below, because the overlays are
    // expected as soon as the tiles exist.
    GameConfig::inDebug = true;
    std::vector<SpritePtr> digits;
    // Ten separate sprites under one name, so the checks below compare the sprites themselves:
    // digits[3] is told from digits[2] by identity.
    for (int i = 0; i < 10; ++i) digits.push_back(Sprite128("digit"));
    auto debugBase = MakePrefab(
        "DebugCoords", [&](GameObject& go) { go.AddComponent<DebugCoordsBeh>()->digitSprites = digits; });
    GameConfig::gameTile = MakePrefab("DebugTile", [this, debugBase](GameObject& go) {
        go.renderer.emplace();
        go.collider.emplace();
        go.tag = "BaseTile";
        auto* t = go.AddComponent<TileBeh>();
        t->tilePart = partPrefab;
        t->DebugCoordsBase = debugBase;
    });
    auto* area = MakeArea(PuzzleScheme(4, 4));
    ObjectRef ref;
    for (ObjectRef t : area->GetTiles())
        if (Tile(t)->GetBoardCoords() == BoardCoords(3, 2)) ref = t;
    auto* overlay = scene().Get<DebugCoordsBeh>(Tile(ref)->GetDebugCoords());
    ASSERT_NE(overlay, nullptr);
    Vec3 p = Tile(ref)->gameObject()->Position();
    GameObject* column = scene().Get(overlay->GetColumnDigit());
    GameObject* row = scene().Get(overlay->GetRowDigit());
    EXPECT_EQ(column->renderer->sprite, digits[3]);
    EXPECT_EQ(row->renderer->sprite, digits[2]);
    // The two digits stand side by side around the tile's centre, the column 0.1 to the left and
    // the row 0.1 to the right, so cell (3, 2) reads as 3 and then 2.
    EXPECT_NEAR(column->Position().x, p.x - 0.1f, 1e-5f);
    EXPECT_NEAR(row->Position().x, p.x + 0.1f, 1e-5f);
    Tile(ref)->RemoveTile({.countAsProgress = false, .withSound = false});
    EXPECT_FALSE(scene().IsAlive(overlay->ref()));
}

}  // namespace
}  // namespace inlay
