// The level model and the catalogue of forty levels and the endless level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "game/GameConfig.h"
#include "levels/GameLevel.h"
#include "levels/LevelCatalogue.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "sprites/PaletteCatalogue.h"
#include "tiles/RulesCatalogue.h"

namespace inlay {
namespace {

// Handed to both builders by the fixture; ExpectArea then checks that each area gives the same
// value back, so the number itself is free as long as both sides use this constant.
constexpr float kChainSpeed = 4.0f;

// Short code for the rules a row expects for new tiles. RulesFor turns it into the full
// NewTileRules; None means the area must hold no such rules at all.
enum class NewTiles { None, HolesRare, PartsRandom };

// One row per area of the catalogue, in the order of the levels and their areas.
struct AreaCase {
    // Ties the row to its level: the walk over the catalogue stops as soon as an area meets a row
    // of another level.
    int level;
    // Belongs to the whole level, as does the back image: both are read from the level's first row
    // only, and its other rows repeat them.
    int rulesPool;
    BackImageType back;
    // Index into the fixture's palettes. The area must hold that very palette object, not an equal
    // copy.
    int palette;
    BoardAreaType type;
    // The centre of the first cell in effect: the end is start + size - 1, so 4 columns from -1.5
    // end at 1.5.
    float sx, sy;  // start, in tiles
    int cols, rows;
    int border;
    // Letters out of N, E, S and W, read by Sides.
    const char* borderMask;  // "" means no mask
    // The palette mask asked for with GetPaletteMask(true); the parts below are the one for false.
    // The order of the numbers counts, since whole vectors are compared.
    std::vector<int> holes;
    std::vector<int> parts;
    BoardAreaFill fill;
    // Read for static areas only. A spring area's expected shift comes from its dir, and a puzzle
    // area's mask stays at its default.
    const char* shifts;  // static areas
    float speed;
    // Puzzle and static rows hold -1; spring rows hold 0 or more.
    int refill;
    // The moving direction, and for a spring area also the one side that its shifts mask must have
    // set.
    CardinalDir dir;
    bool separated;
    // Also decides the expected smooth flag: IsSmoothAcc must be true exactly when this is above
    // 0.
    float acc;  // 0: none
    NewTiles newTiles;
};

using B = BackImageType;
// The short names from here on keep each area on one line of the table, so its columns can be
// compared by eye.
constexpr BoardAreaType Pz = BoardAreaType::Puzzle;
constexpr BoardAreaType St = BoardAreaType::Static;
constexpr BoardAreaType Sp = BoardAreaType::Spring;
constexpr BoardAreaFill FN = BoardAreaFill::Normal;
constexpr BoardAreaFill FP = BoardAreaFill::Puzzle;
constexpr CardinalDir N = CardinalDir::North;
constexpr CardinalDir E = CardinalDir::East;
constexpr CardinalDir S = CardinalDir::South;
constexpr CardinalDir W = CardinalDir::West;
// For areas that do not move. They still need a direction object, because ExpectArea reads
// GetMovingDir()->GetDir() for every type.
constexpr CardinalDir X = CardinalDir::None;
constexpr NewTiles NoNew = NewTiles::None;
constexpr NewTiles Holes = NewTiles::HolesRare;
constexpr NewTiles Parts = NewTiles::PartsRandom;

// clang-format off
const std::vector<AreaCase>& Table() {
    // Rows are filled by position, so a field added to AreaCase or moved within it must be added
    // or moved in each row too. The order of the rows matters as well: the test takes them one
    // after another as the levels give their areas. In level 7, for example, the spring area's 6
    // rows run from -3.2 to 1.8 and the static row follows one tile higher at 2.8.
    static const std::vector<AreaCase> table = {
        // lvl pool back pal type start size border mask holes parts fill shifts speed refill dir sep acc new
        {1, 0, B::Teal, 0, Pz, -1.5f, -3.2f, 4, 7, 0, "", {0, 1}, {2}, FP, "", 0, -1, X, false, 0, NoNew},
        {2, 1, B::Teal, 0, Pz, -1.5f, -3.2f, 4, 7, 0, "", {0, 1}, {2, 3, 4}, FP, "", 0, -1, X, false, 0, NoNew},
        {3, 2, B::Teal, 0, Sp, -1.5f, -3.2f, 4, 7, 0, "", {0, 1}, {2, 3, 4}, FP, "", 0.2f, 0, S, false, 0, NoNew},
        {4, 3, B::Teal, 0, Sp, -1.5f, -3.2f, 4, 7, 0, "", {0, 1}, {2, 3, 4}, FP, "", 0.4f, 4, S, false, 0, NoNew},
        {5, 4, B::Teal, 0, Sp, -1.5f, -3.2f, 4, 7, 0, "", {0, 1}, {2, 3, 4}, FP, "", 0.6f, 4, S, false, 0, NoNew},
        {6, 4, B::Teal, 0, Sp, -2, -3.2f, 5, 7, 0, "", {0, 1}, {2, 3, 4}, FP, "", 0.6f, 1, S, false, 0, NoNew},
        {7, 13, B::Wood, 1, St, -2, 2.8f, 5, 1, 1, "NEW", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "S", 0, -1, X, false, 0, Holes},
        {7, 13, B::Wood, 1, Sp, -2, -3.2f, 5, 6, 1, "ESW", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "", 0.6f, 0, S, false, 0, Parts},
        {8, 5, B::Wood, 1, Sp, -2, -3.2f, 5, 7, 1, "", {0, 1, 2, 3}, {4, 5, 6, 8}, FP, "", 0.7f, 5, S, false, 0, NoNew},
        {9, 6, B::Wood, 1, Sp, -2, -3.2f, 5, 7, 1, "", {0, 1, 2, 3}, {4, 5, 6, 7}, FP, "", 0.7f, 5, N, false, 0, NoNew},
        {10, 7, B::Wood, 1, Sp, -2, -3.2f, 5, 7, 1, "", {0, 1, 2, 3}, {4, 5, 6, 8}, FP, "", 0.5f, 5, N, false, 0, NoNew},
        {11, 8, B::Wood, 1, Sp, -2, -3.2f, 5, 7, 1, "", {0, 1, 2, 3}, {4, 5, 6, 8}, FP, "", 0.4f, 1, E, false, 0, NoNew},
        {12, 7, B::Wood, 1, Sp, -2, -3.2f, 5, 7, 1, "", {0, 1, 2, 3}, {4, 5, 6, 8}, FP, "", 0.5f, 3, W, false, 0, NoNew},
        {13, 9, B::Purple, 1, Sp, -2, -3.5f, 5, 8, 3, "", {0, 1, 2, 3}, {4, 5, 6, 7, 8}, FP, "", 0.5f, 8, S, false, 0, NoNew},
        {14, 8, B::Purple, 1, Sp, -2, 0.6f, 5, 4, 3, "NEW", {0, 1, 2, 3}, {4, 5, 6, 8}, FP, "", 0.3f, 0, N, false, 0, NoNew},
        {14, 8, B::Purple, 1, Sp, -2, -3.4f, 5, 4, 3, "ESW", {0, 1, 2, 3}, {4, 5, 6, 8}, FP, "", 0.3f, 0, S, false, 0, NoNew},
        {15, 9, B::Purple, 1, Sp, -2, 0.6f, 5, 4, 3, "NEW", {1, 2}, {4}, FP, "", 0.25f, 2, E, false, 0, NoNew},
        {15, 9, B::Purple, 1, Sp, -2, -3.4f, 5, 4, 6, "ESW", {0, 3}, {7}, FP, "", 0.25f, 2, W, false, 0, NoNew},
        {16, 10, B::Purple, 1, Sp, -2, -3.5f, 4, 8, 3, "NSW", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "", 0.7f, 4, S, false, 0, Parts},
        {16, 10, B::Purple, 1, St, 2, -3.5f, 1, 8, 6, "NES", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "NS", 0, -1, X, false, 0, Holes},
        {17, 11, B::Purple, 1, Sp, -2, -3.5f, 5, 8, 3, "", {0, 1, 2, 3}, {4, 5, 6, 8}, FP, "", 0.6f, 4, N, false, 0, NoNew},
        {18, 9, B::Purple, 1, Sp, -2, 0.6f, 5, 4, 3, "NEW", {0, 1, 2, 3}, {4, 5, 6, 8}, FP, "", 0.3f, 6, W, false, 0, NoNew},
        {18, 9, B::Purple, 1, Sp, -2, -3.4f, 5, 4, 3, "ESW", {0, 1, 2, 3}, {4, 5, 6, 8}, FP, "", 0.3f, 6, E, false, 0, NoNew},
        {19, 12, B::Purple, 1, Sp, -1, -3.5f, 4, 8, 3, "NES", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "", 0.55f, 4, E, false, 0, Parts},
        {19, 12, B::Purple, 1, St, -2, -3.5f, 1, 8, 6, "NSW", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "NS", 0, -1, X, false, 0, Holes},
        {20, 11, B::Triple, 3, Sp, -2, -3.5f, 5, 8, 5, "", {0, 1, 2, 3}, {4, 5, 6, 7}, FP, "", 0.6f, 12, S, false, 0, NoNew},
        {21, 12, B::Triple, 3, Sp, -2, -3.5f, 5, 8, 5, "", {0, 1, 2, 3}, {4, 5, 7, 8}, FP, "", 0.2f, 12, S, false, 0.02f, NoNew},
        {22, 12, B::Triple, 3, Sp, -2, -3.5f, 2, 8, 1, "NSW", {0, 1, 2, 3}, {6, 7}, FN, "", 0.5f, 4, S, false, 0, Parts},
        {22, 12, B::Triple, 3, Sp, 1, -3.5f, 2, 8, 6, "NES", {0, 1, 2, 3}, {4, 5}, FN, "", 0.5f, 4, S, false, 0, Parts},
        {22, 12, B::Triple, 3, St, 0, -3.5f, 1, 8, 5, "NS", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "NS", 0, -1, X, false, 0, Holes},
        {23, 14, B::Triple, 3, St, -2, 2.5f, 5, 2, 5, "NEW", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "EW", 0, -1, X, false, 0, Holes},
        {23, 14, B::Triple, 3, Sp, -2, -3.5f, 5, 6, 1, "ESW", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "", 1.0f, 4, S, false, 0, Parts},
        {24, 15, B::Triple, 3, Sp, -2, -3.5f, 2, 8, 1, "NSW", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "", 1.0f, 6, S, false, 0, Parts},
        {24, 15, B::Triple, 3, Sp, 1, -3.5f, 2, 8, 1, "NES", {0, 1, 2, 3}, {4, 5, 6, 8}, FN, "", 1.0f, 6, N, false, 0, Parts},
        {24, 15, B::Triple, 3, St, 0, -3.5f, 1, 8, 5, "NS", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "NS", 0, -1, X, false, 0, Holes},
        {25, 8, B::Triple, 3, Sp, -2, 0.6f, 5, 4, 5, "NEW", {0, 1, 2, 3}, {4, 5, 6, 7}, FP, "", 0.4f, 6, N, false, 0, NoNew},
        {25, 8, B::Triple, 3, Sp, -2, -3.4f, 5, 4, 5, "ESW", {0, 1, 2, 3}, {4, 5, 6, 7}, FP, "", 0.4f, 6, E, false, 0, NoNew},
        {26, 16, B::Triple, 3, Sp, -2, 1.5f, 5, 3, 5, "NEW", {0, 1, 2, 3}, {5, 7}, FN, "", 0.6f, 6, E, false, 0, Parts},
        {26, 16, B::Triple, 3, Sp, -2, -3.5f, 5, 3, 6, "ESW", {0, 1, 2, 3}, {4, 5}, FN, "", 0.6f, 6, W, false, 0, Parts},
        {26, 16, B::Triple, 3, St, -2, -0.5f, 5, 2, 4, "EW", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "EW", 0, -1, X, false, 0, Holes},
        {27, 9, B::Triple, 3, Sp, -2, -3.5f, 2, 8, 6, "NSW", {0, 1, 2, 3}, {4, 5, 8}, FP, "", 0.6f, 12, S, false, 0.02f, NoNew},
        {27, 9, B::Triple, 3, Sp, 0, -3.5f, 3, 8, 1, "NES", {0, 1, 2, 3}, {6, 7, 8}, FP, "", 0.6f, 8, S, false, 0, NoNew},
        {28, 4, B::Triple, 3, Sp, -2, -3.5f, 5, 8, 5, "", {0, 1, 2, 3}, {4, 5, 6, 7, 8}, FP, "", 0.5f, 12, N, false, 0.025f, NoNew},
        {29, 7, B::Triple, 3, Sp, -2, 0.6f, 5, 4, 5, "NEW", {0, 1, 2, 3}, {4, 5, 6, 7}, FP, "", 0.5f, 8, N, false, 0, NoNew},
        {29, 7, B::Triple, 3, Sp, -2, -3.4f, 5, 4, 2, "ESW", {0, 1, 2, 3}, {4, 5, 6, 7}, FP, "", 0.5f, 8, S, false, 0, NoNew},
        {30, 17, B::Triple, 3, St, -2, 2.5f, 5, 2, 5, "NEW", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "EW", 0, -1, X, false, 0, Holes},
        {30, 17, B::Triple, 3, Sp, -2, -3.5f, 5, 6, 2, "ESW", {0, 1, 2, 3}, {4, 5, 8}, FN, "", 0.4f, 8, S, false, 0.025f, Parts},
        {31, 14, B::Triple, 3, St, -2, 2.5f, 5, 2, 5, "NEW", {0, 1, 2, 3}, {4, 5, 6, 7}, FN, "EW", 0, -1, X, false, 0, Holes},
        // Asks for place colour 10 of a 10-colour palette: the mask is left empty.
        {31, 14, B::Triple, 3, Sp, -2, -0.5f, 5, 3, 7, "EW", {0, 1, 2, 3}, {4, 8}, FN, "", 0.5f, 6, E, false, 0.03f, Parts},
        {31, 14, B::Triple, 3, Sp, -2, -3.5f, 5, 3, 2, "ESW", {3}, {7, 9}, FN, "", 0.4f, 6, W, false, 0.03f, Parts},
        {32, 8, B::Triple, 3, Sp, -2, 2.5f, 5, 2, 5, "NEW", {0, 1, 2, 3}, {6, 7}, FP, "", 0.4f, 8, W, false, 0, NoNew},
        {32, 8, B::Triple, 3, Sp, -2, -1.5f, 5, 4, 6, "EW", {0, 1, 2, 3}, {4, 5}, FP, "", 0.4f, 8, E, false, 0, NoNew},
        {32, 8, B::Triple, 3, Sp, -2, -3.5f, 5, 2, 2, "ESW", {0, 1, 2, 3}, {8, 9}, FP, "", 0.4f, 8, W, false, 0, NoNew},
        {33, 6, B::Triple, 3, Sp, -2, -3.5f, 5, 8, 4, "", {0, 1, 2, 3}, {4, 5, 7, 9}, FP, "", 0.5f, 12, S, false, 0.03f, NoNew},
        {34, 4, B::Milky, 2, Sp, -2, -3.5f, 5, 8, 4, "", {0, 1, 2}, {4, 5, 6, 7}, FP, "", 0.5f, 12, S, true, 0, NoNew},
        {35, 5, B::Milky, 2, Sp, -2, 1.5f, 5, 3, 4, "NEW", {0, 1}, {4, 5, 6, 7}, FP, "", 0.2f, 7, N, false, 0.005f, NoNew},
        {35, 5, B::Milky, 2, Sp, -2, -0.5f, 5, 2, 1, "EW", {2}, {8}, FP, "", 0.4f, 6, W, false, 0.025f, NoNew},
        {35, 5, B::Milky, 2, Sp, -2, -3.5f, 5, 3, 4, "ESW", {0, 1}, {4, 5, 6, 7}, FP, "", 0.2f, 7, S, false, 0.005f, NoNew},
        {36, 12, B::Milky, 2, Sp, -2, -3.5f, 5, 8, 4, "", {0, 1, 2}, {4, 5, 6, 7}, FP, "", 0.25f, 12, W, true, 0, NoNew},
        {37, 18, B::Milky, 2, Sp, -2, -3.5f, 5, 8, 4, "", {0, 1, 2}, {4, 5, 6, 8}, FP, "", 0.3f, 12, E, true, 0, NoNew},
        {38, 7, B::Milky, 2, Sp, -2, -3.5f, 3, 8, 4, "NSW", {0, 1, 2}, {4, 5, 6, 7}, FP, "", 0.6f, 12, S, false, 0.02f, NoNew},
        {38, 7, B::Milky, 2, Sp, 1, -3.5f, 2, 8, 4, "NES", {0, 1, 2}, {4, 5, 6, 8}, FP, "", 0.5f, 12, N, false, 0.025f, NoNew},
        {39, 8, B::Milky, 2, Sp, -2, 0.6f, 5, 4, 4, "NEW", {0, 1, 2}, {4, 5, 6, 7}, FP, "", 0.3f, 6, W, false, 0.02f, NoNew},
        {39, 8, B::Milky, 2, Sp, -2, -3.4f, 5, 4, 4, "ESW", {0, 1, 2}, {4, 5, 6, 7}, FP, "", 0.3f, 6, E, false, 0.02f, NoNew},
        {40, 12, B::Milky, 2, Sp, -2, -3.5f, 5, 8, 4, "", {0, 1, 2}, {4, 5, 6, 7}, FP, "", 0.3f, 12, S, true, 0.01025f, NoNew},
    };
    // The table is a static local, built on the first call, so the reference stays valid for all
    // tests.
    return table;
}
// clang-format on

CardinalDirMask Sides(const char* sides) {
    // Looks for each letter anywhere in the string, so their order is free: "ESW" gives (false,
    // true, true, true) in the constructor's order north, east, south, west, and "" gives no side.
    std::string s(sides);
    auto has = [&](char c) { return s.find(c) != std::string::npos; };
    return CardinalDirMask(has('N'), has('E'), has('S'), has('W'));
}

// An empty result is an expectation too: ExpectArea then wants a null pointer from
// GetNewTileRules.
std::optional<NewTileRules> RulesFor(NewTiles n) {
    switch (n) {
        case NewTiles::HolesRare:
            return NewTileRules(HolesPartsRule::OnlyHoles, PoolBehavior::AddRare, 1.0f);
        case NewTiles::PartsRandom:
            return NewTileRules(HolesPartsRule::OnlyParts, PoolBehavior::Random, 1.0f);
        default:
            return std::nullopt;
    }
}

// Each test gets a new fixture object with its own rules and palettes, so the pool that an endless
// level replaces in one test does not reach the next.
class LevelCatalogueTest : public ::testing::Test {
  protected:
    // The configuration, the random generator and the log setting are shared by the whole process,
    // so they are set here before each test. The seed comes before the rules are made and before
    // any level is drawn, which makes every run repeat the same draws.
    void SetUp() override {
        GameConfig::ResetToDefaults();
        Log::SetEchoToStderr(false);
        Random::Seed(99);
        AddAllRules(rules, 30, 30);
        BaseColorsSetup(palettes);
    }
    // One test lowers GameConfig::maxLevel to 20; without this reset the value would stay for
    // other tests in the same process.
    void TearDown() override { GameConfig::ResetToDefaults(); }

