// Board area creation and filling: placement, the three ways of filling,
// spring chains with hidden refill tiles, colours and the tile statistics.
#include <gtest/gtest.h>

#include <set>

#include "BoardTestKit.h"

namespace inlay {
namespace {

using testing::BoardTest;

// Rules whose puzzle generator hands out at most `cap` blueprints and
// remembers how many were asked for.
class CappedRules : public GameRulesGeometry {
  public:
    explicit CappedRules(int _cap) : GameRulesGeometry(true, 2), cap(_cap) {}
    void FillPuzzleList(std::vector<TileBlueprint>& list, int iAreasPool, int nTiles, int iTablePool,
                        const NewTileRules* ntr, int minS, int maxS, int units) override {
        // Notes the full request before it is cut to the cap, so a test can check how many tiles
        // the area wanted.
        asked = nTiles;
        GameRulesGeometry::FillPuzzleList(list, iAreasPool, std::min(nTiles, cap), iTablePool, ntr, minS,
                                          maxS, units);
        // The base generator may still return more than it was asked for, so the list is cut as
        // well.
        if (static_cast<int>(list.size()) > cap) list.resize(static_cast<size_t>(cap));
        // Surplus copies are added after the cut, so the list can exceed the cap on purpose. The
        // check for an empty list matters because front() has no element to return there.
        for (int i = 0; i < extra && !list.empty(); ++i) list.push_back(list.front());
    }
    int cap;
    int extra = 0;
    // Stays at -1 until a puzzle is requested, which tells "never asked" from "asked for none".
    int asked = -1;
};

class BoardAreaTest : public BoardTest {
  protected:
    // Puts a level with capped rules into the global configuration, so it has to be called before
    // MakeArea. The returned rules are the very object the level uses: a test can set extra on
    // them before building and read asked afterwards.
    std::shared_ptr<CappedRules> UseCappedRules(int cap) {
        auto capped = std::make_shared<CappedRules>(cap);
        for (int i = 0; i < kShapes; ++i)
            capped->AddArea(std::make_unique<RulesArea>(PartType::Normal, i, Vec2(0.0f, 0.0f)));
        // Places and figures share the same template.
        auto one = std::make_shared<TileTemplate>(1);
        capped->AddHoleTemplate(one);
        capped->AddPartTemplate(one);
        GameConfig::level =
            std::make_shared<GameLevel>(capped, -1, BackImageType::Teal, LevelMusic::Work, true);
        return capped;
    }

