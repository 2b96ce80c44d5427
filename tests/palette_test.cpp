// Palette colours, their HSV conversions and the game's four palettes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Log.h"
#include "platform/Random.h"
#include "sprites/HSVColor.h"
#include "sprites/Palette.h"
#include "sprites/PaletteCatalogue.h"

namespace inlay {
namespace {

// Goes through Color32 so that expected colours carry the same byte steps as real ones: Rgb(240,
// 240, 240) has channels of 240 / 255, not a rounded 0.94.
Color Rgb(int r, int g, int b, int a = 255) {
    return Color32(r, g, b, a).ToColor();
}

// Tolerance 0 asks for single-precision equality (within 4 ulps).
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 0.0f) {
    // The default argument is the literal 0.0f, so this exact comparison only picks the mode. A
    // given tolerance is an absolute difference per channel.
    if (tolerance == 0.0f) {
        EXPECT_FLOAT_EQ(actual.r, expected.r);
        EXPECT_FLOAT_EQ(actual.g, expected.g);
        EXPECT_FLOAT_EQ(actual.b, expected.b);
    } else {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }
    // A tolerance loosens red, green and blue only; alpha must match within 4 ulps in both modes.
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST(HSVColorTest, ConversionsOfTheCharacteristicColours) {
    const float grey = 240.0f / 255.0f;
    const float darkGrey = 0.66f * grey;  // about 158 of 255
    // The dark colour has the hue and saturation of the input with its value scaled by 0.66. A row
    // that leaves darkTolerance out asks for equality within ulps.
    struct Case {
        Color in;
        float h, s, v;
        Color dark;
        float darkTolerance = 0.0f;
    };
    // In the last row red is 1, green 0 and blue 128 / 255 = 0.50196, so the hue is 60 * (0 -
    // 0.50196) = -30.1176, and adding 360 gives 329.88235. Blue is then rebuilt from that rounded
    // hue, which is why this row alone allows 1e-6.
    const Case cases[] = {
        {Rgb(0, 0, 0), 0.0f, 0.0f, 0.0f, {0, 0, 0, 1}},
        {Rgb(240, 240, 240), 0.0f, 0.0f, grey, {darkGrey, darkGrey, darkGrey, 1}},
        {Rgb(255, 0, 0), 0.0f, 1.0f, 1.0f, {0.66f, 0, 0, 1}},
        {Rgb(0, 255, 0), 120.0f, 1.0f, 1.0f, {0, 0.66f, 0, 1}},
        {Rgb(0, 0, 255), 240.0f, 1.0f, 1.0f, {0, 0, 0.66f, 1}},
        // Red maximal with blue above green: the hue wraps round past 360.
        {Rgb(255, 0, 128), 329.88235f, 1.0f, 1.0f, {0.66f, 0.0f, 0.66f * (128.0f / 255.0f), 1}, 1e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.r << " " << c.in.g << " " << c.in.b);
        HSVColor hsv(c.in);
        EXPECT_FLOAT_EQ(hsv.GetH(), c.h);
        EXPECT_FLOAT_EQ(hsv.GetS(), c.s);
        EXPECT_FLOAT_EQ(hsv.GetV(), c.v);
        // The constructor splits the colour into hue, saturation and value; GetColor must still
        // give the input back within ulps.
        ExpectColor(hsv.GetColor(), c.in);
        ExpectColor(hsv.GetDarkColor(), c.dark, c.darkTolerance);
    }
    // 0.66 * 240 is 158.4, so the byte is 158 whether the conversion rounds or truncates.
    EXPECT_EQ(Color32::FromColor(HSVColor(Rgb(240, 240, 240)).GetDarkColor()), Color32(158, 158, 158, 255));
}

TEST(HSVColorTest, NearGreysBelowTheDeltaThresholdHaveNoSaturation) {
    // The largest and smallest channels differ by about 0.000005 here and by about 0.00002 in the
    // second colour, so the threshold lies between the two. Below it hue and saturation are
    // exactly 0, while the value still comes from the largest channel.
    HSVColor below(Color(1.0f, 1.0f, 0.999995f));
    EXPECT_EQ(below.GetS(), 0.0f);
    EXPECT_EQ(below.GetH(), 0.0f);
    EXPECT_EQ(below.GetV(), 1.0f);

    HSVColor above(Color(1.0f, 1.0f, 0.99998f));
    EXPECT_GT(above.GetS(), 0.0f);
    // Red and green tie for the largest channel. Taking either as the maximum gives 60: 60 * (0 +
    // 1) from red, 60 * (2 - 1) from green.
    EXPECT_FLOAT_EQ(above.GetH(), 60.0f);
}

TEST(HSVColorTest, HsvToRgbSectorsWrapAndNoClamping) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Row 30, 0.5, 0.8 lies halfway through the first sector: the lowest channel is 0.8 * (1 -
    // 0.5) = 0.4 and the rising one 0.8 * (1 - 0.5 * 0.5) = 0.6. A hue of 360 gives the red of hue
    // 0, a negative saturation counts as grey, and a value of 1.5 passes through uncut.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, {1, 0, 0, 1}},
        {60.0f, 1.0f, 1.0f, {1, 1, 0, 1}},
        {120.0f, 1.0f, 1.0f, {0, 1, 0, 1}},
        {180.0f, 1.0f, 1.0f, {0, 1, 1, 1}},
        {240.0f, 1.0f, 1.0f, {0, 0, 1, 1}},
        {300.0f, 1.0f, 1.0f, {1, 0, 1, 1}},
        {360.0f, 1.0f, 1.0f, {1, 0, 0, 1}},
        {30.0f, 0.5f, 0.8f, {0.8f, 0.6f, 0.4f, 1}},
        {90.0f, -0.5f, 0.3f, {0.3f, 0.3f, 0.3f, 1}},
        {0.0f, 0.0f, 1.5f, {1.5f, 1.5f, 1.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h=" << c.h << " s=" << c.s << " v=" << c.v);
        ExpectColor(HSVColor::HsvToRgb(c.h, c.s, c.v), c.rgb);
    }

    // Back and forth through HSV gives the colour again.
    for (const Color& c : {Rgb(33, 55, 92), Rgb(175, 110, 250), Rgb(229, 223, 60), Rgb(83, 230, 86)}) {
        // Left unset because RgbToHsv fills all three through its reference parameters.
        float h, s, v;
        HSVColor::RgbToHsv(c.r, c.g, c.b, h, s, v);
        Color back = HSVColor::HsvToRgb(h, s, v);
        ExpectColor(back, c, 1e-5f);
    }
}

TEST(PaletteTest, LookupsAndTheirFaults) {
    Log::SetEchoToStderr(false);
    // Must exist before the first faulty lookup, since the test counts the errors each one logs.
    LogCapture log;
    Palette p(Rgb(1, 2, 3), Rgb(4, 5, 6), 2);
    EXPECT_EQ(p.Count(), 0);
    // An empty palette has no index to draw, so the answer is -1 with one logged error rather than
    // an index a caller could use.
    EXPECT_EQ(p.GetRandomColorIndex(), -1);
    EXPECT_EQ(log.ErrorCount("Color list is empty."), 1);

    p.Add(Rgb(10, 20, 30));
    p.Add(Rgb(40, 50, 60));
    EXPECT_EQ(p.Count(), 2);
    ASSERT_NE(p.GetHSVColor(1), nullptr);
    ExpectColor(p.GetHSVColor(1)->GetColor(), Rgb(40, 50, 60));
    // -1 and 2 are the nearest indexes outside the valid range 0 to 1; each returns null and logs
    // one error.
    EXPECT_EQ(p.GetHSVColor(-1), nullptr);
    EXPECT_EQ(p.GetHSVColor(2), nullptr);
    EXPECT_EQ(log.ErrorCount("Index of color is out of range"), 2);
    // One error from the empty draw and two from the bad indexes: the valid lookup of colour 1
    // added none.
    EXPECT_EQ(log.Errors().size(), 3u);

    ExpectColor(p.GetUnderColor(), Rgb(1, 2, 3));
    ExpectColor(p.GetGlow(), Rgb(4, 5, 6));
    // The constructor takes no flare colour and no part colour switch, so these two are the
    // defaults.
    ExpectColor(p.GetFlareColor(), Color::White());
    EXPECT_FALSE(p.UsePartColor());
    EXPECT_EQ(p.GetInnerVolume(), 2);
}

TEST(PaletteTest, RandomColourIndexIsUniform) {
    // A fixed seed makes the draws repeat from run to run, so the limits below cannot fail by
    // chance.
    Random::Seed(11);
    Palette p(Color::Black(), Color::White(), 0);
    for (int i = 0; i < 6; ++i) p.Add(Color::White());
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 6000; ++i) {
        int index = p.GetRandomColorIndex();
        // Fatal checks, because the index is used on the vector straight after.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 6);
        ++seen[static_cast<size_t>(index)];
    }
    // Each index is expected 6000 / 6 = 1000 times with a standard deviation of about 29, so the
    // margin of 150 is some five deviations.
    for (int n : seen) {
        EXPECT_GT(n, 850);
        EXPECT_LT(n, 1150);
    }
}

TEST(PaletteCatalogueTest, FourPalettesWithTheirSharedSettings) {
    std::vector<std::shared_ptr<Palette>> palettes;
    BaseColorsSetup(palettes);
    ASSERT_EQ(palettes.size(), 4u);
    const int counts[] = {6, 9, 9, 10};
    for (size_t i = 0; i < palettes.size(); ++i) {
        SCOPED_TRACE(i);
        const Palette& p = *palettes[i];
        EXPECT_EQ(p.Count(), counts[i]);
        ExpectColor(p.GetUnderColor(), Rgb(33, 55, 92));
        ExpectColor(p.GetGlow(), Color::White());
        ExpectColor(p.GetFlareColor(), Color::White());
        EXPECT_FALSE(p.UsePartColor());
        EXPECT_EQ(p.GetInnerVolume(), 0);
    }
    // Compares the pointers: the palettes are separate objects although they share these settings.
    EXPECT_NE(palettes[0], palettes[1]);

    struct Sample {
        int palette, index;
        Color color;
    };
    // Some samples take the last index, such as 5 of six colours in palette 0, so that a missing
    // or shifted entry shows up.
    const Sample samples[] = {
        {0, 1, Rgb(240, 240, 240)}, {0, 5, Rgb(76, 230, 120)},  {1, 0, Rgb(240, 222, 206)},
        {1, 8, Rgb(83, 230, 86)},   {2, 2, Rgb(240, 240, 240)}, {2, 8, Rgb(74, 190, 214)},
        {3, 0, Rgb(212, 240, 230)}, {3, 7, Rgb(76, 230, 120)},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << "palette " << s.palette << " colour " << s.index);
        ExpectColor(palettes[static_cast<size_t>(s.palette)]->GetHSVColor(s.index)->GetColor(), s.color);
    }

    // The translucent colours of palette 3 keep their alpha; their dark companions are opaque.
    for (int i : {8, 9}) {
        const HSVColor* c = palettes[3]->GetHSVColor(i);
        EXPECT_FLOAT_EQ(c->GetColor().a, 245.0f / 255.0f);
        EXPECT_EQ(c->GetDarkColor().a, 1.0f);
    }
    ExpectColor(palettes[3]->GetHSVColor(9)->GetColor(), Rgb(210, 88, 241, 245));
    // The colour just before the two translucent ones is opaque, so the alpha belongs to single
    // colours and not to the palette.
    EXPECT_FLOAT_EQ(palettes[3]->GetHSVColor(7)->GetColor().a, 1.0f);
}

}  // namespace
}  // namespace inlay
