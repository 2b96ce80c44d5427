// Cells, directions and direction masks of the board.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "grid/BoardCoords.h"
#include "grid/CardinalDirMask.h"
#include "grid/Direction.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {
namespace {

// Checks the small value types that the board is built on: cell arithmetic, the mapping from
// directions to vectors, and sets of directions. The tests share no fixture, so those that look at
// the log make their own capture and the random one sets its own seed. Direction results are
// compared with cells, and masks are read and drawn from by direction, so the three types have to
// agree on what north, east, south and west mean.
constexpr const char* kNoSuchDirection = "No such direction in cardinal direction mask.";

TEST(BoardCoordsTest, ArithmeticWrapsAndEqualityIsComponentWise) {
    BoardCoords a(2, 3);
    BoardCoords b(3, 2);
    EXPECT_EQ(a + b, BoardCoords(5, 5));
    EXPECT_EQ(a - b, BoardCoords(-1, 1));
    // Signed overflow is undefined in C++, so the operators have to get this wrap by defined
    // means. The largest value plus 1 becomes the smallest, while y, which gets 0 added, stays as
    // it was.
    EXPECT_EQ(BoardCoords(INT32_MAX, INT32_MIN) + BoardCoords(1, 0), BoardCoords(INT32_MIN, INT32_MIN));
    EXPECT_EQ(BoardCoords(INT32_MIN, 0) - BoardCoords(1, 0), BoardCoords(INT32_MAX, 0));

    // Same hash, still different cells.
    EXPECT_EQ(a.GetHashCode(), 5);
    EXPECT_EQ(b.GetHashCode(), 5);
    EXPECT_NE(a, b);
    // The hash is the sum of the two components and wraps in the same way: 2 + 3 and 3 + 2 both
    // give 5, and the largest value plus 1 gives the smallest. Equal hashes therefore don't prove
    // equal cells.
    EXPECT_EQ(BoardCoords(INT32_MAX, 1).GetHashCode(), INT32_MIN);

    BoardCoords same(2, 3);
    EXPECT_TRUE(a.Equals(&same));
    EXPECT_FALSE(a.Equals(&b));
    // The cast gives the null pointer the cell type, so this is the case of an absent cell. The
    // int below covers an object of another type.
    EXPECT_FALSE(a.Equals(static_cast<const BoardCoords*>(nullptr)));
    int notACell = 5;
    EXPECT_FALSE(a.Equals(&notACell));
}

TEST(BoardCoordsTest, ChangeToOppositeNegatesBoth) {
    BoardCoords c(-4, 7);
    c.ChangeToOpposite();
    EXPECT_EQ(c, BoardCoords(4, -7));
}

TEST(BoardCoordsTest, NormalizeTurnsAnAxisOffsetIntoAUnitStep) {
    struct Case {
        BoardCoords in;
        BoardCoords out;
    };
    // If x is not zero it becomes 1 or -1 and y is left alone, so (3, -8) gives (1, -8). If x is
    // zero, y becomes 1 when positive and -1 otherwise, which sends (0, 0) to (0, -1). The result
    // is a unit step only for offsets along one axis.
    const Case cases[] = {
        {{0, 0}, {0, -1}}, {{-5, 3}, {-1, 3}}, {{0, 7}, {0, 1}},
        {{9, 0}, {1, 0}},  {{0, -4}, {0, -1}}, {{3, -8}, {1, -8}},
    };
    for (const Case& c : cases) {
        BoardCoords v = c.in;
        v.Normalize();
        EXPECT_EQ(v, c.out) << "from (" << c.in.x << ", " << c.in.y << ")";
    }
}

TEST(DirectionTest, VectorsAndOppositesOfEveryDirection) {
    struct Case {
        CardinalDir dir;
        BoardCoords unit;
        CardinalDir opposite;
    };
    // North is +y and east is +x. None has the zero vector and is its own opposite, so code that
    // moves by it stays in place.
    const Case cases[] = {
        {CardinalDir::North, {0, 1}, CardinalDir::South},  {CardinalDir::East, {1, 0}, CardinalDir::West},
        {CardinalDir::South, {0, -1}, CardinalDir::North}, {CardinalDir::West, {-1, 0}, CardinalDir::East},
        {CardinalDir::None, {0, 0}, CardinalDir::None},
    };
    for (const Case& c : cases) {
        Direction d(c.dir);
        // The trace prints the number of the direction, as a failure inside the loop would
        // otherwise not tell which row it came from.
        SCOPED_TRACE(static_cast<int>(c.dir));
        EXPECT_EQ(d.ToBoardCoords(), c.unit);
        EXPECT_EQ(d.GetOppositeDir(), c.opposite);
        EXPECT_EQ(d.ToVector2(), Vec2(static_cast<float>(c.unit.x), static_cast<float>(c.unit.y)));
        EXPECT_EQ(d.ToOppositeVector2(), Vec2(static_cast<float>(-c.unit.x), static_cast<float>(-c.unit.y)));
        EXPECT_EQ(d.ToVector3(), Vec3(static_cast<float>(c.unit.x), static_cast<float>(c.unit.y), 0.0f));
        EXPECT_EQ(d.IsDefined(), c.dir != CardinalDir::None);
        EXPECT_TRUE(d.IsEqual(c.dir));
    }
    // A number outside the table's directions has no opposite and gives None.
    EXPECT_EQ(Direction(static_cast<CardinalDir>(7)).GetOppositeDir(), CardinalDir::None);

    Direction d(CardinalDir::East);
    d.SetDir(CardinalDir::South);
    EXPECT_EQ(d.GetDir(), CardinalDir::South);
    EXPECT_FALSE(d.IsEqual(CardinalDir::East));
}

TEST(CardinalDirMaskTest, ConstructionCountsAndCopies) {
    CardinalDirMask empty;
    EXPECT_TRUE(empty.AreAllFalse());
    EXPECT_EQ(empty.CountOfFalse(), 4);

    // The arguments run north, east, south, west. The single false in second place would show up
    // elsewhere if that order changed.
    CardinalDirMask mask(true, false, true, true);
    EXPECT_TRUE(mask.GetValue(CardinalDir::North));
    EXPECT_FALSE(mask.GetValue(CardinalDir::East));
    EXPECT_TRUE(mask.GetValue(CardinalDir::South));
    EXPECT_TRUE(mask.GetValue(CardinalDir::West));
    EXPECT_EQ(mask.CountOfTrue(), 3);
    EXPECT_EQ(mask.CountOfFalse(), 1);
    EXPECT_FALSE(mask.AreAllTrue());
    EXPECT_TRUE(CardinalDirMask(true, true, true, true).AreAllTrue());

    // Clearing north in the copy takes it from three directions to two and must leave the source
    // at three.
    CardinalDirMask copy(mask);
    copy.SetValue(CardinalDir::North, false);
    EXPECT_TRUE(mask.GetValue(CardinalDir::North));  // a copy, not a view
    EXPECT_EQ(copy.CountOfTrue(), 2);
}

TEST(CardinalDirMaskTest, NoneIsNotAMember) {
    Log::SetEchoToStderr(false);
    LogCapture log;
    CardinalDirMask mask(false, true, false, false);
    // Writing to None changes nothing and logs an error, and reading it gives false and logs
    // another. That makes the two errors counted below.
    mask.SetValue(CardinalDir::None, true);
    EXPECT_EQ(mask.CountOfTrue(), 1);
    EXPECT_FALSE(mask.GetValue(CardinalDir::None));
    EXPECT_EQ(log.ErrorCount(kNoSuchDirection), 2);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(CardinalDirMaskTest, AndOrReverse) {
    const CardinalDirMask base(true, false, true, false);

    CardinalDirMask m = base;
    // A full mask changes nothing under And, just as an empty one changes nothing under Or. Both
    // operations work in place, so m is set back to base before each group.
    m.And(CardinalDirMask(true, true, true, true));
    EXPECT_EQ(m, base);
    m.And(CardinalDirMask(false, true, true, true));
    EXPECT_EQ(m, CardinalDirMask(false, false, true, false));

    m = base;
    m.Or(CardinalDirMask());
    EXPECT_EQ(m, base);
    m.Or(CardinalDirMask(false, true, false, false));
    EXPECT_EQ(m, CardinalDirMask(true, true, true, false));

    m = base;
    m.Reverse();
    EXPECT_EQ(m, CardinalDirMask(false, true, false, true));
    // Reversing twice must restore the mask, which shows that each of the four directions is
    // flipped exactly once per call.
    m.Reverse();
    EXPECT_EQ(m, base);
}

TEST(CardinalDirMaskTest, RandomTrueDrawsOnlySetDirectionsEvenly) {
    LogCapture log;
    Random::Seed(41);
    // With nothing set there is nothing to draw. The result is None and, as the last line of the
    // test confirms, no message is logged.
    EXPECT_EQ(CardinalDirMask().GetRandomTrue(), CardinalDir::None);

    CardinalDirMask westOnly(false, false, false, true);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(westOnly.GetRandomTrue(), CardinalDir::West);

    CardinalDirMask threeSides(true, false, true, true);
    std::map<CardinalDir, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[threeSides.GetRandomTrue()];
    // Lookups by count don't insert missing keys, so they show what was really drawn.
    EXPECT_EQ(seen.count(CardinalDir::East), 0u);
    EXPECT_EQ(seen.count(CardinalDir::None), 0u);
    for (CardinalDir d : {CardinalDir::North, CardinalDir::South, CardinalDir::West}) {
        // Each of the three sides should come up about 1000 times in 3000 draws. The allowed 150
        // either way is more than five standard deviations, and the fixed seed makes the counts
        // repeat from run to run.
        EXPECT_GT(seen[d], 850) << static_cast<int>(d);
        EXPECT_LT(seen[d], 1150) << static_cast<int>(d);
    }
    EXPECT_TRUE(log.All().empty());
}

}  // namespace
}  // namespace inlay
