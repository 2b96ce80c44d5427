// Play without a mouse: the focus the arrow keys move over the buttons,
// sliders and tiles, the key that taps through the one tap path, the slider
// the arrows move, the pause key, and the built-in player playing a level
// with keys alone.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "PlayTestScene.h"
#include "game/SettingsScreen.h"
#include "platform/Preferences.h"
#include "ui/KeyFocus.h"
#include "ui/SliderBeh.h"

namespace inlay {
namespace {

using KeyFocus::Spot;
using testing::GameKit;

Spot At(float x, float y) {
    return {{}, -1, {{x, y, 0.0f}, {1.0f, 1.0f}}};
}

// Spots in a 3 x 2 grid with one spot off to the right and lower.
//   0 1 2
//   3 4 5    6 (lower)
TEST(KeyFocusNeighbour, AnArrowTakesTheNearestSpotInItsDirectionStraightAheadFirst) {
    const std::vector<Spot> spots = {At(0, 1), At(1, 1), At(2, 1),    At(0, 0),
                                     At(1, 0), At(2, 0), At(5, -1.5f)};
    struct Case {
        size_t from;
        NavKey arrow;
        std::optional<size_t> to;
    };
    const Case cases[] = {
        {0, NavKey::Right, 1},
        {1, NavKey::Down, 4},
        {4, NavKey::Up, 1},
        {4, NavKey::Left, 3},
        {0, NavKey::Up, {}},
        {3, NavKey::Left, {}},
        {5, NavKey::Right, 6},  // past the cone: still the one
                                // there
        {6, NavKey::Left, 5},
        {6, NavKey::Up, 5},
        {2, NavKey::Down, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " arrow " + std::to_string(static_cast<int>(c.arrow)));
        EXPECT_EQ(KeyFocus::Neighbour(spots, c.from, c.arrow), c.to);
    }
    // Rows from the top, each from the left.
    EXPECT_EQ(KeyFocus::ReadingOrder(spots), (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6}));
}

class KeyFocusTest : public testing::PlayTest {
  protected:
    void Press(NavKey key, int frames = 1) {
        engine().input.QueueKey(key);
        host.RunFrames(frames);
    }
    ObjectRef FocusedObject() {
        const std::optional<Spot> spot = KeyFocus::Focused();
        return spot ? spot->object : ObjectRef{};
    }
    // The board area a tile belongs to, by the areas' lists.
    int AreaOf(ObjectRef tile) {
        for (size_t a = 0; Area(a); ++a) {
            const auto& tiles = Area(a)->GetTiles();
            if (std::find(tiles.begin(), tiles.end(), tile) != tiles.end()) return static_cast<int>(a);
        }
        return -1;
    }
    // Whether the ring is drawn, and round the focus.
    bool RingShownRound(const Spot& spot) {
        GameObject* ring = scene().Get(KeyFocus::Ring());
        if (!ring) return false;
        for (ObjectRef piece : ring->Children()) {
            if (!scene().Get(piece)->renderer->enabled) return false;
        }
        const Vec3 at = ring->Position();
        return std::fabs(at.x - spot.box.center.x) < 1e-3f && std::fabs(at.y - spot.box.center.y) < 1e-3f;
    }
};

// Two areas side by side: the first key shows the ring without moving it,
// Right walks over the first area's tiles into the second one, Enter selects
// the tile with the focus as a tap does, and the mouse hides the ring.
TEST_F(KeyFocusTest, TheArrowsCrossFromAreaToAreaAndEnterTapsTheTileWithTheFocus) {
    BuildToMenu();
    PlayOwnLevel({PuzzleArea({-2.5f, -1.0f}, 2, 2), PuzzleArea({0.5f, -1.0f}, 2, 2)});
    ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
    ASSERT_TRUE(RunFor(3.0f, [&] { return ActiveTiles() == 8; }));
    EXPECT_FALSE(KeyFocus::Shown());

    Press(NavKey::Right);
    ASSERT_TRUE(KeyFocus::Shown());
    const ObjectRef first = FocusedObject();
    ASSERT_EQ(AreaOf(first), 0) << "the first key shows the focus where reading starts";
    EXPECT_TRUE(RingShownRound(*KeyFocus::Focused()));

    std::set<int> areasSeen;
    for (int i = 0; i < 3; ++i) {
        Press(NavKey::Right);
        areasSeen.insert(AreaOf(FocusedObject()));
    }
    EXPECT_EQ(areasSeen, (std::set<int>{0, 1})) << "Right goes on over the gap into the second area";
    const ObjectRef last = FocusedObject();
    EXPECT_TRUE(RingShownRound(*KeyFocus::Focused()));

    Press(NavKey::Press, 2);
    EXPECT_EQ(TileBeh::GetSelected(), last);
    Press(NavKey::Previous);
    Press(NavKey::Next);
    EXPECT_EQ(FocusedObject(), last) << "Tab and Shift+Tab cycle";

    engine().input.QueueMouseMove({10.0f, 10.0f});
    host.RunFrames(1);
    EXPECT_FALSE(KeyFocus::Shown());
    EXPECT_FALSE(RingShownRound(*KeyFocus::Spots(nullptr).begin()));
}

// When the tile with the focus is matched, the focus passes to the nearest
// tile left; the pause key pauses the level and resumes it.
TEST_F(KeyFocusTest, AMatchedTilePassesTheFocusOnAndPPausesAndResumes) {
    BuildToMenu();
    PlayOwnLevel({PuzzleArea({-1.5f, -1.0f}, 3, 2)});
    ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
    ASSERT_TRUE(RunFor(3.0f, [&] { return ActiveTiles() == 6; }));
    Autoplay* player = AddAutoplay(0.05f);
    player->useKeys = true;
    ASSERT_TRUE(RunFor(10.0f, [&] { return ActiveTiles() == 4; }));
    scene().Destroy(player->ref());
    host.RunFrames(2);
    ASSERT_TRUE(KeyFocus::Focused());
    auto* tile = scene().Get<TileBeh>(FocusedObject());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetState(), TileState::Active);

