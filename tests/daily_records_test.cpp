// The day's puzzle and the player's records: the date's seed and board, the
// streak's day rules, the day's best, counters that saturate, and how the new
// stored values merge across two copies of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "PlayTestScene.h"
#include "config/PlayRecords.h"
#include "game/StatisticsScreen.h"
#include "platform/CalendarDate.h"
#include "platform/Preferences.h"

namespace inlay {
namespace {

using testing::GameKit;
using testing::PlayTest;

// Checks the day's puzzle from its calendar arithmetic up to the running game. Dates become day
// numbers through Day, whose text must be a date that Parse accepts; a day and a number are then
// packed into one integer, so that a stored record can be merged by taking the larger value. The
// first tests work on plain values, the counter tests go through the engine's preference store,
// and the last ones play daily games and open the statistics page. Tests that need earlier records
// write them to the store before the step that reads them.
int Day(const char* text) {
    return CalendarDate::Parse(text).value().DayNumber();
}

TEST(CalendarDate, ReadsOnlyRealDaysAndCountsDaysBothWays) {
    // Each text breaks one rule: 2027 is not a leap year, months run from 01 to 12, fields have
    // fixed widths and dashes between them, and no letter may follow a digit.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-01", "27-01-01", "2027/01/01",
                            "2027-01-32", "", "2027-01-0a"}) {
        EXPECT_FALSE(CalendarDate::Parse(bad)) << bad;
    }
    EXPECT_TRUE(CalendarDate::Parse("2028-02-29"));
    EXPECT_EQ(Day("1970-01-01"), 0);
    EXPECT_EQ(Day("2026-01-01"), DayRecord::kFirstDay);
    EXPECT_EQ(Day("2027-03-01") - Day("2027-02-28"), 1);
    // 2028 has a 29 February, so these two dates are two days apart, where the same pair in 2027
    // is one day apart.
    EXPECT_EQ(Day("2028-03-01") - Day("2028-02-28"), 2);
    // Day -1 lies before the 1970 epoch, 59 is 1970-03-01, 20454 is 2026-01-01 and 21184 is
    // 2028-01-01. Each must survive the trip to a date, to text and back.
    for (int day : {-1, 0, 59, 20454, 21184, 40000}) {
        const CalendarDate date = CalendarDate::FromDayNumber(day);
        EXPECT_EQ(date.DayNumber(), day);
        EXPECT_EQ(CalendarDate::Parse(date.ToString()), date) << date.ToString();
    }
}

TEST(DailySeed, IsTheDatesAloneAndDiffersFromDayToDay) {
    const CalendarDate newYear = *CalendarDate::Parse("2027-01-01");
    EXPECT_EQ(DailySeed(newYear), DailySeed(*CalendarDate::Parse("2027-01-01")));
    std::map<uint32_t, std::string> seen;
    // The range covers 396 days, December 2026 and the whole of 2027, so it also crosses a change
    // of year.
    for (int day = Day("2026-12-01"); day < Day("2028-01-01"); ++day) {
        const CalendarDate date = CalendarDate::FromDayNumber(day);
        const uint32_t seed = DailySeed(date);
        // The bound is the largest signed 32-bit value, so a seed stays non-negative when held in
        // an int.
        EXPECT_LE(seed, 2147483647u);
        // emplace reports false when the seed is already in the map, which means an earlier day
        // had the same one.
        EXPECT_TRUE(seen.emplace(seed, date.ToString()).second) << date.ToString() << " repeats a seed";
    }
}

