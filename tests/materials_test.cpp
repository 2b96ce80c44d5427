// Tile materials: the empty tile background recoloured once per palette.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Log.h"
#include "sprites/MatPalette.h"
#include "sprites/Palette.h"
#include "sprites/TileMaterial.h"

namespace inlay {
namespace {

// The colour passes from bytes to floats here and back to bytes when the tile is recoloured, so
// the expected pixels can list exactly 33, 55, 92.
const Color kUnder = Color32(33, 55, 92, 255).ToColor();

// Each call makes a new object, so two calls give palettes that are equal in content yet differ as
// pointers. The grey added here is unlike the under colour, so a background painted with the wrong
// palette entry would fail the pixel comparisons.
std::shared_ptr<Palette> MakePalette(Color under = kUnder) {
    auto p = std::make_shared<Palette>(under, Color::White(), 0);
    p->Add(Color(0.5f, 0.5f, 0.5f));
    return p;
}

// A texture from pixels listed bottom row first.
TexturePtr MakeTexture(int width, int height, const std::vector<Color32>& pixels) {
    auto t = std::make_shared<Texture>(width, height);
    t->SetPixels32(pixels);
    return t;
}

// The rectangle covers the full texture. The centred pivot and 100 pixels per unit are the values
// the first test expects to find again on the prepared sprite.
SpritePtr WholeSprite(const TexturePtr& t) {
    return Sprite::Create(t, Rect{0, 0, float(t->Width()), float(t->Height())}, {0.5f, 0.5f}, 100.0f,
                          "empty");
}

class TileMaterialTest : public ::testing::Test {
  protected:
    // The echo switch is static and outlives the fixture, so the destructor turns it back on for
    // whatever test runs next.
    TileMaterialTest() { Log::SetEchoToStderr(false); }
    ~TileMaterialTest() override { Log::SetEchoToStderr(true); }

