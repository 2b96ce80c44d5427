// The registry of gem shapes: pictures by part index, the same for every
// material, palette and colour, with synthesised places for gems without one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "sprites/Palette.h"
#include "sprites/PartSpritesManager.h"
#include "sprites/TileMaterial.h"

namespace inlay {
namespace {

// Makes a strip 1 pixel wide and 12 high, covered whole by the sprite. Rows run from the bottom
// up, so the last pixel is the top one, and with the default alpha 11 opaque pixels remain.
SpritePtr Picture(const std::string& name, uint8_t alpha = 255) {
    auto t = std::make_shared<Texture>(1, 12);
    std::vector<Color32> pixels(12, Color32(128, 128, 128, alpha));
    pixels.back().a = 0;  // the top pixel is clear, so a synthesised band starts under it
    t->SetPixels32(pixels);
    return Sprite::Create(t, Rect{0, 0, 1, 12}, {0.5f, 0.5f}, 100.0f, name);
}

// Counts alpha of exactly 255 over the whole texture, not just the sprite's rectangle, so
// half-clear pixels do not count.
int OpaqueCount(const SpritePtr& sprite) {
    int n = 0;
    for (const Color32& p : sprite->texture->Pixels()) n += p.a == 255 ? 1 : 0;
    return n;
}

// Holds a registry of two parts that differ in one respect: part 0 is given a place picture and
// part 1 is not, so the registry has to make one.
class PartRegistryTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so the materials and pictures exist before
    // the registry, and the log already listens when the parts are added.
    PartRegistryTest() : registry(materials) {
        Log::SetEchoToStderr(false);
        // Part 0 comes with its place picture, part 1 without.
        registry.AddPart(TilePartType::GraySprite, shape0, nullptr, decor0, hole0, back);
        registry.AddPart(TilePartType::GraySprite, shape1, nullptr, decor1, nullptr, back);
        log.Clear();  // the platform may note once that textures stay uncompressed
    }
    // The echo switch is static and outlives the fixture, so it is put back for the tests that
    // follow.
    ~PartRegistryTest() override { Log::SetEchoToStderr(true); }

