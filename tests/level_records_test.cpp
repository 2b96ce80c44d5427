// A level's stars from its time against the catalogue's star times, and the
// records a win leaves in the preference store.
#include <gtest/gtest.h>

#include "config/LevelRecords.h"
#include "levels/StarTimes.h"
#include "platform/Preferences.h"

namespace inlay {
namespace {

TEST(LevelStars, EveryLevelHasStarTimesAndNoOtherNumberHasAny) {
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE(level);
        const StarTimes t = LevelStarTimes(level);
        // The fastest built-in player takes a few seconds on the shortest level.
        EXPECT_GT(t.threeStars, 3000);
        EXPECT_LT(t.threeStars, t.twoStars);
        EXPECT_LT(t.twoStars, 20 * 60 * 1000);
    }
    for (int level : {-1, 0, 41}) {
        EXPECT_EQ(LevelStarTimes(level).threeStars, 0) << level;
        EXPECT_EQ(LevelStarTimes(level).twoStars, 0) << level;
    }
}

// Within a star time is within it to the millisecond.
TEST(LevelStars, ATimeEarnsItsStarsUpToEachStarTimeInclusive) {
    const StarTimes t = LevelStarTimes(7);
    const std::pair<int, int> cases[] = {{0, 3},          {t.threeStars, 3},   {t.threeStars + 1, 2},
                                         {t.twoStars, 2}, {t.twoStars + 1, 1}, {20 * 60 * 1000, 1}};
    for (auto [ms, stars] : cases) EXPECT_EQ(StarsForTime(t, ms), stars) << ms << " ms";
}

// Each win keeps the better time and the more stars of the win and the record.
TEST(LevelRecords, AWinKeepsTheBetterTimeAndTheMoreStars) {
    struct Win {
        int ms, stars;
        LevelRecord before, after;
    };
    const Win wins[] = {
        {40000, 2, {0, 0}, {40000, 2}},      // the first win
        {55000, 3, {40000, 2}, {40000, 3}},  // slower, more stars
        {30000, 1, {40000, 3}, {30000, 3}},  // faster, fewer stars
        {30000, 3, {30000, 3}, {30000, 3}},  // the same again
        {0, 3, {30000, 3}, {1, 3}},          // no time at all is still a time, not "none"
    };
    MemoryPreferenceStore prefs;
    for (const Win& w : wins) {
        SCOPED_TRACE(w.ms);
        const LevelRecord before = StoreLevelWin(prefs, 9, w.ms, w.stars);
        EXPECT_EQ(before.bestMs, w.before.bestMs);
        EXPECT_EQ(before.stars, w.before.stars);
        EXPECT_EQ(ReadLevelRecord(prefs, 9).bestMs, w.after.bestMs);
        EXPECT_EQ(ReadLevelRecord(prefs, 9).stars, w.after.stars);
    }
    EXPECT_EQ(prefs.GetInt("best_time_9", -1), 1);
    EXPECT_EQ(prefs.GetInt("stars_9", -1), 3);
    EXPECT_EQ(TotalStars(prefs), 3);
}

// A level out of range stores nothing; values an editor damaged count as no
// record, so that the next win replaces them and the menu's total stays true.
TEST(LevelRecords, OutOfRangeLevelsAndDamagedValues) {
    MemoryPreferenceStore prefs;
    StoreLevelWin(prefs, 0, 1000, 3);
    StoreLevelWin(prefs, 41, 1000, 3);
    EXPECT_TRUE(prefs.Values().empty());

    prefs.SetInt("best_time_2", -500);
    prefs.SetInt("stars_2", 99);
    prefs.SetInt("stars_3", -4);
    EXPECT_EQ(ReadLevelRecord(prefs, 2).bestMs, 0);
    EXPECT_EQ(ReadLevelRecord(prefs, 2).stars, 3);
    EXPECT_EQ(TotalStars(prefs), 3);
    StoreLevelWin(prefs, 2, 70000, 1);
    EXPECT_EQ(prefs.GetInt("best_time_2", -1), 70000);
    EXPECT_EQ(MaxTotalStars(), 120);
}

}  // namespace
}  // namespace inlay
