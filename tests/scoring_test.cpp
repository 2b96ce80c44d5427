// The table's scoring: star bursts on completed places, the endless mode's
// score, speed-bonus combos and the combo label.
#include <gtest/gtest.h>

#include "OverlayTestKit.h"
#include "PlayTestScene.h"
#include "StateKit.h"
#include "board/CompletedTileEvent.h"
#include "effects/FlyingStars.h"
#include "effects/StarBeh.h"
#include "play/ScoreBeh.h"

namespace inlay {
namespace {

using testing::TableKit;

// A tile completed at game time t, as a board area reports it.
bool CompleteAt(Engine& engine, TableBeh& table, float t, bool isHole) {
    engine.time.time = t;
    return table.CompletedTileEvent({.value = 1, .coords = Vec3(0.5f, 0.5f, 0.0f), .isHole = isHole});
}
bool ComboShown(Scene& scene, const TableBeh& table) {
    return scene.Get(TableKit::ComboLabel(table))->ActiveSelf();
}

// A table on its own, with the templates its score and its star bursts need.
class ScoringTest : public testing::OverlayTest {
  protected:
    ScoringTest() {
        auto starSprite = Sprite::Create(texture, {0, 0, 30, 30}, {0.5f, 0.5f}, 30, "star");
        PrefabRef star = MakePrefab("Star", [starSprite](GameObject& go) {
            go.renderer.emplace();
            go.trail.emplace();
            auto* s = go.AddComponent<StarBeh>();
            s->goldStarSprite = s->blueStarSprite = s->whiteStarSprite = starSprite;
        });
        PrefabRef text = textBase;
        table = scene().Get(scene().CreateObject("Table"))->AddComponent<TableBeh>();
        table->textBase = textBase;
        table->baseStar = star;
        table->scoreBase =
            MakePrefab("Score", [text](GameObject& go) { go.AddComponent<ScoreBeh>()->textBase = text; });
    }

    bool CompleteAt(float t, bool isHole) { return inlay::CompleteAt(engine(), *table, t, isHole); }
    bool ComboShown() { return inlay::ComboShown(scene(), *table); }
    StarType BurstType(const FlyingStars& burst) {
        return scene().Get<StarBeh>(burst.GetStars().front())->starType;
    }

