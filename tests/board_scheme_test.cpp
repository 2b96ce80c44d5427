// The board area scheme: its three forms, their corrections, the optional
// additions and the geometric queries.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "board/BoardAreaScheme.h"
#include "game/GameConfig.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {
namespace {

// Builds board areas in their three forms and checks what the getters report, which bad arguments
// are corrected and what is logged. SetUp resets the global GameConfig, seeds Random and fills the
// palette, so the three builders need it to have run first. A test then adds optional parts to the
// built scheme or asks it geometric questions. The log capture is the second output under test: a
// correction must leave its message, and a plain build must leave none.
class BoardSchemeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        Log::SetEchoToStderr(false);
        Random::Seed(7);
        // The palette gets five colours, so 0 to 4 are its valid indices. The mask test relies on
        // this when it uses 5 as the first index past the end.
        palette = std::make_shared<Palette>(Color::Black(), Color::White(), 0);
        for (int i = 0; i < 5; ++i) palette->Add(Color(0.1f * static_cast<float>(i), 0.5f, 0.5f));
    }
    // GameConfig is static and one test changes its tile scale. Googletest runs TearDown even
    // after a failed assertion, so the change can't leak into later tests.
    void TearDown() override { GameConfig::ResetToDefaults(); }

    // The trailing arguments are the need-to-win flag, pool 3, chain speed 4 and the minimum and
    // maximum splits, 1 and 2. The two numbers after the palette are the mat and border indices.
    BoardAreaScheme MakePuzzle(Vec2 start = {0, 0}, int xs = 5, int ys = 7) {
        return BoardAreaScheme(palette, 1, 2, start, xs, ys, true, 3, 4.0f, 1, 2);
    }
    BoardAreaScheme MakeStatic(const CardinalDirMask& shifts) {
        return BoardAreaScheme(palette, 0, 0, {0, 0}, 5, 2, false, 0, BoardAreaFill::Normal, 4.0f, shifts);
    }
    // The area is a spring although its fill is Puzzle: the form of constructor sets the area
    // type, and the fill is chosen separately. The 12 is the refill limit.
    BoardAreaScheme MakeSpring(CardinalDir dir, bool separated = false) {
        return BoardAreaScheme(palette, 0, 4, {-2.0f, -3.5f}, 5, 8, true, 1, BoardAreaFill::Puzzle, 4.0f, 12,
                               dir, 0.5f, separated);
    }

    std::shared_ptr<Palette> palette;
    LogCapture log;
};

TEST_F(BoardSchemeTest, PuzzleFormSetsItsFieldsAndDefaults) {
    BoardAreaScheme s = MakePuzzle({-1.5f, -3.2f}, 4, 7);
    EXPECT_EQ(s.GetAreaType(), BoardAreaType::Puzzle);
    EXPECT_EQ(s.GetFillType(), BoardAreaFill::Puzzle);
    EXPECT_EQ(s.GetPalette(), palette);
    EXPECT_EQ(s.GetMatIndex(), 1);
    EXPECT_EQ(s.GetBorderIndex(), 2);
    EXPECT_EQ(s.GetPool(), 3);
    EXPECT_FLOAT_EQ(s.GetChainSpeed(), 4.0f);
    EXPECT_TRUE(s.IsNeedToWin());
    EXPECT_EQ(s.GetMinSplits(), 1);
    EXPECT_EQ(s.GetMaxSplits(), 2);
    EXPECT_EQ(s.GetSize(), BoardCoords(4, 7));
    EXPECT_EQ(s.GetStart(), Vec2(-1.5f, -3.2f));
    // The end is the position of the last cell, one tile less than the size from the start: -1.5 +
    // (4 - 1) = 1.5 and -3.2 + (7 - 1) = 2.8.
    EXPECT_FLOAT_EQ(s.GetEnd().x, 1.5f);
    EXPECT_FLOAT_EQ(s.GetEnd().y, 2.8f);
    EXPECT_FLOAT_EQ(s.GetCenter().x, 0.0f);
    // The sum of -3.2 and 2.8 carries the rounding of numbers near 3, which is larger than the few
    // units in the last place that EXPECT_FLOAT_EQ allows near 0.2. Hence the fixed tolerance.
    EXPECT_NEAR(s.GetCenter().y, -0.2f, 1e-6f);
    EXPECT_EQ(s.GetMovingDir()->GetDir(), CardinalDir::None);
    EXPECT_TRUE(s.GetShiftsMask().AreAllFalse());
    EXPECT_EQ(s.GetRefillLimit(), -1);
    EXPECT_FALSE(s.IsSeparatedSpring());
    EXPECT_EQ(s.GetAcceleratePerUnit(), 0.0f);
    EXPECT_FALSE(s.IsSmoothAcc());
    EXPECT_EQ(s.GetMovingSpeed(), 0.0f);
    // Additions that were not made read as null pointers for the rules and the border mask, but as
    // empty optionals for the palette masks, so callers must test before they dereference.
    EXPECT_EQ(s.GetNewTileRules(), nullptr);
    EXPECT_EQ(s.GetBorderMask(), nullptr);
    EXPECT_FALSE(s.GetPaletteMask(true).has_value());
    EXPECT_FALSE(s.GetPaletteMask(false).has_value());
    EXPECT_TRUE(log.All().empty());
}