    // Numbers start at 1. Every call makes a new level, while the rules and palettes are the
    // fixture's own, shared by all the levels it builds.
    std::shared_ptr<GameLevel> Build(int i) { return BuildLevel(i, rules, palettes, kChainSpeed); }
    // Unlike Build, this changes the fixture: each call draws from Random and replaces the pool in
    // rules[1].
    std::shared_ptr<GameLevel> Endless() { return BuildEndlessLevel(rules, palettes, kChainSpeed); }

    // Compares one built area with one row, field by field. A failed ASSERT in here leaves only
    // this helper, not the test that called it, so the remaining areas are still compared; the
    // caller's trace tells which row failed.
    static void ExpectArea(const BoardAreaScheme& a, const AreaCase& c,
                           const std::shared_ptr<Palette>& palette) {
        EXPECT_EQ(a.GetAreaType(), c.type);
        EXPECT_FLOAT_EQ(a.GetStart().x, c.sx);
        EXPECT_FLOAT_EQ(a.GetStart().y, c.sy);
        EXPECT_EQ(a.GetSize(), BoardCoords(c.cols, c.rows));
        // The end is the last cell, not one past it: 7 rows from -3.2 end at -3.2 + 6 = 2.8.
        EXPECT_FLOAT_EQ(a.GetEnd().x, c.sx + static_cast<float>(c.cols - 1));
        EXPECT_FLOAT_EQ(a.GetEnd().y, c.sy + static_cast<float>(c.rows - 1));
        EXPECT_EQ(a.GetBorderIndex(), c.border);
        // No mask means a null pointer, which is not the same as a mask with no side set.
        if (c.borderMask[0] == '\0') {
            EXPECT_EQ(a.GetBorderMask(), nullptr);
        } else {
            // Must stop here on null, as the next line dereferences the pointer.
            ASSERT_NE(a.GetBorderMask(), nullptr);
            EXPECT_EQ(*a.GetBorderMask(), Sides(c.borderMask));
        }
        // The area's mask comes as an optional, so a mask that was not set fails here even where
        // an empty list would compare equal.
        EXPECT_EQ(a.GetPaletteMask(true), std::optional<std::vector<int>>(c.holes));
        EXPECT_EQ(a.GetPaletteMask(false), std::optional<std::vector<int>>(c.parts));
        EXPECT_EQ(a.GetFillType(), c.fill);
        EXPECT_FLOAT_EQ(a.GetMovingSpeed(), c.speed);
        EXPECT_EQ(a.GetRefillLimit(), c.refill);
        EXPECT_EQ(a.GetMovingDir()->GetDir(), c.dir);
        EXPECT_EQ(a.IsSeparatedSpring(), c.separated);
        EXPECT_FLOAT_EQ(a.GetAcceleratePerUnit(), c.acc);
        EXPECT_EQ(a.IsSmoothAcc(), c.acc > 0.0f);
        std::optional<NewTileRules> expectedRules = RulesFor(c.newTiles);
        if (expectedRules) {
            ASSERT_NE(a.GetNewTileRules(), nullptr);
            EXPECT_EQ(*a.GetNewTileRules(), *expectedRules);
        } else {
            EXPECT_EQ(a.GetNewTileRules(), nullptr);
        }
        // Builds the expected mask by type: a static area takes the letters of its row, a spring
        // area only its moving direction, a puzzle area nothing. In level 16 the spring area gives
        // south alone and the static column beside it north and south.
        CardinalDirMask shifts = c.type == BoardAreaType::Static ? Sides(c.shifts) : CardinalDirMask();
        if (c.type == BoardAreaType::Spring) shifts.SetValue(c.dir, true);
        EXPECT_EQ(a.GetShiftsMask(), shifts);
        // Shared by every catalogue area.
        EXPECT_EQ(a.GetPalette(), palette);
        EXPECT_EQ(a.GetMatIndex(), 0);
        EXPECT_EQ(a.GetPool(), 0);
        EXPECT_FLOAT_EQ(a.GetChainSpeed(), kChainSpeed);
        // Static areas are the ones a player need not clear; puzzle and spring areas both count
        // for the win.
        EXPECT_EQ(a.IsNeedToWin(), c.type != BoardAreaType::Static);
        EXPECT_EQ(a.GetMinSplits(), 0);
        EXPECT_EQ(a.GetMaxSplits(), 0);
    }