    // Stays empty, so no material index used by the tests refers to an existing material.
    std::vector<std::shared_ptr<TileMaterial>> materials;
    SpritePtr shape0 = Picture("shape0"), decor0 = Picture("decor0"), hole0 = Picture("hole0");
    SpritePtr shape1 = Picture("shape1"), decor1 = Picture("decor1"), back = Picture("back");
    PartSpritesManager registry;
    LogCapture log;
};

TEST_F(PartRegistryTest, SameImageForEveryMaterialPaletteAndColour) {
    auto palette = std::make_shared<Palette>(Color::White(), Color::White(), 1);
    auto other = std::make_shared<Palette>(Color::Black(), Color::Black(), 0);
    ASSERT_EQ(registry.Count(), 2);
    // Three materials, three palettes and three colours give 27 combinations, among them -1 and a
    // null palette. Each must return the very same sprite object and log nothing.
    for (int iMat : {0, 2, -1}) {
        for (const auto& p : {palette, other, std::shared_ptr<Palette>()}) {
            for (int iColor : {0, 5, -1}) {
                SCOPED_TRACE(::testing::Message() << iMat << " " << iColor);
                EXPECT_EQ(registry.GetSprite(0, iMat, p, iColor, false), shape0);
                EXPECT_EQ(registry.GetSprite(0, iMat, p, iColor, true), hole0);
                EXPECT_EQ(registry.GetSprite(1, iMat, p, iColor, false), shape1);
                EXPECT_TRUE(registry.HasPalette(1, iMat, p));
            }
        }
    }
    EXPECT_TRUE(log.All().empty());
}

TEST_F(PartRegistryTest, GivenPlaceHasNoInnerVolumeAndAMissingOneIsSynthesised) {
    EXPECT_EQ(registry.GetFlare(0), decor0);
    // A given place picture is used as it is, so nothing is derived from it and these three
    // lookups answer null without an error.
    EXPECT_EQ(registry.GetInVolumeSprite(0), nullptr);
    EXPECT_EQ(registry.GetCuttedHole(0), nullptr);
    EXPECT_EQ(registry.GetHoleDecor(0), nullptr);

    SpritePtr hole1 = registry.GetSprite(1, 0, nullptr, 0, true);
    ASSERT_TRUE(hole1);
    // The silhouette needs a texture of its own; painting it into the gem's texture would spoil
    // the gem's picture.
    EXPECT_NE(hole1->texture, shape1->texture);
    EXPECT_EQ(OpaqueCount(hole1), 11) << "the white silhouette of the gem";
    SpritePtr inVolume = registry.GetInVolumeSprite(1);
    ASSERT_TRUE(inVolume);
    // Of the 12 rows the top one is clear, so the band takes the next 6 and leaves the lower 5
    // without full alpha.
    EXPECT_EQ(OpaqueCount(inVolume), 6) << "the registry's band is 6 pixels deep";
    ASSERT_TRUE(registry.GetCuttedHole(1));
    // The cut hole and the inner volume are drawn from one shared texture.
    EXPECT_EQ(registry.GetCuttedHole(1)->texture, inVolume->texture);
    EXPECT_EQ(registry.GetHoleDecor(1), nullptr);
    EXPECT_EQ(registry.GetFlare(1), decor1);

    EXPECT_EQ(registry.GetPartType(0), TilePartType::GraySprite);
    EXPECT_EQ(registry.GetPartType(1), TilePartType::GraySprite);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PartRegistryTest, BadPartIndexesAreLoggedAndAnswerNothing) {
    // With no parts there is no range to report, so this registry answers with a message of its
    // own.
    PartSpritesManager empty(materials);
    auto palette = std::make_shared<Palette>(Color::White(), Color::White(), 0);
    struct Case {
        const PartSpritesManager* reg;
        int iPart;
        std::string message;
    };
    const Case cases[] = {
        {&empty, 0, "Sprites list is empty."},
        {&registry, -1, "Part index -1 is out of range 0-1"},
        {&registry, 2, "Part index 2 is out of range 0-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared for each case so that the counts below belong to one registry and one index.
        log.Clear();
        EXPECT_EQ(c.reg->GetSprite(c.iPart, 0, palette, 0, false), nullptr);
        EXPECT_EQ(c.reg->GetFlare(c.iPart), nullptr);
        EXPECT_EQ(c.reg->GetInVolumeSprite(c.iPart), nullptr);
        // A part type cannot be null, so Shape is the answer for a bad index.
        EXPECT_EQ(c.reg->GetPartType(c.iPart), TilePartType::Shape);
        EXPECT_EQ(c.reg->GetCuttedHole(c.iPart), nullptr);
        EXPECT_EQ(c.reg->GetHoleDecor(c.iPart), nullptr);
        EXPECT_FALSE(c.reg->HasPalette(c.iPart, 0, palette));
        // Seven lookups, seven errors: each one checks the index itself and logs exactly once,
        // with nothing else in the log.
        EXPECT_EQ(log.ErrorCount(c.message), 7);
        EXPECT_EQ(log.All().size(), 7u);
    }
}

TEST_F(PartRegistryTest, MissingPictureIsReportedAsAPlainMessage) {
    PartSpritesManager reg(materials);
    // The index is valid but the gem picture is null, which differs from a bad index: the lookup
    // answers null and logs an info line.
    reg.AddPart(TilePartType::GraySprite, nullptr, nullptr, decor0, hole0, back);

    EXPECT_EQ(reg.GetSprite(0, 3, nullptr, 1, false), nullptr);
    // The place is looked up on its own, so a missing gem picture does not hide it, and this call
    // adds no second message.
    EXPECT_EQ(reg.GetSprite(0, 3, nullptr, 1, true), hole0);

    EXPECT_EQ(log.Infos(), std::vector<std::string>{"Sprite 0 mat 3 not found."});
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace inlay
