// Star bursts: the path of every star, its look, its fade and the group's
// bookkeeping of finished stars.
#include <gtest/gtest.h>

#include <cmath>

#include "TestScene.h"
#include "effects/FlyingStars.h"
#include "effects/StarBeh.h"

namespace inlay {
namespace {

// Checks star bursts by running frames of a test scene and reading the stars and their shadows
// back from it. The fixture builds a shadow prefab and a star prefab that refers to it; a test
// then makes one star through MakeStar or lets FlyingStars make a group. A frame moves the stars
// and burst.Update() after it collects the finished ones, so the stars are looked at between those
// two calls. This half-transparent black is the tint against which a shadow's faded alpha is
// measured.
constexpr Color kShadowTint{0.0f, 0.0f, 0.0f, 0.5f};

class StarsTest : public testing::SceneTest {
  protected:
    StarsTest() {
        auto texture = std::make_shared<Texture>(16, 16);
        auto sprite = [texture](const char* name) {
            return Sprite::Create(texture, {0, 0, 16, 16}, {0.5f, 0.5f}, 16, name);
        };
        gold = sprite("gold");
        blue = sprite("blue");
        white = sprite("white");
        shadowBase = MakePrefab("Shadow", [](GameObject& go) {
            go.renderer.emplace();
            go.renderer->color = kShadowTint;
        });
        starBase = MakePrefab("Star", [this](GameObject& go) {
            go.renderer.emplace();
            go.trail.emplace();
            auto* star = go.AddComponent<StarBeh>();
            star->shadowBase = shadowBase;
            star->goldStarSprite = gold;
            star->blueStarSprite = blue;
            star->whiteStarSprite = white;
        });
    }

    // One star made directly, as a burst makes each of its stars.
    StarBeh* MakeStar(StarType type, Color32 color, Vec3 start, bool useShadow, bool fade, float startFade,
                      bool trail) {
        // Until CreateExplodeMove gives it a look and a path, the instance is a bare copy of the
        // prefab. No burst owns it, so nothing collects it, and a test that needs an empty scene
        // destroys it itself.
        auto* star = scene().Get<StarBeh>(starBase->Instantiate(scene(), start));
        star->CreateExplodeMove(type, color, start, 4.0f, 5.0f, true, ObjectRef{}, useShadow, fade, startFade,
                                trail);
        return star;
    }

    // Rounds to the nearest step of 0 to 255, so that an alpha stored as 127/255 reads back as 127
    // even if the float product falls just below it.
    static int Alpha(const GameObject& go) {
        return static_cast<int>(std::lround(go.renderer->color.a * 255.0f));
    }

