// Place pictures synthesised from gem pictures: the silhouette, the inner
// volume band and the cut hole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "sprites/TilePartMatPalette.h"

namespace inlay {
namespace {

// Gem pixels drawn as text, top row first: '.' transparent, '#' opaque grey,
// '1' alpha 1, 'h' alpha 128.
TexturePtr GemTexture(const std::vector<std::string>& rowsTopFirst) {
    const int height = static_cast<int>(rowsTopFirst.size());
    const int width = static_cast<int>(rowsTopFirst.front().size());
    auto texture = std::make_shared<Texture>(width, height);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const char c = rowsTopFirst[static_cast<size_t>(row)][static_cast<size_t>(x)];
            const uint8_t alpha = c == '#' ? 255 : c == 'h' ? 128 : c == '1' ? 1 : 0;
            texture->SetPixel(x, height - 1 - row, Color32(90, 90, 90, alpha));
        }
    }
    return texture;
}

SpritePtr GemSprite(const std::vector<std::string>& rowsTopFirst, float ppu = 100.0f) {
    TexturePtr t = GemTexture(rowsTopFirst);
    return Sprite::Create(t, Rect{0, 0, float(t->Width()), float(t->Height())}, {0.3f, 0.7f}, ppu, "gem");
}

// A result picture as text, top row first: 'W' opaque white, '.' clear white,
// '?' anything else.
std::vector<std::string> Picture(const SpritePtr& sprite) {
    const Texture& t = *sprite->texture;
    std::vector<std::string> rows;
    for (int y = t.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < t.Width(); ++x) {
            const Color32 p = t.GetPixel(x, y);
            row += p == Color32(255, 255, 255, 255) ? 'W' : p == Color32(255, 255, 255, 0) ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct Synthesis {
    SpritePtr hole, inVolume, cuttedHole;
};

Synthesis Make(const SpritePtr& gem, int depth) {
    Synthesis s;
    TilePartMatPalette::MakeHoleAndInVolumeSprites(gem, depth, s.hole, s.inVolume, s.cuttedHole);
    return s;
}

class HoleSynthesisTest : public ::testing::Test {
  protected:
    HoleSynthesisTest() { Log::SetEchoToStderr(false); }
    ~HoleSynthesisTest() override { Log::SetEchoToStderr(true); }

    LogCapture log;
};

// Column 0 touches the top edge; column 1 is clear in its two top rows;
// column 2 also has an opening in its middle; column 3 is partly translucent.
const std::vector<std::string> kGem = {
    "#...",  //
    "#..1",  //
    "####",  //
    "####",  //
    "####",  //
    "###h",  //
    "####",  //
    "##.#",  //
    "####",  //
    "####",  //
    "####",  //
    "####",  //
};

TEST_F(HoleSynthesisTest, HoleIsTheOpaqueWhiteSilhouette) {
    Synthesis s = Make(GemSprite(kGem), 7);

    ASSERT_TRUE(s.hole);
    // Alpha 1 and half-transparent pixels are part of the gem.
    EXPECT_EQ(Picture(s.hole), (std::vector<std::string>{
                                   "W...",
                                   "W..W",
                                   "WWWW",
                                   "WWWW",
                                   "WWWW",
                                   "WWWW",
                                   "WWWW",
                                   "WW.W",
                                   "WWWW",
                                   "WWWW",
                                   "WWWW",
                                   "WWWW",
                               }));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(HoleSynthesisTest, BandIsSixPixelsDeepBelowTransparentPixels) {
    Synthesis s = Make(GemSprite(kGem), 7);

    ASSERT_TRUE(s.inVolume);
    // Column 0: nothing transparent above it, no band. Column 1: six pixels
    // under the clear top. Column 2: the same, then again under the opening.
    // Column 3: the alpha-1 pixel is gem, not background.
    EXPECT_EQ(Picture(s.inVolume), (std::vector<std::string>{
                                       "....",
                                       "...W",
                                       ".WWW",
                                       ".WWW",
                                       ".WWW",
                                       ".WWW",
                                       ".WWW",
                                       ".W..",
                                       "..W.",
                                       "..W.",
                                       "..W.",
                                       "..W.",
                                   }));
}

TEST_F(HoleSynthesisTest, BandDepthFollowsTheInnerVolumeSize) {
    // One column, clear in its top two rows, opaque in the 10 below.
    const std::vector<std::string> column = {".", ".", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#"};
    struct Case {
        int depth;
        int bandRows;
        bool logsNegative;
    };
    const Case cases[] = {{-3, 0, true}, {0, 0, false}, {1, 0, false},
                          {2, 1, false}, {7, 6, false}, {30, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        log.Clear();
        Synthesis s = Make(GemSprite(column), c.depth);
        ASSERT_TRUE(s.inVolume);
        std::vector<std::string> expected(12, ".");
        for (int row = 2; row < 2 + c.bandRows; ++row) expected[static_cast<size_t>(row)] = "W";
        EXPECT_EQ(Picture(s.inVolume), expected);
        EXPECT_EQ(log.InfoCount("Negative size of inner volume."), c.logsNegative ? 1 : 0);
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST_F(HoleSynthesisTest, GemCutFromALargerTextureReadsItsOwnRectangle) {
    // The gem is the 3 x 4 block at (2, 1). The texture around it differs from
    // the gem, and the clear pixels right above it must not start a band.
    TexturePtr sheet = GemTexture({
        "##...##",  //
        "##.#.##",  //
        "..###..",  //
        "..###..",  //
        "..###..",  //
        "#######",  //
    });
    auto gem = Sprite::Create(sheet, Rect{2.0f, 1.0f, 3.0f, 4.0f}, {0.5f, 0.5f}, 64.0f);

    Synthesis s = Make(gem, 7);

    ASSERT_TRUE(s.hole && s.inVolume);
    EXPECT_EQ(Picture(s.hole), (std::vector<std::string>{".W.", "WWW", "WWW", "WWW"}));
    EXPECT_EQ(Picture(s.inVolume), (std::vector<std::string>{"...", "W.W", "W.W", "W.W"}));
    EXPECT_FLOAT_EQ(s.hole->rect.width, 3.0f);
    EXPECT_FLOAT_EQ(s.hole->rect.height, 4.0f);
    EXPECT_FLOAT_EQ(s.inVolume->pixelsPerUnit, 64.0f);
}

TEST_F(HoleSynthesisTest, SpritesCoverNewTexturesAndTheCutHoleSharesTheInnerVolume) {
    SpritePtr gem = GemSprite(kGem, 80.0f);
    const std::vector<Color32> gemPixels = gem->texture->Pixels();

    Synthesis s = Make(gem, 7);

    ASSERT_TRUE(s.hole && s.inVolume && s.cuttedHole);
    EXPECT_EQ(s.cuttedHole->texture, s.inVolume->texture);
    EXPECT_NE(s.hole->texture, s.inVolume->texture);
    EXPECT_NE(s.hole->texture, gem->texture);
    EXPECT_NE(s.cuttedHole, s.inVolume) << "two sprites over one texture";
    EXPECT_EQ(gem->texture->Pixels(), gemPixels);
    for (const SpritePtr& sprite : {s.hole, s.inVolume, s.cuttedHole}) {
        EXPECT_FLOAT_EQ(sprite->rect.x, 0.0f);
        EXPECT_FLOAT_EQ(sprite->rect.y, 0.0f);
        EXPECT_FLOAT_EQ(sprite->rect.width, 4.0f);
        EXPECT_FLOAT_EQ(sprite->rect.height, 12.0f);
        EXPECT_EQ(sprite->pivot, Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 80.0f);
        EXPECT_EQ(sprite->texture->Format(), gem->texture->Format());
        EXPECT_TRUE(sprite->texture->IsCompressed());
    }
}

TEST_F(HoleSynthesisTest, MissingGemGivesNoSprites) {
    SpritePtr hole = GemSprite({"#"}), inVolume = hole, cutted = hole;

    TilePartMatPalette::MakeHoleAndInVolumeSprites(nullptr, 7, hole, inVolume, cutted);

    EXPECT_EQ(hole, nullptr);
    EXPECT_EQ(inVolume, nullptr);
    EXPECT_EQ(cutted, nullptr);
    EXPECT_EQ(log.ErrorCount("Trying to make a hole from a null sprite."), 1);
}

}  // namespace
}  // namespace inlay
