// Area borders: the eight styles and the frame pieces they draw around areas.
#include <memory>
#include <string>
#include <vector>

#include "TestScene.h"
#include "board/BorderBeh.h"
#include "grid/CardinalDirMask.h"

namespace inlay {
namespace {

// Checks that a border style picks its eight sprites from a long list and draws frame pieces
// around rectangles of cells. Create must come first, since MakeBorder refuses to draw without
// sprites. MakeBorder returns the new pieces and also adds them to the style's own list, from
// which Clear and the destruction of the style remove them. The constant is the scale expected of
// a piece one cell long, and side pieces multiply it by their length along one axis.
constexpr float kS = 0.78125f;

class BorderTest : public testing::SceneTest {
  protected:
    // The base class is constructed first, so its helpers can already be used here. The 64 sprites
    // make eight styles of eight.
    BorderTest() {
        for (int i = 0; i < 64; ++i) {
            sprites.push_back(Sprite::Create(std::make_shared<Texture>(1, 1), Rect{0, 0, 1, 1}, {0.5f, 0.5f},
                                             100.0f, "border" + std::to_string(i)));
        }
        // The piece template comes turned and tinted, on its own layer.
        piece = MakePrefab("BorderPiece", [](GameObject& go) {
            go.renderer.emplace();
            // Layer and order belong to the template and must survive on the drawn pieces.
            go.renderer->SetLayer("TileBorder");
            go.renderer->order = 4;
            // The turn is there to be undone: a piece that kept the template's rotation would fail
            // the check for 0.
            go.SetLocalRotation(30.0f);
        });
    }

    // Create is left to the caller, because several tests need a style that was not created or
    // whose creation fails. At most 64 sprites can be asked for.
    BorderBeh* MakeStyle(int nSprites = 64) {
        ObjectRef ref = scene().CreateObject("BorderStyle");
        auto* b = scene().Get(ref)->AddComponent<BorderBeh>();
        b->borderBases.assign(sprites.begin(), sprites.begin() + nSprites);
        b->borderTile = piece;
        return b;
    }