    Press(NavKey::Pause, 2);
    EXPECT_EQ(table->GetState(), TableState::Pause);
    Press(NavKey::Pause, 2);
    EXPECT_EQ(table->GetState(), TableState::Playing);
}

// On the settings screen the arrows reach the music slider; there Left and
// Right move it by steps, down to 0 and no further, and the volume is stored
// as a drag's would be.
TEST_F(KeyFocusTest, LeftAndRightMoveTheSliderThatHasTheFocusAndTheVolumeIsStored) {
    BuildToMenu();
    game->SettingsButton();
    host.RunFrames(30);
    auto* music = scene().Get<SliderBeh>(GameKit::Settings(*game).MusicSlider());
    ASSERT_NE(music, nullptr);
    const int before = music->GetPercent();

    Press(NavKey::Down);
    for (int i = 0; i < 12 && FocusedObject() != music->ref(); ++i) Press(NavKey::Next);
    ASSERT_EQ(FocusedObject(), music->ref());
    Press(NavKey::Left);
    EXPECT_EQ(music->GetPercent(), before - SliderBeh::keyStep);
    EXPECT_EQ(FocusedObject(), music->ref()) << "the arrow moved the slider, not the focus";
    EXPECT_EQ(engine().Prefs().GetInt("music_volume", -1), before - SliderBeh::keyStep);
    for (int i = 0; i < 30; ++i) Press(NavKey::Left);
    EXPECT_EQ(music->GetPercent(), 0);
    Press(NavKey::Right);
    EXPECT_EQ(music->GetPercent(), SliderBeh::keyStep);
    Press(NavKey::Up);
    EXPECT_NE(FocusedObject(), music->ref()) << "Up and Down move the focus off it";
}

// The built-in player, with keys only, presses Play on the menu and plays
// level 1 to its end.
TEST_F(KeyFocusTest, TheBuiltInPlayerPlaysLevelOneWithKeysAlone) {
    BuildToMenu();
    CaptureTrace();
    Autoplay* player = AddAutoplay(0.05f);
    player->useKeys = true;
    ASSERT_TRUE(RunFor(240.0f, [&] { return !TraceEvents("level_end").empty(); }));
    EXPECT_EQ(TraceEvents("level_end level=1 result=Completed").size(), 1u);
    EXPECT_EQ(player->GetTapCount(), 0) << "no tap, only keys";
    EXPECT_GT(player->GetKeyCount(), 28);
}

}  // namespace
}  // namespace inlay