    TableBeh* table = nullptr;
};

TEST_F(ScoringTest, WithoutAScoreDisplayNothingIsCountedAndOnlyPlacesBurstIntoGoldStars) {
    EXPECT_FALSE(CompleteAt(10.0f, false));
    EXPECT_TRUE(table->GetStarBursts().empty());
    for (float t : {10.1f, 10.2f, 10.3f, 10.4f, 10.5f, 10.6f}) EXPECT_FALSE(CompleteAt(t, true));
    EXPECT_EQ(table->GetScore(), 0);
    EXPECT_EQ(table->GetBonus(), 0);
    ASSERT_EQ(table->GetStarBursts().size(), 6u);
    EXPECT_EQ(table->GetStarBursts()[0]->GetStars().size(), 10u);
    EXPECT_EQ(BurstType(*table->GetStarBursts()[0]), StarType::Gold);
}

// A run of tiles at most 2 s apart pays 1 point for each of the first five and
// 2 for the sixth and every later one; a longer gap starts a new run.
TEST_F(ScoringTest, QuickRunsPayASpeedBonusFromTheSixthTile) {
    TableKit::ShowScore(*table);
    ASSERT_TRUE(scene().IsAlive(TableKit::ScoreDisplay(*table)));
    EXPECT_FALSE(ComboShown());
    struct Case {
        float time;
        bool isHole;
        bool isBonus;
        int score;
        int bonus;
        size_t stars;  // of the burst, 0 for none
    };
    const Case cases[] = {
        {10.0f, true, false, 1, 0, 5},   {10.5f, false, false, 2, 0, 0}, {11.0f, true, false, 3, 0, 5},
        {11.5f, false, false, 4, 0, 0},  {12.0f, true, false, 5, 0, 5},  {12.5f, true, true, 7, 1, 10},
        {14.5f, false, true, 9, 2, 0},    // exactly 2 s later: still the same run
        {16.75f, true, false, 10, 2, 5},  // 2.25 s later: a new run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t=" + std::to_string(c.time));
        const size_t before = table->GetStarBursts().size();
        EXPECT_EQ(CompleteAt(c.time, c.isHole), c.isBonus);
        EXPECT_EQ(table->GetScore(), c.score);
        EXPECT_EQ(table->GetBonus(), c.bonus);
        EXPECT_EQ(scene().Get<ScoreBeh>(TableKit::ScoreDisplay(*table))->GetPoints(), c.score);
        if (c.stars == 0) {
            EXPECT_EQ(table->GetStarBursts().size(), before);
        } else {
            ASSERT_EQ(table->GetStarBursts().size(), before + 1);
            EXPECT_EQ(table->GetStarBursts().back()->GetStars().size(), c.stars);
            EXPECT_EQ(BurstType(*table->GetStarBursts().back()), c.isBonus ? StarType::Gold : StarType::Blue);
        }
        if (c.isBonus) {
            EXPECT_TRUE(ComboShown());
        }
    }
    EXPECT_EQ(TableKit::ComboCounter(*table), 1);
}

// Game time is the sum of the frame times; after minutes of play a gap of exactly 2 s, a
// whole number of frames, must still keep the run going at every common frame rate.
TEST_F(ScoringTest, AGapOfExactlyTwoSecondsKeepsTheRunAtAnyFrameRateAfterAnyLengthOfPlay) {
    TableKit::ShowScore(*table);
    struct Case {
        int hertz;
        int secondsPlayed;
    };
    const Case cases[] = {{30, 0}, {40, 512}, {50, 1000}, {60, 300}, {60, 3600}, {120, 900}, {144, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hertz) + " Hz after " + std::to_string(c.secondsPlayed) + " s");
        engine().time.time = 0.0;
        host.SetFrameTime(1.0f / static_cast<float>(c.hertz));
        host.RunFrames(c.hertz * c.secondsPlayed);
        table->CompletedTileEvent({.value = 1});
        for (int gap = 1; gap <= 12; ++gap) {
            host.RunFrames(2 * c.hertz);
            const int before = TableKit::ComboCounter(*table);
            table->CompletedTileEvent({.value = 1});
            EXPECT_EQ(TableKit::ComboCounter(*table), before + 1) << "gap " << gap;
        }
    }
}

// The combo label and the bursts over the frames of a game in play.
class ScoringInPlayTest : public testing::PlayTest {
  protected:
    void SetUp() override {
        BuildToMenu();
        game->PlayInfiniteLevel();
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 5.0f));
    }
    bool CompleteAt(float t, bool isHole) { return inlay::CompleteAt(engine(), *table, t, isHole); }
    bool ComboShown() { return inlay::ComboShown(scene(), *table); }
};

TEST_F(ScoringInPlayTest, TheComboLabelHidesInTheFirstFrameMoreThanTwoSecondsAfterTheLastTile) {
    host.SetFrameTime(0.25f);
    const float start = 20.0f;
    for (int i = 0; i < 6; ++i) CompleteAt(start + 0.25f * static_cast<float>(i), false);
    ASSERT_TRUE(ComboShown());
    const float last = engine().time.time;
    for (int frame = 1; frame <= 8; ++frame) {
        host.RunFrame();
        EXPECT_TRUE(ComboShown()) << engine().time.time - last;
    }
    host.RunFrame();
    EXPECT_FALSE(ComboShown());
    // The run is over: the next tile starts counting again.
    EXPECT_FALSE(CompleteAt(engine().time.time, false));
    EXPECT_EQ(TableKit::ComboCounter(*table), 1);
}

TEST_F(ScoringInPlayTest, FinishedBurstsAreDroppedAndClearTakesTheRest) {
    CompleteAt(engine().time.time, true);
    ASSERT_EQ(table->GetStarBursts().size(), 1u);
    const std::vector<ObjectRef> flown = table->GetStarBursts()[0]->GetStars();
    ASSERT_TRUE(RunFor(5.0f, [&] { return table->GetStarBursts().empty(); }));
    for (ObjectRef ref : flown) EXPECT_FALSE(scene().IsAlive(ref));

    CompleteAt(engine().time.time, true);
    ASSERT_EQ(table->GetStarBursts().size(), 1u);
    const ObjectRef star = table->GetStarBursts()[0]->GetStars()[0];
    table->StopPlaying();
    EXPECT_TRUE(table->GetStarBursts().empty());
    EXPECT_FALSE(scene().IsAlive(star));
    EXPECT_FALSE(scene().IsAlive(TableKit::ScoreDisplay(*table)));
    EXPECT_FALSE(scene().IsAlive(TableKit::ComboLabel(*table)));
}

}  // namespace
}  // namespace inlay