    std::vector<std::shared_ptr<GameRules>> rules;
    std::vector<std::shared_ptr<Palette>> palettes;
};

// Walks levels and table together with one running row index. Only the loop over the areas moves
// it on, so at the start of each level it stands on that level's first row, and both a missing and
// an extra area show up as a mismatch.
TEST_F(LevelCatalogueTest, EveryLevelMatchesTheCatalogue) {
    const auto& table = Table();
    // Catches a row lost or added by mistake in the table itself before any level is compared.
    ASSERT_EQ(table.size(), 65u);
    size_t row = 0;
    for (int i = 1; i <= GameConfig::maxLevel; ++i) {
        SCOPED_TRACE(testing::Message() << "level " << i);
        LogCapture log;
        auto level = Build(i);
        ASSERT_NE(level, nullptr);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.All().empty()) << log.All().front();

        ASSERT_LT(row, table.size());
        // Holds the values common to the level. The row is not used up here; the loop over the
        // areas starts with it again.
        const AreaCase& first = table[row];
        EXPECT_EQ(level->GetRules(), rules[0]);
        EXPECT_EQ(level->GetRulesPool(), first.rulesPool);
        EXPECT_EQ(level->GetBackImageType(), first.back);
        EXPECT_EQ(level->GetLevelMusic(), LevelMusic::Work);
        EXPECT_TRUE(level->IsTimeLevel());
        EXPECT_TRUE(level->GetShowBackButton());
        // Levels 1 to 3 each show their own hint, and i - 1 is used as an index only when i <= 3.
        // Later levels must have no hint and a zero position.
        const TextID hints[] = {TextID::Hint1, TextID::Hint2, TextID::Hint3};
        EXPECT_EQ(level->GetShowHint(), i <= 3);
        EXPECT_EQ(level->GetHint(), i <= 3 ? hints[i - 1] : TextID::None);
        EXPECT_EQ(level->GetTextHintPos(), i <= 3 ? Vec3(0.0f, 4.0f, 0.0f) : Vec3());

        for (const auto& area : level->GetBoardAreas()) {
            ASSERT_LT(row, table.size());
            // The index moves on before the trace is written, so the trace counts rows from 1.
            const AreaCase& c = table[row++];
            SCOPED_TRACE(testing::Message() << "table row " << row);
            // An area too many would be compared with the next level's row. The level numbers then
            // differ, and the test stops instead of reporting a string of false mismatches.
            ASSERT_EQ(c.level, i);
            ExpectArea(*area, c, palettes[static_cast<size_t>(c.palette)]);
        }
        // The index should now stand on the next level's first row; if that row still names this
        // level, the level gave fewer areas than the table has. After the last level there is no
        // row to look at.
        if (row < table.size()) {
            EXPECT_NE(table[row].level, i) << "level has too few areas";
        }
    }
    // Rows left over would belong to levels beyond maxLevel, which the loop does not build.
    EXPECT_EQ(row, table.size());
}

// States by level what the table states by area, so an edit of a single row that adds or drops one
// of these traits fails here too. One area is enough to list a level: in level 27 only the first
// of two accelerates, and level 31, with two that do, still counts once.
TEST_F(LevelCatalogueTest, AccelerationsAndSeparatedSpringsBelongToTheirLevels) {
    std::set<int> accelerated, separated;
    for (int i = 1; i <= GameConfig::maxLevel; ++i) {
        auto level = Build(i);
        for (const auto& a : level->GetBoardAreas()) {
            if (a->GetAcceleratePerUnit() > 0.0f) accelerated.insert(i);
            if (a->IsSeparatedSpring()) separated.insert(i);
        }
    }
    EXPECT_EQ(accelerated, (std::set<int>{21, 27, 28, 30, 31, 33, 35, 38, 39, 40}));
    EXPECT_EQ(separated, (std::set<int>{34, 36, 37, 40}));
}

// Covers the numbers just outside the range on both sides and a negative one. Each must give a
// level equal to the first and log one plain message, not an error.
TEST_F(LevelCatalogueTest, WrongNumbersGiveLevelOne) {
    auto one = Build(1);
    for (int wrong : {0, 41, -5}) {
        SCOPED_TRACE(wrong);
        LogCapture log;
        auto level = Build(wrong);
        // Compares the whole list, so a second message would fail as well.
        EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Wrong level number."}));
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_TRUE(*level == *one);
    }
    // The upper limit is GameConfig::maxLevel, not the number of levels described: 21 is a good
    // level at the default limit and a wrong one once the limit is 20.
    GameConfig::maxLevel = 20;
    LogCapture log;
    EXPECT_TRUE(*Build(21) == *one);
    EXPECT_EQ(log.InfoCount("Wrong level number."), 1);
}

// Equal here is by value, with operator==, while the checks on pointers show that two builds share
// no level, area, direction or border mask. Sharing one would let a change in one game reach the
// next.
TEST_F(LevelCatalogueTest, TwoBuildsAreEqualAndIndependent) {
    for (int i = 1; i <= GameConfig::maxLevel; ++i) {
        SCOPED_TRACE(testing::Message() << "level " << i);
        auto a = Build(i);
        auto b = Build(i);
        ASSERT_NE(a, b);
        EXPECT_TRUE(*a == *b);
        ASSERT_EQ(a->GetBoardAreas().size(), b->GetBoardAreas().size());
        for (size_t k = 0; k < a->GetBoardAreas().size(); ++k) {
            const auto& sa = a->GetBoardAreas()[k];
            const auto& sb = b->GetBoardAreas()[k];
            EXPECT_NE(sa, sb);
            EXPECT_NE(sa->GetMovingDir(), sb->GetMovingDir());
            // Both builds have a null mask where the area has none, and two nulls would compare
            // equal, so only real masks are checked.
            if (sa->GetBorderMask()) {
                EXPECT_NE(sa->GetBorderMask(), sb->GetBorderMask());
            }
        }
        // Shows that the comparison can also say no: neighbouring levels must differ, or the
        // equality above would prove little.
        if (i > 1) {
            EXPECT_FALSE(*a == *Build(i - 1));
        }
    }
    // Changing one build leaves the other alone.
    auto a = Build(9);
    auto b = Build(9);
    // Level 9 moves north, so turning the first build south must leave the second north. The two
    // then stop being equal, which shows that the comparison reaches down to an area's direction.
    a->GetBoardAreas()[0]->GetMovingDir()->SetDir(CardinalDir::South);
    EXPECT_EQ(b->GetBoardAreas()[0]->GetMovingDir()->GetDir(), CardinalDir::North);
    EXPECT_FALSE(*a == *b);
}

// Checks the level first, then the pool of shapes that building it leaves in rules[1], and last
// that the draw follows the random seed.
TEST_F(LevelCatalogueTest, EndlessLevel) {
    LogCapture log;
    auto level = Endless();
    EXPECT_TRUE(log.All().empty());
    EXPECT_FALSE(level->IsTimeLevel());
    EXPECT_EQ(level->GetRules(), rules[1]);
    EXPECT_EQ(level->GetRulesPool(), 0);
    EXPECT_EQ(level->GetBackImageType(), BackImageType::Teal);
    EXPECT_EQ(level->GetLevelMusic(), LevelMusic::Work);
    EXPECT_EQ(level->GetHint(), TextID::None);
    EXPECT_FALSE(level->GetShowHint());
    EXPECT_TRUE(level->GetShowBackButton());
    ASSERT_EQ(level->GetBoardAreas().size(), 1u);
    // Reuses the table's row type for the one area. ExpectArea does not read the level, pool, back
    // image or palette index, so the zeros in front have no effect; the 5 x 8 area must end at (2,
    // 3.5).
    AreaCase spring{0,  0,  B::Teal, 1, Sp, -2,    -3.5f,  5,    8, 0, "", {0, 1, 2, 3}, {4, 5, 6, 7, 8},
                    FP, "", 0.1f,    2, S,  false, 0.008f, NoNew};
    ExpectArea(*level->GetBoardAreas()[0], spring, palettes[1]);

    // Rule set 1 now has one pool: ten distinct shapes, seen six at a time at first.
    ASSERT_EQ(rules[1]->CountPools(), 1);
    RulesAreaPool* pool = rules[1]->GetAreaPool(0);
    // Taken as a copy, because the next endless build replaces the pool and this list is compared
    // with the new one afterwards.
    const std::vector<int> drawn = pool->GetAreaIndexes();
    ASSERT_EQ(drawn.size(), 10u);
    // A set drops duplicates, so a size of ten means that no shape was drawn twice.
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 10u);
    for (int shape : drawn) {
        EXPECT_GE(shape, 0);
        EXPECT_LT(shape, 30);
    }
    EXPECT_TRUE(pool->HasWindow());
    // The window opens with the argument: 6 shapes at 0, 8 at 25, and at 40 all ten that were
    // drawn.
    EXPECT_EQ(pool->Count(0), 6);
    EXPECT_EQ(pool->Count(25), 8);
    EXPECT_EQ(pool->Count(40), 10);
    EXPECT_EQ(rules[0]->CountPools(), 19);  // the numbered levels' pools stay as they are

