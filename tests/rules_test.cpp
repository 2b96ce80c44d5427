// Tile rules: statistics, areas, pools and their windows, the figure/place
// decision, the rules catalogue and tile generation.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/Log.h"
#include "platform/Random.h"
#include "tiles/GameRulesGeometry.h"
#include "tiles/RulesCatalogue.h"

namespace inlay {
namespace {

// Used as the number of areas and as the number of sprites, so valid area indexes in the catalogue
// tests run from 0 to 29.
constexpr int kShapes = 30;

// Fixture for rules built by hand and rules from the catalogue. Two kinds of pool occur in these
// tests and are easy to mix up: a statistics pool, registered with AddPool, holds counts of places
// and figures, while an area pool, added with AddAreaPool, is a list of shapes to draw from.
class RulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // The fixed seed makes the random draws the same on each run, so the bounds in the
        // statistical tests either hold every time or fail every time.
        Random::Seed(2024);
    }

    // Rules with `n` areas (sprite i, offset (i, -i)); `conflict` adds conflict index 0 to each.
    static std::shared_ptr<GameRulesGeometry> MakeRules(int n, bool conflict, int nRandomAreas = 1,
                                                        bool templates = true) {
        auto rules = std::make_shared<GameRulesGeometry>(true, 2);
        for (int i = 0; i < n; ++i) {
            // The sprite number is 100 + i, so area 2 has sprite 102. Keeping the two apart lets a
            // test notice when one is returned in place of the other.
            auto area = std::make_unique<RulesArea>(PartType::Normal, 100 + i,
                                                    Vec2(static_cast<float>(i), static_cast<float>(-i)));
            // All areas get the same conflict index, so any two of them conflict. It has to be
            // added before the next line moves the area away and leaves this pointer empty.
            if (conflict) area->AddConflict(0);
            rules->AddArea(std::move(area));
        }
        if (templates) {
            auto t = std::make_shared<TileTemplate>(nRandomAreas);
            rules->AddHoleTemplate(t);
            rules->AddPartTemplate(t);
        }
        return rules;
    }

    static std::shared_ptr<GameRules> Catalogue(int set) {
        std::vector<std::shared_ptr<GameRules>> rules;
        AddAllRules(rules, kShapes, kShapes);
        // Taking the entry with at() makes a catalogue that came out empty throw here instead of
        // handing back garbage. The shared pointer keeps the chosen set alive after the local list
        // is gone. Set 0 comes with area pools, set 1 without.
        return rules.at(static_cast<size_t>(set));
    }

    // The pool here is a statistics pool and must have been registered with AddPool beforehand,
    // otherwise the counts are not kept and an error is logged.
    static void AddHoles(GameRules& rules, int area, int n, int pool = 0) {
        for (int i = 0; i < n; ++i) rules.IncAreaStats(area, pool, true);
    }
    static void AddParts(GameRules& rules, int area, int n, int pool = 0) {
        for (int i = 0; i < n; ++i) rules.IncAreaStats(area, pool, false);
    }

    // Shape areas of `draws` single tiles.
    static std::map<int, int> Draw(GameRules& rules, int iAreasPool, const NewTileRules* options, int draws,
                                   int units = 0, bool* allHoles = nullptr, bool* allParts = nullptr) {
        std::map<int, int> seen;
        // Both flags start as true and are cleared by the first draw of the other kind, so with
        // zero draws both would stay true.
        if (allHoles) *allHoles = true;
        if (allParts) *allParts = true;
        for (int i = 0; i < draws; ++i) {
            std::vector<TileArea> tile;
            // The drawn tile is not entered in the statistics, so each draw sees the same counts
            // and the result is a fair sample of one fixed situation.
            bool hole = rules.GetRandomTile(tile, iAreasPool, 0, 0, options, units);
            if (allHoles && !hole) *allHoles = false;
            if (allParts && hole) *allParts = false;
            EXPECT_EQ(tile.size(), 1u);
            for (const TileArea& a : tile) ++seen[a.area];
        }
        return seen;
    }

    // Gathers what the code under test logs. Many tests end by checking that it is empty or holds
    // an exact list, so an unexpected extra message fails them too.
    LogCapture log;
};