    // A set drops repeats, so when its size equals the tile count no two tiles share a cell.
    std::set<std::pair<int, int>> Cells(const BoardAreaBeh& area) {
        std::set<std::pair<int, int>> cells;
        for (ObjectRef t : area.GetTiles())
            cells.insert({Tile(t)->GetBoardCoords().x, Tile(t)->GetBoardCoords().y});
        return cells;
    }
};

TEST_F(BoardAreaTest, AreaIsPlacedAndScaledOverItsCellsAndEveryCellOfAStaticAreaGetsATile) {
    auto* area = MakeArea(StaticScheme(5, 3, CardinalDirMask(true, false, false, false), {-2.0f, 1.0f}));
    GameObject* go = area->gameObject();
    // The area lies at the centre of its cells: columns run from -2 to 2 and rows from 1 to 3,
    // giving (0, 2). The scale is the 5 by 3 cells plus 0.4 in each direction.
    EXPECT_EQ(go->Position(), Vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(go->LocalScale(), Vec3(5.4f, 3.4f, 1.0f));
    EXPECT_EQ(area->GetState(), BoardAreaState::Created);
    EXPECT_EQ(area->GetTilesCount(), 15);
    EXPECT_EQ(Cells(*area).size(), 15u);
    for (ObjectRef ref : area->GetTiles()) {
        TileBeh* t = Tile(ref);
        Vec3 expected = area->CalcTilePosition(t->GetBoardCoords());
        EXPECT_EQ(t->GetPosition(), expected);
        EXPECT_EQ(t->gameObject()->Position(), expected);
        EXPECT_EQ(t->GetState(), TileState::Active);
        EXPECT_EQ(t->gameObject()->LocalScale(), Vec3(0.78125f, 0.78125f, 0.78125f));
        EXPECT_EQ(t->gameObject()->renderer->sprite, GameConfig::materials[0]->GetEmptySprite(palette));
        ASSERT_EQ(t->GetParts().size(), 1u);
        auto* part = scene().Get<PartBeh>(t->GetParts()[0]);
        // The part hangs under its tile, so it moves along with it, and it is drawn only inside a
        // mask.
        EXPECT_EQ(part->gameObject()->Parent(), ref);
        EXPECT_EQ(part->gameObject()->renderer->layer, SortingLayer::TilePart);
        EXPECT_EQ(part->gameObject()->renderer->maskInteraction, MaskInteraction::VisibleInsideMask);
    }
    // The first cell plus the coordinates: -2 + 3 = 1 and 1 + 2 = 3.
    EXPECT_EQ(area->CalcTilePosition({3, 2}), Vec3(1.0f, 3.0f, 0.0f));
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    ExpectStatsMatchBoard({area});
}

TEST_F(BoardAreaTest, CountTilesInDirCountsCellsUpToTheEdge) {
    auto* area = MakeArea(StaticScheme(5, 8, CardinalDirMask(true, false, false, false)));
    struct Case {
        BoardCoords c;
        CardinalDir d;
        int n;
    };
    // The starting cell itself is not counted: from row 0 of 8, seven cells lie to the north. A
    // start outside the grid, such as column 5 of 5 or column -1, gives 0, as does no direction.
    for (const Case& k : std::vector<Case>{{{2, 0}, CardinalDir::North, 7},
                                           {{2, 0}, CardinalDir::East, 2},
                                           {{2, 5}, CardinalDir::South, 5},
                                           {{3, 5}, CardinalDir::West, 3},
                                           {{5, 0}, CardinalDir::North, 0},
                                           {{-1, 2}, CardinalDir::East, 0},
                                           {{2, 2}, CardinalDir::None, 0}})
        EXPECT_EQ(area->CountTilesInDir(k.c, k.d), k.n) << k.c.x << "," << k.c.y;
}

TEST_F(BoardAreaTest, PuzzleWithTooFewBlueprintsFillsRowByRowAndLeavesTheRestEmptySilently) {
    UseCappedRules(20);
    auto* area = MakeArea(PuzzleScheme(4, 7));
    EXPECT_EQ(area->GetTilesCount(), 20);
    EXPECT_EQ(area->GetFullPuzzleTiles(), 28);
    // Twenty tiles in rows of four fill exactly rows 0 to 4, so a tile any higher would mean that
    // a row was left incomplete.
    for (auto [x, y] : Cells(*area)) EXPECT_LE(y, 4) << x;
    // Nothing at all may be logged, not even a warning; for springs the same shortage is reported
    // as an error.
    EXPECT_TRUE(log.All().empty());
    // The 8 cells left empty already count as progress out of the full 28.
    EXPECT_FLOAT_EQ(area->GetProgress(), 8.0f / 28.0f);
}

TEST_F(BoardAreaTest, SpringChainsLieAgainstTheSideOppositeToTheMove) {
    struct Case {
        int cols, rows;
        CardinalDir move;
        int chains;
        CardinalDir chainDir;
        BoardCoords firstTarget, lastTarget;
    };
    // There is one chain for each line along the move: 5 columns for a vertical move on 5 by 8, 3
    // rows for a horizontal one on 4 by 3. Moving south, the chains point north and their target
    // is the top row, 7.
    const std::vector<Case> cases = {
        {5, 8, CardinalDir::South, 5, CardinalDir::North, {0, 7}, {4, 7}},
        {5, 8, CardinalDir::North, 5, CardinalDir::South, {0, 0}, {4, 0}},
        {4, 3, CardinalDir::East, 3, CardinalDir::West, {0, 0}, {0, 2}},
        {4, 3, CardinalDir::West, 3, CardinalDir::East, {3, 0}, {3, 2}},
    };
    for (const Case& k : cases) {
        auto* area = MakeArea(SpringScheme(k.cols, k.rows, k.move, 0.1f, 0, BoardAreaFill::Normal));
        const auto& chains = area->GetChains();
        // Must stop the test on a mismatch, since front() and back() below need at least one
        // chain.
        ASSERT_EQ(static_cast<int>(chains.size()), k.chains);
        EXPECT_EQ(chains.front()->GetTargetCoords(), k.firstTarget);
        EXPECT_EQ(chains.back()->GetTargetCoords(), k.lastTarget);
        for (const auto& c : chains) {
            EXPECT_EQ(c->GetDirection().GetDir(), k.chainDir);
            EXPECT_EQ(c->GetState(), TilesMoveChainState::Moving);
            EXPECT_TRUE(c->IsStable());
            // Packed from the target back, one cell each.
            int i = 0;
            for (ObjectRef t : c->GetTiles()) {
                // Each further tile sits one cell further from the target, against the chain's
                // direction. With a target of (0, 7) and a chain pointing north, the tiles lie at
                // (0, 7), (0, 6), (0, 5) and so on.
                BoardCoords back = Direction::UnitVector(Direction::Opposite(k.chainDir));
                BoardCoords want = c->GetTargetCoords() + BoardCoords(back.x * i, back.y * i);
                EXPECT_EQ(Tile(t)->GetBoardCoords(), want);
                ++i;
            }
        }
        bool horizontal = k.move == CardinalDir::East || k.move == CardinalDir::West;
        // The largest shift is the length of the board along the move, so 4 for the eastward case
        // and 8 for the southward one.
        EXPECT_EQ(area->GetTilesShiftMax(), horizontal ? k.cols : k.rows);
        EXPECT_EQ(area->GetTilesCount(), k.cols * k.rows);
        // The next case builds its own area in the same scene, so this one is emptied, destroyed
        // and dropped from the driver's list first.
        area->Clear();
        scene().Destroy(area->ref());
        driver->areas.clear();
    }
}

TEST_F(BoardAreaTest, PuzzleSpringAsksForItsRefillTilesAndKeepsThemHiddenAndUncounted) {
    auto capped = UseCappedRules(1000);
    auto* area = MakeArea(SpringScheme(5, 8, CardinalDir::South, 0.1f, 2));
    // 5 by 8 cells make 40 tiles, and 5 chains with 2 refill tiles each add 10. The cap of 1000 is
    // far above that, so it never takes effect.
    EXPECT_EQ(capped->asked, 50);
    EXPECT_EQ(area->GetFullPuzzleTiles(), 50);
    EXPECT_EQ(area->GetTilesCount(), 40);
    int hidden = 0;
    for (const auto& chain : area->GetChains()) {
        ASSERT_EQ(chain->GetRefillTiles().size(), 2u);
        for (ObjectRef ref : chain->GetRefillTiles()) {
            TileBeh* t = Tile(ref);
            ++hidden;
            EXPECT_EQ(t->GetState(), TileState::NotActive);
            EXPECT_FALSE(t->gameObject()->ActiveInHierarchy());
            // Waiting tiles are parked far outside the board.
            EXPECT_EQ(t->GetPosition(), Vec3(1000.0f, 1000.0f, 0.0f));
            // The refill list is separate from the tiles that already belong to the chain.
            EXPECT_FALSE(chain->ContainsTile(ref));
            // Neither drawn nor hit.
            EXPECT_NE(scene().OverlapPoint({1000.0f, 1000.0f}), ref);
        }
    }
    EXPECT_EQ(hidden, 10);
    GameRules& r = *GameConfig::level->GetRules();
    // The statistics count only the 40 tiles on the board; the 10 hidden ones are in neither
    // total.
    EXPECT_EQ(r.GetStats().GetHoles(0) + r.GetStats().GetParts(0), 40);
    // Tiles still waiting to come in do not count as cleared, although the puzzle's full size is
    // 50.
    EXPECT_EQ(area->GetProgress(), 0.0f);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BoardAreaTest, ShortPuzzleListsForSpringsAreReported) {
    // 4 x 2 cells in 4 chains of 2, plus 1 refill tile each: 12 asked, 6 given.
    UseCappedRules(6);
    auto* area = MakeArea(SpringScheme(4, 2, CardinalDir::South, 0.1f, 1));
    EXPECT_EQ(area->GetTilesCount(), 6);
    // The board is served before the refill lists: 6 tiles leave 2 of the 8 cells without one,
    // with an error for each, and then all 4 chains miss their single refill tile.
    EXPECT_EQ(log.ErrorCount("Not enough tiles to fill a puzzle."), 2);
    EXPECT_EQ(log.ErrorCount("Not enough tiles to fill the refill list for a puzzle."), 4);

    // Clears the errors of the first area, so the count at the end belongs to the second one
    // alone.
    log.Clear();
    auto capped = UseCappedRules(1000);
    // Has to be set before the area is built. Eight tiles are asked for and ten delivered, so two
    // remain over.
    capped->extra = 2;
    auto* surplus =
        MakeArea(SpringScheme(4, 2, CardinalDir::West, 0.1f, 0, BoardAreaFill::Puzzle, false, {-2, 2}));
    EXPECT_EQ(capped->asked, 8);
    EXPECT_EQ(surplus->GetTilesCount(), 8);
    // The surplus is reported once for the whole list, not once per tile.
    EXPECT_EQ(log.ErrorCount("Not all tiles were used for a puzzle."), 1);
}

TEST_F(BoardAreaTest, ColourMasksChooseTheColoursOfFiguresAndPlaces) {
    auto masked = StaticScheme(5, 5, CardinalDirMask(true, false, false, false));
    // The flag picks the kind the mask applies to: false for figures, true for places.
    masked->AddPaletteMask(false, {3});
    masked->AddPaletteMask(true, {1, 4});
    auto* area = MakeArea(masked);
    std::set<int> holeColours;
    for (ObjectRef ref : area->GetTiles()) {
        TileBeh* t = Tile(ref);
        if (t->IsHole()) {
            holeColours.insert(t->GetColorIndex());
        } else {
            EXPECT_EQ(t->GetColorIndex(), 3);
            const Color& c = palette->GetHSVColor(3)->GetColor();
            // The progress colour is the palette colour with its opacity forced to 1, while the
            // part keeps the palette colour unchanged.
            EXPECT_EQ(t->GetProgressColor(), Color(c.r, c.g, c.b, 1.0f));
            EXPECT_EQ(scene().Get(t->GetParts()[0])->renderer->color, c);
        }
    }
    // An exact match: no other colour may appear, and both allowed ones must have been used.
    EXPECT_EQ(holeColours, (std::set<int>{1, 4}));

    auto* free = MakeArea(StaticScheme(5, 5, CardinalDirMask(true, false, false, false), {-2.0f, 3.5f}));
    std::set<int> colours;
    for (ObjectRef ref : free->GetTiles()) colours.insert(Tile(ref)->GetColorIndex());
    // More colours than either mask lets through, which shows that an area without masks is not
    // held to the choices of the one before.
    EXPECT_GT(colours.size(), 2u);
}

TEST_F(BoardAreaTest, FigureAndPlacePartsTakeTheirSpritesFlaresAndColours) {
    // With a single colour in the palette every tile must have colour index 0, so the expected
    // colours are known even though the tiles are chosen at random. The palette is replaced before
    // the scheme is made, because the scheme takes it from the fixture.
    palette = std::make_shared<Palette>(Color(0.2f, 0.2f, 0.2f, 1.0f), Color(1.0f, 1.0f, 0.0f, 1.0f), 1);
    palette->Add(Color(1.0f, 0.0f, 0.0f, 1.0f));
    auto* area = MakeArea(StaticScheme(4, 4, CardinalDirMask(true, false, false, false)));
    const HSVColor& hsv = *palette->GetHSVColor(0);
    int figures = 0, places = 0;
    for (ObjectRef ref : area->GetTiles()) {
        TileBeh* t = Tile(ref);
        auto* part = scene().Get<PartBeh>(t->GetParts()[0]);
        int s = part->type;  // the fixture draws shape i with sprite i
        EXPECT_EQ(part->GetSprite(), GameConfig::sprites->GetSprite(s, 0, palette, 0, t->IsHole()));
        EXPECT_EQ(part->GetColorPart(), hsv.GetColor());
        if (t->IsHole()) {
            ++places;
            // The fixture registry supplies place pictures, so there is no inner volume.
            EXPECT_EQ(part->GetFlareSprite(), GameConfig::sprites->GetInVolumeSprite(s));
            EXPECT_EQ(part->GetColorFlare(), hsv.GetDarkColor());
        } else {
            ++figures;
            EXPECT_EQ(part->GetFlareSprite(), GameConfig::sprites->GetFlare(s));
            EXPECT_EQ(part->GetColorFlare(), palette->GetFlareColor());
            // A figure's flare is a separate object under the part, so it is checked for existence
            // before its parent and sprite are read.
            ObjectRef flare = part->GetFlare();
            ASSERT_NE(scene().Get(flare), nullptr);
            EXPECT_EQ(scene().Get(flare)->Parent(), part->ref());
            EXPECT_EQ(scene().Get(flare)->renderer->sprite, GameConfig::sprites->GetFlare(s));
        }
    }
    // Both kinds must have turned up, or one branch of the checks above would never have run.
    EXPECT_GT(figures, 0);
    EXPECT_GT(places, 0);
}

// Each area has ten tiles, and a single one of the wrong kind fails the test. The two areas stand
// side by side under the same level, so each must follow the rules of its own scheme.
TEST_F(BoardAreaTest, NewTileRulesForceTheKindOfEveryTile) {
    auto holes = StaticScheme(5, 2, CardinalDirMask(true, false, false, false));
    holes->AddNewTileRules(NewTileRules(HolesPartsRule::OnlyHoles, PoolBehavior::Random, 0.0f));
    auto parts = StaticScheme(5, 2, CardinalDirMask(true, false, false, false), {-2.0f, 2.0f});
    parts->AddNewTileRules(NewTileRules(HolesPartsRule::OnlyParts, PoolBehavior::Random, 0.0f));
    auto* a = MakeArea(holes);
    auto* b = MakeArea(parts);
    for (ObjectRef t : a->GetTiles()) EXPECT_TRUE(Tile(t)->IsHole());
    for (ObjectRef t : b->GetTiles()) EXPECT_FALSE(Tile(t)->IsHole());
}

TEST_F(BoardAreaTest, BadBorderIndexGivesAnAreaWithoutBorder) {
    auto scheme = std::make_shared<BoardAreaScheme>(palette, 0, 3, Vec2(-2, -2), 2, 2, true, 0, 4.0f, 0, 0);
    auto* area = MakeArea(scheme);
    // The bad index is reported once and does not stop the filling: all 2 by 2 cells still get
    // their tiles.
    EXPECT_EQ(log.ErrorCount("Index of border is out of range."), 1);
    EXPECT_EQ(area->GetTilesCount(), 4);
}

}  // namespace
}  // namespace inlay