    // A new endless game draws again and replaces the pool.
    auto next = Endless();
    // Still one pool: the new one takes the old one's place instead of being added after it.
    ASSERT_EQ(rules[1]->CountPools(), 1);
    // The generator has moved on since the first draw, so the lists differ. Order counts in the
    // comparison, and the fixed seed of SetUp makes the outcome the same on each run.
    EXPECT_NE(rules[1]->GetAreaPool(0)->GetAreaIndexes(), drawn);
    EXPECT_TRUE(*next == *level);  // the level itself is the same

    // The same seed draws the same shapes, in the same order.
    Random::Seed(5);
    Endless();
    std::vector<int> first = rules[1]->GetAreaPool(0)->GetAreaIndexes();
    // Seeded again right before the build, since any draw in between would shift the sequence.
    Random::Seed(5);
    Endless();
    EXPECT_EQ(rules[1]->GetAreaPool(0)->GetAreaIndexes(), first);
}

// A level keeps its areas apart: an area that shares a cell with one already added is refused with
// an error in the log, and the level goes on with the areas it had.
TEST_F(LevelCatalogueTest, LevelModelRejectsOverlappingAreas) {
    auto level = GameLevel::MakeCatalogueLevel(rules[0], 3, BackImageType::Wood, LevelMusic::Work);
    EXPECT_TRUE(level->IsTimeLevel());
    EXPECT_TRUE(level->GetShowBackButton());
    EXPECT_FALSE(level->GetShowHint());
    EXPECT_EQ(level->GetHint(), TextID::None);
    EXPECT_EQ(level->GetTextHintPos(), Vec3());
    EXPECT_FALSE(
        GameLevel::MakeEndlessLevel(rules[1], 0, BackImageType::Teal, LevelMusic::Work)->IsTimeLevel());

    // Only the start and the size matter for the overlap; the other arguments are the same for
    // every area made here.
    auto area = [&](Vec2 start, int cols, int rows) {
        return std::make_shared<BoardAreaScheme>(palettes[0], 0, 0, start, cols, rows, true, 0, 4.0f, 0, 0);
    };
    LogCapture log;
    level->AddBoardArea(area({-2.0f, 0.0f}, 5, 4));   // (-2, 0) .. (2, 3)
    // The row at y = -1 stays free between this area and the first, so both are accepted without a
    // message.
    level->AddBoardArea(area({-2.0f, -4.0f}, 5, 3));  // (-2, -4) .. (2, -2): below it
    EXPECT_TRUE(log.All().empty());
    // Covers (1, 3) .. (2, 4), so it has the cells (1, 3) and (2, 3) in common with the first
    // area.
    level->AddBoardArea(area({1.0f, 3.0f}, 2, 2));    // its first cell is the first area's last
    // Lies wholly within the other area, with no cell on its edge columns, so comparing corners of
    // the larger area alone would miss it.
    level->AddBoardArea(area({-1.0f, -3.0f}, 1, 1));  // inside the second
    EXPECT_EQ(log.ErrorCount("New board area has overlaps with already added areas."), 2);
    // Together with the count above, this rules out errors of any other kind.
    EXPECT_EQ(log.Errors().size(), 2u);
    ASSERT_EQ(level->GetBoardAreas().size(), 2u);
    // The accepted areas keep the order in which they were added.
    EXPECT_EQ(level->GetBoardAreas()[1]->GetStart(), Vec2(-2.0f, -4.0f));
}

}  // namespace
}  // namespace inlay