TEST_F(BoardSchemeTest, EndFollowsTheTileSize) {
    // With tiles twice as large the end moves to 1 + (3 - 1) * 2 = 5 and 1 + (4 - 1) * 2 = 7. The
    // scale is set before the build, so the result doesn't depend on when the end is computed.
    GameConfig::tileSizeScale = 2.0f;
    BoardAreaScheme s = MakePuzzle({1.0f, 1.0f}, 3, 4);
    EXPECT_EQ(s.GetEnd(), Vec2(5.0f, 7.0f));
}

TEST_F(BoardSchemeTest, StaticFormCopiesItsShiftsAndNeedsAtLeastOne) {
    CardinalDirMask shifts(false, true, false, true);
    BoardAreaScheme s = MakeStatic(shifts);
    // The caller's mask is changed after the build. Had the scheme kept a reference to it, north
    // would now be set in the scheme too.
    shifts.SetValue(CardinalDir::North, true);
    EXPECT_EQ(s.GetShiftsMask(), CardinalDirMask(false, true, false, true));
    EXPECT_EQ(s.GetAreaType(), BoardAreaType::Static);
    EXPECT_EQ(s.GetFillType(), BoardAreaFill::Normal);
    EXPECT_EQ(s.GetMovingDir()->GetDir(), CardinalDir::None);
    EXPECT_EQ(s.GetMinSplits(), 0);
    EXPECT_FALSE(s.IsNeedToWin());
    EXPECT_TRUE(log.All().empty());

    // An empty mask would leave the area with no possible shift, so the form turns north on and
    // logs an error.
    BoardAreaScheme fixed = MakeStatic(CardinalDirMask());
    EXPECT_EQ(fixed.GetShiftsMask(), CardinalDirMask(true, false, false, false));
    EXPECT_EQ(log.ErrorCount("Number of possible shifts less than 1. Increased to 1 to fix."), 1);
    // The total is checked beside the count of the expected text, so an additional, different
    // error also fails the test.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(BoardSchemeTest, SpringFormShiftsOnlyInItsDirectionAndDefaultsToWest) {
    BoardAreaScheme s = MakeSpring(CardinalDir::North, true);
    EXPECT_EQ(s.GetAreaType(), BoardAreaType::Spring);
    EXPECT_EQ(s.GetFillType(), BoardAreaFill::Puzzle);
    EXPECT_EQ(s.GetRefillLimit(), 12);
    EXPECT_TRUE(s.IsSeparatedSpring());
    EXPECT_FLOAT_EQ(s.GetMovingSpeed(), 0.5f);
    EXPECT_EQ(s.GetMovingDir()->GetDir(), CardinalDir::North);
    EXPECT_EQ(s.GetShiftsMask(), CardinalDirMask(true, false, false, false));
    EXPECT_TRUE(log.All().empty());

    // The shift mask has to follow the corrected direction. Derived from the None that was passed
    // in, it would be empty instead of holding west.
    BoardAreaScheme none = MakeSpring(CardinalDir::None);
    EXPECT_EQ(none.GetMovingDir()->GetDir(), CardinalDir::West);
    EXPECT_EQ(none.GetShiftsMask(), CardinalDirMask(false, false, false, true));
    EXPECT_EQ(log.ErrorCount("No movement direction for spring area. Changed to west."), 1);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(BoardSchemeTest, SizesBelowOneBecomeOne) {
    // Zero and a negative size are both raised to 1. An area one cell wide and high has its first
    // and last cell in the same place, so the end equals the start.
    BoardAreaScheme s = MakePuzzle({2.0f, 3.0f}, 0, -3);
    EXPECT_EQ(s.GetSize(), BoardCoords(1, 1));
    EXPECT_EQ(s.GetEnd(), s.GetStart());
    // The whole log is compared, which fixes the order as well: x is corrected before y.
    EXPECT_EQ(log.All(), (std::vector<std::string>{"X size of board area less than 1. Changed to 1.",
                                                   "Y size of board area less than 1. Changed to 1."}));
}

TEST_F(BoardSchemeTest, BorderMaskIsSharedAndAllSidesMeansNone) {
    BoardAreaScheme s = MakePuzzle();
    auto mask = std::make_shared<CardinalDirMask>(true, true, false, true);
    s.AddBorderMask(mask);
    EXPECT_EQ(s.GetBorderMask(), mask);  // the same object, not a copy

    // A mask with four open sides says the same as no mask, so it is stored as null. It also
    // replaces the mask set before.
    s.AddBorderMask(std::make_shared<CardinalDirMask>(true, true, true, true));
    EXPECT_EQ(s.GetBorderMask(), nullptr);
    // The mask is put back first so that the null passed next has something to remove. Replacing
    // or removing a border mask is no error, unlike a second set of tile rules.
    s.AddBorderMask(mask);
    s.AddBorderMask(nullptr);
    EXPECT_EQ(s.GetBorderMask(), nullptr);
    EXPECT_TRUE(log.All().empty());
}

TEST_F(BoardSchemeTest, NewTileRulesAreSetOnce) {
    BoardAreaScheme s = MakeSpring(CardinalDir::South);
    s.AddNewTileRules(std::nullopt);
    EXPECT_EQ(s.GetNewTileRules(), nullptr);
    EXPECT_EQ(log.ErrorCount("Empty rules for adding a new tile."), 1);

    const NewTileRules first(HolesPartsRule::OnlyParts, PoolBehavior::Random, 1.0f);
    s.AddNewTileRules(first);
    // The second rules differ from the first in each argument, so the comparison below shows that
    // the first set stays and the second is dropped.
    s.AddNewTileRules(NewTileRules(HolesPartsRule::OnlyHoles, PoolBehavior::AddRare, 0.5f));
    // ASSERT is needed here because the next line dereferences the pointer.
    ASSERT_NE(s.GetNewTileRules(), nullptr);
    EXPECT_EQ(*s.GetNewTileRules(), first);
    EXPECT_EQ(log.ErrorCount("Double rules for adding a new tile."), 1);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(BoardSchemeTest, AccelerationOnlyForSprings) {
    BoardAreaScheme spring = MakeSpring(CardinalDir::South);
    spring.AddSpringAcceleratePerUnit(0.025f, true);
    EXPECT_FLOAT_EQ(spring.GetAcceleratePerUnit(), 0.025f);
    EXPECT_TRUE(spring.IsSmoothAcc());
    EXPECT_TRUE(log.All().empty());

    // Both other forms refuse the call with an error and keep the defaults of 0 and not smooth.
    BoardAreaScheme puzzle = MakePuzzle();
    puzzle.AddSpringAcceleratePerUnit(0.02f, true);
    BoardAreaScheme statik = MakeStatic(CardinalDirMask(true, false, true, false));
    statik.AddSpringAcceleratePerUnit(0.02f, false);
    for (const BoardAreaScheme* s : {&puzzle, &statik}) {
        EXPECT_EQ(s->GetAcceleratePerUnit(), 0.0f);
        EXPECT_FALSE(s->IsSmoothAcc());
    }
    EXPECT_EQ(log.ErrorCount("Wrong board area type."), 2);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(BoardSchemeTest, PaletteMaskStopsAtTheFirstIndexOutsideThePalette) {
    constexpr const char* kOutOfRange = "Index of color in mask is out of range.";
    BoardAreaScheme s = MakePuzzle();

    s.AddPaletteMask(true, {});
    EXPECT_FALSE(s.GetPaletteMask(true).has_value());
    EXPECT_EQ(log.ErrorCount("Trying to add an empty palette mask."), 1);

    // Index 1 is kept, 7 lies outside 0 to 4 and ends the reading, so the valid 2 after it is lost
    // as well.
    s.AddPaletteMask(true, {1, 7, 2});
    EXPECT_EQ(s.GetPaletteMask(true), std::optional<std::vector<int>>(std::vector<int>{1}));
    EXPECT_EQ(log.ErrorCount(kOutOfRange), 1);

    // A second mask is logged as an error but still replaces the first. This is the reverse of the
    // tile rules, where the first set wins.
    s.AddPaletteMask(true, {0});
    EXPECT_EQ(s.GetPaletteMask(true), std::optional<std::vector<int>>(std::vector<int>{0}));
    EXPECT_EQ(log.ErrorCount("Double palette mask."), 1);

    // The figure mask is separate; a rejected first entry leaves an empty list.
    EXPECT_FALSE(s.GetPaletteMask(false).has_value());
    s.AddPaletteMask(false, {-1, 2});
    EXPECT_EQ(s.GetPaletteMask(false), std::optional<std::vector<int>>(std::vector<int>{}));
    // The empty list left by the previous call counts as a mask, so this call logs a double mask
    // too. It keeps 4 and 3 in the given order and stops at 5.
    s.AddPaletteMask(false, {4, 3, 5});
    EXPECT_EQ(s.GetPaletteMask(false), std::optional<std::vector<int>>(std::vector<int>{4, 3}));
    EXPECT_EQ(s.GetPaletteMask(true), std::optional<std::vector<int>>(std::vector<int>{0}));
    EXPECT_EQ(log.ErrorCount(kOutOfRange), 3);
    EXPECT_EQ(log.ErrorCount("Double palette mask."), 2);
    // The six errors are one empty mask, three bad indices (7, -1 and 5) and two double masks.
    EXPECT_EQ(log.Errors().size(), 6u);
}

TEST_F(BoardSchemeTest, RandomShiftSkipsExcludedDirections) {
    BoardAreaScheme s = MakeStatic(CardinalDirMask(true, false, true, false));
    // The argument names directions to leave out, not directions to choose from. Excluding both of
    // the area's shifts leaves nothing to draw, which gives None.
    EXPECT_EQ(s.GetRandomShift(CardinalDirMask(true, false, true, false)), CardinalDir::None);
    EXPECT_EQ(s.GetRandomShift(CardinalDirMask(true, true, true, true)), CardinalDir::None);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(s.GetRandomShift(CardinalDirMask(true, false, false, false)), CardinalDir::South);

    std::map<CardinalDir, int> seen;
    for (int i = 0; i < 1000; ++i) ++seen[s.GetRandomShift(CardinalDirMask())];
    // The size must be checked before the lookups below, because operator[] on a map inserts a
    // missing key and would hide a direction that was not drawn.
    EXPECT_EQ(seen.size(), 2u);
    // About 500 of the 1000 draws are expected for each side. The bound of 400 is some six
    // standard deviations lower, so an even draw passes with a wide margin.
    EXPECT_GT(seen[CardinalDir::North], 400);
    EXPECT_GT(seen[CardinalDir::South], 400);
}

TEST_F(BoardSchemeTest, TileInsideAllowsEpsilon) {
    BoardAreaScheme s = MakePuzzle({0, 0}, 5, 7);  // (0, 0) .. (4, 6)
    EXPECT_TRUE(s.IsTileInside({0.0f, 0.0f}));
    EXPECT_TRUE(s.IsTileInside({4.0f, 6.0f}));
    // These two points bracket the tolerance with the two that follow: 0.0009 beyond the edge
    // still counts as inside, 0.0011 does not.
    EXPECT_TRUE(s.IsTileInside({-0.0009f, 6.0009f}));
    EXPECT_FALSE(s.IsTileInside({-0.0011f, 3.0f}));
    EXPECT_FALSE(s.IsTileInside({2.0f, 6.0011f}));
    EXPECT_FALSE(s.IsTileInside({5.0f, 3.0f}));
}

TEST_F(BoardSchemeTest, OverlapTestsCornersOnly) {
    BoardAreaScheme s = MakePuzzle({0, 0}, 5, 7);  // (0, 0) .. (4, 6)
    struct Case {
        Vec2 start;
        Vec2 end;
        bool overlap;
    };
    // The third row puts the other area's corners inside the scheme and the fourth puts the
    // scheme's corners inside the other, so both ways of looking are covered. Touching at a single
    // corner counts as overlap.
    const Case cases[] = {
        {{4.0f, 6.0f}, {8.0f, 9.0f}, true},    // shared corner
        {{4.5f, 0.0f}, {8.0f, 6.0f}, false},   // beside it
        {{1.0f, 1.0f}, {2.0f, 2.0f}, true},    // inside it
        {{-1.0f, -1.0f}, {9.0f, 9.0f}, true},  // holds it
        {{-3.0f, -3.0f}, {0.0f, 0.0f}, true},  // touches its start
        {{0.0f, 6.5f}, {4.0f, 9.0f}, false},   // above it
        {{1.0f, -2.0f}, {2.0f, 8.0f}, false},  // crosses it without holding a corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.CheckAreasOverlap(c.start, c.end), c.overlap)
            << "(" << c.start.x << ", " << c.start.y << ") .. (" << c.end.x << ", " << c.end.y << ")";
    }
}

TEST_F(BoardSchemeTest, EqualityComparesContentsAndPaletteIdentity) {
    auto build = [&](std::shared_ptr<Palette> p) {
        BoardAreaScheme s(p, 0, 4, {-2.0f, -3.5f}, 5, 8, true, 1, BoardAreaFill::Puzzle, 4.0f, 12,
                          CardinalDir::South, 0.5f, false);
        s.AddBorderMask(std::make_shared<CardinalDirMask>(true, false, true, false));
        s.AddSpringAcceleratePerUnit(0.02f, true);
        s.AddPaletteMask(true, {0, 1});
        return s;
    };
    BoardAreaScheme a = build(palette);
    BoardAreaScheme b = build(palette);
    EXPECT_TRUE(a == b);
    // The two builds compare equal although their masks and directions are separate objects, so
    // equality has to look through these pointers at the values.
    EXPECT_NE(a.GetBorderMask(), b.GetBorderMask());
    EXPECT_NE(a.GetMovingDir(), b.GetMovingDir());

    // A palette with equal colours is still another palette.
    auto twin = std::make_shared<Palette>(*palette);
    // The palette is the exception: it is compared by pointer, so an identical copy makes the
    // schemes unequal.
    EXPECT_FALSE(a == build(twin));

    BoardAreaScheme c = build(palette);
    c.AddPaletteMask(false, {3});
    EXPECT_FALSE(a == c);
    BoardAreaScheme d = build(palette);
    // GetMovingDir hands out the scheme's own object, and a change through it alters the scheme.
    // Scheme a keeps south because each build has its own direction.
    d.GetMovingDir()->SetDir(CardinalDir::North);
    EXPECT_FALSE(a == d);
}

}  // namespace
}  // namespace inlay