    std::vector<SpritePtr> sprites;
    PrefabRef piece;
};

// One piece as it should be drawn. The group of eight is laid out like a frame read from the top
// left: 0, 1, 2 along the north, 3 and 4 for west and east, 5, 6, 7 along the south.
struct Expected {
    int sprite;  // position in the style's group of 8
    Vec2 centre;
    Vec2 scale;
};

// Compares the style's pieces in the order they were made, so a change in drawing order fails as
// well.
void ExpectPieces(Scene& scene, const BorderBeh& style, const std::vector<Expected>& expected) {
    // A size mismatch stops here, before the loop could index past the end. ASSERT leaves just
    // this function, so the calling test goes on.
    ASSERT_EQ(style.GetBorders().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        GameObject* go = scene.Get(style.GetBorders()[i]);
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->renderer);
        EXPECT_EQ(go->renderer->sprite, style.GetBorderSprites()[static_cast<size_t>(expected[i].sprite)]);
        EXPECT_FLOAT_EQ(go->Position().x, expected[i].centre.x);
        EXPECT_FLOAT_EQ(go->Position().y, expected[i].centre.y);
        EXPECT_EQ(go->Position().z, 0.0f);
        EXPECT_FLOAT_EQ(go->LocalScale().x, expected[i].scale.x);
        EXPECT_FLOAT_EQ(go->LocalScale().y, expected[i].scale.y);
        EXPECT_EQ(go->Rotation(), 0.0f);
        EXPECT_EQ(go->renderer->layer, SortingLayer::TileBorder);
        EXPECT_EQ(go->renderer->order, 4);
        EXPECT_EQ(go->renderer->color, Color::White());
    }
}

TEST_F(BorderTest, CreateTakesTheStylesEightSprites) {
    struct Case {
        int nSprites, index;
        bool ok;
    };
    // Style n needs (n + 1) * 8 sprites, so style 1 fails with 15 and works with 16. The last case
    // guards the arithmetic: 2^29 * 8 is 2^32, which wraps to 0 in 32 bits and would then look
    // like a valid position.
    const Case cases[] = {{64, 0, true},  {64, 7, true}, {64, 8, false},      {64, -1, false},
                          {15, 1, false}, {16, 1, true}, {64, 1 << 29, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nSprites << " sprites, style " << c.index);
        // The error list is compared as a whole, so messages of the previous case must be gone.
        log.Clear();
        BorderBeh* style = MakeStyle(c.nSprites);
        style->Create(c.index);
        if (c.ok) {
            // The iterator is formed in this branch alone, as moving it to a refused index would
            // leave the bounds of the vector.
            const auto first = sprites.begin() + c.index * 8;
            EXPECT_EQ(style->GetBorderSprites(), std::vector<SpritePtr>(first, first + 8));
            EXPECT_EQ(style->GetIndex(), c.index);
            EXPECT_FALSE(style->IsChanged());
            EXPECT_TRUE(log.All().empty());
        } else {
            EXPECT_TRUE(style->GetBorderSprites().empty());
            EXPECT_EQ(style->GetIndex(), -1);
            EXPECT_EQ(log.Errors(), std::vector<std::string>{"Index of border bases is out of range."});
        }
    }
}

TEST_F(BorderTest, SecondCreateIsRefused) {
    BorderBeh* style = MakeStyle();
    style->Create(2);
    style->Create(3);
    EXPECT_EQ(log.ErrorCount("Double creation of border."), 1);
    EXPECT_EQ(style->GetIndex(), 2);
    // Style 2 starts at sprite 2 * 8 = 16, so the refused call has not touched the sprites either.
    EXPECT_EQ(style->GetBorderSprites().front(), sprites[16]);
}

TEST_F(BorderTest, PiecesFollowTheMask) {
    const float s = kS;
    auto mask = [](bool n, bool e, bool so, bool w) {
        return std::make_shared<CardinalDirMask>(n, e, so, w);
    };
    struct Case {
        std::string name;
        Vec2 start;
        int xSize, ySize;
        std::shared_ptr<CardinalDirMask> mask;
        std::vector<Expected> pieces;
    };
    // Sides come first in the order west, east, south, north, then the corners north-west,
    // north-east, south-east, south-west. A corner appears when both of its sides are drawn. In
    // the second case the cells start at (-1, -0.5) and measure 3 by 2: the west side lies one
    // unit left at x = -2, centred at y = 0 and two cells long, and the north side lies at -0.5 +
    // 1 + 1 = 1.5. An absent mask draws the full frame.
    const std::vector<Case> cases = {
        {"north and south only",
         {-2.0f, 2.8f},
         5,
         1,
         mask(true, false, true, false),
         {{6, {0.0f, 1.8f}, {5 * s, s}}, {1, {0.0f, 3.8f}, {5 * s, s}}}},
        {"west and north only",
         {-1.0f, -0.5f},
         3,
         2,
         mask(true, false, false, true),
         {{3, {-2.0f, 0.0f}, {s, 2 * s}}, {1, {0.0f, 1.5f}, {3 * s, s}}, {0, {-2.0f, 1.5f}, {s, s}}}},
        {"absent mask",
         {-1.0f, -0.5f},
         3,
         2,
         nullptr,
         {{3, {-2.0f, 0.0f}, {s, 2 * s}},
          {4, {2.0f, 0.0f}, {s, 2 * s}},
          {6, {0.0f, -1.5f}, {3 * s, s}},
          {1, {0.0f, 1.5f}, {3 * s, s}},
          {0, {-2.0f, 1.5f}, {s, s}},
          {2, {2.0f, 1.5f}, {s, s}},
          {7, {2.0f, -1.5f}, {s, s}},
          {5, {-2.0f, -1.5f}, {s, s}}}},
        {"east and south on a single cell",
         {0.5f, 0.25f},
         1,
         1,
         mask(false, true, true, false),
         {{4, {1.5f, 0.25f}, {s, s}}, {6, {0.5f, -0.75f}, {s, s}}, {7, {1.5f, -0.75f}, {s, s}}}},
        {"empty mask", {0.0f, 0.0f}, 4, 4, mask(false, false, false, false), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own style, so its list of pieces starts empty although earlier frames
        // are still in the scene.
        BorderBeh* style = MakeStyle();
        style->Create(3);
        style->MakeBorder(c.start, c.xSize, c.ySize, c.mask);
        ExpectPieces(scene(), *style, c.pieces);
    }
    EXPECT_TRUE(log.All().empty());
}

TEST_F(BorderTest, NothingIsDrawnWithoutSpritesTemplateOrSize) {
    BorderBeh* notCreated = MakeStyle();
    notCreated->MakeBorder({0, 0}, 3, 3, nullptr);
    EXPECT_EQ(log.ErrorCount("Border sprites are not ready."), 1);

    BorderBeh* noTemplate = MakeStyle();
    noTemplate->Create(0);
    // The template is removed after Create, so the style has its sprites and the next check is the
    // one that refuses.
    noTemplate->borderTile = nullptr;
    noTemplate->MakeBorder({0, 0}, 3, 3, nullptr);
    EXPECT_EQ(log.ErrorCount("Border tile template is missing."), 1);

    BorderBeh* style = MakeStyle();
    style->Create(0);
    style->MakeBorder({0, 0}, 0, 3, nullptr);
    style->MakeBorder({0, 0}, 3, -1, nullptr);
    EXPECT_EQ(log.ErrorCount("Border size is out of range."), 2);

    for (BorderBeh* b : {notCreated, noTemplate, style}) EXPECT_TRUE(b->GetBorders().empty());
    // Counting the live objects shows that no piece was made and then dropped from a list.
    EXPECT_EQ(scene().LiveObjectCount(), 3u) << "only the three style objects";
}

TEST_F(BorderTest, ClearDestroysThePiecesOfEveryAreaOfTheStyle) {
    BorderBeh* style = MakeStyle();
    BorderBeh* other = MakeStyle();
    style->Create(0);
    other->Create(1);
    style->MakeBorder({-3, 0}, 2, 2, nullptr);
    style->MakeBorder({1, 0}, 2, 2, std::make_shared<CardinalDirMask>(true, false, false, false));
    other->MakeBorder({0, 4}, 2, 1, nullptr);
    // The references are copied because Clear empties the style's list. The full frame gives eight
    // pieces and the mask with north alone gives one, hence nine.
    const std::vector<ObjectRef> pieces = style->GetBorders();
    ASSERT_EQ(pieces.size(), 9u);

    style->Clear();

    EXPECT_TRUE(style->GetBorders().empty());
    // No frame runs in between, so the pieces must be dead as soon as Clear returns.
    for (ObjectRef p : pieces) EXPECT_FALSE(scene().IsAlive(p));
    ASSERT_EQ(other->GetBorders().size(), 8u);
    for (ObjectRef p : other->GetBorders()) EXPECT_TRUE(scene().IsAlive(p));

    style->Clear();  // nothing left: harmless
    style->MakeBorder({0, 0}, 1, 1, nullptr);
    EXPECT_EQ(style->GetBorders().size(), 8u) << "the style draws again after a clear";
    EXPECT_TRUE(log.All().empty());
}

TEST_F(BorderTest, MakeBorderReturnsThePiecesOfThatAreaAlone) {
    BorderBeh* style = MakeStyle();
    style->Create(0);
    const std::vector<ObjectRef> first = style->MakeBorder({-3, 0}, 2, 2, nullptr);
    const std::vector<ObjectRef> second =
        style->MakeBorder({1, 0}, 2, 2, std::make_shared<CardinalDirMask>(true, true, false, false));
    EXPECT_TRUE(style->MakeBorder({0, 0}, 0, 2, nullptr).empty()) << "refused";

    ASSERT_EQ(first.size(), 8u);
    ASSERT_EQ(second.size(), 3u);
    std::vector<ObjectRef> both = first;
    both.insert(both.end(), second.begin(), second.end());
    // The style's list holds the pieces of its areas in the order of the calls, and the refused
    // call added nothing to it.
    EXPECT_EQ(style->GetBorders(), both);
}

TEST_F(BorderTest, DestroyingTheStyleTakesItsPieces) {
    BorderBeh* style = MakeStyle();
    style->Create(0);
    style->MakeBorder({0, 0}, 2, 2, nullptr);
    // The copy is taken first because the style component goes away with its object.
    const std::vector<ObjectRef> pieces = style->GetBorders();

    scene().Destroy(style->ref());

    for (ObjectRef p : pieces) EXPECT_FALSE(scene().IsAlive(p));
}

}  // namespace
}  // namespace inlay