// A stored streak of `streak` days last played on `last`, and what a game on `today` makes of it.
TEST(DailyStreak, SurvivesADayOnlyIfItWasPlayed) {
    const int today = Day("2027-01-10");
    struct Case {
        const char* name;
        DayRecord stored;
        int shownBefore;  // the streak on the menu before today's game
        DayRecord after;
    };
    // A streak goes on only from the day before: {today - 1, 4} becomes {today, 5}, while {today -
    // 2, 4} shows 0 and restarts at 1. A second game on the same day changes nothing, and a record
    // from a later day is kept whole, so turning the clock back neither lengthens nor loses it.
    const Case cases[] = {
        {"never played", {}, 0, {today, 1}},
        {"played today already", {today, 4}, 4, {today, 4}},
        {"played yesterday", {today - 1, 4}, 4, {today, 5}},
        {"a day missed", {today - 2, 4}, 0, {today, 1}},
        {"long ago", {today - 300, 90}, 0, {today, 1}},
        {"a day after today (a clock turned back)", {today + 1, 3}, 3, {today + 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StreakShown(c.stored, today), c.shownBefore);
        const DayRecord after = StreakAfterGame(c.stored, today);
        EXPECT_EQ(std::tie(after.day, after.number), std::tie(c.after.day, c.after.number));
    }
}

TEST(DayRecord, PacksSoThatTheLargerValueIsTheLaterDayOrTheLargerNumber) {
    const int day = Day("2027-06-15");
    const DayRecord record{.day = day, .number = 1234};
    const DayRecord back = DayRecord::Unpack(record.Packed());
    EXPECT_EQ(std::tie(back.day, back.number), std::tie(record.day, record.number));
    // The day outweighs the number whatever the number is. Even one that is 50 over the maximum
    // must not spill into the day part and outrank the next day's 0.
    EXPECT_GT((DayRecord{day + 1, 0}).Packed(), (DayRecord{day, DayRecord::kMaxNumber + 50}).Packed());
    EXPECT_GT((DayRecord{day, 1235}).Packed(), record.Packed());
    EXPECT_TRUE(DayRecord::Storable(DayRecord::kLastDay));
    EXPECT_FALSE(DayRecord::Storable(DayRecord::kLastDay + 1));
    // This is the day just before kFirstDay, so the lower bound is tested right at its edge.
    EXPECT_FALSE(DayRecord::Storable(Day("2025-12-31")));
    // The largest record still has to fit in a positive int; a wrap to a negative value would make
    // the latest day lose every comparison.
    EXPECT_GT((DayRecord{DayRecord::kLastDay, DayRecord::kMaxNumber}).Packed(), 0);
    EXPECT_EQ(DailyBestShown(record, day), 1234);
    // A best belongs to its own day, so on the next day it is shown as 0 although the record is
    // still stored.
    EXPECT_EQ(DailyBestShown(record, day + 1), 0);
}

// Two copies of the game on one store: each grow-only key keeps the later day's
// record, or the same day's better one, and counters keep the larger count.
TEST(PlayRecordsMerge, TwoCopiesKeepTheLaterDayAndTheLargerCounts) {
    const int day = Day("2027-01-01");
    const std::map<std::string, int> stored = {
        {PrefKeys::kDailyBest, DayRecord{day, 900}.Packed()},
        {PrefKeys::kDailyStreak, DayRecord{day, 6}.Packed()},
        {PrefKeys::kTilesCompleted, 500},
        {PrefKeys::kPlaySeconds, 70},
        {PrefKeys::kGamesTotal, 12},
    };
    // This copy played the next day (a small score, a streak of 7) and counted less.
    const std::map<std::string, int> changes = {
        {PrefKeys::kDailyBest, DayRecord{day + 1, 40}.Packed()},
        {PrefKeys::kDailyStreak, DayRecord{day + 1, 7}.Packed()},
        {PrefKeys::kTilesCompleted, 300},
        {PrefKeys::kPlaySeconds, 90},
        {PrefKeys::kGamesTotal, 10},
    };
    // The changes win some keys and lose others, so neither side can pass by simply overwriting
    // the other. The daily best becomes 40, not 900, because its day is later; the play time rises
    // from 70 to 90, while 500 tiles and 12 games stand against the smaller 300 and 10.
    const auto merged = MergePreferences(changes, stored, changes, GrowOnlyPreferenceKeys());
    const DayRecord best = DayRecord::Unpack(merged.at(PrefKeys::kDailyBest));
    EXPECT_EQ(std::tie(best.day, best.number), std::make_tuple(day + 1, 40));
    EXPECT_EQ(DayRecord::Unpack(merged.at(PrefKeys::kDailyStreak)).number, 7);
    EXPECT_EQ(merged.at(PrefKeys::kTilesCompleted), 500);
    EXPECT_EQ(merged.at(PrefKeys::kPlaySeconds), 90);
    EXPECT_EQ(merged.at(PrefKeys::kGamesTotal), 12);
    // The same day: the better score wins whichever copy wrote last.
    const std::map<std::string, int> sameDay = {{PrefKeys::kDailyBest, DayRecord{day, 300}.Packed()}};
    // With equal days the packed values differ only by their numbers, so the stored 900 beats the
    // 300 being written.
    EXPECT_EQ(
        DayRecord::Unpack(
            MergePreferences(sameDay, stored, sameDay, GrowOnlyPreferenceKeys()).at(PrefKeys::kDailyBest))
            .number,
        900);
}

using PlayRecordsCounters = testing::SceneTest;

TEST_F(PlayRecordsCounters, StoredCountersSaturateInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(SaturatingAdd(kMax - 2, 5), kMax);
    // A negative amount is ignored rather than subtracted, so a counter cannot shrink through this
    // function.
    EXPECT_EQ(SaturatingAdd(7, -3), 7);
    PreferenceStore& prefs = engine().Prefs();
    // Each counter starts close enough to the limit for the calls below to pass it. The first tile
    // reaches the maximum exactly and the second must leave it there; 3600 seconds overshoot the
    // 30 that remain; the game count is full from the start.
    prefs.SetInt(PrefKeys::kTilesCompleted, kMax - 1);
    prefs.SetInt(PrefKeys::kPlaySeconds, kMax - 30);
    prefs.SetInt(PrefKeys::kGamesTotal, kMax);
    records::TilesCompleted(1);
    records::TilesCompleted(1);
    records::PlayedSeconds(3600);
    records::GameStarted();
    const PlayStatistics stats = records::Read(Day("2027-01-01"), 5);
    EXPECT_EQ(stats.tilesCompleted, kMax);
    EXPECT_EQ(stats.playSeconds, kMax);
    EXPECT_EQ(stats.gamesPlayed, kMax);
    // Read was given 5 as its second argument, and the completed levels are one fewer.
    EXPECT_EQ(stats.levelsCompleted, 4);
}

// The day's best grows within its day, a new day starts from nothing, and an earlier
// day's puzzle played later (a date on the command line) leaves the later day's best alone.
TEST_F(PlayRecordsCounters, TheDaysBestGrowsWithinItsDayOnly) {
    const int day = Day("2027-03-10");
    // Reads the store anew at each call, so every check below sees what the latest DailyScore left
    // behind.
    auto best = [] {
        const DayRecord stored = records::StoredDailyBest();
        return std::make_tuple(stored.day, stored.number);
    };
    records::DailyScore(day, 40);
    // A lower score on the same day must not replace the 40.
    records::DailyScore(day, 25);
    EXPECT_EQ(best(), std::make_tuple(day, 40));
    // 900 is far above 40 but belongs to the day before, so the later day's record stays.
    records::DailyScore(day - 1, 900);
    EXPECT_EQ(best(), std::make_tuple(day, 40));
    EXPECT_EQ(DailyBestShown(records::StoredDailyBest(), day + 1), 0);
    // A later day replaces the record even with a smaller number, 7 against 40.
    records::DailyScore(day + 1, 7);
    EXPECT_EQ(best(), std::make_tuple(day + 1, 7));
    records::DailyScore(Day("2025-06-01"), 50);  // before the first day that can be stored
    EXPECT_EQ(best(), std::make_tuple(day + 1, 7));
}

// Plays daily games in the full scene and turns the dealt board into plain numbers, so that two
// deals can be compared with == and !=. The order of areas and tiles is part of the comparison.
class DailyGameTest : public PlayTest {
  protected:
    // Every tile the board dealt: where, its colour, hole or gem, and its parts' shapes.
    std::vector<std::vector<int>> Board() {
        std::vector<std::vector<int>> out;
        // Area returns null past the last area, which ends the loop without a count.
        for (size_t a = 0; Area(a); ++a) {
            for (ObjectRef ref : Area(a)->GetTiles()) {
                auto* tile = scene().Get<TileBeh>(ref);
                if (!tile) continue;
                std::vector<int> own, opposite;
                tile->CollectParts(own, opposite);
                std::vector<int> row = {static_cast<int>(a), tile->GetBoardCoords().x,
                                        tile->GetBoardCoords().y, tile->GetColorIndex(),
                                        tile->IsHole() ? 1 : 0};
                row.insert(row.end(), own.begin(), own.end());
                // The separator keeps the two part lists apart: own {1, 2} with opposite {3} would
                // otherwise give the same row as own {1} with opposite {2, 3}.
                row.push_back(-1);
                row.insert(row.end(), opposite.begin(), opposite.end());
                out.push_back(row);
            }
        }
        return out;
    }

    // The day's puzzle of `date` started after the generator was left at `seed`.
    std::vector<std::vector<int>> DealDaily(const char* date, uint64_t seed) {
        // A test may deal several times, so a game still in progress is stopped before the next
        // one is started.
        if (table->GetState() != TableState::NotActive) table->StopPlaying();
        // The date has to be in place before PlayDailyLevel, which takes no date of its own.
        GameConfig::dailyDateGiven = CalendarDate::Parse(date);
        Random::Seed(seed);
        // Moves the generator on by seed % 7 draws, so 99 draws once and 7 would not draw at all.
        // The board must not depend on where this leaves it.
        for (int i = 0; i < static_cast<int>(seed % 7); ++i) Random::NextBits();
        game->PlayDailyLevel();
        // The board is read only after the table has reached Playing, with a limit of ten seconds.
        // An ASSERT cannot be used here because it needs a function that returns void.
        EXPECT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        return Board();
    }
};

TEST_F(DailyGameTest, OneDateDealsOneBoardWhateverCameBeforeAndTwoDatesTwo) {
    BuildToMenu();
    // Capturing starts before the first deal, since the test expects one "daily" event for each of
    // the three.
    CaptureTrace();
    const auto first = DealDaily("2027-01-01", 1);
    // Two empty boards would be equal, so the comparison below proves something only if tiles were
    // dealt.
    ASSERT_FALSE(first.empty());
    // Same date, different generator seed: the board must match. The next deal goes back to seed 1
    // with another date, so the date alone can account for the difference.
    EXPECT_EQ(DealDaily("2027-01-01", 99), first);
    EXPECT_NE(DealDaily("2027-01-02", 1), first);
    const auto daily = TraceEvents("daily");
    // Stops the test unless there are exactly three events, as the lines below index them
    // directly.
    ASSERT_EQ(daily.size(), 3u);
    const std::string seed = "seed=" + std::to_string(DailySeed(*CalendarDate::Parse("2027-01-01")));
    EXPECT_NE(daily[0].find("date=2027-01-01 " + seed), std::string::npos) << daily[0];
    EXPECT_NE(daily[1].find(seed), std::string::npos);
    EXPECT_EQ(daily[2].find(seed), std::string::npos);
}

// The day's best grows only within its day, apart from the endless best; the
// streak and the counters follow the games played.
TEST_F(DailyGameTest, TheDaysBestAndStreakAreStoredApartFromTheEndlessBest) {
    BuildToMenu();
    PreferenceStore& prefs = engine().Prefs();
    const int day = Day("2027-01-01");
    // Yesterday's streak of 3 must become 4 as soon as today's game starts, before anything is
    // scored. Yesterday's best of 5000 must not count for today.
    prefs.SetInt(PrefKeys::kDailyStreak, DayRecord{day - 1, 3}.Packed());
    prefs.SetInt(PrefKeys::kDailyBest, DayRecord{day - 1, 5000}.Packed());
    // Set low on purpose for the check further down: the daily score has to pass 10, so it would
    // beat this 7 and be stored if daily games counted towards the endless best.
    GameConfig::bestScore = 7;
    DealDaily("2027-01-01", 1);
    EXPECT_EQ(GameConfig::dailyBest, 0) << "yesterday's best is not today's";
    const DayRecord streak = records::StoredStreak();
    EXPECT_EQ(std::tie(streak.day, streak.number), std::make_tuple(day, 4));

    AddAutoplay(0.1f, true);
    // Ends as soon as the stored best for this day exceeds 10, and fails if 20 seconds pass first.
    ASSERT_TRUE(RunFor(20.0f, [&] { return DailyBestShown(records::StoredDailyBest(), day) > 10; }));
    EXPECT_EQ(prefs.GetInt(PrefKeys::kBestScore, 0), 0) << "the day's puzzle keeps the endless best apart";
    EXPECT_GT(prefs.GetInt(PrefKeys::kTilesCompleted, 0), 0);
    EXPECT_GE(prefs.GetInt(PrefKeys::kGamesTotal, 0), 1);

    // A second game the same day keeps the streak where it is.
    DealDaily("2027-01-01", 1);
    EXPECT_EQ(records::StoredStreak().number, 4);
    // The second game takes up the best that the first one stored, unlike the new day above, which
    // began at 0.
    EXPECT_GT(GameConfig::dailyBest, 10);
}

TEST(StatisticsPage, ShowsEveryRecordAndStarsOnlyOnceTheyAreStored) {
    // Every value is different, so a row in the wrong place shows up in the list. The play time is
    // 11109 seconds, which has to read 3:05:09, with minutes and seconds padded to two digits.
    PlayStatistics stats{.levelsCompleted = 11,
                         .stars = std::nullopt,
                         .gamesPlayed = 3,
                         .tilesCompleted = 40,
                         .bestEndlessScore = 880,
                         .dailyBest = 51,
                         .streak = 2,
                         .playSeconds = 3 * 3600 + 5 * 60 + 9};
    auto values = [](const PlayStatistics& s) {
        std::vector<std::string> out;
        for (const auto& row : StatisticsScreen::Rows(s)) out.push_back(row.second);
        return out;
    };
    EXPECT_EQ(values(stats), (std::vector<std::string>{"11", "3", "40", "880", "51", "2", "3:05:09"}));
    // Once stars are present they take the second place and move the later rows down by one;
    // without them the row is left out instead of showing 0.
    stats.stars = 87;
    EXPECT_EQ(values(stats).at(1), "87");
    // The hours are not folded into days: 596523 hours are 2147482800 seconds, and the remaining
    // 847 are 14 minutes and 7 seconds. This is the highest value a saturated counter can reach.
    EXPECT_EQ(StatisticsScreen::PlayTime(2147483647), "596523:14:07");
    EXPECT_EQ(StatisticsScreen::PlayTime(59), "0:00:59");
}

TEST_F(DailyGameTest, TheStatisticsPageOpensFromTheMenuAndTheBackKeyLeavesIt) {
    BuildToMenu();
    // A number unlikely to appear elsewhere on the page, stored before the page opens, so finding
    // it proves that the text came from the store.
    engine().Prefs().SetInt(PrefKeys::kTilesCompleted, 4321);
    game->StatisticsButton();
    EXPECT_EQ(game->GetState(), GameState::Statistics);
    std::vector<std::string> shown;
    for (ObjectRef ref : GameKit::ScreenObjects(*game)) {
        // Screen objects without a text component are passed over, so only visible wording is
        // collected.
        if (auto* text = scene().Get<Text2DBeh>(ref)) shown.push_back(text->GetShownText());
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), "4321"), shown.end());
    // The key press is only queued here; the frames run next let the game act on it and return to
    // the menu.
    engine().input.QueueBack();
    host.RunFrames(2);
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_TRUE(scene().Get<MenuPanelBeh>(refs.menuPanel)->IsShown());
}

}  // namespace
}  // namespace inlay