TEST_F(RulesTest, HolesPartsStatsKeepNegativeCountsAndSayWhy) {
    HolesPartsStats s;
    s.incHolesParts(true);
    s.incHolesParts(false);
    s.incHolesParts(false);
    EXPECT_EQ(s.GetHoles(), 1);
    EXPECT_EQ(s.GetParts(), 2);
    EXPECT_TRUE(log.All().empty());

    HolesPartsStats zero;
    zero.decHolesParts(true);
    // The count goes down to -1 and stays there; it is not held at zero. The log entry is the only
    // other trace of the surplus decrement.
    EXPECT_EQ(zero.GetHoles(), -1);
    zero.decHolesParts(false);
    EXPECT_EQ(zero.GetParts(), -1);
    EXPECT_EQ(log.All(), (std::vector<std::string>{"Number of holes in stats less than zero.",
                                                   "Number of parts in stats less than zero."}));
}

TEST_F(RulesTest, PoolStatsForgetOnResetAndReportUnregisteredPools) {
    PoolStats stats;
    stats.AddPool(2);
    EXPECT_TRUE(stats.IncPoolStats(2, true));
    EXPECT_TRUE(stats.IncPoolStats(2, false));
    stats.AddPool(2);  // already there: keeps its counts
    EXPECT_EQ(stats.GetHoles(2), 1);
    EXPECT_EQ(stats.GetParts(2), 1);
    EXPECT_TRUE(log.All().empty());

    stats.Reset();
    EXPECT_EQ(stats.GetHoles(2), 0);
    EXPECT_EQ(stats.GetParts(2), 0);
    EXPECT_FALSE(stats.IncPoolStats(2, true));
    EXPECT_FALSE(stats.DecPoolStats(2, false));
    // Four calls met the missing pool, two reads and two changes, and each logged once. The reads
    // still return 0, so a caller sees from the value alone no difference from an empty pool.
    EXPECT_EQ(log.ErrorCount("Pool 2 is not found in rules area."), 4);

    stats.AddPool(2);
    EXPECT_EQ(stats.GetHoles(2), 0);  // forgotten, then registered afresh
    EXPECT_EQ(log.Errors().size(), 4u);
}

TEST_F(RulesTest, RulesResetForgetsEveryPoolOfEveryArea) {
    auto rules = MakeRules(3, true);
    rules->AddPool(2);
    AddHoles(*rules, 1, 3, 2);
    rules->GetStats().IncPoolStats(2, true);
    // Reset removes the registration along with the counts. That is why the reads below log an
    // error until AddPool(2) has been called again, and why the three holes in area 1 do not come
    // back with it.
    rules->Reset();
    // Cleared here so that the two errors counted below can only come from the two reads, one on
    // the overall statistics and one on an area's.
    log.Clear();

    EXPECT_EQ(rules->GetStats().GetHoles(2), 0);
    EXPECT_EQ(rules->GetArea(1)->GetStats().GetHoles(2), 0);
    EXPECT_EQ(log.ErrorCount("Pool 2 is not found in rules area."), 2);

    rules->AddPool(2);
    log.Clear();
    EXPECT_EQ(rules->GetArea(1)->GetStats().GetHoles(2), 0);
    EXPECT_EQ(rules->GetStats().GetHoles(2), 0);
    EXPECT_TRUE(log.All().empty());
}