    LogCapture log;
};

TEST_F(TileMaterialTest, RecoloursOnlyPureWhiteAndKeepsAlpha) {
    // 3 x 2, bottom row first; every pixel distinct so a misplaced pixel shows.
    const std::vector<Color32> source = {
        {255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 254, 255},
        {254, 255, 255, 255}, {255, 255, 255, 0},   {10, 20, 30, 200},
    };
    // Pixels 1, 2 and 5 have all three colour bytes at 255 and change; their alphas 255, 128 and 0
    // carry over. A single byte of 254 is enough to leave a pixel alone.
    const std::vector<Color32> expected = {
        {33, 55, 92, 255},    {33, 55, 92, 128}, {255, 255, 254, 255},
        {254, 255, 255, 255}, {33, 55, 92, 0},   {10, 20, 30, 200},
    };
    TexturePtr texture = MakeTexture(3, 2, source);
    SpritePtr empty = WholeSprite(texture);
    // Base and border get their own small textures because they are compared by pointer at the
    // end: preparing a palette must leave both sprites as they were handed in.
    SpritePtr base = WholeSprite(MakeTexture(1, 1, {{1, 2, 3, 4}}));
    SpritePtr border = WholeSprite(MakeTexture(1, 1, {{5, 6, 7, 8}}));
    TileMaterial material(base, empty, border);
    auto palette = MakePalette();

    material.AddPalette(palette);

    SpritePtr prepared = material.GetEmptySprite(palette);
    ASSERT_TRUE(prepared && prepared->texture);
    // The result needs a texture of its own, since the source is shared by every palette added to
    // the material.
    EXPECT_NE(prepared->texture, texture);
    EXPECT_EQ(prepared->texture->Width(), 3);
    EXPECT_EQ(prepared->texture->Height(), 2);
    EXPECT_EQ(prepared->texture->Format(), texture->Format());
    EXPECT_EQ(prepared->texture->Pixels(), expected);
    EXPECT_GT(prepared->texture->Version(), 1u) << "the recoloured pixels must be uploaded";
    EXPECT_EQ(texture->Pixels(), source) << "the scene's background stays as it is";
    EXPECT_FLOAT_EQ(prepared->rect.width, 3.0f);
    EXPECT_FLOAT_EQ(prepared->rect.height, 2.0f);
    EXPECT_EQ(prepared->pivot, Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(prepared->pixelsPerUnit, 100.0f);
    EXPECT_EQ(material.GetBaseSprite(), base);
    EXPECT_EQ(material.GetBorderSprite(), border);
    EXPECT_TRUE(log.All().empty());
}

TEST_F(TileMaterialTest, UnderColourIsClampedAndRoundedToBytes) {
    // Base and border may be null here, as preparing a background needs just the empty sprite.
    TileMaterial material(nullptr, WholeSprite(MakeTexture(1, 1, {{255, 255, 255, 77}})), nullptr);
    // 1.3 is clamped to 255 and -0.2 to 0. An alpha of 0.1 would give about 26, so the 77 expected
    // below can come only from the source pixel.
    auto palette = MakePalette(Color(0.5f, 1.3f, -0.2f, 0.1f));

    material.AddPalette(palette);

    // 0.5 x 255 = 127.5 rounds up; the under colour's own alpha is not used.
    EXPECT_EQ(material.GetEmptySprite(palette)->texture->GetPixel(0, 0), Color32(128, 255, 0, 77));
}

// Prepared backgrounds are looked up by palette object, not by content: the same pointer added
// twice keeps its sprite, while an equal twin gets a separate sprite and texture.
TEST_F(TileMaterialTest, PreparesOncePerPaletteObject) {
    TexturePtr texture = MakeTexture(2, 1, {{255, 255, 255, 255}, {0, 0, 0, 255}});
    TileMaterial material(nullptr, WholeSprite(texture), nullptr);
    auto palette = MakePalette();
    auto twin = MakePalette();  // equal contents, another object

    material.AddPalette(palette);
    SpritePtr first = material.GetEmptySprite(palette);
    material.AddPalette(palette);
    material.AddPalette(twin);

    EXPECT_EQ(material.GetEmptySprite(palette), first) << "a second AddPalette keeps the first background";
    SpritePtr twinEmpty = material.GetEmptySprite(twin);
    ASSERT_TRUE(twinEmpty);
    EXPECT_NE(twinEmpty, first);
    EXPECT_NE(twinEmpty->texture, first->texture);
    EXPECT_EQ(twinEmpty->texture->Pixels(), first->texture->Pixels());
    EXPECT_TRUE(log.All().empty());
}

TEST_F(TileMaterialTest, BackgroundCutFromALargerTextureReadsItsOwnRectangle) {
    // 4 x 3 texture; the background is the 2 x 2 block at (1, 1).
    const Color32 w{255, 255, 255, 255}, k{0, 0, 0, 255}, r{200, 0, 0, 255};
    // By rows from the bottom: k k k k, then k w r k, then k r w k. The block at (1, 1) therefore
    // reads w r, r w. Reading from the texture's corner instead would give k k k w.
    TexturePtr texture = MakeTexture(4, 3, {k, k, k, k, k, w, r, k, k, r, w, k});
    auto empty = Sprite::Create(texture, Rect{1, 1, 2, 2}, {0.5f, 0.5f}, 100.0f);
    TileMaterial material(nullptr, empty, nullptr);
    auto palette = MakePalette();

    material.AddPalette(palette);

    const Color32 u{33, 55, 92, 255};
    SpritePtr prepared = material.GetEmptySprite(palette);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->texture->Pixels(), (std::vector<Color32>{u, r, r, u}));
    EXPECT_FLOAT_EQ(prepared->rect.width, 2.0f);
}

// The log is not cleared between steps, so the expected counts add up: two failed lookups on the
// first material, then a third on the second one.
TEST_F(TileMaterialTest, FaultsAreLoggedAndChangeNothing) {
    TileMaterial material(nullptr, WholeSprite(MakeTexture(1, 1, {{255, 255, 255, 255}})), nullptr);
    auto palette = MakePalette();

    material.AddPalette(nullptr);
    EXPECT_EQ(log.ErrorCount("Trying to add a null palette."), 1);

    EXPECT_EQ(material.GetEmptySprite(palette), nullptr);
    EXPECT_EQ(material.GetEmptySprite(nullptr), nullptr);
    EXPECT_EQ(log.ErrorCount("Material doesn't contain prepared palette."), 2);

    TileMaterial withoutBackground(nullptr, nullptr, nullptr);
    // A material without a background logs the fault and does not register the palette, so the
    // lookup that follows fails like one for an unknown palette.
    withoutBackground.AddPalette(palette);
    EXPECT_EQ(log.ErrorCount("Material has no empty sprite."), 1);
    EXPECT_EQ(withoutBackground.GetEmptySprite(palette), nullptr);
    EXPECT_EQ(log.ErrorCount("Material doesn't contain prepared palette."), 3);
}

// A new MatPalette has no background. Setting null logs an error and keeps the sprite already
// held, while a later valid sprite replaces it.
TEST_F(TileMaterialTest, MatPaletteRefusesANullBackground) {
    MatPalette mat;
    EXPECT_EQ(mat.GetEmpty(), nullptr);
    SpritePtr first = WholeSprite(MakeTexture(1, 1, {{1, 1, 1, 1}}));
    SpritePtr second = WholeSprite(MakeTexture(1, 1, {{2, 2, 2, 2}}));

    mat.SetEmpty(first);
    mat.SetEmpty(nullptr);
    EXPECT_EQ(mat.GetEmpty(), first);
    EXPECT_EQ(log.ErrorCount("Trying to add a null sprite."), 1);

    mat.SetEmpty(second);
    EXPECT_EQ(mat.GetEmpty(), second);
}

}  // namespace
}  // namespace inlay