    SpritePtr gold, blue, white;
    PrefabRef shadowBase, starBase;
};

TEST_F(StarsTest, EveryStarLandsExactlyOnItsEndPointInsideTheSquareAndIsCollectedTheFrameAfter) {
    const Vec3 start{1.0f, 2.0f, 0.0f};
    // maxShift 2 spreads the end points over a square of half-side 4.
    FlyingStars burst(
        {.starType = StarType::Gold, .base = starBase, .nStars = 40, .start = start, .maxShift = 2.0f});
    ASSERT_EQ(burst.GetStars().size(), 40u);

    // Kept outside the scene because the star itself is destroyed once collected. arrived and
    // finished hold frame numbers, with -1 for an event not seen yet; scale and alpha hold the
    // last values seen.
    struct Track {
        ObjectRef ref;
        Vec3 end;
        float maxScale;
        float wayLen;
        int arrived = -1;
        int finished = -1;
        float scale = 0.0f;
        int alpha = 255;
        bool wasLongerThanFade = false;
    };
    std::vector<Track> tracks;
    for (ObjectRef ref : burst.GetStars()) {
        auto* star = scene().Get<StarBeh>(ref);
        ASSERT_EQ(star->wayPoints.size(), 2u);
        EXPECT_EQ(star->wayPoints.front().point, start);
        Vec3 end = star->wayPoints.back().point;
        EXPECT_LE(std::fabs(end.x - start.x), 4.0f);
        EXPECT_LE(std::fabs(end.y - start.y), 4.0f);
        EXPECT_GE(star->speed, 4.0f);
        EXPECT_LE(star->speed, 6.0f);
        tracks.push_back({ref, end, star->maxScale, star->wayLen});
        tracks.back().wasLongerThanFade = Vec3::Distance(start, end) > star->wayLen;
        tracks.back().scale = star->scale;
    }

    // The limit of 200 frames turns a star that fails to land into a failed expectation below
    // instead of an endless loop.
    for (int frame = 1; frame <= 200 && !burst.IsFinished(); ++frame) {
        // The frame runs first, then the stars are looked at, then Update() collects. With
        // Update() before the checks a finished star would be gone before its last state was
        // recorded.
        host.RunFrame();
        for (Track& t : tracks) {
            GameObject* go = scene().Get(t.ref);
            if (!go) continue;
            auto* star = go->GetComponent<StarBeh>();
            // Finishing is tested first, so a star that landed and finished in one frame would
            // keep arrived at -1 and fail the check after the loop.
            if (star->IsFinished()) {
                t.finished = frame;
            } else if (t.arrived < 0 && go->Position() == t.end) {
                t.arrived = frame;
            }
            // Grows toward its size cap, fades as it closes in, the shadow in tow.
            EXPECT_GE(star->scale, t.scale);
            EXPECT_LE(star->scale, t.maxScale);
            t.scale = star->scale;
            int alpha = Alpha(*go);
            EXPECT_LE(alpha, t.alpha) << "alpha must fall steadily, never wrap";
            t.alpha = alpha;
            GameObject* shadow = scene().Get(star->shadow);
            ASSERT_NE(shadow, nullptr);
            EXPECT_EQ(shadow->Position(), go->Position() + StarBeh::shadowShift);
            EXPECT_EQ(shadow->LocalScale(), go->LocalScale());
            EXPECT_FLOAT_EQ(shadow->Rotation(), go->Rotation());
            // Both alphas are rounded on their own, so a difference of one step is allowed: 101 ×
            // 0.5 is 50.5, and the shadow may show 50 or 51.
            EXPECT_NEAR(Alpha(*shadow), alpha * kShadowTint.a, 1.0f) << "the shadow fades along";
        }
        burst.Update();
        for (Track& t : tracks) {
            if (t.finished == frame) {
                EXPECT_FALSE(scene().IsAlive(t.ref)) << "collected in the frame it finished";
            }
        }
    }

    EXPECT_TRUE(burst.IsFinished());
    EXPECT_TRUE(burst.GetStars().empty());
    int longFlights = 0;
    for (const Track& t : tracks) {
        EXPECT_GT(t.arrived, 0);
        EXPECT_EQ(t.finished, t.arrived + 1);
        EXPECT_EQ(t.alpha, 0);
        longFlights += t.wasLongerThanFade;
    }
    EXPECT_GT(longFlights, 0) << "the fixture must cover flights longer than the fade length";
    EXPECT_EQ(scene().LiveObjectCount(), 0u) << "stars and shadows are gone";
}

TEST_F(StarsTest, TypeChoosesSpriteAndTintAndTheFlagsChooseShadowAndTrail) {
    struct Case {
        StarType type;
        Color32 color;
        bool useShadow;
        bool trail;
        const char* sprite;
        Color tint;
    };
    // The gold and blue rows pass 10, 20, 30 and still expect a white tint; of these types,
    // Colored alone takes the colour it is given.
    const Case cases[] = {
        {StarType::Gold, Color32(10, 20, 30, 255), true, true, "gold", Color::White()},
        {StarType::Blue, Color32(10, 20, 30, 255), false, false, "blue", Color::White()},
        {StarType::Colored, Color32(255, 0, 0, 255), true, false, "white", Color(1, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        const Vec3 start{-2.0f, 1.0f, 0.0f};
        StarBeh* star = MakeStar(c.type, c.color, start, c.useShadow, false, 0.0f, c.trail);
        GameObject* go = star->gameObject();
        EXPECT_EQ(go->renderer->sprite->name, c.sprite);
        EXPECT_EQ(go->renderer->color, c.tint);
        EXPECT_EQ(go->Position(), start);
        EXPECT_GE(star->maxScale, StarBeh::minSizeScale);
        EXPECT_LE(star->maxScale, StarBeh::maxSizeScale);
        EXPECT_GE(star->wayLen, StarBeh::explodeWayLenMin);
        EXPECT_LE(star->wayLen, StarBeh::explodeWayLenMax);
        // A star starts at a quarter of its size cap: with a maxScale of 0.8 it begins at 0.2.
        EXPECT_FLOAT_EQ(go->LocalScale().x, 0.25f * star->maxScale);
        EXPECT_EQ(go->trail->emitting, c.trail);

        GameObject* shadow = scene().Get(star->shadow);
        ASSERT_EQ(shadow != nullptr, c.useShadow);
        if (shadow) {
            EXPECT_EQ(shadow->Position(), start + StarBeh::shadowShift);
            EXPECT_EQ(shadow->LocalScale(), go->LocalScale());
        }
        // Destroying a star takes its shadow along.
        scene().Destroy(go->ref());
        // Checked with no frame in between, so the shadow must go in the same call as its star.
        EXPECT_EQ(scene().LiveObjectCount(), 0u);
    }
}

TEST_F(StarsTest, StartFadeOutsideZeroToOneIsLoggedAndTreatedAsZero) {
    const char* kMessage = "Star start fade is less than zero or more than 1.";
    struct Case {
        float startFade;
        bool logged;
        float used;
    };
    // Both ends of the range are accepted without a message. -0.01 and 1.2 fall back to 0; 1.2 is
    // not clamped to the nearer end, 1.
    for (const Case& c : {Case{-0.01f, true, 0.0f}, Case{1.2f, true, 0.0f}, Case{0.0f, false, 0.0f},
                          Case{1.0f, false, 1.0f}, Case{0.8f, false, 0.8f}}) {
        SCOPED_TRACE(c.startFade);
        log.Clear();
        StarBeh* star = MakeStar(StarType::Gold, Color32(), {}, false, true, c.startFade, false);
        EXPECT_EQ(log.InfoCount(kMessage), c.logged ? 1 : 0);
        EXPECT_FLOAT_EQ(star->startFade, c.used);
    }
}

TEST_F(StarsTest, AFadingStarEndsTransparentOrAtHalfAlphaWithAHighStartFade) {
    struct Case {
        bool fade;
        float startFade;
        // Alpha from 0 to 255. With a startFade of 0.8 the fade runs from 0.5 + 0.3 = 0.8 down to
        // 0.5 as r goes from 1 to 0, and 0.5 × 255 = 127.5 is expected as 127.
        int endAlpha;
    };
    // Above 0.5 the fade runs from 0.5 + r × (startFade − 0.5): it ends at half alpha.
    for (const Case& c : {Case{true, 0.0f, 0}, Case{true, 0.8f, 127}, Case{false, 0.0f, 255}}) {
        SCOPED_TRACE(c.startFade);
        StarBeh* star =
            MakeStar(StarType::Colored, Color32(0, 128, 255, 255), {}, true, c.fade, c.startFade, false);
        // No burst is here to collect the star, so it can still be read after it has finished.
        ASSERT_TRUE(host.RunUntil([&] { return star->IsFinished(); }, 300));
        GameObject* go = star->gameObject();
        EXPECT_EQ(Alpha(*go), c.endAlpha);
        // The shadow keeps its own tint and fades in step.
        const Color shadow = scene().Get(star->shadow)->renderer->color;
        EXPECT_EQ(Color(shadow.r, shadow.g, shadow.b), Color(0, 0, 0));
        // For the half-alpha case this is 0.5 × 127 / 255, about 0.249: the shadow's own alpha is
        // scaled by the star's fade, not replaced by it.
        EXPECT_NEAR(shadow.a, kShadowTint.a * (c.fade ? c.endAlpha / 255.0f : 1.0f), 1e-5f);
        if (c.fade) {
            EXPECT_EQ(Color32::FromColor(go->renderer->color), Color32(0, 128, 255, c.endAlpha));
        }
        scene().Destroy(go->ref());
    }
}

TEST_F(StarsTest, AnEmptyBurstIsFinishedAfterItsFirstUpdate) {
    // No star count is given, so the group has nothing to fly. It still reports unfinished until
    // an Update() has looked at it.
    FlyingStars burst({.base = starBase});
    EXPECT_FALSE(burst.IsFinished());
    burst.Update();
    EXPECT_TRUE(burst.IsFinished());
}

TEST_F(StarsTest, LayerGoesToStarsAndOneBelowToShadowsAndClearDestroysEverything) {
    FlyingStars burst({.starType = StarType::Gold, .base = starBase, .nStars = 3});
    burst.SetLayer("InterLevel", 1008);
    for (ObjectRef ref : burst.GetStars()) {
        auto* star = scene().Get<StarBeh>(ref);
        EXPECT_EQ(star->gameObject()->renderer->layer, SortingLayer::InterLevel);
        EXPECT_EQ(star->gameObject()->renderer->order, 1008);
        EXPECT_EQ(scene().Get(star->shadow)->renderer->layer, SortingLayer::InterLevel);
        EXPECT_EQ(scene().Get(star->shadow)->renderer->order, 1007);
    }
    // Order 0 leaves the shadows where they are.
    burst.SetLayer("TilePart", 0);
    auto* first = scene().Get<StarBeh>(burst.GetStars().front());
    EXPECT_EQ(first->gameObject()->renderer->layer, SortingLayer::TilePart);
    // One below an order of 0 would be -1; the shadow keeps the 1007 of the first call instead.
    EXPECT_EQ(scene().Get(first->shadow)->renderer->order, 1007);

    host.RunFrame();
    burst.Clear();
    EXPECT_TRUE(burst.GetStars().empty());
    EXPECT_EQ(scene().LiveObjectCount(), 0u);
}

TEST_F(StarsTest, WithoutJustExplodeTheStarsGatherOnTheEndPoint) {
    const Vec3 end{0.0f, -3.0f, 0.0f};
    FlyingStars burst({.starType = StarType::Gold,
                       .base = starBase,
                       .nStars = 5,
                       .start = {2.0f, 2.0f, 0.0f},
                       .justExplode = false,
                       .end = end,
                       .starSpeed = 8.0f,
                       .useShadow = false,
                       .trail = false});
    // A copy, because the burst drops collected stars from its own list while this loop still asks
    // for them.
    std::vector<ObjectRef> refs = burst.GetStars();
    for (int frame = 0; frame < 300 && !burst.IsFinished(); ++frame) {
        host.RunFrame();
        for (ObjectRef ref : refs) {
            auto* star = scene().Get<StarBeh>(ref);
            if (star && star->IsFinished()) {
                EXPECT_EQ(star->gameObject()->Position(), end);
            }
        }
        burst.Update();
    }
    EXPECT_TRUE(burst.IsFinished());
    EXPECT_EQ(scene().LiveObjectCount(), 0u);
}

}  // namespace
}  // namespace inlay