TEST_F(RulesTest, AreaConflicts) {
    RulesArea a(PartType::Normal, 4, {0.5f, 0.0f});
    RulesArea b(PartType::Normal, 5, {0.0f, 0.0f});
    RulesArea plain(PartType::Normal, 6, {0.0f, 0.0f});
    a.AddConflict(3);
    a.AddConflict(1);
    // The second 3 is refused with an error and not stored, so the list is {3, 1} and position 1
    // holds the value 1.
    a.AddConflict(3);
    EXPECT_EQ(log.ErrorCount("Rules area has already an index of conflict 3"), 1);
    EXPECT_EQ(a.CountConflicts(), 2);
    EXPECT_EQ(a.GetConflict(1), 1);
    // A position outside the list answers 0, which is also a conflict index in real use, as the
    // catalogue's areas show. Only the log tells the two apart.
    EXPECT_EQ(a.GetConflict(5), 0);
    EXPECT_EQ(log.ErrorCount("Conflict index 5 is out of range (0 - 2)"), 1);

    b.AddConflict(1);
    EXPECT_TRUE(a.HasConflictWithArea(b));
    EXPECT_TRUE(b.HasConflictWithArea(a));
    // Two areas conflict when they share an index, and an area shares its own with itself. One
    // without any index conflicts with nothing, itself included.
    EXPECT_TRUE(a.HasConflictWithArea(a));
    EXPECT_FALSE(plain.HasConflictWithArea(plain));
    EXPECT_FALSE(a.HasConflictWithArea(plain));
    EXPECT_EQ(a.GetSpriteIndex(), 4);
    EXPECT_EQ(a.GetCoords(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(RulesTest, RulesConflictQueryChecksItsIndexes) {
    auto rules = MakeRules(kShapes, true);
    auto free = MakeRules(2, false);
    EXPECT_TRUE(rules->HasConflictWithArea(0, 29));
    EXPECT_TRUE(rules->HasConflictWithArea(7, 7));
    EXPECT_FALSE(free->HasConflictWithArea(0, 1));
    EXPECT_TRUE(log.All().empty());

    // An index out of range is answered with true, so a caller choosing areas would turn the bad
    // one down rather than use it.
    EXPECT_TRUE(free->HasConflictWithArea(0, 2));
    // Both indexes are wrong here, yet just the first is logged: the check stops at -1 and does
    // not get to 30.
    EXPECT_TRUE(rules->HasConflictWithArea(-1, 30));
    EXPECT_EQ(log.All(), (std::vector<std::string>{"Rule area index 2 is out of range (0 - 1)",
                                                   "Rule area index -1 is out of range (0 - 29)"}));
}

TEST_F(RulesTest, AreaPoolsDropDuplicatesAndRejectBadIndexes) {
    auto rules = MakeRules(kShapes, true);
    rules->AddAreaPool({3, 5, 3});
    ASSERT_EQ(rules->CountPools(), 1);
    EXPECT_EQ(rules->GetAreaPool(0)->GetAreaIndexes(), (std::vector<int>{3, 5}));

    // One bad index rejects the whole list. The valid 3 is not kept as a pool of one, and the
    // number of pools stays at 1.
    rules->AddAreaPool({3, 99});
    rules->AddAreaPool({});
    rules->AddAreaPoolWithWindow({-1}, 2, 0.0f, 0.0f);
    EXPECT_EQ(rules->CountPools(), 1);
    EXPECT_FALSE(rules->GetAreaPool(0)->HasWindow());  // a rejected pool gives no one its window
    EXPECT_EQ(log.All(), (std::vector<std::string>{"Index 99 of area for a pool is out of range 0 - 30",
                                                   "Trying to add an empty areas pool.",
                                                   "Index -1 of area for a pool is out of range 0 - 30"}));

    rules->AddAreaPoolWithWindow({1, 2, 3}, 2, 0.0f, 0.5f);
    EXPECT_TRUE(rules->GetAreaPool(1)->HasWindow());
    rules->ClearAreaPools();
    EXPECT_EQ(rules->CountPools(), 0);
}

TEST_F(RulesTest, PoolWindowGrowsWithUnitsAndNeverPastThePool) {
    struct Case {
        int size;
        float startChange, endChange;
        int units;
        int start, end;
    };
    // In these rows the window ends at size - 1 + floor(units * endChange), held to the last
    // position 9, and starts at floor(units * startChange), held to the end. For size 3 with
    // changes 0.25 and 0.5 at 8 units that gives 2 to 6. For size 2 with a start change of 0.5 at
    // 10 units the start would be 5 but is held at 1.
    const Case cases[] = {
        {6, 0.0f, 0.1f, 0, 0, 5},  {6, 0.0f, 0.1f, 9, 0, 5},  {6, 0.0f, 0.1f, 10, 0, 6},
        {6, 0.0f, 0.1f, 25, 0, 7}, {6, 0.0f, 0.1f, 40, 0, 9}, {6, 0.0f, 0.1f, 5000, 0, 9},
        {2, 0.5f, 0.0f, 10, 1, 1}, {3, 0.25f, 0.5f, 8, 2, 6}, {4, 1.0f, 0.0f, 100, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " changes " << c.startChange << "/"
                                        << c.endChange << " units " << c.units);
        RulesAreaPool pool;
        // The entries are 20 to 29, so a position in the pool returned in place of the area index
        // stored there cannot pass.
        for (int i = 0; i < 10; ++i) pool.Add(20 + i);
        pool.AddWindow(c.size, c.startChange, c.endChange);
        EXPECT_EQ(pool.Count(c.units), c.end - c.start + 1);
        std::vector<int> list;
        pool.CopyList(list, c.units);
        std::vector<int> expected;
        for (int i = c.start; i <= c.end; ++i) expected.push_back(20 + i);
        EXPECT_EQ(list, expected);
        // Positions are counted from the start of the window, not of the pool: position 0 is the
        // first entry now inside the window.
        EXPECT_EQ(pool.GetAreaIndex(0, c.units), 20 + c.start);
        EXPECT_EQ(pool.GetAreaIndex(c.end - c.start, c.units), 20 + c.end);
    }
    EXPECT_TRUE(log.All().empty());
}

TEST_F(RulesTest, PoolIndexesOutsideTheWindowOrList) {
    RulesAreaPool windowed;
    for (int i = 0; i < 10; ++i) windowed.Add(i);
    windowed.AddWindow(6, 0.0f, 0.1f);
    // With no units the window covers positions 0 to 5, so 6 is outside and answers 0 with an
    // error. As 0 is a real area index as well, the result alone does not show the failure.
    EXPECT_EQ(windowed.GetAreaIndex(6, 0), 0);
    EXPECT_EQ(windowed.GetAreaIndex(-1, 0), 0);
    EXPECT_EQ(windowed.GetAreaIndex(6, 10), 6);  // the window has grown by one
    EXPECT_TRUE(windowed.ContainsAreaIndex(9));  // membership ignores the window
    EXPECT_EQ(log.ErrorCount("Index of area is out of window range."), 2);

    RulesAreaPool plain;
    plain.Add(4);
    plain.Add(8);
    // Without a window the units have no effect, and the whole list counts.
    EXPECT_EQ(plain.Count(500), 2);
    EXPECT_EQ(plain.GetAreaIndex(1, 500), 8);
    EXPECT_EQ(plain.GetAreaIndex(2, 0), 0);
    EXPECT_EQ(log.ErrorCount("Index of area is out of range."), 1);
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(RulesTest, TemplateAndBlueprintBasics) {
    // A template asking for no areas is raised to 1 and logged, so a tile made from a template
    // always asks for at least one area.
    EXPECT_EQ(TileTemplate(0).GetRandomAreas(), 1);
    EXPECT_EQ(log.ErrorCount("Number of random areas is less than 1."), 1);
    EXPECT_EQ(TileTemplate(3).GetRandomAreas(), 3);
    EXPECT_EQ(log.Errors().size(), 1u);

    TileBlueprint place;
    place.isHole = true;
    place.areas.emplace_back(PartType::Normal, 4, 104, Vec2(1.0f, 2.0f));
    // The flag turns a place into the figure that fits it, and the other way round, while keeping
    // the same areas. With false the kind is copied as it is.
    TileBlueprint figure(place, true);
    TileBlueprint samePlace(place, false);
    EXPECT_FALSE(figure.isHole);
    EXPECT_TRUE(samePlace.isHole);
    EXPECT_TRUE(TileBlueprint(figure, true).isHole);
    ASSERT_EQ(figure.areas.size(), 1u);
    EXPECT_EQ(figure.areas[0], place.areas[0]);
    figure.areas[0].area = 9;  // a deep copy
    EXPECT_EQ(place.areas[0].area, 4);
}

TEST_F(RulesTest, FigurePlaceDecision) {
    auto rules = MakeRules(4, true);
    rules->AddPool(0);
    const NewTileRules onlyHoles(HolesPartsRule::OnlyHoles, PoolBehavior::Random, 1.0f);
    const NewTileRules onlyParts(HolesPartsRule::OnlyParts, PoolBehavior::Random, 1.0f);
    const NewTileRules both(HolesPartsRule::Both, PoolBehavior::AddRare, 1.0f);

    // 3 holes against 5 parts, spread over several areas: the sums decide.
    AddHoles(*rules, 0, 3);
    AddParts(*rules, 1, 2);
    AddParts(*rules, 2, 3);
    for (int i = 0; i < 20; ++i) {
        // The first argument forces the kind: 1 gives a figure, -1 a place, and 0 leaves the
        // decision to the options and then to the counts. With 3 places against 5 figures the
        // rarer kind, a place, is chosen each time.
        EXPECT_TRUE(rules->GetRandomIsHole(0, 0, nullptr));
        EXPECT_TRUE(rules->GetRandomIsHole(0, 0, &both));
        EXPECT_FALSE(rules->GetRandomIsHole(0, 0, &onlyParts));
        EXPECT_FALSE(rules->GetRandomIsHole(1, 0, &onlyHoles));  // forcing beats the options
        EXPECT_TRUE(rules->GetRandomIsHole(-1, 0, &onlyParts));
    }
    AddHoles(*rules, 3, 2);  // 5 holes against 5 parts: a fair coin
    int places = 0;
    for (int i = 0; i < 2000; ++i) places += rules->GetRandomIsHole(0, 0, nullptr) ? 1 : 0;
    // 2000 fair tosses give about 1000 places with a spread of about 22, so the margin of 100 is
    // more than four times that.
    EXPECT_GT(places, 900);
    EXPECT_LT(places, 1100);

    AddHoles(*rules, 2, 2);
    AddParts(*rules, 1, 1);  // 7 holes against 6 parts
    // Now places lead 7 to 6 and the decision turns to figures, though an option that names a kind
    // still overrules the counts in the next loop.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(rules->GetRandomIsHole(0, 0, nullptr));
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(rules->GetRandomIsHole(0, 0, &onlyHoles));
    EXPECT_TRUE(log.All().empty());
}

TEST_F(RulesTest, CatalogueBuildsTwoRuleSets) {
    std::vector<std::shared_ptr<GameRules>> rules;
    // One sprite more than there are images is accepted without a message; only having too few is
    // refused.
    AddAllRules(rules, kShapes, 31);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_TRUE(log.All().empty());
    EXPECT_NE(rules[0], rules[1]);

    const int poolSizes[] = {4, 5, 6, 6, 9, 9, 9, 14, 14, 20, 8, 24, 8, 5, 10, 8, 10, 10, 8};
    ASSERT_EQ(rules[0]->CountPools(), 19);
    // The second set has no area pools of its own, so a test can add one to it and find it at
    // index 0.
    EXPECT_EQ(rules[1]->CountPools(), 0);
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(rules[0]->GetAreaPool(i)->Length(), poolSizes[i]) << "pool " << i;
        EXPECT_FALSE(rules[0]->GetAreaPool(i)->HasWindow());
    }
    EXPECT_EQ(rules[0]->GetAreaPool(0)->GetAreaIndexes(), (std::vector<int>{0, 1, 2, 27}));
    EXPECT_EQ(rules[0]->GetAreaPool(12)->GetAreaIndexes(), (std::vector<int>{5, 6, 15, 17, 21, 22, 26, 28}));
    EXPECT_EQ(rules[0]->GetAreaPool(18)->GetAreaIndexes(), (std::vector<int>{1, 2, 3, 8, 12, 16, 21, 24}));

    for (const auto& set : rules) {
        EXPECT_EQ(set->GetRulesType(), GameRulesType::Geometry);
        EXPECT_EQ(set->GetCountTilesOrParts(), 2);
        ASSERT_EQ(set->Count(), kShapes);
        for (int i = 0; i < kShapes; ++i) {
            const RulesArea* a = set->GetArea(i);
            // In the catalogue a shape's area index and sprite index are the same number, unlike
            // in MakeRules.
            EXPECT_EQ(a->GetSpriteIndex(), i);
            EXPECT_EQ(a->GetCoords(), Vec2(0.0f, 0.0f));
            EXPECT_EQ(a->CountConflicts(), 1);
            EXPECT_EQ(a->GetConflict(0), 0);
        }
        EXPECT_TRUE(set->HasConflictWithArea(3, 17));
    }
    // Every catalogue tile carries exactly one shape.
    rules[1]->AddPool(0);
    for (int i = 0; i < 50; ++i) {
        std::vector<TileArea> tile;
        rules[1]->GetRandomTile(tile, -1, 0, 0, nullptr, 0);
        EXPECT_EQ(tile.size(), 1u);
    }
}

TEST_F(RulesTest, CatalogueNeedsASpriteForEveryImage) {
    std::vector<std::shared_ptr<GameRules>> rules;
    AddAllRules(rules, kShapes, 29);
    // Too few sprites leave the list untouched; neither a shortened set nor a half-built one is
    // added.
    EXPECT_TRUE(rules.empty());
    EXPECT_EQ(log.All(), (std::vector<std::string>{"Added less sprites (29) than images (30)"}));
}

TEST_F(RulesTest, PuzzleListComesInPlaceFigurePairs) {
    auto rules = Catalogue(0);
    rules->AddPool(0);
    std::vector<TileBlueprint> tiles;
    // Asks for 8 tiles from area pool 9, which gives four pairs. Each place is followed at once by
    // the figure with the same area, so the list can be solved as it stands.
    rules->FillPuzzleList(tiles, 9, 8, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(tiles.size(), 8u);
    for (size_t i = 0; i < tiles.size(); i += 2) {
        EXPECT_TRUE(tiles[i].isHole);
        EXPECT_FALSE(tiles[i + 1].isHole);
        ASSERT_EQ(tiles[i].areas.size(), 1u);
        EXPECT_EQ(tiles[i + 1].areas, tiles[i].areas);
        const TileArea& a = tiles[i].areas[0];
        EXPECT_TRUE(rules->GetAreaPool(9)->ContainsAreaIndex(a.area));
        EXPECT_EQ(a.sprite, rules->GetArea(a.area)->GetSpriteIndex());
    }
    // Making a list does not count its tiles on the board.
    for (int i = 0; i < kShapes; ++i) EXPECT_EQ(rules->GetArea(i)->GetStats().GetHoles(0), 0);

    // Even when the options ask for figures only, a list starts every pair with its place.
    const NewTileRules onlyParts(HolesPartsRule::OnlyParts, PoolBehavior::Random, 1.0f);
    tiles.clear();
    rules->FillPuzzleList(tiles, 0, 4, 0, &onlyParts, 0, 0, 0);
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_TRUE(tiles[0].isHole);
    EXPECT_TRUE(tiles[2].isHole);
    EXPECT_TRUE(log.All().empty());

    tiles.clear();
    // An odd count is refused as a whole with a message, since one tile would lack its partner.
    // Counts of 0 and -2 are even and add nothing without a message, so the log below holds a
    // single entry.
    rules->FillPuzzleList(tiles, 0, 5, 0, nullptr, 0, 0, 0);
    rules->FillPuzzleList(tiles, 0, 0, 0, nullptr, 0, 0, 0);
    rules->FillPuzzleList(tiles, 0, -2, 0, nullptr, 0, 0, 0);
    EXPECT_TRUE(tiles.empty());
    EXPECT_EQ(log.All(), (std::vector<std::string>{"Number of random tiles is not even."}));
}

TEST_F(RulesTest, PuzzleListStopsWhenNoShapeCanBeDrawn) {
    auto rules = MakeRules(0, true);
    rules->AddPool(0);
    std::vector<TileBlueprint> tiles;
    rules->FillPuzzleList(tiles, -1, 4, 0, nullptr, 0, 0, 0);
    EXPECT_TRUE(tiles.empty());
    // Four tiles would be two pairs, but the error appears once: the list is given up at the first
    // draw that yields no area.
    EXPECT_EQ(log.ErrorCount("Number of areas in a random tile is equal to zero."), 1);
}

TEST_F(RulesTest, SingleTilesBalanceByAreaCounts) {
    auto rules = Catalogue(0);
    rules->AddPool(0);
    int holes = 0;
    for (int i = 0; i < 40; ++i) {
        std::vector<TileArea> tile;
        bool isHole = rules->GetRandomTile(tile, 4, 0, 0, nullptr, 0);
        ASSERT_EQ(tile.size(), 1u);
        EXPECT_TRUE(rules->GetAreaPool(4)->ContainsAreaIndex(tile[0].area));
        // Entering each tile in the statistics is what drives the balance. At a tie the kind is
        // left to chance, and the next tile then has to be the other one, so 40 tiles form 20
        // mixed couples with 20 places.
        rules->IncAreaStats(tile[0].area, 0, isHole);
        holes += isHole ? 1 : 0;
    }
    // Each tile makes up for the rarer kind, so the board never leans by more than one.
    EXPECT_EQ(holes, 20);
    EXPECT_TRUE(log.All().empty());
}

TEST_F(RulesTest, AddRareAndAddCommonPickTheEarliestExtreme) {
    auto rules = Catalogue(0);  // pool 0 is {0, 1, 2, 27}
    rules->AddPool(0);
    AddHoles(*rules, 0, 2);
    AddHoles(*rules, 27, 1);
    // The places on shapes 0, 1, 2 and 27 are now 2, 0, 0 and 1. Shapes 1 and 2 tie for the fewest
    // and the earlier wins. If figures counted too, the five on shape 1 would hand the choice to
    // shape 2.
    AddParts(*rules, 1, 5);  // figure counts play no part in a place tile's choice

    const NewTileRules rare(HolesPartsRule::OnlyHoles, PoolBehavior::AddRare, 1.0f);
    for (int i = 0; i < 10; ++i) {
        std::vector<TileArea> tile;
        EXPECT_TRUE(rules->GetRandomTile(tile, 0, 0, 0, &rare, 0));
        ASSERT_EQ(tile.size(), 1u);
        EXPECT_EQ(tile[0].area, 1);
        EXPECT_EQ(tile[0].sprite, 1);
    }

    AddHoles(*rules, 2, 2);  // holes now 2, 0, 2, 1
    const NewTileRules common(HolesPartsRule::OnlyHoles, PoolBehavior::AddCommon, 1.0f);
    std::vector<TileArea> tile;
    EXPECT_TRUE(rules->GetRandomTile(tile, 0, 0, 0, &common, 0));
    // Shapes 0 and 2 both have the most places, two each, and again the earlier one in the pool is
    // taken.
    EXPECT_EQ(tile.at(0).area, 0);
    EXPECT_TRUE(log.All().empty());
}

TEST_F(RulesTest, BalanceAndUnbalanceChooseAmongMatchingShapes) {
    auto rules = Catalogue(0);
    rules->AddPool(0);
    AddParts(*rules, 1, 1);
    AddParts(*rules, 27, 2);
    AddHoles(*rules, 2, 1);

    const NewTileRules balance(HolesPartsRule::OnlyHoles, PoolBehavior::BalancePool, 1.0f);
    auto seen = Draw(*rules, 0, &balance, 400);
    EXPECT_EQ(seen.size(), 2u);
    // Shapes 1 and 27 have figures waiting for a place. Both must come up more than 150 times in
    // 400 draws, which fits an even choice; weighting by their one and two figures would give
    // shape 1 only about 133.
    EXPECT_GT(seen[1], 150);
    EXPECT_GT(seen[27], 150);

    const NewTileRules unbalance(HolesPartsRule::OnlyHoles, PoolBehavior::UnbalancePool, 1.0f);
    seen = Draw(*rules, 0, &unbalance, 50);
    // Shape 2 is the one shape in the pool with a place and no figure, so drawing yet another
    // place for it drives the counts further apart.
    EXPECT_EQ(seen, (std::map<int, int>{{2, 50}}));

    // Nothing to balance against: any shape of the pool.
    const NewTileRules balanceParts(HolesPartsRule::OnlyParts, PoolBehavior::BalancePool, 1.0f);
    auto figures = Draw(*rules, 13, &balanceParts, 500);
    EXPECT_EQ(figures.size(), 5u);
    EXPECT_TRUE(log.All().empty());
}

TEST_F(RulesTest, OnlyPartsRandomIsUniformOverTheWindow) {
    auto rules = Catalogue(1);
    rules->AddAreaPoolWithWindow({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 6, 0.0f, 0.1f);
    rules->AddPool(0);
    const NewTileRules onlyParts(HolesPartsRule::OnlyParts, PoolBehavior::Random, 1.0f);
    bool allHoles = false, allParts = false;
    auto seen = Draw(*rules, 0, &onlyParts, 6000, 0, &allHoles, &allParts);
    EXPECT_TRUE(allParts);
    ASSERT_EQ(seen.size(), 6u);
    for (int shape = 10; shape <= 15; ++shape) {
        // Six shapes share 6000 draws, about 1000 each with a spread of about 29, so limits 150
        // away leave ample room for chance.
        EXPECT_GT(seen[shape], 850) << shape;
        EXPECT_LT(seen[shape], 1150) << shape;
    }

    // The window widens by one shape per 10 units.
    EXPECT_EQ(Draw(*rules, 0, &onlyParts, 2000, 25).size(), 8u);
    // At 40 units the end of the window has moved from position 5 to 9, so all ten shapes, 10 to
    // 19, can be drawn.
    seen = Draw(*rules, 0, &onlyParts, 3000, 40);
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.begin()->first, 10);
    EXPECT_EQ(seen.rbegin()->first, 19);
    EXPECT_TRUE(log.All().empty());
}

TEST_F(RulesTest, SteeringChanceZeroNeverSteers) {
    auto rules = Catalogue(0);
    rules->AddPool(0);
    AddHoles(*rules, 0, 2);
    AddHoles(*rules, 2, 2);
    AddHoles(*rules, 27, 2);
    const NewTileRules never(HolesPartsRule::OnlyHoles, PoolBehavior::AddRare, 0.0f);
    // Shape 1 has no places and the others have two each, so steering would choose it each time.
    // That all four shapes turn up shows that a chance of 0 switches steering off.
    EXPECT_EQ(Draw(*rules, 0, &never, 400).size(), 4u);
    const NewTileRules half(HolesPartsRule::OnlyHoles, PoolBehavior::AddRare, 0.5f);
    // The expected share of shape 1 is 0.5 + 0.5 / 4 = 0.625, or 2500 of the 4000 draws.
    auto seen = Draw(*rules, 0, &half, 4000);
    // Steered half the time onto shape 1, plus its quarter share of the rest.
    EXPECT_GT(seen[1], 2300);
    EXPECT_LT(seen[1], 2700);
}

TEST_F(RulesTest, BadPoolIndexFallsBackToAllAreas) {
    auto rules = Catalogue(0);
    rules->AddPool(0);
    const NewTileRules onlyParts(HolesPartsRule::OnlyParts, PoolBehavior::Random, 1.0f);
    // Set 0 has pools 0 to 18, so 19 is the first index past the end. Each draw logs the error and
    // then picks from all 30 areas, so the caller still gets a tile.
    auto seen = Draw(*rules, 19, &onlyParts, 3000);
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(log.ErrorCount("Index of areas pool is out of range."), 3000);
    EXPECT_EQ(log.Errors().size(), 3000u);
}

TEST_F(RulesTest, UnregisteredStatisticsPoolIsReportedAndCountsAsZero) {
    auto rules = MakeRules(2, true);
    std::vector<TileArea> tile;
    // The -1 asks for no area pool in particular, so any area may be drawn. The 5 is the
    // statistics pool nobody registered; reading its counts logs errors but does not stop the
    // draw.
    rules->GetRandomTile(tile, -1, 0, 5, nullptr, 0);
    EXPECT_EQ(tile.size(), 1u);
    ASSERT_FALSE(log.Errors().empty());
    for (const std::string& e : log.Errors()) EXPECT_EQ(e, "Pool 5 is not found in rules area.");
}

TEST_F(RulesTest, AreaStatisticsCheckTheAreaIndex) {
    auto rules = MakeRules(3, true);
    rules->AddPool(1);
    rules->IncAreaStats(2, 1, true);
    rules->IncAreaStats(2, 1, false);
    rules->DecAreaStats(2, 1, false);
    EXPECT_EQ(rules->GetArea(2)->GetStats().GetHoles(1), 1);
    EXPECT_EQ(rules->GetArea(2)->GetStats().GetParts(1), 0);
    EXPECT_TRUE(log.All().empty());
    // With three areas, 3 is one past the end and -1 one before the start. Each is logged once,
    // through the increment as well as the decrement.
    rules->IncAreaStats(3, 1, true);
    rules->DecAreaStats(-1, 1, true);
    EXPECT_EQ(log.ErrorCount("Index of area is out of range."), 2);
}

TEST_F(RulesTest, MissingTemplatesStillGiveOneArea) {
    auto rules = MakeRules(4, false, 1, false);
    rules->AddPool(0);
    std::vector<TileArea> tile;
    rules->GetRandomTile(tile, -1, -1, 0, nullptr, 0);
    ASSERT_EQ(tile.size(), 1u);
    EXPECT_EQ(tile[0].sprite, 100 + tile[0].area);
    EXPECT_EQ(tile[0].coords, Vec2(static_cast<float>(tile[0].area), static_cast<float>(-tile[0].area)));
    // Without templates there is nothing to say how many areas a tile takes, so the draw logs this
    // once and falls back to one.
    EXPECT_EQ(log.All(), (std::vector<std::string>{"Empty template list."}));
}

TEST_F(RulesTest, SeveralAreasPerTileAreDistinctAndConflictFree) {
    auto free = MakeRules(5, false, 3);
    free->AddPool(0);
    for (int i = 0; i < 50; ++i) {
        std::vector<TileArea> tile;
        free->GetRandomTile(tile, -1, 0, 0, nullptr, 0);
        ASSERT_EQ(tile.size(), 3u);
        std::set<int> shapes;
        for (const TileArea& a : tile) shapes.insert(a.area);
        // A set drops repeats, so three entries mean that the three areas of the tile all differ.
        EXPECT_EQ(shapes.size(), 3u);
    }
    auto conflicting = MakeRules(5, true, 3);
    conflicting->AddPool(0);
    std::vector<TileArea> tile;
    conflicting->GetRandomTile(tile, -1, 0, 0, nullptr, 0);
    // The template asks for three areas, but all five share a conflict index, so nothing can join
    // the first. The tile is left with one, and this is not treated as an error.
    EXPECT_EQ(tile.size(), 1u);
    EXPECT_TRUE(log.All().empty());
}

}  // namespace
}  // namespace inlay
